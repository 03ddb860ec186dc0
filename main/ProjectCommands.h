#pragma once

#include "ProjectModel.h"

#include <QString>

// The project, identification and online drive commands, and the checks the online and
// set-up commands share. The project model itself is ProjectModel.h.

// Project menu. Opening a project runs the drives network, which reads MyConf.
// Records: reads MyConf; writes MyProject, guDrive.
void CmdNew();
// Records: reads MyConf; writes MyProject, guDrive.
void CmdOpen();
// Records: reads MyConf, MyProject; writes MyProject, guDrive.
void CmdSaveAs();
// Records: reads MyProject; writes MyProject, guDrive when the open project is removed.
void CmdRemove();

// Online menu. Each checks the port of MyConf and publishes MyConf and MyProject.
// Records: reads MyConf, MyProject, guDrive (and what CmdParameters writes, when asked).
void CmdReadFromDrive();
// Records: reads MyConf, MyProject; writes MyConf, MyProject, guDrive (read back, reopened).
void CmdWriteToDrive();
// Records: reads MyConf, MyProject, guDrive.
void CmdCopyHMI();
// Records: reads MyConf, MyProject, guDrive; writes MyConf (and what reading writes, asked).
void CmdMonitorParameters();
// Records: reads MyConf, MyProject, guDrive; writes MyConf (and what reading writes, asked).
void CmdDigitalHMI();
// Records: reads MyConf, MyProject, guDrive; writes MyConf.
void CmdAcquireParameter();
// Records: reads MyConf, MyProject; writes MyProject, guDrive.
void CmdIdentifyDrives();
// Records: reads MyConf, MyProject; writes MyProject, guDrive.
void CmdIdentifyDriveUsingHMI();

// The checks of the online and set-up commands: true when the port can be opened (else
// the message and the communication settings have been shown), true when the address has
// a parameter file on return (the user may let one of factory settings be written).
// Records: reads MyConf, MyProject, guDrive; writes MyConf (the communication settings).
bool CheckSerialPort(int intSerialPort);
// Records: reads MyProject, guDrive; writes guParameter (the address's driver is loaded).
bool EnsureParameterFile(int intAddress);
