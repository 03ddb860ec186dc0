#pragma once

#include <QString>

class ComponentLibraries;

// The program's start: from launch to the idle main window. The program takes no
// command-line arguments.

// Runs the start-up: folders, options, language, help file, a second instance refused,
// the screen check, the classroom window, the splash window while the main window is
// built, and the start-up checks. The base folder is the folder that holds the program.
// False when the program must end at once (another instance runs); true when the main
// window is up and the event loop can take over.
// Records: writes MyConf (from the settings store), MyProject (emptied).
bool Main(ComponentLibraries &libraries, const QString &programFolder);

// Folders, options, language, help file, single instance, screen check; false when
// another instance runs.
// Records: writes MyConf (from the settings store).
bool InitializeProgram(const QString &programFolder);
// The base folder and its sub-folders in MyTarvenhold and the section "MyTarvenhold",
// the development-run flag, the Projects folder (created when missing, then current).
void SetupFolders(const QString &programFolder);
// True when TARVENHOLD_DEVELOPMENT_RUN is "1": the program runs as a development run.
bool IsDevelopmentRun();
// False, after telling the user, when a previous instance of the program runs. The lock
// it takes lasts until the program ends (or ReleaseInstanceLock).
bool CheckPreviousInstance();
void ReleaseInstanceLock();
// Creates, loads, resets and shows the main window.
// Records: reads MyConf; writes MyProject (emptied), guDrive (emptied).
void CreateMainWindow(ComponentLibraries &libraries);
void UnloadSplash();
// The start-up checks the options ask for, then the end step of every command.
// Records: reads MyConf.
void FinishStartup();
