#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <memory>

class QImage;
class QPainter;
class QPrinter;

namespace platform {

// A print job drawn the way the program's printouts expect: a current position that each
// text moves on, a font and a text colour that stay in force until changed, and
// coordinates in the unit the caller chose, measured from the top-left corner of the
// printable area. The text of a line is placed with its top at the current position.
// Opens the page on the first drawing and ends the document when released.
class Printer
{
public:
    enum class Scale { Twips, Points, Pixels, Inches, Millimetres, Centimetres };

    // Draws on a QPrinter set up by the caller (a system printer or a PDF file).
    explicit Printer(QPrinter &printer);
    ~Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    void setScale(Scale scale);
    Scale scale() const { return m_scale; }
    // The printable area in the current unit.
    double scaleWidth() const;
    double scaleHeight() const;

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    void setForeColor(const QColor &color) { m_color = color; }
    QColor foreColor() const { return m_color; }
    void setFontName(const QString &family);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);
    QFont font() const { return m_font; }

    // Prints at the current position; the position moves just after the text.
    void print(const QString &text);
    // Prints and ends the line: the position moves to the left edge, one line lower.
    void printLine(const QString &text = {});
    // Draws a picture at its natural size with its top-left corner at (x, y).
    void paintPicture(const QImage &picture, double x, double y);
    double textWidth(const QString &text) const;
    double textHeight() const; // the height of one line of the current font

    void newPage();
    // Ends the document; false when the printer reported an error.
    bool endDoc();

private:
    double toDevice(double value) const;
    double fromDevice(double value) const;
    QPainter &painter();

    QPrinter &m_printer;
    std::unique_ptr<QPainter> m_painter;
    Scale m_scale = Scale::Twips;
    double m_x = 0;
    double m_y = 0;
    QColor m_color = Qt::black;
    QFont m_font;
    bool m_ended = false;
};

} // namespace platform
