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
#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <algorithm>
#include <memory>
#include <unistd.h>
#include <vector>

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

bool isMemberOfGroup(uint group)
{
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(std::size_t(count), 0);
    groups.resize(std::size_t(std::max(::getgroups(count, groups.data()), 0)));
    return std::find(groups.begin(), groups.end(), gid_t(group)) != groups.end();
}

// Copies a folder's files and sub-folders; the copy appears whole under its name or not
// at all (it is made under a temporary name first).
bool copyFolder(const QString &source, const QString &destination)
{
    const QString partial = destination + QStringLiteral(".partial");
    QDir(partial).removeRecursively();
    bool copied = QDir().mkpath(partial);
    QDirIterator entries(source, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (copied && entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString target = partial + u'/' + QDir(source).relativeFilePath(entry.filePath());
        if (entry.isSymLink())
            continue;
        copied = entry.isDir() ? QDir().mkpath(target) : QFile::copy(entry.filePath(), target);
    }
    if (copied)
        copied = QDir().rename(partial, destination);
    if (!copied) {
        qCCritical(lcMain) << "could not copy" << source << "to" << destination;
        QDir(partial).removeRecursively();
    }
    return copied;
}

// The user's data folder: created with the folders the program writes on the first start,
// Drivers copied from the program's folder on its first use.
bool prepareDataFolder(const tFolders &folders, const QString &programDrivers)
{
    const QString data = QFileInfo(folders.strProjects).path();
    if (!QDir().mkpath(data)) {
        qCCritical(lcMain) << "cannot create the user's data folder" << data;
        return false;
    }
    for (const QString &folder : {folders.strFtp, folders.strDriversBackup}) {
        if (!CreateFolder(folder))
            qCWarning(lcMain) << "cannot create" << folder;
    }
    return FolderExists(folders.strDrivers) || copyFolder(programDrivers, folders.strDrivers);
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
    // A save that another copy of the program runs into a shared Projects folder holds
    // its staged folder's lock, which this leaves alone.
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
    if (isWritableFolder(base)) {
        MyTarvenhold = foldersUnder(base);
    } else {
        // An installed program's folder belongs to its installer: what the program writes
        // goes to the user's data folder.
        const QString data = userDataFolder();
        qCInfo(lcMain) << "the program's folder" << base << "cannot be written; using" << data;
        MyTarvenhold = foldersUnder(base, data);
        if (!prepareDataFolder(MyTarvenhold, foldersUnder(base).strDrivers)) {
            // The program still reads its own drivers; only an update cannot replace them.
            MyTarvenhold.strDrivers = foldersUnder(base).strDrivers;
        }
    }
    if (!FolderExists(MyTarvenhold.strProjects) && !CreateFolder(MyTarvenhold.strProjects))
        qCCritical(lcMain) << "cannot create the projects folder" << MyTarvenhold.strProjects;
    WinReg_SaveMyTarvenhold();
    QDir::setCurrent(MyTarvenhold.strProjects);
}

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Tarvenhold");
}

// Root passes every access check of the system, so a program folder installed without
// write permission would be written into whenever root runs the program, and a test run
// as root could not show the read-only case: the folder's own permission bits for this
// user (as its owner, a member of its group, or any other user) decide as well.
bool isWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return false;
    const QFile::Permissions permissions = info.permissions();
    bool allowed = false;
    if (info.ownerId() == ::geteuid())
        allowed = permissions.testFlag(QFile::WriteOwner);
    else if (isMemberOfGroup(info.groupId()))
        allowed = permissions.testFlag(QFile::WriteGroup);
    else
        allowed = permissions.testFlag(QFile::WriteOther);
    return allowed && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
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
