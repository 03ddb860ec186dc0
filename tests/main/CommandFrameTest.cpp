/*
 * Triggers the main window's menu items with the program's libraries replaced by a recorder, and
 * checks what surrounds the library call: settings published before it, the state shown during it,
 * options read back and the window made ready afterwards. The fixture opens a project with drive 7
 * selected, so that address appears in the expected calls. Tests look at the running command, or
 * imitate what a library window stores, through libraries.onCall, which runs inside the call.
 * Answers for message boxes are queued in boxes before the trigger, because the box appears while
 * trigger() is still running.
 */
#include "MainFixture.h"
#include "common/WindowHelpers.h"
#include "main/MainWindowReset.h"
#include "main/TextIds.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace {

// Options means the command loads MyConf from the store after the call, so what the library saved
// wins. Nothing means the values in memory stay as they were.
enum class Reread { Nothing, Options };

// A command as the program's menus run it: the library call it makes, whether it lets
// pending events run and switches every command off before the call, what it reads back.
struct FrameCase
{
    const char *item;
    const char *call;
    // True when an event queued before the trigger must already have been delivered by the time
    // the library is entered.
    bool events;
    // True when mnuExit and the address selector must both be disabled during the call. Each row
    // that sets this also sets events, while mnuPrint lets events run without going busy.
    bool busy;
    Reread reread;
    // The drive window is followed by opening the project again, with its drives network.
    const char *thenCall = nullptr;
};

// The 7 in the call texts is the drive selected in SetUp(). Items ending in 1 are second entries
// for a command and expect the same call as their counterpart, so a change to one row usually
// belongs in both.
const FrameCase kCases[] = {
    {"mnuPrint", "DataClass.PrintAllData(7)", true, false, Reread::Options},
    {"mnuParameters", "CommunicateClass.ShowParametersOffLineEditor(7)", false, false,
        Reread::Options},
    {"mnuApplication", "DataClass.showfrmApplication()", false, false, Reread::Nothing},
    {"mnuCustomer", "DataClass.showfrmCustomer()", false, false, Reread::Nothing},
    {"mnuEndUser", "DataClass.showfrmEndUser()", false, false, Reread::Nothing},
    {"mnuDrive", "DataClass.showfrmDrive(7)", false, false, Reread::Nothing,
        "ToolsClass.DrivesNet()"},
    {"mnuDrive1", "DataClass.showfrmDrive(7)", false, false, Reread::Nothing,
        "ToolsClass.DrivesNet()"},
    {"mnuMotor", "DataClass.showfrmMotor(7)", false, false, Reread::Nothing},
    {"mnuMonitorParametersusingModem", "HMIClass.ShowfrmModem(7)", true, true, Reread::Options},
    {"mnuCommSettings", "CommunicateClass.ShowfrmCommSettings()", false, false, Reread::Options},
    {"mnuCommSettings1", "CommunicateClass.ShowfrmCommSettings()", false, false, Reread::Options},
    {"mnuBasicApplication", "HMIClass.ShowfrmBasicApplication(7)", true, true, Reread::Options},
    {"mnuAlwaysLocalCommand", "HMIClass.ShowfrmAlwaysLocalCommand(7)", true, true, Reread::Options},
    {"mnuAlwaysRemoteCommand", "HMIClass.ShowfrmAlwaysRemoteCommand(7)", true, true,
        Reread::Options},
    {"mnuMultispeed", "HMIClass.ShowfrmMultispeed(7)", true, true, Reread::Options},
    {"mnuLocalRemoteCommand", "HMIClass.ShowfrmLocalRemoteCommand(7)", true, true, Reread::Options},
    {"mnuLocalCommand", "HMIClass.ShowfrmLocalCommand(7)", true, true, Reread::Options},
    {"mnuDrivesNetwork", "ToolsClass.DrivesNet()", false, false, Reread::Nothing},
    {"mnuUpdateCommunicationDrivers", "UpdateClass.UpdateWizard()", false, false, Reread::Options},
    {"mnuLanguage", "ToolsClass.SelectLanguage()", false, false, Reread::Options},
    {"mnuLanguage1", "ToolsClass.SelectLanguage()", false, false, Reread::Options},
    {"mnuOptions", "ToolsClass.Options()", false, false, Reread::Options},
    {"mnuGeneralOptions", "ToolsClass.Options_General()", false, false, Reread::Options},
    {"mnuBackColor", "ToolsClass.Options_BackColor()", false, false, Reread::Options},
    {"mnuSetAsDefault", "ToolsClass.Options_SetAsDefault()", false, false, Reread::Options},
    {"mnuTechnicalSupport", "DocumentClass.TechnicalSupport()", false, false, Reread::Nothing},
    {"mnuWarning", "DocumentClass.Warning()", false, false, Reread::Nothing},
    {"mnuLicense", "DocumentClass.License()", false, false, Reread::Nothing},
    {"mnuAbout", "DocumentClass.About()", false, false, Reread::Nothing},
};

