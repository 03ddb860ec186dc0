/*
 * Opens the parameter window for one drive address in three forms: online monitoring, the same
 * window without a link, and offline editing. Each command checks the address, sets
 * gintDriveAddress, builds the window as a local, and loads the description through one shared
 * helper before running it modally. When that helper fails, it has already restored the pointer
 * and shown the message, so the command only returns. The address check comes first because the
 * address indexes guDrive later on.
 */
#include "ParameterGridCommands.h"

#include "CommandSupport.h"
#include "CommunicateLogging.h"
#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "parameters/TextIds.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The command name serves only the log entry. Callers return on false before they touch
// gintDriveAddress, so a rejected address leaves it as it was.
bool isAddressOf(int intDriveAddress, const char *command)
{
    if (isDriveAddress(intDriveAddress))
        return true;
    qCCritical(lcCommunicate) << command << "called with address" << intDriveAddress;
    return false;
}

// The description and the grid; false (after the message) when there is no description.
bool load(frmParameters &window, bool contents)
{
    if (!window.LoadFilesIntoWindow(contents)) {
        // The callers have set the hourglass, so it is taken back before the message waits for the
        // user.
        showDefaultPointer();
        ShowNoDriverMessage(window.address());
        return false;
    }
    window.FormatCells();
    window.CorrectParameterNumberInGrid();
    return true;
}

const tDrive &driveOf(int address)
{
    return guDrive[std::size_t(address)];
}

} // namespace

void ShowfrmParametersMonitoringCommand(
    int intDriveAddress, const frmParameters::OperatingModeCheck &check)
{
    if (!isAddressOf(intDriveAddress, "ShowfrmParametersMonitoring"))
        return;
    // Declared before the window and so destroyed after it: the link outlasts the window on each
    // return path, including a failed load.
    const OpenLink link;
    showHourglass();
    gintDriveAddress = intDriveAddress;
    frmParameters window(intDriveAddress, check);
    showHourglass();
    if (!load(window, false))
        return;
    window.setWindowTitle(languageText(texts::ParametersMonitoring));
    const tDrive &drive = driveOf(intDriveAddress);
    window.lblType()->setText(drive.strType + QStringLiteral(" v") + drive.strFirmwareVersion);
    window.lblDriveAddress()->setText(
        languageText(texts::Address) + u' ' + FormatXX(intDriveAddress));
    window.OnLineIndication(false);
    window.startMonitoring();
    window.cmdPrint()->setEnabled(false);
    window.cmdExport()->setEnabled(false);
    showHourglass();
    // Calls the timer's handler directly, so the grid has its first values before the window
    // appears instead of after the first interval.
    window.tmrMonitoring_Timer();
    showDefaultPointer();
    // The poll above may already have ended the session through the operating-mode check; exec()
    // would then open a window that is meant to be closed.
    if (!window.closedByOperatingModeCheck())
        window.exec();
}

void ShowfrmParametersMonitoringDebugCommand(int intDriveAddress)
{
    if (!isAddressOf(intDriveAddress, "ShowfrmParametersMonitoringDebug"))
        return;
    gintDriveAddress = intDriveAddress;
    frmParameters window(intDriveAddress);
    showHourglass();
    if (!load(window, false))
        return;
    window.setWindowTitle(languageText(texts::ParametersMonitoring));
    window.lblType()->setText(driveOf(intDriveAddress).strType);
    window.lblDriveAddress()->setText(FormatXX(intDriveAddress));
    window.disableElapsedTime();
    window.neverOfferToSave();
    showDefaultPointer();
    window.exec();
}

void ShowParametersOffLineEditorCommand(int intDriveAddress)
{
    if (!isAddressOf(intDriveAddress, "ShowParametersOffLineEditor"))
        return;
    gintDriveAddress = intDriveAddress;
    frmParameters window(intDriveAddress);
    showHourglass();
    // Here the contents are loaded too; both monitoring commands pass false.
    if (!load(window, true))
        return;
    // Comes before the comparison, because the offline pass may correct an invalid P202.
    window.ShowHideParameters();
    window.CompareAllParameters();
    window.setWindowTitle(languageText(texts::OfflineEdition));
    window.lblType()->setText(driveOf(intDriveAddress).strType);
    window.lblDriveAddress()->setText(FormatXX(intDriveAddress));
    window.disableElapsedTime();
    window.cmdPrint()->show();
    showDefaultPointer();
    window.exec();
}
