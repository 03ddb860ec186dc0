#pragma once

#include <QString>

// The project folders under Projects as whole folders: the names a new project may take,
// the copy of a project's files into another folder and the removal of a project. Every
// path is absolute and stays inside Projects; names are matched without regard to case.

// "Project" (in the language of the program) followed by the first counter 1, 2, ... for
// which Projects holds neither a folder nor a file of that name.
QString NextFreeProjectName();
// True for a name that can be a project: a file name whose folder lies directly in
// Projects.
bool isValidProjectName(const QString &strName);
// True when Projects holds a folder or a file of that name.
bool projectNameExists(const QString &strName);

// Copies every file of the source folder (not its sub-folders) into the target folder,
// created when missing, each replacing a file of the same name. Stops at the first file
// that cannot be copied and gives its path; "" when every file was copied. A target
// folder that cannot be created is given as the failing path.
QString CopyFolderFiles(const QString &strSource, const QString &strTarget);

// What became of a project folder asked to be removed.
struct ProjectRemoval
{
    enum class Outcome { Removed, NotAProject, Failed };
    Outcome outcome = Outcome::Failed;
    QString folder; // the folder, as found under Projects
    QString failedFile; // the first file that could not be deleted, if any
};
// Deletes the files of the named project's folder and then the folder. Only a real folder
// (not a link) directly under Projects that holds a main file is touched; the first file
// that cannot be deleted stops the removal.
ProjectRemoval removeProjectFolder(const QString &strName);
