/*
 * Draws text, pictures and lines on a QPrinter in a chosen unit, keeping a current position that
 * text output moves along. Coordinates stay in that unit and are converted to device pixels at the
 * moment of drawing. The painter is created by the first drawing or page change, which starts the
 * document, and endDoc closes it. Failures are collected in a flag along the way and reported at
 * the end, so callers need not check each drawing call.
 */
#include "Printer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPicture>
#include <QPrinter>

namespace platform {

namespace {

// How many units of a scale make an inch.
double unitsPerInch(Printer::Scale scale, double deviceDpi)
{
    switch (scale) {
    case Printer::Scale::Twips:
        return 1440.0;
    case Printer::Scale::Points:
        return 72.0;
    case Printer::Scale::Pixels:
        return deviceDpi;
    case Printer::Scale::Inches:
        return 1.0;
    case Printer::Scale::Millimetres:
        return 25.4;
    case Printer::Scale::Centimetres:
        return 2.54;
    }
    return 1440.0;
}

} // namespace

Printer::Printer(QPrinter &printer)
    : m_printer(printer)
    , m_font(QStringLiteral("Arial"), 10)
{ }

Printer::~Printer()
{
    // The QPrinter is held by reference, so it must outlive this object: an open document is
    // finished here.
    endDoc();
}

void Printer::setScale(Scale scale)
{
    // The current position stays where it is on the sheet, in the new unit.
    const double x = toDevice(m_x);
    const double y = toDevice(m_y);
    // The conversions before and after read m_scale, so the assignment must stand between them. A
    // position of 1440 twips becomes 1 when changing to inches.
    m_scale = scale;
    m_x = fromDevice(x);
    m_y = fromDevice(y);
}

double Printer::toDevice(double value) const
{
    const double dpi = m_printer.resolution();
    // At 600 dpi, 720 twips are 720 / 1440 * 600 = 300 device pixels; fromDevice is the exact
    // reverse.
    return value / unitsPerInch(m_scale, dpi) * dpi;
}

double Printer::fromDevice(double value) const
{
    const double dpi = m_printer.resolution();
    return value / dpi * unitsPerInch(m_scale, dpi);
}

double Printer::scaleWidth() const
{
    return fromDevice(m_printer.pageRect(QPrinter::DevicePixel).width());
}

double Printer::scaleHeight() const
{
    return fromDevice(m_printer.pageRect(QPrinter::DevicePixel).height());
}

QPainter &Printer::painter()
{
    // Also true after endDoc, which drops the painter: drawing again then begins another document.
    // A failed begin keeps the painter and is only noted in the flag.
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(&m_printer))
            m_failed = true;
        m_ended = false;
    }
    return *m_painter;
}

void Printer::setFontName(const QString &family)
{
    m_font.setFamily(family);
}

void Printer::setFontSize(double points)
{
    // QFont does not accept sizes of zero or less, so the previous size stays.
    if (points > 0)
        m_font.setPointSizeF(points);
}

void Printer::setFontBold(bool bold)
{
    m_font.setBold(bold);
}

void Printer::setFontItalic(bool italic)
{
    m_font.setItalic(italic);
}

void Printer::continueOnNewPageIfNeeded(double y, double height)
{
    // Something already at the top of a sheet that is too tall stays there: a new sheet
    // would not give it more room.
    if (m_continuation && y > 0 && y + height > scaleHeight()) {
        // newPage moves the position to the top left corner; the column is put back so that text
        // goes on at the same x.
        const double x = m_x;
        newPage();
        m_x = x;
    }
}

void Printer::print(const QString &text)
{
    continueOnNewPageIfNeeded(m_y, textHeight());
    QPainter &p = painter();
    p.setFont(m_font);
    p.setPen(m_color);
    // Measured against the printer, not the screen, so that the advance matches what is drawn.
    const QFontMetricsF metrics(m_font, &m_printer);
    // drawText takes the baseline, while the current position is the top of the line; the ascent
    // makes up the difference.
    p.drawText(QPointF(toDevice(m_x), toDevice(m_y) + metrics.ascent()), text);
    m_x += fromDevice(metrics.horizontalAdvance(text));
}

