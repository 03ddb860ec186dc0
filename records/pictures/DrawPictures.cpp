// datapicturesgen <folder>
//
// Draws the pictures of the drive and motor windows as plain line drawings and saves them
// as JPEG files in the folder: one per model of the model list (<model>.jpg), Motor.jpg
// and Servomotor.jpg. The drawings are made here, from nothing but lines and the model's
// name, so that the pictures can be drawn again whenever the model list changes.
#include "common/DriveModels.h"
#include "common/Lists.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

constexpr int kQuality = 90;

// The helpers below that switch to a thinner pen end by setting this default again, so a caller
// can count on the 2-pixel line after calling them.
QPen pen(double width = 2.0)
{
    return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A white canvas with a painter set for thin black lines.
struct Canvas
{
    explicit Canvas(QSize size)
        : image(size, QImage::Format_RGB32)
    {
        // A new QImage has undefined pixels, so the fill must come before any drawing.
        image.fill(Qt::white);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen());
        painter.setBrush(Qt::NoBrush);
    }
    bool save(const QString &path)
    {
        // Painting has to end before the image is written, so nothing can be drawn on the canvas
        // after save.
        painter.end();
        return image.save(path, "JPG", kQuality);
    }
    // Declared before the painter that draws on it: members are destroyed in reverse order, so the
    // painter goes first and does not outlive its image.
    QImage image;
    QPainter painter;
};

// pointSize is applied in pixels, which keeps the text in proportion to the lines whatever the
// screen's resolution. It must be above 0.
void label(QPainter &p, const QRectF &box, const QString &text, int pointSize, bool bold = true)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(pointSize);
    font.setBold(bold);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, text);
}

// A box seen from the front and a little from the right: front face, side face and top.
void boxInPerspective(QPainter &p, const QRectF &front, double depth)
{
    // The y axis points down, so the offset goes right and up: a depth of 30 gives (30, -18). The
    // caller must leave that much room to the right of the front and above it.
    const QPointF d(depth, -depth * 0.6);
    p.drawRoundedRect(front, 6, 6);
    QPolygonF side{
        front.topRight(), front.topRight() + d, front.bottomRight() + d, front.bottomRight()};
    // The side and the top are open lines, because the edges they leave out are already drawn by
    // the front or by the other face.
    p.drawPolyline(side);
    QPolygonF top{front.topLeft(), front.topLeft() + d, front.topRight() + d};
    p.drawPolyline(top);
}

// Cooling fins on the side face of a box drawn by boxInPerspective.
void sideFins(QPainter &p, const QRectF &front, double depth, int count)
{
    const QPointF d(depth, -depth * 0.6);
    p.setPen(pen(1.2));
    // Dividing by count + 1 keeps the fins off the top and bottom edges: 12 fins on a height of
    // 260 are 20 apart, the first 20 below the top. The ends stop 3 pixels short of the vertical
    // edges.
    for (int k = 1; k <= count; ++k) {
        const double y = front.top() + front.height() * k / (count + 1);
        p.drawLine(QPointF(front.right() + 3, y), QPointF(front.right(), y) + d - QPointF(3, 0));
    }
    p.setPen(pen());
}

void ventSlots(QPainter &p, double left, double right, double top, double height)
{
    // The slots stand 10 pixels apart from the left, and a remainder stays empty on the right: 40
    // to 95 gives six slots, the last at 90. With right below left none is drawn.
    p.setPen(pen(1.5));
    for (double x = left; x <= right; x += 10)
        p.drawLine(QPointF(x, top), QPointF(x, top + height));
    p.setPen(pen());
}

void screws(QPainter &p, double left, double right, double y, int count, double radius)
{
    for (int k = 0; k < count; ++k) {
        // The first and last screws sit exactly on left and right. A single screw would divide by
        // 0 without the max; with it, the screw stands at left.
        const double x = left + (right - left) * k / std::max(1, count - 1);
        p.drawEllipse(QPointF(x, y), radius, radius);
        p.drawLine(QPointF(x - radius * 0.6, y), QPointF(x + radius * 0.6, y));
    }
}

