// The Project menu's commands that create, open, copy and remove projects.
#include "ProjectCommands.h"

#include "CommandFrame.h"
#include "CommandStates.h"
#include "MainWindowReset.h"
#include "ProjectFolders.h"
#include "common/Files.h"
#include "common/InputBox.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "frmDir.h"
#include "frmMain.h"
#include "main/TextIds.h"
#include "platform/MessageBox.h"

#include <QDir>

namespace {

constexpr int kNewHelpContext = 31;
constexpr int kOpenHelpContext = 32;
constexpr int kSaveAsHelpContext = 34;
constexpr int kRemoveHelpContext = 35;

const QString kCrLf = QStringLiteral("\r\n");

int message(const QString &text, int style)
{
    return QDMsg(text, style, currentHelpFile());
}

// A typed name that cannot be a project folder is refused with a message.
bool acceptProjectName(const QString &name)
{
    if (isValidProjectName(name))
        return true;
    message(languageText(texts::InvalidProjectName) + name, platform::MessageStyle::Exclamation);
    return false;
}

bool isOpenProject(const QString &name)
{
    // The first test matters when no project is open: an empty name would otherwise equal the
    // empty project name and count as open.
    return !MyProject.strName.isEmpty()
        && name.compare(MyProject.strName, Qt::CaseInsensitive) == 0;
}

// The open project's own folder, which a name in another letter case may also reach.
bool isOpenProjectFolder(const QString &name)
{
    // The name alone is not enough where letter case tells folders apart: with Pump open, PUMP may
    // be a folder of its own. The name goes through the same resolveFileName call that set
    // strFolder, so the two paths compare directly.
    return isOpenProject(name)
        && resolveFileName(ConcFileName_ProjectFolder(name)) == MyProject.strFolder;
}

// A name that reaches more than one folder in different letter case is refused.
bool acceptUnambiguousName(const QString &name)
{
    // The list is also empty for an exact match. With folders Pump and PUMP, typing pump is
    // refused, but typing Pump passes.
    const QStringList folders = ambiguousProjectNames(name);
    if (folders.isEmpty())
        return true;
    message(languageText(texts::AmbiguousProjectName) + folders.join(QStringLiteral(", ")),
        platform::MessageStyle::Exclamation);
    return false;
}

bool projectIsOpen()
{
    return !MyProject.strMainFile.isEmpty();
}

// Shows the chooser with its caption and help context; the chosen name or "".
QString chooseProject(int captionId, int helpContext)
{
    frmDir window(gfrmMain);
    window.setWindowTitle(languageText(captionId));
    // Moves the process out of the open project's folder, which LoadProjectIntoWindow makes
    // current. This matters to CmdRemove on Windows, where a process's current folder cannot be
    // deleted.
    QDir::setCurrent(MyTarvenhold.strHelps);
    window.setHelpContextId(helpContext);
    window.exec();
    WaitForEventsToFinish(1);
    const QString name = window.chosenName();
    window.unload();
    return name;
}

} // namespace

// Creates the folder and a main file holding only the header, then loads them through OpenProject
// like an existing project, so the version check and drive list follow the same path.
void CmdNew()
{
    CommandScope command;
    const QString name = inputBox(languageText(texts::EnterProjectName),
        languageText(texts::NewProjectTitle), NextFreeProjectName(), kNewHelpContext);
    WaitForEventsToFinish(1);
    // An empty answer ends the command without a message; an invalid name has already been
    // explained by acceptProjectName.
    if (name.isEmpty() || !acceptProjectName(name)) {
        command.end();
        return;
    }
    if (projectNameExists(name)) {
        message(
            languageText(texts::ProjectAlreadyExists) + name, platform::MessageStyle::Exclamation);
        command.end();
        return;
    }
    // Closing resets MyProject, so it must come before SetCurrentProject, which fills in the
    // folder and main file paths that the next two steps write to.
    CloseProject();
    ShowStatusWait();
    SetCurrentProject(name);
    CreateFolder(MyProject.strFolder);
    WriteMainFileHeader();
    OpenProject(name);
    // OpenProject returns no result. A load that fails closes the project again and clears its
    // paths, so success is announced only while a main file path is still set.
    if (projectIsOpen()) {
        message(name + languageText(texts::ProjectGenerated), platform::MessageStyle::Information);
        WaitForEventsToFinish(1);
    }
    command.end();
}

