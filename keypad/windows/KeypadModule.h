#pragma once

#include <QString>
#include <functional>
#include <memory>

class QLabel;
class frmHMIKVX;

// The keypad library's module: the launchers of its windows, the modem flag and the two
// routines the keypads share. Everything runs on the GUI thread; the launchers return
// when their window has closed.
//
// guDrive: read (the model at gintDriveAddress).
// guParameter: written by the launchers (the address's description) and read by the windows.
// MyConf: read (the language, the sounds, the placement effects).
//
//   SerialPortInitialize();     // the class's keypad method holds the link around it
//   gintDriveAddress = address;
//   OpenfrmHMIZRT();            // loads the address's driver, shows the keypad modally
//   SerialPortKill();

// True from the launch of the modem window until the next creation of HMIClass; tells
// the inverter keypad's poll that the link runs over a modem.
extern bool gblnModemSession;

// The keypad launchers: load the driver of gintDriveAddress into guParameter, load the
// window (it polls once), set its caption and panels, switch its timers on and show it
// modally. The library's link (gobjPellor) must be open. Without a driver file the user is
// told which file was looked for and no window opens.
void OpenfrmHMIZRT();
void OpenfrmHMIYBN();
// The inverter keypad's launcher also keeps the fresh description in guParameterBackup and
// arranges the JOG keys and the status size by model.
void OpenfrmHMIKVX();

// The inverter keypad as its launcher loads it (driver, backup, window, model adjustments),
// not yet shown; its poll runs `operatingModeCheck` for the selected drive (the operating
// mode check with the commissioning wizards in the launcher). Empty, after the user was
// told, when the address has no driver file.
std::unique_ptr<frmHMIKVX> LoadfrmHMIKVX(
    std::function<bool(int &intDriveAddress)> operatingModeCheck);

// The modem window, shown modally over the library's open link; the caller has set the modem
// session and loaded the driver of gintDriveAddress.
void OpenfrmModem();

// Sends a key's control word to the drive at gintDriveAddress: basic variable 3, unit code
// 7, the word as its decimal text (0x0404 as "1028"). The result is not looked at: the next
// poll shows whether the command took.
void SendControlWord(double dblControlWord);

// An indicator shows a value (enabled, with the text) or nothing (disabled and empty);
// it is repainted at once.
void SetIndicatorLabel(QLabel *lblIndicator, bool blnOn, const QString &strText);