// The keypad: a display and rows of round keys.
void keypad(QPainter &p, const QRectF &area, int rows, int columns)
{
    p.drawRoundedRect(area, 4, 4);
    const QRectF display(area.left() + 10, area.top() + 8, area.width() - 20, area.height() * 0.3);
    p.drawRect(display);
    p.setPen(pen(1.2));
    label(p, display, QStringLiteral("0.0"), int(display.height() * 0.6), false);
    const double keyTop = display.bottom() + 10;
    const double rowHeight = (area.bottom() - 6 - keyTop) / rows;
    const double columnWidth = (area.width() - 20) / columns;
    // A diameter of 0.6 of the smaller cell side keeps neighbouring keys apart. For an area of 110
    // by 90 with one row of four, the display takes 27 of the height, the keys start 45 down, the
    // cells are 22.5 by 39 and the radius is 6.75.
    const double radius = std::min(rowHeight, columnWidth) * 0.3;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            p.drawEllipse(
                QPointF(area.left() + 10 + columnWidth * (c + 0.5), keyTop + rowHeight * (r + 0.5)),
                radius, radius);
    }
    p.setPen(pen());
}

// The shares shrink the front within the canvas less 70 pixels each way, and it stands 20 above
// the bottom edge, so smaller models keep the same base line. On 260 by 380 with shares 0.78 and
// 0.8 the front is 148.2 by 248, with its top at 112.
void inverter(Canvas &canvas, const QString &model, double widthShare, double heightShare)
{
    QPainter &p = canvas.painter;
    const QSize size = canvas.image.size();
    const double width = (size.width() - 70) * widthShare;
    const double height = (size.height() - 70) * heightShare;
    const QRectF front(20, size.height() - 20 - height, width, height);
    const double depth = 30;
    boxInPerspective(p, front, depth);
    sideFins(p, front, depth, 12);
    ventSlots(p, front.left() + 20, front.right() - 20, front.top() + 12, 14);
    label(p, QRectF(front.left(), front.top() + 30, front.width(), 22), model, 16);
    keypad(p,
        QRectF(front.center().x() - width * 0.3, front.top() + height * 0.22, width * 0.6,
            height * 0.3),
        2, 4);
    // The keypad ends at 0.22 + 0.3 = 0.52 of the height, so the cover line at 0.62 clears it
    // whatever the shares are.
    const double coverTop = front.top() + height * 0.62;
    p.drawLine(QPointF(front.left(), coverTop), QPointF(front.right(), coverTop));
    screws(p, front.left() + 20, front.right() - 20, coverTop + height * 0.12, 6, 5);
    ventSlots(p, front.left() + 20, front.right() - 20, front.bottom() - 26, 14);
}

void softStarter(Canvas &canvas, const QString &model, double widthShare)
{
    QPainter &p = canvas.painter;
    const QSize size = canvas.image.size();
    const double width = (size.width() - 70) * widthShare;
    // Only the width follows the share. On a canvas 340 high the front runs from 70 to 280, which
    // leaves room for the bars at 30 to 70 above and 280 to 320 below.
    const QRectF front(20, 70, width, size.height() - 130);
    const double depth = 28;
    boxInPerspective(p, front, depth);
    sideFins(p, front, depth, 8);
    // Three bars in at the top and three out at the bottom, each with its bolt hole.
    for (int k = 0; k < 3; ++k) {
        // The bars are centred on the quarter points of the width; the 10 taken off is half a bar.
        const double x = front.left() + front.width() * (k + 1) / 4 - 10;
        const QRectF in(x, front.top() - 40, 20, 40);
        const QRectF out(x, front.bottom(), 20, 40);
        for (const QRectF &bar : {in, out}) {
            p.drawRect(bar);
            p.drawEllipse(bar.center(), 4, 4);
        }
    }
    label(p, QRectF(front.left(), front.top() + 10, front.width(), 22), model, 16);
    keypad(p, QRectF(front.center().x() - 55, front.top() + 45, 110, 90), 1, 4);
    ventSlots(p, front.left() + 16, front.right() - 16, front.bottom() - 30, 16);
}

