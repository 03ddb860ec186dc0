#pragma once

#include <QString>

// The open project: which project is open, where its files lie and which drive address is
// selected, and how the main window shows it (address list, address menu, drive bar,
// project-name panel). Every command changes the open project only through these
// routines. They run on the GUI thread inside a command, tell the user about problems
// and return normally.

// The program's version, written into the main file of every project it creates.
inline constexpr auto kProgramVersion = "5.60";

// Closes the open project, loads the named one and, when it is open, runs the drives
// network; then the end step. A project that fails to load is reported and left closed.
void OpenProject(const QString &strProjectName);
// OpenProject without the drives network.
void ReopenProject(const QString &strProjectName);
// Back to the state without a project (asks nothing), then the end step.
void CloseProject();

// The project's name and paths in MyProject: the folder of that name under Projects (the
// existing one whatever its letter case), its main file and the thirty drive record
// paths. The version and the selected drive stay as they are.
void SetCurrentProject(const QString &strProjectName);
// Loads the project named in MyProject into the main window, or reports that it could
// not and closes it; then the command state.
void LoadProject();
// The version check, the drive records, the address list and menu, the selected address
// and the drive bar; false (nothing shown) when the project cannot be loaded.
bool LoadProjectIntoWindow();
// Whether the main file is of this program's version: an older one from 4.0 on is
// updated (with a message), anything else is refused with a message. A main file that is
// missing, or a folder that is not a project folder, gives false without a message.
bool CheckProjectVersion();
// Writes the main file of the version of this program; false when it could not.
bool WriteMainFileHeader();
// True when the address has a parameter file; otherwise says so with its path.
bool ParameterFileExists(int intAddress);

// The address last selected in a project, "01" when none is stored. Project names are
// matched without regard to letter case, the exact name first.
QString rememberedAddress(const QString &strProjectName);
