#include "Startup.h"

#include "CommandFrame.h"
#include "CommandStates.h"
#include "MainLogging.h"
#include "MainWindowReset.h"
#include "ProjectFolders.h"
#include "StartupChecks.h"
#include "common/Files.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "main/TextIds.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

namespace {

std::unique_ptr<QLockFile> &instanceLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

// One lock per user, in the user's runtime folder.
QString instanceLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/Tarvenhold.lock");
}

} // namespace

bool Main(ComponentLibraries &libraries, const QString &programFolder)
{
    showDefaultPointer();
    if (!InitializeProgram(programFolder))
        return false;
    ShowClassroom();
    showHourglass();
    ShowSplash();
    CreateMainWindow(libraries);
    UnloadSplash();
    FinishStartup();
    showDefaultPointer();
    return true;
}

bool InitializeProgram(const QString &programFolder)
{
    showDefaultPointer();
    SetupFolders(programFolder);
    WinReg_GetMyConf();
    SelectLanguage();
    SelectHelpFile();
    if (!CheckPreviousInstance())
        return false;
    // Only now is no other instance of the program saving into Projects.
    removeLeftOverSaveAsFolders();
    CheckScreenResolution();
    return true;
}

void SetupFolders(const QString &programFolder)
{
    gblnDevelopmentRun = IsDevelopmentRun();
    WinReg_DeleteMyTarvenhold();
    // The program's own folder is the base folder, in a development run too: the build
    // lays the installation folders out next to the program.
    const QString base = QDir::cleanPath(QDir(programFolder).absolutePath());
    QDir::setCurrent(base);
    MyTarvenhold = foldersUnder(base);
    if (!FolderExists(MyTarvenhold.strProjects) && !CreateFolder(MyTarvenhold.strProjects))
        qCCritical(lcMain) << "cannot create the projects folder" << MyTarvenhold.strProjects;
    WinReg_SaveMyTarvenhold();
    QDir::setCurrent(MyTarvenhold.strProjects);
}

bool IsDevelopmentRun()
{
    return qEnvironmentVariable("TARVENHOLD_DEVELOPMENT_RUN") == u"1";
}

bool CheckPreviousInstance()
{
    auto lock = std::make_unique<QLockFile>(instanceLockPath());
    // A lock left by a program that ended without releasing it is taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock()) {
        instanceLock() = std::move(lock);
        return true;
    }
    qCInfo(lcMain) << "another instance holds" << instanceLockPath();
    platform::MessageBoxRequest request;
    request.text = languageText(texts::AlreadyRunning);
    request.style = platform::MessageStyle::Exclamation;
    request.title = QString::fromLatin1(kProgramTitle);
    platform::showMessageBox(request);
    return false;
}

void ReleaseInstanceLock()
{
    instanceLock().reset();
}

void CreateMainWindow(ComponentLibraries &libraries)
{
    WaitForEventsToFinish(1);
    gfrmMain = new frmMain(libraries);
    gfrmMain->Form_Load();
    ResetMainWindow();
    Reset_MyProject();
    ApplyCommandState();
    gfrmMain->show();
}

void UnloadSplash()
{
    if (gfrmSplash) {
        gfrmSplash->close();
        delete gfrmSplash;
        gfrmSplash = nullptr;
    }
}

void FinishStartup()
{
    WaitForEventsToFinish(1);
    ClearStatus();
    TestSerialPortAtStartup();
    if (MyConf.strShowWarningAtStartup == u"Yes")
        gfrmMain->mnuWarning_Click();
    EndCommand();
}
