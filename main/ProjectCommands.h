#pragma once

#include "ProjectModel.h"

#include <QString>

// The project, identification and online drive commands, and the checks the online and
// set-up commands share. The project model itself is ProjectModel.h.

// Project menu
void CmdNew();
void CmdOpen();
void CmdSaveAs();
void CmdRemove();

// Online menu
void CmdReadFromDrive();
void CmdWriteToDrive();
void CmdCopyHMI();
void CmdMonitorParameters();
void CmdDigitalHMI();
void CmdAcquireParameter();
void CmdIdentifyDrives();
void CmdIdentifyDriveUsingHMI();

// The checks of the online and set-up commands: true when the port can be opened (else
// the message and the communication settings have been shown), true when the address has
// a parameter file on return (the user may let one of factory settings be written).
bool CheckSerialPort(int intSerialPort);
bool EnsureParameterFile(int intAddress);
