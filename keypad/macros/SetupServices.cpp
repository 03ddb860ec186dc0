/*
 * Carries out the steps that set-up windows have in common: sending under one open link, asking
 * for a macro file name, reading parameters and opening two further windows. RunSendBracket owns
 * the order of a send and leaves the writes themselves to its caller's function, whose result
 * decides the closing message. The file helpers keep names and browsing at the project folder.
 * ReadParametersOverOwnLink stands apart from the bracket: it opens and closes a link object of
 * its own.
 */
#include "SetupServices.h"

#include "common/Files.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/DriveIdentification.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "frmConnector.h"
#include "frmSetParameter.h"
#include "keypad/macros/TextIds.h"
#include "keypad/windows/KeypadLogging.h"
#include "link/PellorClass.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>

using namespace platform::MessageStyle;

void ShowProgrammingResult(bool blnResult)
{
    if (blnResult) {
        QDMsg(languageText(texts::PressProgKey), Ok | Information, currentHelpFile());
        QDMsg(languageText(texts::ParametersWritten), Ok | Information, currentHelpFile());
    } else {
        QDMsg(languageText(texts::ProgrammingNotFinished), Ok | Exclamation, currentHelpFile());
    }
}

void ShowProgrammingConflict()
{
    QDMsg(languageText(texts::ProgrammingConflict), Ok | Information, currentHelpFile());
}

void RunSendBracket(const CommissioningWizards &wizards, const std::function<bool()> &writes)
{
    // This question and the drive comparison come before the link is opened, so a refusal at
    // either has no link to close and no pointer to restore.
    if (!ConfirmAction(texts::SendToDrive, 0))
        return;
    if (!IsDriveSimilarToProject())
        return;
    showHourglass();
    SerialPortInitialize();
    int address = MyProject.intSelectedDrive;
    // The link is open by now, so this early way out has to close it and restore the pointer
    // itself; `writes` has not run, and no result is shown.
    if (!OperatingModeKVX09(address, wizards)) {
        SerialPortKill();
        showDefaultPointer();
        return;
    }
    const bool result = writes();
    // Closed before the result is shown, so the link is not held open while the user reads the
    // messages.
    SerialPortKill();
    showDefaultPointer();
    ShowProgrammingResult(result);
}

namespace {

// A typed name stays in the project folder: no folder parts, no "." or "..".
bool isPlainFileName(const QString &answer)
{
    // Trimmed for this test only, so " .. " is refused as well; the path is still built from the
    // answer as typed.
    const QString trimmed = answer.trimmed();
    if (trimmed == u'.' || trimmed == QStringLiteral(".."))
        return false;
    for (const QChar c : answer) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

QString InputMacroFileName(const QString &strExtension)
{
    // The Help folder is current only while the prompt is open; the earlier folder is put back
    // before the answer is looked at, so each way out leaves it restored.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(MyTarvenhold.strHelps);
    QInputDialog prompt;
    prompt.setObjectName(QStringLiteral("InputMacroFileName"));
    prompt.setWindowTitle(languageText(texts::Open));
    prompt.setLabelText(languageText(texts::EnterFileName));
    prompt.setTextValue(QString());
    const bool answered = prompt.exec() == QDialog::Accepted;
    QDir::setCurrent(previous);
    const QString answer = answered ? prompt.textValue() : QString();
    if (answer.trimmed().isEmpty())
        return {};
    // With the folder "C:/Plant", the answer "pump" and the extension "ma1" this gives
    // "C:/Plant/pump.ma1".
    const QString path = MyProject.strFolder + u'/' + answer + u'.' + strExtension;
    if (!isPlainFileName(answer) || !isInsideFolder(path, MyProject.strFolder)) {
        qCWarning(lcKeypad) << "macro file name refused:" << answer;
        QDMsg(languageText(texts::MacroFileNameRefused) + answer, Ok | Exclamation,
            currentHelpFile());
        return {};
    }
    return path;
}

void SetMacroFileDialog(QFileDialog &dlgFileOpen, const QString &strExtension)
{
    dlgFileOpen.setObjectName(QStringLiteral("dlgFileOpen"));
    dlgFileOpen.setOption(QFileDialog::DontUseNativeDialog);
    // Qt's own dialog, chosen above, then offers no renaming, deleting or creating of folders.
    dlgFileOpen.setOption(QFileDialog::ReadOnly);
    dlgFileOpen.setAcceptMode(QFileDialog::AcceptOpen);
    dlgFileOpen.setFileMode(QFileDialog::ExistingFile);
    dlgFileOpen.setDirectory(MyProject.strFolder);
    dlgFileOpen.setNameFilter(
        QStringLiteral("Macro Files (*.") + strExtension + QStringLiteral(")"));
}

QStringList ReadParametersOverOwnLink(int address, const std::vector<int> &parameters)
{
    auto link = std::make_unique<PellorClass>();
    // A port that does not open is only logged: the reads are still tried, and each one that fails
    // adds an empty text.
    if (!link->SerialPortOpen())
        qCWarning(lcKeypad) << "the serial port did not open";
    const QString typeId = Convert_DriveNameToDriveId(guDrive[std::size_t(address)].strType);
    QStringList values;
    for (const int parameter : parameters) {
        // The parameter number indexes the unit table directly, so it must lie within that table.
        const int unit = guParameter[std::size_t(address)].intUnit[std::size_t(parameter)];
        // A failed read still takes its place in the list, so values[i] belongs to parameters[i].
        values << (link->ReadParameter(address, typeId, parameter, unit) == PellorClass::kReadOk
                ? link->ReadstrValue()
                : QString());
    }
    link->SerialPortClose();
    return values;
}

void ShowfrmSetParameter(const CommissioningWizards &wizards)
{
    frmSetParameter window(wizards);
    window.setWindowTitle(languageText(texts::FactoryDefaultFunction));
    showDefaultPointer();
    window.exec();
}

void ShowfrmConnector()
{
    frmConnector window;
    window.setWindowTitle(languageText(texts::TerminalXC1) + QStringLiteral(" / ")
        + languageText(texts::TerminalXC1A));
    // The caller may have left the hourglass on; it would otherwise stay for as long as the modal
    // window is open.
    showDefaultPointer();
    window.exec();
}
