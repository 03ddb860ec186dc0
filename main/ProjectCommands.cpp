// The project model and the project, identification and online drive commands: here
// only what the rest of the main window needs until they are built. Each command not
// built yet shows the not-built notice and ends as every command does.
#include "ProjectCommands.h"

#include "CommandFrame.h"
#include "CommandStates.h"
#include "MainWindowReset.h"
#include "common/MousePointer.h"
#include "common/Files.h"
#include "common/Paths.h"
#include "common/Scaffolding.h"
#include "common/Settings.h"
#include "common/WindowHelpers.h"

#include <QDir>

namespace {

void notBuiltYet(const char *procedure)
{
    ShowNotBuiltYet(QString::fromLatin1(procedure));
    EndCommand();
}

} // namespace

void CloseProject()
{
    QDir::setCurrent(MyTarvenhold.strProjects);
    ResetMainWindow();
    Reset_MyProject();
    ApplyCommandState();
    WaitForEventsToFinish(1);
    EndCommand();
}

void OpenProject(const QString &)
{
    notBuiltYet("OpenProject");
}

void ReopenProject(const QString &)
{
    notBuiltYet("ReopenProject");
}

void SetCurrentProject(const QString &)
{
    ShowNotBuiltYet(QStringLiteral("SetCurrentProject"));
}

void WriteMainFileHeader()
{
    ShowNotBuiltYet(QStringLiteral("WriteMainFileHeader"));
}

bool ParameterFileExists(int)
{
    ShowNotBuiltYet(QStringLiteral("ParameterFileExists"));
    return false;
}

QString InputBox(const QString &, const QString &, const QString &, int)
{
    ShowNotBuiltYet(QStringLiteral("InputBox"));
    return QString();
}

void CmdNew()
{
    notBuiltYet("CmdNew");
}

void CmdOpen()
{
    notBuiltYet("CmdOpen");
}

void CmdSaveAs()
{
    notBuiltYet("CmdSaveAs");
}

void CmdRemove()
{
    notBuiltYet("CmdRemove");
}

void CmdReadFromDrive()
{
    notBuiltYet("CmdReadFromDrive");
}

void CmdWriteToDrive()
{
    notBuiltYet("CmdWriteToDrive");
}

void CmdCopyHMI()
{
    notBuiltYet("CmdCopyHMI");
}

void CmdMonitorParameters()
{
    notBuiltYet("CmdMonitorParameters");
}

void CmdDigitalHMI()
{
    notBuiltYet("CmdDigitalHMI");
}

void CmdAcquireParameter()
{
    notBuiltYet("CmdAcquireParameter");
}

void CmdIdentifyDrives()
{
    notBuiltYet("CmdIdentifyDrives");
}

void CmdIdentifyDriveUsingHMI()
{
    notBuiltYet("CmdIdentifyDriveUsingHMI");
}

bool CheckSerialPort(int)
{
    ShowNotBuiltYet(QStringLiteral("CheckSerialPort"));
    return false;
}

bool EnsureParameterFile(int intAddress)
{
    showHourglass();
    if (FileExists(ConcFileName_XX_par(intAddress)))
        return true;
    // Writing a parameter file of factory settings is not built yet.
    ShowNotBuiltYet(QStringLiteral("EnsureParameterFile"));
    showDefaultPointer();
    return false;
}
