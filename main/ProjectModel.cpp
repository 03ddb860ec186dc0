/*
 * Opens, closes and checks the project held in MyProject and shows its drives in the main window.
 * Opening closes the current project, sets the new paths, then checks the folder and version
 * before the drive records are read. A failed check is reported by LoadProject, which closes the
 * project again, so callers of OpenProject learn the result from MyProject and not from a return
 * value.
 */
#include "ProjectModel.h"

#include "CommandFrame.h"
#include "CommandStates.h"
#include "Commands.h"
#include "MainLogging.h"
#include "MainWindowReset.h"
#include "ProjectFolders.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "frmMain.h"
#include "main/TextIds.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QDir>

namespace {

// The same steps for opening and reopening; the name is a copy, as callers pass fields
// of the project that closing empties.
void openProject(const QString strProjectName, bool withDrivesNetwork)
{
    CloseProject();
    ShowStatusWait();
    SetCurrentProject(strProjectName);
    LoadProject();
    showDefaultPointer();
    WaitForEventsToFinish(1);
    // A failed load has closed the project and emptied the name, so the drives network is started
    // only for a loaded one.
    if (withDrivesNetwork && !MyProject.strName.isEmpty())
        CmdDrivesNetwork();
    EndCommand();
}

} // namespace

void OpenProject(const QString &strProjectName)
{
    openProject(strProjectName, true);
}

void ReopenProject(const QString &strProjectName)
{
    openProject(strProjectName, false);
}

void CloseProject()
{
    QDir::setCurrent(MyTarvenhold.strProjects);
    ResetMainWindow();
    Reset_MyProject();
    ApplyCommandState();
    WaitForEventsToFinish(1);
    EndCommand();
}

void LoadProject()
{
    ShowStatusWait();
    WaitForEventsToFinish(1);
    if (!LoadProjectIntoWindow()) {
        showDefaultPointer();
        // Shown before CloseProject, which empties the name used in the text.
        QDMsg(languageText(texts::ProjectNotLoaded) + MyProject.strName,
            platform::MessageStyle::Critical, currentHelpFile());
        CloseProject();
    }
    ApplyCommandState();
    ClearStatus();
}

bool LoadProjectIntoWindow()
{
    if (!CheckProjectVersion())
        return false;
    ShowDriveList(ReadDriveList());
    QDir::setCurrent(MyProject.strFolder);
    return true;
}

void ShowDriveList(const DriveList &drives)
{
    QComboBox *selector = gfrmMain->cboDriveAddress();
    // Rows are appended in list order, so the selector must be empty on entry for indexOf below to
    // give the right row: addresses 3, 7 and 12 with 7 remembered select row 1.
    for (int address : drives.addresses) {
        selector->setEnabled(true);
        selector->addItem(FormatXX(address));
        gfrmMain->mnuAddress(address)->setVisible(true);
        gfrmMain->mnuAddress(0)->setVisible(false);
    }
    // Qt makes the first item added to an empty combo box current; this clears it so the branches
    // below decide.
    selector->setCurrentIndex(-1);

    if (drives.remembered != 0) {
        gfrmMain->selectAddressEntry(drives.addresses.indexOf(drives.remembered));
    } else if (!drives.addresses.isEmpty()) {
        const int lowest = drives.addresses.first();
        gfrmMain->selectAddressEntry(0);
        UpdateDriveBar(lowest);
        gfrmMain->mnuAddress(lowest)->setChecked(true);
    } else {
        UpdateDriveBar(0);
    }
}

bool CheckProjectVersion()
{
    // Only a real folder directly under Projects, its name not ambiguous and not left
    // incomplete by an unfinished copy, is opened.
    if (!mayOpenProjectFolder(MyProject.strName, MyProject.strFolder))
        return false;
    // Runs after mayOpenProjectFolder, which may first finish an interrupted store and so change
    // the files read here.
    const MainFileCheck check = CheckMainFile();
    switch (check.verdict) {
    case MainFileCheck::Verdict::Missing:
        return false;
    case MainFileCheck::Verdict::Current:
        return true;
    // Covers 4.0 up to but not including 5.60: a 5.20 project gets a new header and opens, while
    // 3.90 or 5.70 is refused as incompatible.
    case MainFileCheck::Verdict::Older:
        QDMsg(languageText(texts::CreatedByOlderVersion) + check.version + QStringLiteral(" .\r\n")
                + languageText(texts::ProjectWillBeUpdated),
            platform::MessageStyle::Information, currentHelpFile());
        // A failed write is only logged; the project still opens with its old version in
        // MyProject.
        if (!WriteMainFileHeader())
            qCWarning(lcMain) << "could not update the main file" << MyProject.strMainFile;
        return true;
    case MainFileCheck::Verdict::Incompatible:
        break;
    }
    QDMsg(languageText(texts::IncompatibleProject) + check.version + QStringLiteral(" ."),
        platform::MessageStyle::Information, currentHelpFile());
    return false;
}

bool ParameterFileExists(int intAddress)
{
    if (hasParameterFile(intAddress))
        return true;
    QDMsg(languageText(texts::ParameterFileMissing) + ConcFileName_XX_par(intAddress),
        platform::MessageStyle::Exclamation, currentHelpFile());
    return false;
}
