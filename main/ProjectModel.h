#pragma once

#include "ProjectFiles.h"

#include <QString>

// The open project in the main window: opening and closing it, and showing what its files
// hold (address list, address menu, drive bar, project-name panel) and what is wrong with
// them. The files themselves are read and written in ProjectFiles.h, without a window.
// Every command changes the open project only through these routines. They run on the GUI
// thread inside a command, tell the user about problems and return normally.

// Closes the open project, loads the named one and, when it is open, runs the drives
// network; then the end step. A project that fails to load is reported and left closed.
// Records: reads MyConf; writes MyProject, guDrive.
void OpenProject(const QString &strProjectName);
// OpenProject without the drives network.
// Records: reads MyConf; writes MyProject, guDrive.
void ReopenProject(const QString &strProjectName);
// Back to the state without a project (asks nothing), then the end step.
// Records: reads MyConf; writes MyProject, guDrive (both emptied).
void CloseProject();

// Loads the project named in MyProject into the main window, or reports that it could
// not and closes it; then the command state.
// Records: reads MyConf; writes MyProject, guDrive.
void LoadProject();
// The version check, the drive records, the address list and menu, the selected address
// and the drive bar; false (nothing shown) when the project cannot be loaded.
// Records: reads MyConf, MyProject; writes MyProject (strVersion, intSelectedDrive), guDrive.
bool LoadProjectIntoWindow();
// Fills the address selector and the address menu with the drive list and selects the
// remembered address, else the lowest one; the drive bar shows the selection.
// Records: reads MyConf, guDrive; writes MyProject.intSelectedDrive.
void ShowDriveList(const DriveList &drives);
// Whether the main file is of this program's version: an older one from 4.0 on is
// updated (with a message), anything else is refused with a message. A main file that is
// missing, or a folder that is not a project folder, gives false without a message.
// Records: reads MyProject; writes MyProject.strVersion.
bool CheckProjectVersion();
// True when the address has a parameter file; otherwise says so with its path.
// Records: reads MyProject.strFolder.
bool ParameterFileExists(int intAddress);