void Printer::printLine(const QString &text)
{
    if (!text.isEmpty())
        print(text);
    // Done for an empty text too, which therefore gives a blank line.
    m_x = 0;
    m_y += textHeight();
}

void Printer::paintPicture(const QImage &picture, double x, double y)
{
    if (picture.isNull())
        return;
    // The picture's own resolution gives its natural size (96 dpi when it has none).
    const double dpiX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() * 0.0254 : 96.0;
    const double deviceDpi = m_printer.resolution();
    // A picture 600 pixels wide at 300 dpi is 2 inches wide, or 1200 device pixels on a 600 dpi
    // printer. This overload neither moves the current position nor starts a new page.
    const QRectF target(toDevice(x), toDevice(y), picture.width() / dpiX * deviceDpi,
        picture.height() / dpiY * deviceDpi);
    painter().drawImage(target, picture);
}

double Printer::paintPicture(const QImage &picture, double x, double y, double width, double height)
{
    // The position moves to y first, because a new page resets it to 0; reading it back gives the
    // top actually used, which the caller needs for placing what follows.
    m_y = y;
    continueOnNewPageIfNeeded(y, height);
    const double top = m_y;
    if (!picture.isNull())
        painter().drawImage(
            QRectF(toDevice(x), toDevice(top), toDevice(width), toDevice(height)), picture);
    return top;
}

double Printer::paintPicture(
    const QPicture &picture, double x, double y, double width, double height)
{
    m_y = y;
    continueOnNewPageIfNeeded(y, height);
    const double top = m_y;
    const QRect bounds = picture.boundingRect();
    // Leaving here also keeps the scaling below from dividing by a zero size.
    if (bounds.isEmpty())
        return top;
    // A picture plays back scaled from its own resolution to the device's.
    const double naturalWidth
        = bounds.width() * double(m_printer.logicalDpiX()) / picture.logicalDpiX();
    const double naturalHeight
        = bounds.height() * double(m_printer.logicalDpiY()) / picture.logicalDpiY();
    QPainter &p = painter();
    p.save();
    p.translate(toDevice(x), toDevice(top));
    p.scale(toDevice(width) / naturalWidth, toDevice(height) / naturalHeight);
    // The offset brings the top left corner of the bounds to the origin, which the translation has
    // placed at x and top, so empty space before the drawing is dropped.
    p.drawPicture(-bounds.topLeft(), picture);
    p.restore();
    return top;
}

void Printer::drawLine(double x1, double y1, double x2, double y2)
{
    QPainter &p = painter();
    // Width 0 is a cosmetic pen, one device pixel wide whatever the scale.
    p.setPen(QPen(m_color, 0));
    p.drawLine(QPointF(toDevice(x1), toDevice(y1)), QPointF(toDevice(x2), toDevice(y2)));
}

double Printer::textWidth(const QString &text) const
{
    return fromDevice(QFontMetricsF(m_font, &m_printer).horizontalAdvance(text));
}

double Printer::textHeight() const
{
    return fromDevice(QFontMetricsF(m_font, &m_printer).lineSpacing());
}

void Printer::newPage()
{
    // The document must have begun before a page can be added, so a call before any drawing leaves
    // the first sheet blank.
    painter();
    m_printer.newPage();
    m_x = 0;
    m_y = 0;
}

bool Printer::endDoc()
{
    // With nothing drawn or the document already ended there is nothing to close, and a repeated
    // call reports the same state again.
    if (m_ended || !m_painter) {
        m_ended = true;
        return !failed();
    }
    m_ended = true;
    if (!m_painter->end())
        m_failed = true;
    m_painter.reset();
    return !failed();
}

bool Printer::failed() const
{
    // The flag keeps an earlier painter failure that the printer's present state may not show.
    return m_failed || m_printer.printerState() == QPrinter::Error;
}

} // namespace platform