// What the program showed while the library's window was open.
struct DuringCall
{
    // A flag becomes true only if the callback saw the condition hold while the library call was
    // running. Looking after the command has ended would be too late, as the end step changes the
    // folder and the enabled state again.
    bool optionsPublished = false;
    bool projectPublished = false;
    bool foldersPublished = false;
    bool projectFolderCurrent = false;
    bool busy = false;
    bool eventsRan = false;
};

// Address 7 is a KVX-09 because commands such as mnuBasicApplication are enabled for that drive
// type alone. The second drive, of another type, gives the selector more than one entry.
class CommandFrameTest : public MainTest
{
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        createWindow();
        openProject(QStringLiteral("Plant"),
            {{3, QStringLiteral("ZRT-04")}, {7, QStringLiteral("KVX-09")}}, 7);
        // The name is the two-digit address of the selected drive. The text reaches the disk when
        // the local QFile is destroyed at the end of SetUp(), before a test body runs.
        QFile parameters(MyProject.strFolder + QStringLiteral("/07.par"));
        ASSERT_TRUE(parameters.open(QIODevice::WriteOnly));
        parameters.write("[PARAMETERS]\r\nP000=0\r\n");
    }
};

} // namespace

// The rows share one window and one project, so each pass first puts back everything the previous
// command could have changed. It then sets values that the command must visibly replace.
TEST_F(CommandFrameTest, everyLibraryCommand_publishesCallsReadsBackAndEnds)
{
    for (const FrameCase &c : kCases) {
        SCOPED_TRACE(c.item);
        // The callback ignores calls after the first, so a list left over from the previous row
        // would keep it from noting anything.
        libraries.calls.clear();
        boxes.clear();
        ApplyCommandState();
        // What only memory holds until the command publishes it.
        TestEnvironment::instance().clearSettings();
        // What the store keeps between commands: the address last selected in the project.
        saveSelectedAddress(QStringLiteral("Plant"), QStringLiteral("07"));
        // Set in memory after the store was cleared, so a "7" found in the store during the call
        // can only have been published by this command.
        MyConf.intTrials = 7;
        // The wait status, the hourglass, help context 55 and the root folder are all wrong for an
        // idle window. The checks after the command would prove little if these already had their
        // final values.
        ShowStatusWait();
        gfrmMain->setHelpContextId(55);
        QDir::setCurrent(TestEnvironment::instance().root());

        bool queuedRan = false;
        // A queued call is delivered only when events are processed. If queuedRan is already true
        // inside the library call, the command let pending events run first.
        QMetaObject::invokeMethod(
            qApp, [&] { queuedRan = true; }, Qt::QueuedConnection);
        DuringCall during;
        // Installed anew for each row because it captures that row's during and queuedRan by
        // reference.
        libraries.onCall = [&](const LibraryCall &) {
            // The command's own call; a follow-up command has its own frame.
            if (libraries.calls.size() > 1)
                return;
            const platform::SettingsStore store;
            during.optionsPublished = store.get("MyConf", "intTrials") == u"7";
            during.projectPublished = store.get("MyProject", "strName") == u"Plant"
                && store.get("MyProject", "intSelectedDrive") == u"7";
            during.foldersPublished = store.get("MyTarvenhold", "strBin") == base;
            during.projectFolderCurrent = QDir::currentPath() == MyProject.strFolder;
            during.busy = !gfrmMain->menuItem(QStringLiteral("mnuExit"))->isEnabled()
                && !gfrmMain->cboDriveAddress()->isEnabled();
            during.eventsRan = queuedRan;
            // The library's object writes its copy of the options back when released.
            platform::SettingsStore().save("MyConf", "intTrials", "9");
        };

        gfrmMain->menuItem(QLatin1String(c.item))->trigger();
        // Delivers the queued call if the command did not. It refers to queuedRan, which goes out
        // of scope at the end of this pass, so it must not be left pending.
        QCoreApplication::processEvents();

        QStringList expectedCalls{QLatin1String(c.call)};
        if (c.thenCall)
            expectedCalls << QLatin1String(c.thenCall);
        // Compares the order as well as the calls: mnuDrive must give showfrmDrive(7) and then
        // DrivesNet(). A mismatch ends the whole test, since the flags below mean nothing without
        // the call.
        ASSERT_EQ(libraries.names(), expectedCalls);
        EXPECT_TRUE(during.optionsPublished);
        EXPECT_TRUE(during.projectPublished);
        EXPECT_TRUE(during.foldersPublished);
        EXPECT_TRUE(during.projectFolderCurrent);
        EXPECT_EQ(during.busy, c.busy);
        EXPECT_EQ(during.eventsRan, c.events);
        EXPECT_EQ(MyConf.intTrials, c.reread == Reread::Options ? 9 : 7);

        // The end step, and the state the selection gives.
        EXPECT_TRUE(gfrmMain->menuItem(QStringLiteral("mnuExit"))->isEnabled());
        // mnuExit is enabled in several states, but mnuBasicApplication only with a KVX-09
        // selected. Checking it too shows that the state of the selection came back, not just some
        // idle state.
        EXPECT_TRUE(gfrmMain->menuItem(QStringLiteral("mnuBasicApplication"))->isEnabled());
        EXPECT_EQ(statusText(), QString());
        EXPECT_FALSE(isHourglassShown());
        EXPECT_EQ(QDir::currentPath(), base + QStringLiteral("/Help"));
        EXPECT_EQ(gfrmMain->helpContextId(), 1);
    }
}