void CmdOpen()
{
    CommandScope command;
    showHourglass();
    const QString name = chooseProject(texts::OpenProjectTitle, kOpenHelpContext);
    if (name.isEmpty()) {
        command.end();
        return;
    }
    // The folder and version checks run inside OpenProject, which also reports a failed load, so a
    // bad choice needs no handling here.
    OpenProject(name);
}

void CmdSaveAs()
{
    CommandScope command;
    const QString name = inputBox(languageText(texts::EnterProjectName),
        languageText(texts::SaveAsTitle), NextFreeProjectName(), kSaveAsHelpContext);
    if (name.isEmpty() || !acceptProjectName(name) || !acceptUnambiguousName(name)) {
        command.end();
        return;
    }
    // An existing target is merged, not emptied: files of the same name are replaced and files
    // found only in the target stay.
    const int question
        = projectNameExists(name) ? texts::ExistsContinue : texts::IsNewProjectContinue;
    if (message(name + languageText(question),
            platform::MessageStyle::YesNo | platform::MessageStyle::Question)
        != platform::MessageAnswer::Yes) {
        command.end();
        return;
    }
    // When the name leads back to the open project's folder, source and target are the same, so
    // the copy is skipped and the project is only reopened.
    if (!isOpenProjectFolder(name)) {
        // A partial copy is neither opened nor announced.
        const QString failed
            = CopyFolderFiles(MyProject.strFolder, ConcFileName_ProjectFolder(name));
        if (!failed.isEmpty()) {
            message(
                languageText(texts::FileCopyFailed) + failed, platform::MessageStyle::Exclamation);
            command.end();
            return;
        }
    }
    OpenProject(name);
    if (projectIsOpen())
        message(MyProject.strName + languageText(texts::ProjectWasUpdated),
            platform::MessageStyle::Information);
    command.end();
}

void CmdRemove()
{
    CommandScope command;
    WaitForEventsToFinish(1);
    showHourglass();
    const QString name = chooseProject(texts::RemoveProjectTitle, kRemoveHelpContext);
    // The chooser lists names in upper case: a name that reaches several folders cannot
    // tell which of them the user meant.
    if (name.isEmpty() || !acceptUnambiguousName(name)) {
        command.end();
        return;
    }

    const bool removingOpenProject = isOpenProject(name);
    QString question;
    if (removingOpenProject)
        question = languageText(texts::ProjectIsOpen) + kCrLf + kCrLf
            + languageText(texts::FilesWillBeDeleted) + kCrLf;
    else
        question = languageText(texts::FilesWillBeDeleted) + kCrLf + kCrLf;
    question += languageText(texts::ReallyRemoveProject) + name + QStringLiteral(" ?");
    if (message(question, platform::MessageStyle::YesNo | platform::MessageStyle::Question)
        != platform::MessageAnswer::Yes) {
        command.end();
        return;
    }

    showHourglass();
    RunWaveFileIfPossible(QStringLiteral("Clear.wav"), true);
    const ProjectRemoval removal = removeProjectFolder(name);
    QDir::setCurrent(MyTarvenhold.strProjects);
    switch (removal.outcome) {
    case ProjectRemoval::Outcome::Removed:
        message(name + languageText(texts::ProjectWasRemoved), platform::MessageStyle::Information);
        break;
    case ProjectRemoval::Outcome::NotAProject:
        message(languageText(texts::NotAProjectFolder) + removal.folder,
            platform::MessageStyle::Exclamation);
        break;
    case ProjectRemoval::Outcome::Failed:
        // failedFile is empty when the files were deleted but the folder itself could not be
        // removed; the message then names the folder alone.
        message(languageText(texts::NotFullyRemoved) + removal.folder
                + (removal.failedFile.isEmpty() ? QString() : kCrLf + removal.failedFile),
            platform::MessageStyle::Exclamation);
        break;
    }
    // This runs for every outcome: a removal that failed part-way may already have deleted files
    // of the open project.
    if (removingOpenProject)
        CloseProject();
    showDefaultPointer();
    command.applyState();
    command.end();
}
