#include "ProjectModel.h"

#include "CommandFrame.h"
#include "CommandStates.h"
#include "Commands.h"
#include "MainLogging.h"
#include "MainWindowReset.h"
#include "ProjectFolders.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Lists.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "frmMain.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <optional>

namespace {

constexpr int kNotLoaded = 1027;
constexpr int kParameterFileMissing = 1094;
constexpr int kCreatedByOlder = 1169;
constexpr int kWillBeUpdated = 1170;
constexpr int kIncompatible = 1171;
constexpr auto kMainFileName = "Project.qtp";
constexpr auto kVersionKey = "Version=";
constexpr auto kSelectedAddressSection = "SelectedAddress";
constexpr float kOldestUpdatable = 4.0f;

// The version a main file holds: the text after the first "=" of the last line that
// carries the key anywhere; nothing when no line does.
std::optional<QString> versionInMainFile(const QStringList &lines)
{
    std::optional<QString> version;
    for (const QString &rawLine : lines) {
        const QString line = trimLeftBlanks(rawLine);
        if (line.contains(QLatin1String(kVersionKey)))
            version = line.mid(line.indexOf(u'=') + 1);
    }
    return version;
}

// A version text as a number in single precision, whichever decimal separator it was
// written with; nothing for a text that is not a number.
std::optional<float> versionNumber(const QString &version)
{
    const std::optional<double> number
        = parseNumber(AtualizaPontoFlutuanteConformeLocalizacao(version));
    if (!number)
        return std::nullopt;
    return float(*number);
}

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

void SetCurrentProject(const QString &strProjectName)
{
    MyProject.strName = strProjectName;
    MyProject.strFolder = resolveFileName(ConcFileName_ProjectFolder(strProjectName));
    MyProject.strMainFile
        = resolveFileName(MyProject.strFolder + u'/' + QLatin1String(kMainFileName));
    for (int address = 1; address <= 30; ++address)
        MyProject.strDriveFile[address] = ConcFileName_XX(address);
}

void LoadProject()
{
    ShowStatusWait();
    WaitForEventsToFinish(1);
    if (!LoadProjectIntoWindow()) {
        showDefaultPointer();
        QDMsg(languageText(kNotLoaded) + MyProject.strName, platform::MessageStyle::Critical,
            currentHelpFile());
        CloseProject();
    }
    ApplyCommandState();
    ClearStatus();
}

bool LoadProjectIntoWindow()
{
    if (!CheckProjectVersion())
        return false;
    File_ReadDrive(0);

    QComboBox *selector = gfrmMain->cboDriveAddress();
    for (int address = 1; address <= 30; ++address) {
        if (guDrive[address].strAddress.isEmpty())
            continue;
        selector->setEnabled(true);
        selector->addItem(FormatXX(address));
        gfrmMain->mnuAddress(address)->setVisible(true);
        gfrmMain->mnuAddress(0)->setVisible(false);
    }
    selector->setCurrentIndex(-1);

    // A remembered address that is not a number, lies outside 1..30 or is no longer
    // configured is passed over.
    const QString remembered = rememberedAddress(MyProject.strName);
    const std::optional<double> number = parseNumber(remembered);
    if (number && *number >= 1 && *number <= 30) {
        const int entry = FindIndexInCombobox(selector, remembered);
        if (entry >= 0)
            gfrmMain->selectAddressEntry(entry);
    }

    if (selector->currentIndex() < 0) {
        for (int address = 1; address <= 30; ++address) {
            if (!FileExists(resolveFileName(ConcFileName_XX(address))))
                continue;
            gfrmMain->selectAddressEntry(0);
            UpdateDriveBar(address);
            gfrmMain->mnuAddress(address)->setChecked(true);
            break;
        }
    }
    if (selector->currentIndex() < 0)
        UpdateDriveBar(0);

    QDir::setCurrent(MyProject.strFolder);
    return true;
}

bool CheckProjectVersion()
{
    // Only a folder directly under Projects is a project, whatever name was asked for.
    if (!mayOpenProjectFolder(MyProject.strName, MyProject.strFolder)
        || !FileExists(MyProject.strMainFile))
        return false;
    const std::optional<QStringList> lines = readTextFileLines(MyProject.strMainFile);
    if (!lines)
        return false;
    if (const std::optional<QString> version = versionInMainFile(*lines))
        MyProject.strVersion = *version;

    const QString programVersion = QLatin1String(kProgramVersion);
    const std::optional<float> project = versionNumber(MyProject.strVersion);
    const std::optional<float> program = versionNumber(programVersion);
    if (project && *project >= kOldestUpdatable && *project < *program) {
        QDMsg(languageText(kCreatedByOlder) + MyProject.strVersion + QStringLiteral(" .\r\n")
                + languageText(kWillBeUpdated),
            platform::MessageStyle::Information, currentHelpFile());
        if (!WriteMainFileHeader())
            qCWarning(lcMain) << "could not update the main file" << MyProject.strMainFile;
        return true;
    }
    if (MyProject.strVersion == programVersion)
        return true;
    QDMsg(languageText(kIncompatible) + MyProject.strVersion + QStringLiteral(" ."),
        platform::MessageStyle::Information, currentHelpFile());
    return false;
}

bool WriteMainFileHeader()
{
    return writeTextFileLines(MyProject.strMainFile,
        {QStringLiteral("[GENERAL]"), QLatin1String(kVersionKey) + QLatin1String(kProgramVersion),
            QString()});
}

bool ParameterFileExists(int intAddress)
{
    const QString path = ConcFileName_XX_par(intAddress);
    if (FileExists(resolveFileName(path)))
        return true;
    QDMsg(languageText(kParameterFileMissing) + path, platform::MessageStyle::Exclamation,
        currentHelpFile());
    return false;
}

QString rememberedAddress(const QString &strProjectName)
{
    const QString section = QLatin1String(kSelectedAddressSection);
    const platform::SettingsStore store;
    if (!store.contains(section, strProjectName)) {
        for (const QString &name : store.keys(section)) {
            if (name.compare(strProjectName, Qt::CaseInsensitive) == 0)
                return loadSelectedAddress(name);
        }
    }
    return loadSelectedAddress(strProjectName);
}
