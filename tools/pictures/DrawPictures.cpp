// toolspicturesgen <folder>
//
// Draws the picture a drive's data carries while it is dragged across the drives network
// (a small drive panel) and saves it as Panel3.ico in the folder.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: toolspicturesgen <folder>\n");
        return 2;
    }
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The drive's housing, its display and two rows of keys.
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
        p.setBrush(QColor(0xE0, 0xE0, 0xE0));
        p.drawRoundedRect(QRectF(5.5, 2.5, 21, 27), 3, 3);
        p.setBrush(QColor(0x1E, 0x5A, 0xA8));
        p.drawRect(QRectF(9, 6, 14, 7));
        p.setBrush(QColor(0x60, 0x60, 0x60));
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column)
                p.drawEllipse(QRectF(9.5 + column * 5, 17 + row * 5, 3.5, 3.5));
        }
    }
    const QString path = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Panel3.ico");
    if (!image.save(path, "ICO")) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
