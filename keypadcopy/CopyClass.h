#pragma once

#include "platform/Export.h"

#include <QString>

// The keypad copy library: copies a keypad's memory into the project's parameter files
// and back, and reads the firmware version a keypad holds. It drives the serial port
// itself.
//
// Everything runs on the GUI thread.
class TARVENHOLD_EXPORT CopyClass
{
public:
    // Loads the settings last published (options, project, folders, language).
    CopyClass();
    // Writes this library's copy of the settings back.
    ~CopyClass();
    CopyClass(const CopyClass &) = delete;
    CopyClass &operator=(const CopyClass &) = delete;

    // The copy window for the drive address, modal; returns when the user closes it.
    // Records: writes gintDriveAddress; the transfers read guDrive, MyProject, MyConf.
    void ShowCopyFunction(int intAddress);
    // The firmware version a plugged-in keypad holds ("2.60"), or "" when it could not be
    // read (after the link's message, none on Esc).
    QString IdentifyFirmwareVersion();
};
