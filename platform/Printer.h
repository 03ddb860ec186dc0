#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <memory>

class QImage;
class QPainter;
class QPicture;
class QPrinter;

namespace platform {

// A print job drawn the way the program's printouts expect: a current position that each
// text moves on, a font and a text colour that stay in force until changed, and
// coordinates in the unit the caller chose, measured from the top-left corner of the
// printable area. The text of a line is placed with its top at the current position.
// Opens the page on the first drawing and ends the document when released.
//
// A line of text that would pass the bottom of the printable area continues at the top of a
// new sheet (without the page header: that is the caller's), and a picture that no longer
// fits moves whole to a new sheet; a report that must stay on one page switches this off
// (setPageContinuation(false)). Text past the right edge is clipped by the page.
//
// A printer that fails (cannot start the job, or reports an error) is remembered: failed()
// tells the caller, which says the printout is incomplete; the document is still ended.
class Printer
{
public:
    enum class Scale { Twips, Points, Pixels, Inches, Millimetres, Centimetres };

    // Draws on a QPrinter set up by the caller (a system printer or a PDF file).
    explicit Printer(QPrinter &printer);
    ~Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    // A new unit; the current position stays at the same place on the sheet.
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
    // Draws a picture scaled to width × height. When it does not fit below y and page
    // continuation is on, it goes to the top of a new sheet; returns the top it was drawn at.
    double paintPicture(const QImage &picture, double x, double y, double width, double height);
    // The same for a recorded drawing: its bounding rectangle scaled to width × height, its
    // texts and lines drawn as such (not as pixels).
    double paintPicture(const QPicture &picture, double x, double y, double width, double height);
    // A straight line of the current text colour, one device pixel wide.
    void drawLine(double x1, double y1, double x2, double y2);
    double textWidth(const QString &text) const;
    double textHeight() const; // the height of one line of the current font

    void newPage();
    void setPageContinuation(bool on) { m_continuation = on; }
    bool pageContinuation() const { return m_continuation; }
    // Ends the document; false when the printer reported an error.
    bool endDoc();
    // True once the printer could not start the job or reported an error.
    bool failed() const;

private:
    double toDevice(double value) const;
    double fromDevice(double value) const;
    QPainter &painter();
    // Starts a new sheet when `height` more units no longer fit below y.
    void continueOnNewPageIfNeeded(double y, double height);

    QPrinter &m_printer;
    std::unique_ptr<QPainter> m_painter;
    Scale m_scale = Scale::Twips;
    double m_x = 0;
    double m_y = 0;
    QColor m_color = Qt::black;
    QFont m_font;
    bool m_ended = false;
    bool m_failed = false;
    bool m_continuation = true;
};

} // namespace platform
