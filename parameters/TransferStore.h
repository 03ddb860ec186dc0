#pragma once

#include <QString>

// Keeping a converted parameter set: a copy of the whole open project, with the drive
// records and parameter tables as they are in memory, stored under a new name the user
// gives (conversion/ProjectStore.h does the asking and writing). The open project is never
// overwritten; every step is logged in its conversion log. After a successful store the
// project context names the new project, which the main program then opens; after a
// discard or any failure it names the open project, unchanged.
//
// Records: reads guDrive, guParameter; writes guParameter of the destination (reloaded
// from the project when its record was not taken) and MyProject (switched to the new
// project on success). Runs on the GUI thread; the questions are modal.

// Prepares the destination address, stores, and removes again the temporary parameter
// file it wrote into the open project for a destination without one, on every way out.
void SalvaAlteracoes(int intSource, int intDestination, bool blnDestinationRecordChanged);
// Asks the new name and stores the project.
void ArmazenarAlteracoes();

// MyProject's name, folder, main file and the 30 drive-file paths for the name.
void SetFileNames(const QString &strProjectName);
// The project main file at MyProject.strMainFile: "[GENERAL]", "Version=5.60", "".
bool File_WriteMainFile();
