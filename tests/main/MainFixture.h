#pragma once

#include "common/Formatting.h"
#include "common/KeyedPanelBar.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "main/CommandStates.h"
#include "main/ComponentLibraries.h"
#include "main/Startup.h"
#include "main/frmMain.h"
#include "platform/SettingsStore.h"
#include "tests/support/RecordedSounds.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>
#include <map>

// Stands in for the component libraries: records each call and lets a test look at the
// program (or change the settings store, as a library's release would) while it runs.
class RecordingLibraries : public ComponentLibraries
{
public:
    QList<LibraryCall> calls;
    std::function<void(const LibraryCall &)> onCall;
    // What every call gives back (the keypad's firmware version of IdentifyFirmwareVersion).
    QString answer;

    QString call(const LibraryCall &call) override
    {
        calls.append(call);
        if (onCall)
            onCall(call);
        return answer;
    }

    QStringList names() const
    {
        QStringList list;
        for (const LibraryCall &call : calls)
            list << describeLibraryCall(call);
        return list;
    }
};

// Each test gets empty settings, its own base folder and runtime folder, and English.
class MainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const bool runtimeIsolated = [] {
            const QString runtime = TestEnvironment::instance().root() + QStringLiteral("/runtime");
            QDir().mkpath(runtime);
            QFile::setPermissions(
                runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
            return true;
        }();
        (void)runtimeIsolated;
        qunsetenv("TARVENHOLD_DEVELOPMENT_RUN");
        TestEnvironment::instance().clearSettings();
        // A start-up tests no port and shows no warning unless a test asks for them.
        platform::SettingsStore store;
        store.save(QStringLiteral("MyConf"), QStringLiteral("strShowWarningAtStartup"),
            QStringLiteral("No"));
        store.save(QStringLiteral("MyConf"), QStringLiteral("strSerialPortTestAtStartup"),
            QStringLiteral("No"));
        MyConf = defaultConf();
        MyConf.strShowWarningAtStartup = QStringLiteral("No");
        MyConf.strSerialPortTestAtStartup = QStringLiteral("No");
        MyProject = tProject{};
        MyTarvenhold = tFolders{};
        Reset_guDrive();
        gintLanguage = 0;
        gblnDevelopmentRun = false;
        base = TestEnvironment::instance().makeFolder(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        for (const char *folder : {"Help", "Drivers", "Graphics", "Media"})
            QDir().mkpath(base + u'/' + QLatin1String(folder));
    }

    void TearDown() override
    {
        delete gfrmMain;
        gfrmMain = nullptr;
        ReleaseInstanceLock();
        showDefaultPointer();
        QDir::setCurrent(TestEnvironment::instance().root());
    }

    // The folders, the language and the main window as the start-up leaves them.
    void createWindow(const QString &language = QStringLiteral("English"))
    {
        SetupFolders(base);
        MyConf.strLanguage = language;
        SelectLanguage();
        SelectHelpFile();
        CreateMainWindow(libraries);
    }

    // A project folder with its main file and drive records, loaded into the window as
    // opening a project would: the configured addresses in the selector and the address
    // menu.
    void openProject(const QString &name, const std::map<int, QString> &drives, int selected = 0)
    {
        const QString folder = MyTarvenhold.strProjects + u'/' + name;
        QDir().mkpath(folder);
        MyProject.strName = name;
        MyProject.strFolder = folder;
        MyProject.strMainFile = folder + QStringLiteral("/Project.qtp");
        MyProject.strVersion = QStringLiteral("5.60");
        QFile mainFile(MyProject.strMainFile);
        if (mainFile.open(QIODevice::WriteOnly))
            mainFile.write("[GENERAL]\r\nVersion=5.60\r\n\r\n");
        for (int address = 1; address <= 30; ++address)
            MyProject.strDriveFile[address]
                = folder + u'/' + FormatXX(address) + QStringLiteral(".qtp");
        for (const auto &[address, type] : drives) {
            tDrive drive;
            drive.strAddress = FormatXX(address);
            drive.strType = type;
            drive.strFirmwareVersion = QStringLiteral("2.60");
            drive.strNominalVoltage = QStringLiteral("380");
            drive.strNominalCurrent = QStringLiteral("10");
            drive.strTag = QStringLiteral("Pump ") + FormatXX(address);
            File_WriteDrive(drive);
        }
        File_ReadDrive(0);
        QComboBox *selector = gfrmMain->cboDriveAddress();
        for (const auto &[address, type] : drives) {
            selector->setEnabled(true);
            selector->addItem(FormatXX(address));
            gfrmMain->mnuAddress(address)->setVisible(true);
            gfrmMain->mnuAddress(0)->setVisible(false);
        }
        MyProject.intSelectedDrive = 0;
        int entry = 0;
        for (const auto &[address, type] : drives) {
            if (address == selected)
                gfrmMain->selectAddressEntry(entry);
            ++entry;
        }
        ApplyCommandState();
    }

    QString statusText() const
    {
        return gfrmMain->sbStatusBar()->panelText(QStringLiteral("Status"));
    }

    QString base;
    RecordingLibraries libraries;
    ScriptedMessageBoxes boxes;
    RecordedSounds sounds;
};
