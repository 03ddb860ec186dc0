// mainpicturesgen <folder>
//
// Draws the maker's logo that heads every printed page (a "Q" ring around a sine wave, in
// the blues of the splash picture) and saves it as QOR.ico in the folder. 32 x 32 pixels
// at 96 dots per inch, so it prints 0.85 cm wide, left of the title.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <numbers>

int main(int argc, char *argv[])
{
    // Drawing into an image needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mainpicturesgen <folder>\n");
        return 2;
    }
    constexpr int kSize = 32;
    constexpr int kDotsPerMeter = 3780; // 96 dots per inch
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The ring of the "Q" and its tail.
        const QColor blue(0x1D, 0x3F, 0x6E);
        p.setPen(QPen(blue, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(QColor(0xC9, 0xD8, 0xEE));
        p.drawEllipse(QRectF(3, 3, 23, 23));
        p.drawLine(QPointF(20, 20), QPointF(28.5, 28.5));
        // One period of a sine wave across the ring: what a drive makes of its supply.
        QPainterPath wave;
        for (int step = 0; step <= 32; ++step) {
            const double x = 7.5 + 14.0 * step / 32;
            const double y = 14.5 - 5.0 * std::sin(2 * std::numbers::pi * step / 32);
            if (step == 0)
                wave.moveTo(x, y);
            else
                wave.lineTo(x, y);
        }
        p.setPen(QPen(QColor(0x2F, 0x6F, 0xC0), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }
    const QString path = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/QOR.ico");
    if (!image.save(path, "ICO")) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
