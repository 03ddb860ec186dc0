#pragma once

#include "common/SaveAsFolders.h" // removeLeftOverSaveAsFolders, run at start-up

#include <QString>
#include <QStringList>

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

// Copies every file of the source folder (not its sub-folders, not links, not left-overs
// of an unfinished save) into the target project folder, each replacing a file of the
// same name. A new target is filled as a temporary folder beside it and moved into place
// when complete, so it appears whole or not at all. An existing target is marked
// incomplete while files go in (a marked project does not open), so a copy that stops
// half-way never passes for a project. Stops at the first file that cannot be copied and
// gives its path; "" when every file was copied. A target that is no project folder is
// given as the failing path.
QString CopyFolderFiles(const QString &strSource, const QString &strTarget);

// The entries of Projects whose names differ from strName only in letter case, when
// none matches it exactly and more than one does: then the name cannot tell which is
// meant. Empty otherwise.
QStringList ambiguousProjectNames(const QString &strName);

// Whether the project strName, in folder (as SetCurrentProject resolved it), may be
// opened: a real folder directly under Projects, its name not ambiguous and not marked
// incomplete. A name that is ambiguous or a project that is incomplete is told to the
// user. A store into the folder that a killed program left unfinished is finished, a
// record update it left half-done is undone (common/DriveFilePair.h), and then the
// left-overs of an unfinished save are deleted from the folder.
bool mayOpenProjectFolder(const QString &strName, const QString &folder);

// What became of a project folder asked to be removed.
struct ProjectRemoval
{
    enum class Outcome { Removed, NotAProject, Failed };
    Outcome outcome = Outcome::Failed;
    QString folder; // the folder, as found under Projects
    QString failedFile; // the first file that could not be deleted, if any
};
// Deletes the files of the named project's folder and then the folder. Only a real folder
// (not a link) directly under Projects that holds a main file or the mark of an unfinished
// copy is touched; the first file that cannot be deleted stops the removal.
ProjectRemoval removeProjectFolder(const QString &strName);
