#pragma once

#include <QString>

// The main window without a project, and the small updates of its bars that the
// commands share.

// ClearAddressCombo, ResetAddressMenu, ClearDriveBar, Reset_guDrive, then the settings
// section "MyProject" is deleted.
// Records: reads MyConf; writes guDrive (emptied).
void ResetMainWindow();
// Disables the address selector and empties its list.
void ClearAddressCombo();
// Shows only the empty placeholder of the address menu; items 1..30 hidden, unmarked.
void ResetAddressMenu();
// Empties the drive panels; the port panel shows the serial port, the project-name panel
// the state without a project.
// Records: reads MyConf.
void ClearDriveBar();
// Empties the status panel and restores the default mouse pointer.
void ClearStatus();
// Empties the thirty drive record paths of MyProject.
// Records: writes MyProject.strDriveFile.
void ClearDriveFilePaths();

// "Project [ name ]" in the current language; "-" stands for an empty name.
void SetProjectNamePanel(const QString &strName);
// The drive bar for an address (0: no drive) and the serial port; then the project name.
// Records: reads guDrive, MyConf, MyProject.
void UpdateDriveBar(int intAddress);
// "Wait ..." in the status panel and the hourglass.
void ShowStatusWait();
