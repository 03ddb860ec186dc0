#pragma once

#include "platform/Export.h"

#include <QString>

// The keypad library: the on-screen keypads of the drive families, the modem window and
// the set-up macro windows. Each method opens one window modally for the drive at the
// address (1..30) and returns when the user closes it; the keypad and modem methods hold
// the serial link open around their window. An address outside 1..30 opens nothing; a keypad
// or the modem window for a drive whose communication driver file is missing tells the user
// which file was looked for and opens nothing.
//
//   auto hmi = std::make_unique<HMIClass>();   // loads the published settings
//   hmi->ShowfrmHMIZRT(address);              // modal; returns when the keypad closes
//   hmi.reset();                               // writes the settings back
//
// Everything runs on the GUI thread.
//
// MyConf, MyProject, MyTarvenhold: read from the settings store on creation, written back on
//   release.
// guDrive: read from the project's drive records on creation.
// guParameter: written (the keypad's address) while a keypad is open.
class TARVENHOLD_EXPORT HMIClass
{
public:
    // Loads the settings last published (options, project, folders, language) and ends
    // any modem session of an earlier command.
    HMIClass();
    // Writes this library's copy of the settings back.
    ~HMIClass();
    HMIClass(const HMIClass &) = delete;
    HMIClass &operator=(const HMIClass &) = delete;

    void ShowfrmHMIKVX(int intDriveAddress);
    // The soft-starter keypad (ZRT-03 .. ZRT-06).
    void ShowfrmHMIZRT(int intDriveAddress);
    // The servo keypad (YBN-04, YBN-05).
    void ShowfrmHMIYBN(int intDriveAddress);
    void ShowfrmModem(int intDriveAddress);
    // The basic-application set-up window of a KVX-09.
    void ShowfrmBasicApplication(int intDriveAddress);
    void ShowfrmAlwaysLocalCommand(int intDriveAddress);
    void ShowfrmAlwaysRemoteCommand(int intDriveAddress);
    void ShowfrmMultispeed(int intDriveAddress);
    void ShowfrmLocalRemoteCommand(int intDriveAddress);
    void ShowfrmLocalCommand(int intDriveAddress);
};
