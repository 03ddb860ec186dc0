#pragma once

#include <QList>
#include <QString>

// The open project's files apart from any window: its name and paths, the version its main
// file holds, the drive list its records make and the address selected in it last. Nothing
// here shows a message, touches a widget or changes the current folder; ProjectModel.h
// shows the results in the main window. GUI thread, as everything else.
//
//   SetCurrentProject(name);
//   const MainFileCheck check = CheckMainFile();
//   if (check.verdict == MainFileCheck::Verdict::Older)
//       WriteMainFileHeader();
//   const DriveList drives = ReadDriveList();

// The program's version, written into the main file of every project it creates.
inline constexpr auto kProgramVersion = "5.60";

// The project's name and paths: the folder of that name under Projects (the existing one
// whatever its letter case), its main file and the thirty drive record paths. The version
// and the selected drive stay as they are.
// Records: writes MyProject (strName, strFolder, strMainFile, strDriveFile).
void SetCurrentProject(const QString &strProjectName);

// How the current project's main file stands against this program's version.
struct MainFileCheck
{
    enum class Verdict {
        Missing, // not a folder directly under Projects, or no readable main file
        Current, // this program's version
        Older, // from 4.0 on and older than this program: to be rewritten
        Incompatible, // any other version, or none
    };
    Verdict verdict = Verdict::Missing;
    QString version; // the version the project is taken to be (MyProject.strVersion)
};
// Reads the version of the main file; the file is not changed. A main file without a
// "Version=" line leaves the version as it was.
// Records: reads MyProject (strFolder, strMainFile); writes MyProject.strVersion.
MainFileCheck CheckMainFile();
// Writes the main file of the version of this program; false when it could not.
// Records: reads MyProject.strMainFile.
bool WriteMainFileHeader();

// The drives a project's records configure.
struct DriveList
{
    QList<int> addresses; // ascending
    // The address last selected in the project (rememberedAddress) while it is still
    // configured; 0 otherwise.
    int remembered = 0;
};
// Loads the drive records of the current project and lists them.
// Records: reads MyProject (strName, strFolder, strMainFile); writes guDrive.
DriveList ReadDriveList();

// True when the address has a parameter file, whatever the letter case of its name.
// Records: reads MyProject.strFolder.
bool hasParameterFile(int intAddress);

// The address last selected in a project, "01" when none is stored. Project names are
// matched without regard to letter case, the exact name first.
QString rememberedAddress(const QString &strProjectName);

// The address of the selected drive; 0 for none.
// Records: reads MyProject.intSelectedDrive.
int selectedDrive();

// The lines of a text file that hold more than blanks (spaces and tabs); 0 for a file that
// is missing or cannot be read.
int CountFileLines(const QString &strPath);