// Uses a command that goes busy before its call, so an exception that skipped the end step would
// leave the controls disabled. The exception must also stop inside the command, or trigger() would
// throw into the test.
TEST_F(CommandFrameTest, failingLibraryCall_endsTheCommandLeavesNoBusyStateAndIsLogged)
{
    libraries.onCall = [](const LibraryCall &) { throw std::runtime_error("window failed"); };
    gfrmMain->menuItem(QStringLiteral("mnuBasicApplication"))->trigger();

    EXPECT_EQ(chosenCommandState(), CommandState::KVX09);
    // chosenCommandState() works the state out from the project and the selection, so it says
    // nothing about the controls themselves. These two are checked separately because the busy
    // state disables them.
    EXPECT_TRUE(gfrmMain->menuItem(QStringLiteral("mnuExit"))->isEnabled());
    EXPECT_TRUE(gfrmMain->cboDriveAddress()->isEnabled());
    EXPECT_EQ(statusText(), QString());
    EXPECT_FALSE(isHourglassShown());
    EXPECT_EQ(QDir::currentPath(), base + QStringLiteral("/Help"));
    // One failure gives one box. The assertion also protects the first() calls below, which need a
    // list that is not empty.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(
        boxes.texts().first().contains(QStringLiteral("Sub/Function = CmdBasicApplication")));
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("window failed")));
    QFile log(base + QStringLiteral("/Tarvenhold.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Err.Description = window failed"));
}

// Calls close() from inside the library call, which is where a user could close the window while a
// library's own window is open. The refusal has to come without a box, since a question there
// would suggest that quitting is possible.
TEST_F(CommandFrameTest, closingTheWindowWhileACommandRuns_isRefusedWithoutAQuestion)
{
    bool closed = true;
    libraries.onCall = [&](const LibraryCall &) { closed = gfrmMain->close(); };
    gfrmMain->menuItem(QStringLiteral("mnuAbout"))->trigger();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    ASSERT_NE(gfrmMain, nullptr);
    EXPECT_TRUE(gfrmMain->isVisible());

    // Once the command has ended the close asks as always.
    boxes.answerNext(platform::MessageAnswer::No);
    // The answer No makes close() return false again, but this time a question was asked. The
    // recorded text tells this refusal from the one during the command.
    EXPECT_FALSE(gfrmMain->close());
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Quit Tarvenhold ?")}));
}

