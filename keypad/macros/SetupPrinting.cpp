/*
 * Prints the pieces that make up a set-up window's printout, with positions in centimetres because
 * the SetupPrintout constructor sets that scale. The text helpers start at the printer's current
 * line and end it, so a caller stacks lines by calling one after another. A widget's picture is
 * placed by x and y instead, and its returned width lets the caller put something beside it.
 * endSetupPrintout comes last.
 */
#include "SetupPrinting.h"

#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Printing.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "keypad/macros/TextIds.h"
#include "keypad/windows/KeypadLogging.h"
#include "platform/MessageBox.h"

#include <QPainter>
#include <QPicture>
#include <QWidget>

namespace {

constexpr qint32 kBlack = 0;
constexpr qint32 kBlue = 0xFF0000; // &H00BBGGRR
constexpr double kCmPerInch = 2.54;

const QString kArial = QStringLiteral("Arial");

} // namespace

SetupPrintout::SetupPrintout()
    : m_job(MyProject.strFolder)
{
    m_job.printer().setScale(platform::Printer::Scale::Centimetres);
}

bool endSetupPrintout(SetupPrintout &printout, const QString &what)
{
    const bool complete = printout.end();
    // Restored before the message, or the hourglass would stay while the box waits for the user.
    showDefaultPointer();
    if (!complete) {
        qCWarning(lcKeypad) << what << "printout failed on" << printout.targetName();
        QDMsg(languageText(texts::PrintoutIncomplete) + printout.targetName(),
            platform::MessageStyle::Ok | platform::MessageStyle::Exclamation, currentHelpFile());
    }
    return complete;
}

void printTitle(platform::Printer &printer, const QString &title)
{
    PrintLineXYCRLF(printer, title, kSetupLeft, printer.currentY(), kBlue, kArial, 12, true, false);
}

void printTextLine(platform::Printer &printer, const QString &text)
{
    PrintLineXYCRLF(
        printer, text, kSetupLeft, printer.currentY(), kBlack, kArial, 10, false, false);
}

void printLabelValue(
    platform::Printer &printer, const QString &label, const QString &value, double valueX)
{
    // Read once, so the value stays on the label's line even if printing the label moves the
    // printer's position.
    const double y = printer.currentY();
    PrintLineXY(printer, label, kSetupLeft, y, kBlack, kArial, 10, false, false);
    PrintLineXYCRLF(printer, value, valueX, y, kBlack, kArial, 10, false, false);
}

double printGrabbedWidget(platform::Printer &printer, QWidget *widget, double x, double y)
{
    QPicture picture;
    QPainter painter(&picture);
    widget->render(&painter);
    painter.end();
    // The bounds are set to the whole widget, so blank margins count when the picture is scaled to
    // the widget's size.
    picture.setBoundingRect(QRect(QPoint(), widget->size()));
    // 480 pixels at 96 per inch are 5 inches, which gives 12.7 cm.
    const double width = widget->width() / double(widget->logicalDpiX()) * kCmPerInch;
    const double height = widget->height() / double(widget->logicalDpiY()) * kCmPerInch;
    printer.paintPicture(picture, x, y, width, height);
    return width;
}
