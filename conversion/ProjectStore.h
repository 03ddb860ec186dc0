#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Storing the open project's drives as held in memory (converted parameter sets, changed
// drive records) as another project under Projects: the question for the new name and the
// steps that write the new folder. The project conversion command and the transfer to a
// drive both end this way; each deliverable passes its own texts and its own way to ask
// for a name, set the project context and write the main file. The open project's files
// are never written; every line goes to the conversion log the caller names.
//
//   ProjectStoreTexts texts = ...;                 // from the deliverable's table
//   if (const auto name = askNewProjectName(host, texts))
//       outcome = storeProjectAs(host, texts, *name, logPath);
//
// Records: reads guDrive, guParameter (the tables written), MyTarvenhold.strProjects;
// reads and writes MyProject through the host (the context switches to the new name).
// Runs on the GUI thread; the questions are modal.

// What the store needs of its caller.
class ProjectStoreHost
{
public:
    virtual ~ProjectStoreHost() = default;
    // MyProject's name, folder, main file and drive-file paths for the name.
    virtual void SetCurrentProject(const QString &strProjectName) = 0;
    // The current project's main file ("[GENERAL]", "Version=...", an empty line).
    virtual void WriteMainFileHeader() = 0;
    // An input box with a prompt, a title, a default answer and a Help button at the
    // context of the help file; "" when it was cancelled or left empty.
    virtual QString InputBox(
        const QString &prompt, const QString &title, const QString &defaultAnswer, int helpContext)
        = 0;
};

// The texts and box styles of one deliverable.
struct ProjectStoreTexts
{
    QString chooseNewName; // the input box's prompt
    QString saveProjectAs; // its title
    QString updatedSuffix; // after the open project's name: the proposal
    QString discardChanges; // after an empty name
    QString alreadyExists; // after a name whose folder exists
    QString originalNotOverwritten;
    QString notAProject; // after a name whose folder is no project
    QString creatingProject, folderNotCreated, savingDrive, copyingFile, copyTo, projectStored;
    int inputHelpContext = 75;
    int discardStyle = 0; // the discard question's buttons, icon and default button
    std::optional<int> boxHelpContext; // of every box but the next one
    std::optional<int> originalHelpContext; // of "cannot be overwritten"
};

// Asks for the new name until one is accepted: empty (or Cancel) leads to the discard
// question, a name the common check refuses ("", ".", "..", separators ...) is asked again
// without a message, an existing folder must be confirmed and be another project (a
// direct child of Projects holding Project.qtp; the open project, however spelt or linked,
// is refused). Nothing when the user discards the changes; else the name, spelt as the
// existing folder is.
std::optional<QString> askNewProjectName(ProjectStoreHost &host, const ProjectStoreTexts &texts);

// What became of one store.
struct ProjectStoreOutcome
{
    enum class Result { Stored, FolderNotCreated, Failed };
    Result result = Result::Failed;
    QString failedPath; // the file or folder that could not be written
    // On Failed: the target was left marked incomplete, its old files not all back (the
    // next start or open of it finishes the store); otherwise it is as it was, or absent
    // when it was new.
    bool targetMarked = false;
};

// Writes the project under the new name: the context switches to it (host); the main file,
// each configured drive's record and, where the open project had one, its parameter file
// (from the table, or as it stands for an address whose table has no description), and
// the open project's own .app, .mot, .rer and .wer files are written into a staging folder
// beside the target (six attempts to make it), which the store holds locked for its run.
// When all are there they take the target's place: a new folder is renamed into place, an
// existing other project has its files replaced, its sub-folders kept; a failure there puts
// its old files back before this returns (common/SaveAsFolders.h). Logs each step;
// "Failure on creating folder" is shown and logged here. On FolderNotCreated and Failed the
// context is left on the new name: the caller decides what to open.
ProjectStoreOutcome storeProjectAs(ProjectStoreHost &host, const ProjectStoreTexts &texts,
    const QString &name, const QString &logPath);