void servoDrive(Canvas &canvas, const QString &model, double heightShare)
{
    QPainter &p = canvas.painter;
    const QSize size = canvas.image.size();
    // Only the height follows the share. At 1.0 on a canvas 380 high the front is 320 tall with
    // its top at 40, and the depth of 40 lifts the rear edge 24 higher, to 16.
    const double height = (size.height() - 60) * heightShare;
    const QRectF front(40, size.height() - 20 - height, size.width() - 110, height);
    const double depth = 40;
    boxInPerspective(p, front, depth);
    sideFins(p, front, depth, 14);
    label(p, QRectF(front.left(), front.top() + 12, front.width(), 20), model, 14);
    const QRectF display(front.left() + 20, front.top() + 44, front.width() - 40, 30);
    p.drawRect(display);
    label(p, display, QStringLiteral("8.8.8"), 18, false);
    // Plug connectors down the front, each with its pins.
    double top = display.bottom() + 20;
    // Three equal steps between the display and the strip of 36 kept for the screws. A front 320
    // tall gives (320 - 36 - 94) / 3 = 63.3, of which the plug takes 47.3 and the gap 16.
    const double pitch = (front.bottom() - 36 - top) / 3;
    for (int k = 0; k < 3; ++k) {
        const QRectF plug(front.left() + 16, top, front.width() - 32, pitch - 16);
        p.drawRoundedRect(plug, 4, 4);
        p.setPen(pen(1.2));
        // Five pins have four gaps, hence the division by 4: the outer pins stand 12 inside the
        // plug's edges, and a plug 78 wide has them 13.5 apart.
        for (int pin = 0; pin < 5; ++pin)
            p.drawEllipse(
                QPointF(plug.left() + 12 + pin * (plug.width() - 24) / 4, plug.center().y()), 3, 3);
        p.setPen(pen());
        top += pitch;
    }
    screws(p, front.left() + 20, front.right() - 20, front.bottom() - 18, 4, 5);
}

void dcDrive(Canvas &canvas, const QString &model)
{
    QPainter &p = canvas.painter;
    const QSize size = canvas.image.size();
    const QRectF front(20, 50, size.width() - 70, size.height() - 70);
    const double depth = 30;
    boxInPerspective(p, front, depth);
    sideFins(p, front, depth, 12);
    label(p, QRectF(front.left(), front.top() + 10, front.width(), 22), model, 16);
    // The fan grille.
    const QPointF fan(front.left() + front.width() * 0.72, front.top() + front.height() * 0.3);
    for (double r : {36.0, 26.0, 16.0})
        p.drawEllipse(fan, r, r);
    // The keypad and the fan share the upper part side by side. On a front 270 wide the keypad
    // ends 128 from the left edge and the largest ring begins at 194.4 - 36 = 158.4; a wider
    // keypad would soon meet it.
    keypad(p,
        QRectF(front.left() + 20, front.top() + 50, front.width() * 0.4, front.height() * 0.3), 2,
        3);
    // The armature and field terminals: four large lugs.
    const double lugTop = front.bottom() - front.height() * 0.3;
    p.drawLine(QPointF(front.left(), lugTop - 14), QPointF(front.right(), lugTop - 14));
    for (int k = 0; k < 4; ++k) {
        // The width less 24 at both sides is cut into four cells, and a lug fills its cell less
        // 14. A front 270 wide gives cells of 55.5 and lugs of 41.5.
        const QRectF lug(front.left() + 24 + k * (front.width() - 48) / 4, lugTop,
            (front.width() - 48) / 4 - 14, front.height() * 0.22);
        p.drawRect(lug);
        p.drawEllipse(QPointF(lug.center().x(), lug.top() + lug.height() * 0.35), 7, 7);
    }
}

// The coordinates are absolute and made for the canvas of 400 by 260 that main passes; another
// size would crop the drawing or leave space, not scale it.
void motor(Canvas &canvas)
{
    QPainter &p = canvas.painter;
    // Feet, body with its fins, the fan cover on the right and the shaft on the left.
    const QRectF body(90, 70, 230, 140);
    p.drawRoundedRect(body, 18, 18);
    p.setPen(pen(1.2));
    for (double y = body.top() + 16; y < body.bottom() - 8; y += 14)
        p.drawLine(QPointF(body.left() + 30, y), QPointF(body.right() - 10, y));
    p.setPen(pen());
    const QRectF shield(70, 80, 24, 120);
    p.drawRoundedRect(shield, 8, 8);
    QPainterPath cover;
    cover.moveTo(body.right(), body.top() + 6);
    cover.lineTo(body.right() + 50, body.top() + 20);
    // The control point at 72 is not reached: halfway, the curve lies at (50 + 72) / 2 = 61 beyond
    // the body, so the cover ends at x = 381, inside the canvas.
    cover.quadTo(body.right() + 72, body.center().y(), body.right() + 50, body.bottom() - 20);
    cover.lineTo(body.right(), body.bottom() - 6);
    p.drawPath(cover);
    p.setPen(pen(1.2));
    for (double y = body.top() + 32; y < body.bottom() - 26; y += 12)
        p.drawLine(QPointF(body.right() + 14, y), QPointF(body.right() + 52, y));
    p.setPen(pen());
    const QRectF shaft(20, body.center().y() - 12, 50, 24);
    p.drawRect(shaft);
    p.drawLine(
        QPointF(shaft.left() + 8, shaft.top() + 6), QPointF(shaft.right() - 14, shaft.top() + 6));
    const QRectF terminalBox(170, 36, 80, 34);
    p.drawRoundedRect(terminalBox, 4, 4);
    screws(p, terminalBox.left() + 16, terminalBox.right() - 16, terminalBox.center().y(), 3, 5);
    for (double x : {110.0, 250.0}) {
        const QRectF foot(x, body.bottom() - 4, 60, 30);
        p.drawRect(foot);
        p.drawEllipse(QPointF(foot.center().x(), foot.bottom() - 9), 5, 5);
    }
    // The ground line at 210 + 26 = 236 coincides with the lower edge of the feet, which run from
    // 206 to 236. Moving one means moving the other.
    p.drawLine(QPointF(60, body.bottom() + 26), QPointF(360, body.bottom() + 26));
}

