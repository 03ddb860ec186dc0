#pragma once

#include <QString>

// The project model and the project, identification and online drive commands. The
// command frame and the main window call them; ProjectCommands.cpp holds them, and until
// the project model is built most of them only show the not-built notice.

// The project model
void CloseProject();
void OpenProject(const QString &strProjectName);
void ReopenProject(const QString &strProjectName);
void SetCurrentProject(const QString &strProjectName);
void WriteMainFileHeader();
bool ParameterFileExists(int intAddress);

// The input box of the project commands and the project conversion: a prompt, a title,
// a default answer and a Help button at the context; "" when cancelled or left empty.
QString InputBox(
    const QString &prompt, const QString &title, const QString &defaultAnswer, int helpContext);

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
// a parameter file on return.
bool CheckSerialPort(int intSerialPort);
bool EnsureParameterFile(int intAddress);
