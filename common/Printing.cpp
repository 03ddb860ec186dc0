/*
 * Draws text and the page header on a printer that the caller has opened. Each text call goes
 * through printAt, which sets colour and font, then the position, then prints. These settings stay
 * on the printer afterwards, so later output inherits them. PrintHeader relies on the title
 * leaving its line open, because the date line takes its position from there.
 */
#include "common/Printing.h"

#include "common/Formatting.h"
#include "common/Logging.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/WindowHelpers.h"
#include "platform/Printer.h"

#include <QDate>
#include <QImage>
#include <QTime>

namespace {

void setUp(platform::Printer &printer, qint32 color, const QString &font, double size, bool bold,
    bool italic)
{
    printer.setForeColor(colorFromBgr(color));
    printer.setFontName(font);
    printer.setFontSize(size);
    printer.setFontBold(bold);
    printer.setFontItalic(italic);
}

// Borrows text and font by reference, so it must not outlive the call it is built for; the
// functions below pass it as a temporary.
struct Line
{
    const QString &text;
    double x;
    double y;
    qint32 color;
    const QString &font;
    double size;
    bool bold;
    bool italic;
};

void printAt(platform::Printer &printer, const Line &line, bool endLine)
{
    setUp(printer, line.color, line.font, line.size, line.bold, line.italic);
    printer.setCurrentX(line.x);
    printer.setCurrentY(line.y);
    if (endLine)
        printer.printLine(line.text);
    else
        printer.print(line.text);
}

} // namespace

void PrintLineXY(platform::Printer &printer, const QString &strMsg, double sngX, double sngY,
    qint32 ccColor, const QString &fnFont, double fsFontSize, bool fbfontBold, bool fifontItalic)
{
    printAt(printer, {strMsg, sngX, sngY, ccColor, fnFont, fsFontSize, fbfontBold, fifontItalic},
        false);
}

void PrintLineXYCRLF(platform::Printer &printer, const QString &strMsg, double sngX, double sngY,
    qint32 ccColor, const QString &fnFont, double fsFontSize, bool fbfontBold, bool fifontItalic)
{
    printAt(
        printer, {strMsg, sngX, sngY, ccColor, fnFont, fsFontSize, fbfontBold, fifontItalic}, true);
}

void PrintOnlyCRLF(platform::Printer &printer, int lines)
{
    // Colour and font change even when lines is zero.
    setUp(printer, 0, QStringLiteral("Times New Roman"), 10, false, false);
    for (int i = 0; i < lines; ++i)
        printer.printLine();
}

void PrintHeader(platform::Printer &printer)
{
    const QString logo = MyTarvenhold.strGraphics + QStringLiteral("/Icon/General/QOR.ico");
    const QImage picture(logo);
    // The image is null when the file is missing or cannot be decoded; the title keeps its place
    // either way.
    if (picture.isNull())
        qCWarning(lcCommon) << "no logo for the page header:" << logo;
    else
        printer.paintPicture(picture, 2.5, 1.0);

    // Red is the lowest byte in this colour order, so 0xFF0000 is blue.
    PrintLineXY(printer, QString::fromLatin1(kProgramTitle), 4.0, 1.0, 0xFF0000,
        QStringLiteral("Arial"), 16, true, false);

    const QString stamp = QString(22, u' ') + regionalDate(QDate::currentDate()) + QString(3, u' ')
        + regionalTime(QTime::currentTime());
    // The position is read after the title was printed: the stamp starts at the title's right end,
    // and its leading blanks add the gap.
    PrintLineXYCRLF(printer, stamp, printer.currentX(), printer.currentY() + 0.2, 0,
        QStringLiteral("Arial"), 10, false, false);
}
