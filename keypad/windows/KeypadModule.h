#pragma once

#include <QString>

class QLabel;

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
// modally. The library's link (gobjPellor) must be open.
void OpenfrmHMIZRT();
void OpenfrmHMIYBN();

// Sends a key's control word to the drive at gintDriveAddress: basic variable 3, unit code
// 7, the word as its decimal text (0x0404 as "1028"). The result is not looked at: the next
// poll shows whether the command took.
void SendControlWord(double dblControlWord);

// An indicator shows a value (enabled, with the text) or nothing (disabled and empty);
// it is repainted at once.
void SetIndicatorLabel(QLabel *lblIndicator, bool blnOn, const QString &strText);
