/*
 * Opens the keypad and modem windows for the drive at gintDriveAddress and sends their control
 * words. A keypad launcher first loads the drive's description, then builds its window, then shows
 * it modally, and gives up before building anything if no driver is found. The modem launcher
 * loads nothing itself and hands the three keypad launchers to its window.
 */
#include "KeypadModule.h"

#include "KeypadLogging.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "frmHMIKVX.h"
#include "frmHMIYBN.h"
#include "frmHMIZRT.h"
#include "frmModem.h"
#include "wizards/modecheck/OperatingMode.h"

#include <QLabel>
#include <cmath>

bool gblnModemSession = false;

namespace {

constexpr int kControlWordVariable = 3;
constexpr int kDirectUnit = 7;

// The description of the address's model. Without it a keypad would send raw numbers: the
// user hears which file was looked for, and no window opens.
bool loadDriver()
{
    if (ReadFile_Driver(gintDriveAddress, MissingDriver::TellUser))
        return true;
    qCWarning(lcKeypad) << "no communication driver for address" << gintDriveAddress
                        << "; no keypad opened";
    showDefaultPointer();
    return false;
}

template <typename Window> void openKeypad()
{
    if (!loadDriver())
        return;
    Window window;
    window.showFromLauncher();
}

} // namespace

void OpenfrmHMIZRT()
{
    openKeypad<frmHMIZRT>();
}

void OpenfrmHMIYBN()
{
    openKeypad<frmHMIYBN>();
}

std::unique_ptr<frmHMIKVX> LoadfrmHMIKVX(
    std::function<bool(int &intDriveAddress)> operatingModeCheck)
{
    if (!loadDriver())
        return nullptr;
    // Copied before the window is built, because the window already polls once while it loads; the
    // backup therefore holds the table as loadDriver left it.
    if (isDriveAddress(gintDriveAddress))
        guParameterBackup[std::size_t(gintDriveAddress)]
            = guParameter[std::size_t(gintDriveAddress)];
    auto window = std::make_unique<frmHMIKVX>(std::move(operatingModeCheck));
    window->adjustForLauncher();
    return window;
}

void OpenfrmHMIKVX()
{
    const std::unique_ptr<frmHMIKVX> window
        = LoadfrmHMIKVX([](int &address) { return OperatingModeKVX09(address); });
    if (window)
        window->showFromLauncher();
}

void OpenfrmModem()
{
    frmModem window({OpenfrmHMIKVX, OpenfrmHMIZRT, OpenfrmHMIYBN});
    window.exec();
}

void SendControlWord(double dblControlWord)
{
    // A whole word goes through qint64, since QString::number on a double keeps six significant
    // digits: 1234567 would become 1.23457e+06.
    const QString text = std::nearbyint(dblControlWord) == dblControlWord
        ? QString::number(qint64(dblControlWord))
        : QString::number(dblControlWord);
    const int code = BasicVariable_Send(gintDriveAddress, kControlWordVariable, text, kDirectUnit);
    if (code != 0)
        qCInfo(lcKeypad) << "control word" << text << "not taken, code" << code;
}

void SetIndicatorLabel(QLabel *lblIndicator, bool blnOn, const QString &strText)
{
    lblIndicator->setEnabled(blnOn);
    lblIndicator->setText(blnOn ? strText : QString());
    // Draws now instead of on a later turn of the event loop, so the change shows even while the
    // caller keeps the GUI thread busy.
    lblIndicator->repaint();
}