TEST_F(CommandFrameTest, printAnsweredNo_callsNothingButEndsTheCommand)
{
    // With the wait status shown beforehand, an empty status at the end proves that the end step
    // runs even when the user declines and no library is called.
    ShowStatusWait();
    boxes.answerNext(platform::MessageAnswer::No);
    gfrmMain->menuItem(QStringLiteral("mnuPrint"))->trigger();
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Print project ?")}));
    EXPECT_EQ(boxes.boxes().first().helpContext, 37);
    EXPECT_TRUE(libraries.calls.isEmpty());
    EXPECT_EQ(statusText(), QString());
    EXPECT_EQ(QDir::currentPath(), base + QStringLiteral("/Help"));
}

TEST_F(CommandFrameTest, printWithConfirmationsOff_printsAtOnce)
{
    // This setting turns the question off; it does not answer it. The call must follow with no box
    // recorded.
    MyConf.strConfirmAction = QStringLiteral("No");
    gfrmMain->menuItem(QStringLiteral("mnuPrint"))->trigger();
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(libraries.names(), QStringList({QStringLiteral("DataClass.PrintAllData(7)")}));
}

TEST_F(CommandFrameTest, toolbarButton_playsTheClickThenRunsItsMenuItem)
{
    // The temporary QFile creates an empty file and closes it at the end of the statement. The
    // player is a recorder, so the file needs no sound data.
    QFile(base + QStringLiteral("/Media/NIMClick.wav")).open(QIODevice::WriteOnly);
    gfrmMain->toolButton(QStringLiteral("About"))->trigger();
    EXPECT_EQ(libraries.names(), QStringList({QStringLiteral("DocumentClass.About()")}));
    ASSERT_FALSE(sounds.played.isEmpty());
    EXPECT_EQ(sounds.played.first().path, base + QStringLiteral("/Media/NIMClick.wav"));
    EXPECT_TRUE(sounds.played.first().async);

    libraries.calls.clear();
    // Calls the handler directly, without going through a button. SelectDrive is handled inside
    // the program, so no library call may be recorded.
    gfrmMain->tbToolBar_ButtonClick(QStringLiteral("SelectDrive"));
    EXPECT_TRUE(libraries.calls.isEmpty());
}

// The callback stores a new language as the language window would, and the command notices it when
// it reads the options back. Opening the project again must bring back its name and both drives,
// not only translate the menus.
TEST_F(CommandFrameTest, languageChanged_reopensTheProjectWithTheNewTexts)
{
    libraries.onCall = [](const LibraryCall &) {
        platform::SettingsStore().save("MyConf", "strLanguage", "Spanish");
    };
    gfrmMain->menuItem(QStringLiteral("mnuLanguage"))->trigger();
    // The value is an offset added to a text id, which is why the menu text is looked up at
    // texts::New + 2000.
    EXPECT_EQ(gintLanguage, 2000);
    EXPECT_EQ(
        gfrmMain->menuItem(QStringLiteral("mnuNew"))->text(), *resourceText(texts::New + 2000));
    EXPECT_EQ(MyProject.strName, QStringLiteral("Plant"));
    EXPECT_EQ(gfrmMain->cboDriveAddress()->count(), 2);
    EXPECT_EQ(gfrmMain->sbProjectName()->panelText(QStringLiteral("ProjectName")),
        *resourceText(3073) + QStringLiteral(" [ Plant ]"));
    EXPECT_EQ(statusText(), QString());
}