// Absolute coordinates again, for a canvas of 400 by 240. The parts meet end to end at x = 50, 70,
// 110 and 330 and share the axis y = 125, so a part that is resized needs its neighbours moved.
void servomotor(Canvas &canvas)
{
    QPainter &p = canvas.painter;
    // The square flange with its bolt holes, the long body, the rear cap, the connectors.
    const QRectF flange(70, 50, 40, 150);
    p.drawRect(flange);
    for (double y : {flange.top() + 18, flange.bottom() - 18})
        p.drawEllipse(QPointF(flange.center().x(), y), 6, 6);
    const QRectF pilot(50, 95, 20, 60);
    p.drawRect(pilot);
    const QRectF shaft(10, 113, 40, 24);
    p.drawRect(shaft);
    const QRectF body(110, 62, 220, 126);
    p.drawRect(body);
    p.setPen(pen(1.2));
    p.drawLine(QPointF(body.left() + 150, body.top()), QPointF(body.left() + 150, body.bottom()));
    p.setPen(pen());
    const QRectF cap(330, 70, 40, 110);
    p.drawRoundedRect(cap, 10, 10);
    for (double x : {170.0, 230.0}) {
        const QRectF plug(x, 26, 34, 36);
        p.drawRect(plug);
        p.drawEllipse(QPointF(plug.center().x(), plug.top()), 17, 6);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Lets the program run without a display, while a platform already chosen in the environment
    // is kept. It must be set before the application object is built, which reads it; that object
    // is needed for drawing text.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: datapicturesgen <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool ok = true;
    for (const QString &model : driveModelList()) {
        // The kind decides the canvas size here and the drawing function below, and both chains
        // must test in the same order. A model matching none of the three is drawn as an inverter,
        // by default at shares 0.88 and 0.9.
        const bool servo = model == model::YBN04 || model == model::YBN05;
        const bool softStarterModel = model.startsWith(QStringLiteral("ZRT"));
        const bool dc = model.startsWith(QStringLiteral("DQV"));
        Canvas canvas(servo        ? QSize(220, 380)
                : softStarterModel ? QSize(320, 340)
                : dc               ? QSize(340, 360)
                                   : QSize(260, 380));
        if (servo)
            servoDrive(canvas, model, model == model::YBN04 ? 0.86 : 1.0);
        else if (softStarterModel)
            softStarter(canvas, model,
                model == model::ZRT03       ? 0.8
                    : model == model::ZRT04 ? 0.9
                                            : 1.0);
        else if (dc)
            dcDrive(canvas, model);
        else
            inverter(canvas, model,
                model == model::KVX05       ? 0.78
                    : model == model::KVX09 ? 1.0
                                            : 0.88,
                model == model::KVX05       ? 0.8
                    : model == model::KVX09 ? 1.0
                                            : 0.9);
        // save stands left of the && so that it still runs after an earlier failure: one picture
        // that cannot be written does not stop the rest, but the program then returns 1.
        ok = canvas.save(folder + u'/' + model + QStringLiteral(".jpg")) && ok;
    }
    Canvas motorCanvas(QSize(400, 260));
    motor(motorCanvas);
    ok = motorCanvas.save(folder + QStringLiteral("/Motor.jpg")) && ok;
    Canvas servoCanvas(QSize(400, 240));
    servomotor(servoCanvas);
    ok = servoCanvas.save(folder + QStringLiteral("/Servomotor.jpg")) && ok;
    if (!ok)
        std::fprintf(stderr, "datapicturesgen: a picture could not be saved in %s\n", argv[1]);
    return ok ? 0 : 1;
}
