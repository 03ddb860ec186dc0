// The parameter window's export to a workbook and its printout.
#include "CommunicateLogging.h"
#include "GridOutput.h"
#include "ParameterGridView.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Printing.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "frmParameters.h"
#include "parameters/TextIds.h"
#include "platform/MessageBox.h"
#include "platform/PrintJob.h"

#include <QFileInfo>

namespace {

// 567 twips to the centimetre, times 2.5.
constexpr double kTableLeft = 1417.5; // 2.5 cm in twips

} // namespace

// Nothing is written until the user has agreed to each question asked: replacing an existing
// workbook, then the export itself. A No to either ends the export with the disk untouched.
void frmParameters::cmdExport_Click()
{
    using namespace platform;
    // Beside the parameter file: "05.par.xlsx".
    const QString target
        = m_parametersFile.isEmpty() ? QString() : m_parametersFile + QStringLiteral(".xlsx");
    // A relative path would depend on the current directory of the process, so it is refused like
    // an empty one.
    if (target.isEmpty() || !QFileInfo(target).isAbsolute()) {
        QDMsg(languageText(texts::FileNotWritten) + target, MessageStyle::Exclamation,
            currentHelpFile());
        return;
    }
    const int yesNoQuestion = MessageStyle::YesNo | MessageStyle::Question;
    // The earlier workbook stays until a new one has been written whole.
    if (QFileInfo::exists(target)
        && QDMsg(languageText(texts::FileExistsStart) + target + languageText(texts::FileExistsEnd),
               yesNoQuestion, currentHelpFile())
            != MessageAnswer::Yes)
        return;
    if (QDMsg(languageText(texts::ExportQuestion) + QStringLiteral("\r\n")
                + languageText(texts::ExportMayTakeMinutes),
            yesNoQuestion, currentHelpFile())
        != MessageAnswer::Yes)
        return;
    showHourglass();
    QString error;
    // The callback tells the export, row by row, whether the grid shows a bit map there. The
    // reason for a failure goes to the log only; the user sees just the path.
    const bool saved = ExportGridToWorkbook(
        m_grid.model(), target, [this](int row) { return m_grid.showsBitMap(row); }, &error);
    showDefaultPointer();
    if (saved) {
        QDMsg(languageText(texts::FileSavedAs) + target, MessageStyle::Information,
            currentHelpFile());
    } else {
        qCWarning(lcCommunicate) << "the workbook" << target << "was not written:" << error;
        QDMsg(languageText(texts::FileNotWritten) + target, MessageStyle::Exclamation,
            currentHelpFile());
    }
}

// Runs the whole printout before returning, with the hourglass shown from the setting up of the
// job until it has ended.
void frmParameters::cmdPrint_Click()
{
    using namespace platform;
    QDMsg(languageText(texts::PrintWait) + QStringLiteral("\r\n\r\n")
            + currentPrinterName(MyProject.strFolder),
        MessageStyle::Exclamation, currentHelpFile());
    showHourglass();
    PrintJob job(MyProject.strFolder);
    Printer &printer = job.printer();
    printer.setScale(Printer::Scale::Centimetres);
    PrintHeader(printer);
    PrintOnlyCRLF(printer, 2);
    // The scale changes before currentY is read, so that the table's top comes in twips like
    // kTableLeft. The header above was laid out in centimetres.
    printer.setScale(Printer::Scale::Twips);
    PrintFlexGrid(
        printer, m_grid.model(), kTableLeft, printer.currentY(), m_msgParameters->font().family());
    // Whether the printout is complete is known only from end, so the pointer and the message wait
    // for it.
    const bool complete = job.end();
    showDefaultPointer();
    if (!complete) {
        qCWarning(lcCommunicate) << "the printout to" << job.targetName() << "failed";
        QDMsg(languageText(texts::PrintoutIncomplete) + job.targetName(), MessageStyle::Exclamation,
            currentHelpFile());
    }
}