// No callback is set, so the options read back hold the same language. The selected drive must
// survive, and no question may appear.
TEST_F(CommandFrameTest, languageWindowClosedWithoutAChange_keepsProjectAndTexts)
{
    gfrmMain->menuItem(QStringLiteral("mnuLanguage"))->trigger();
    EXPECT_EQ(MyProject.strName, QStringLiteral("Plant"));
    EXPECT_EQ(MyProject.intSelectedDrive, 7);
    EXPECT_EQ(gfrmMain->menuItem(QStringLiteral("mnuNew"))->text(), QStringLiteral("&New"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(statusText(), QString());
}

// Deleting the section during the call leaves no stored placement to read back, so the window
// falls back to 9420 by 7020 twips, centred. At 15 twips per pixel on a 1920 by 1080 screen that
// is 628 by 468 pixels, with x = (28800 - 9420) / 2 = 9690 twips = 646 pixels and y = (16200 -
// 7020) / 2 = 4590 twips = 306 pixels.
TEST_F(CommandFrameTest, setAsDefaultAfterThePlacementWasDeleted_centresTheDefaultSize)
{
    // The expected size is that of a normal window, so the window must not be maximised when the
    // command starts.
    gfrmMain->showNormal();
    libraries.onCall = [](const LibraryCall &) {
        platform::SettingsStore().deleteSection(QStringLiteral("frmMain"));
    };
    gfrmMain->menuItem(QStringLiteral("mnuSetAsDefault"))->trigger();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(gfrmMain->size(), QSize(twipsToPixels(9420), twipsToPixels(7020, Qt::Vertical)));
    EXPECT_EQ(gfrmMain->x(), twipsToPixels((pixelsToTwips(screen.width()) - 9420) / 2));
    EXPECT_EQ(gfrmMain->y(),
        twipsToPixels((pixelsToTwips(screen.height(), Qt::Vertical) - 7020) / 2, Qt::Vertical));
}

// The command stores the window's placement and reads it back, and neither step may take the
// window out of its maximised state.
TEST_F(CommandFrameTest, optionsWhileMaximised_storePlacementAndStayMaximised)
{
    gfrmMain->showMaximized();
    gfrmMain->menuItem(QStringLiteral("mnuOptions"))->trigger();
    EXPECT_TRUE(gfrmMain->isMaximized());
    EXPECT_FALSE(platform::SettingsStore().get("frmMain", "Width").isEmpty());
}

TEST_F(CommandFrameTest, commSettings_showTheChangedPortInTheDriveBar)
{
    libraries.onCall = [](const LibraryCall &) {
        // The single digit must appear padded in the panel as 04. The address panel is checked as
        // well, because refreshing the bar must not lose the selected drive.
        platform::SettingsStore().save("MyConf", "intSerialPort", "4");
    };
    gfrmMain->menuItem(QStringLiteral("mnuCommSettings"))->trigger();
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Com XX")), QStringLiteral("04"));
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Address")), QStringLiteral("07"));
}

TEST_F(CommandFrameTest, chartDialogCancelled_changesNothing)
{
    ShowStatusWait();
    // The trigger blocks in the dialog's own event loop, so the timer has to be set before it and
    // fires once that loop runs.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    gfrmMain->menuItem(QStringLiteral("mnuViewChart"))->trigger();
    EXPECT_TRUE(libraries.calls.isEmpty());
    // A cancelled chart dialog leaves the status and hourglass untouched, unlike a declined print,
    // which still runs the end step.
    EXPECT_EQ(statusText(), QStringLiteral("Wait ..."));
    EXPECT_TRUE(isHourglassShown());
}

TEST_F(CommandFrameTest, chartChosen_opensTheChartWindowWithItsPath)
{
    const QString chart = MyProject.strFolder + QStringLiteral("/run.cht");
    QFile(chart).open(QIODevice::WriteOnly);
    QString title;
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            dialog->selectFile(chart);
            // accept() is protected in QFileDialog, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    gfrmMain->menuItem(QStringLiteral("mnuViewChart"))->trigger();
    EXPECT_EQ(title, QStringLiteral("Open"));
    EXPECT_EQ(
        libraries.names(), QStringList({QStringLiteral("ChartClass.CreateChart(") + chart + u')'}));
    EXPECT_EQ(statusText(), QString());
}

TEST_F(CommandFrameTest, drivesNetwork_warnsForEachDriveOnAListedGenericDriver)
{
    const QString drivers = base + QStringLiteral("/Drivers");
    for (const char *file : {"KVX09V260E.wcd", "KVX05E.wcd", "KVX07E.wcd"})
        QFile(drivers + u'/' + QLatin1String(file)).open(QIODevice::WriteOnly);
    QFile list(drivers + QStringLiteral("/Padrao.def"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The list is deliberately untidy: a blank line, spaces around a name and different letter
    // case. Drive 3 gets its warning only if the last entry still matches KVX07E.wcd.
    list.write("KVX05E.wcd\r\n\r\n  kvx07e.WCD  \r\n");
    list.close();
    openProject(QStringLiteral("Line"),
        {{1, QStringLiteral("KVX-05")}, {2, QStringLiteral("KVX-09")},
            {3, QStringLiteral("KVX-07")}});
    // The drives network is followed by opening the project again from its files.
    for (const auto &[address, firmware] : {std::pair{1, "9.99"}, std::pair{3, "1.00"}}) {
        // Changes a copy and writes it to the drive's file, because opening the project again
        // loads the drives from there. Firmware 9.99 is what puts V999 into the driver name
        // expected below.
        tDrive drive = guDrive[address];
        drive.strFirmwareVersion = QLatin1String(firmware);
        File_WriteDrive(drive);
    }

    gfrmMain->menuItem(QStringLiteral("mnuDrivesNetwork"))->trigger();

    QList<platform::MessageBoxRequest> warnings;
    for (const auto &box : boxes.boxes()) {
        // Other boxes may appear along the way, so the driver warnings are picked out by their
        // help context.
        if (box.helpContext == 153)
            warnings << box;
    }
    // Drives 1 and 3 fall back to a listed driver. Drive 2 has its own driver file, which is not
    // in the list, and gives no warning.
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_EQ(warnings[0].text,
        QStringLiteral("Communication driver not found : ") + drivers
            + QStringLiteral("/KVX05V999E.wcd\r\nAddress:  01\r\n\r\n"
                             "A default communication driver will be used : ")
            + drivers
            + QStringLiteral(
                "/KVX05E.wcd\r\n\r\nContact QOR and request the communication driver.\r\n"
                "or\r\nDownload communication drivers using the Internet."));
    // The mask leaves out the low four bits, so the comparison does not depend on them.
    EXPECT_EQ(warnings[0].style & 0xF0, platform::MessageStyle::Exclamation);
    EXPECT_TRUE(warnings[1].text.contains(QStringLiteral("Address:  03")));
}

TEST_F(CommandFrameTest, afterACommand_F1OpensHelpContextOneOfTheLanguage)
{
    // Must exist before the key press, since it records the help page that would otherwise be
    // opened.
    RecordedHelp help;
    gfrmMain->menuItem(QStringLiteral("mnuAbout"))->trigger();
    gfrmMain->activateWindow();
    QTest::keyClick(gfrmMain, Qt::Key_F1);
    ASSERT_EQ(help.pages.size(), 1);
    EXPECT_EQ(help.pages.first().context, 1);
    EXPECT_EQ(help.pages.first().file, base + QStringLiteral("/Help/Qundrae.html"));
}

TEST_F(CommandFrameTest, parameterConversion_endsInTheStateOfTheSelection)
{
    gfrmMain->menuItem(QStringLiteral("mnuParameterConversion"))->trigger();
    EXPECT_EQ(chosenCommandState(), CommandState::KVX09);
    EXPECT_TRUE(gfrmMain->menuItem(QStringLiteral("mnuExit"))->isEnabled());
    EXPECT_EQ(statusText(), QString());
    EXPECT_EQ(QDir::currentPath(), base + QStringLiteral("/Help"));
}

// Answering No to the first question ends the conversion, so exactly one box is recorded and the
// state of the selection applies again.
TEST_F(CommandFrameTest, parameterConversion_asksTheConversionsFirstQuestion)
{
    boxes.answerNext(platform::MessageAnswer::No);
    gfrmMain->menuItem(QStringLiteral("mnuParameterConversion"))->trigger();
    EXPECT_EQ(boxes.texts(),
        QStringList{QStringLiteral("Do you want to update the parameters of the drives \n"
                                   "configured on the network to other firmware versions?")});
    EXPECT_EQ(chosenCommandState(), CommandState::KVX09);
}

// Closing must empty the address selector as well as change the state, or entries of the closed
// project could still be chosen.
TEST_F(CommandFrameTest, closeAnsweredYes_leavesNoProject)
{
    boxes.answerNext(platform::MessageAnswer::Yes);
    gfrmMain->menuItem(QStringLiteral("mnuClose"))->trigger();
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Close project ?")}));
    EXPECT_EQ(chosenCommandState(), CommandState::NoProject);
    EXPECT_EQ(gfrmMain->cboDriveAddress()->count(), 0);
}
