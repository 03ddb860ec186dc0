// The online drive commands: their checks in order (port, the connected drive against
// the project's record, the operating mode) against the simulator, the questions
// answered as a user would, and the library operation each reaches.
#include "ProjectFixture.h"
#include "drivecomm/LinkAccess.h"
#include "main/MainWindowReset.h"
#include "main/ProjectModel.h"

using sim::basicVariable;
using sim::parameter;

namespace {

// Fixture in which a project with one recorded drive at address 1 is open and a simulated drive
// with matching data answers at that address. The identity check therefore passes unless a test
// changes the record, and each test alters just the one condition it is about.
class OnlineCommands : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // An empty file is enough: the tests compare the path noted in sounds.played, never the
        // sound itself.
        QFile(base + QStringLiteral("/Media/ir_begin.wav")).open(QIODevice::WriteOnly);
        folder = projectFolder("Plant");
        makeProject(QStringLiteral("Plant"));
        // Written before OpenProject, so that loading the project already finds the drive's record
        // on disk.
        setRecord(1, "KVX-09", "2.60");
        OpenProject(QStringLiteral("Plant"));
        sim::NetworkDescription network;
        // The drive's data has to agree with the record written above: P023 at 260 goes with
        // firmware 2.60. Changing one side without the other makes the commands stop at the
        // identity check.
        network.drives.emplace(1,
            fullDrive('8').set(parameter(23), 260).set(parameter(296), 2).set(parameter(295), 10));
        startSimulator(network, kTimeoutMs);
        // Opening the project leaves library calls behind, so the logs are emptied last and a test
        // counts nothing but its own commands.
        boxes.clear();
        libraries.calls.clear();
        sounds.played.clear();
    }

    // The project's record of the drive at an address, with the rated values the
    // simulated KVX-09 reports.
    void setRecord(int address, const char *model, const char *firmware)
    {
        // The file name carries the address in two digits: address 1 gives 01.qtp, beside the
        // 01.par that other tests write.
        writeTestFile(folder + u'/' + FormatXX(address) + QStringLiteral(".qtp"),
            QByteArray("[DRIVE]\r\nType=") + model + "\r\nFirmware Version=" + firmware
                + "\r\nNominal Voltage=400-415V\r\nNominal Current=28\r\nTag=\r\n");
        // Reads the record back into memory, so that a test can also change it while the project
        // is already open.
        File_ReadDrive(0);
    }

    // Makes the port check fail by pointing COM3 at a device path that does not exist and then
    // choosing port 3.
    void makePortUnavailable()
    {
        platform::SettingsStore().save(
            "SerialPorts", "COM3", base + QStringLiteral("/no-such-tty"));
        MyConf.intSerialPort = 3;
        // The choice is stored as well as set in memory, because a command may take its settings
        // back from the store, as the write command does.
        WinReg_SaveMyconf();
    }

    // Sets the BV6 that the mode check reads. With 0 a command goes on to its operation; 1, 2 and
    // 4 send it to a wizard first.
    void setMode(int mode) { simulator->setValue(1, basicVariable(6), std::uint16_t(mode)); }

    // The items the simulator was asked for, in order.
    QStringList telegrams() const { return requestedItems(requestsAfter(*simulator, 0)); }

    // Puts the waiting text in the status bar before the command starts. Without it endStepRan()
    // could not tell a text the command cleared from one that was never there.
    void run(const QString &item)
    {
        ShowStatusWait();
        gfrmMain->menuItem(item)->trigger();
    }

    // Recognises the end step by its two traces, a cleared status text and Help as the current
    // folder. It is meaningful only after run(), which sets the text to be cleared.
    bool endStepRan() const
    {
        return statusText().isEmpty() && QDir::currentPath() == base + QStringLiteral("/Help");
    }

    QString folder;
};

// Asked after the keypad or the monitoring window; Yes starts the whole read command.
const QString kSaveQuestion
    = QStringLiteral("No parameter was saved in the PC. Would you like to save the parameters ?");
const QString kReadQuestion = QStringLiteral("Read parameters from drive ?");
const QString kViewQuestion = QStringLiteral("Would you like to view parameters now ?");
// The four telegrams of the identity check, in order. BV6 is left out because it belongs to the
// mode check: a command that passes both sends these four and then BV6, five in all.
const QStringList kIdentification = {"BV0", "P023", "P296", "P295"};

// The four commands that check port, drive and mode, with the operation each reaches and
// the questions that follow it (answered No).
struct Checked
{
    const char *item;
    // Written as libraries.names() gives it, with the argument in parentheses, so the address
    // passed on is checked too.
    const char *call;
    QStringList questions; // before the mode check, after the call
};
// Writing to the drive and the keypad copy are not listed: they send no telegram of their own and
// have separate tests below.
const Checked kChecked[] = {
    {"mnuAcquireParameter", "ChartClass.AcquireVar()", {}},
    {"mnuDigitalHMI", "HMIClass.ShowfrmHMIKVX(1)", {kSaveQuestion}},
    {"mnuMonitorParameters", "CommunicateClass.ShowfrmParametersMonitoring(1)", {kSaveQuestion}},
    {"mnuReadFromDrive", "CommunicateClass.ShowReading(1)", {kReadQuestion, kViewQuestion}},
};

} // namespace

TEST_F(OnlineCommands, portNotAvailable_eachCommandSaysSoOpensTheSettingsAndDoesNothingElse)
{
    makePortUnavailable();
    // Six commands rather than the four of kChecked, since the port is also checked before writing
    // and before the keypad copy.
    for (const char *item : {"mnuAcquireParameter", "mnuDigitalHMI", "mnuMonitorParameters",
             "mnuReadFromDrive", "mnuWriteToDrive", "mnuCopyHMI"}) {
        SCOPED_TRACE(item);
        boxes.clear();
        libraries.calls.clear();
        run(QLatin1String(item));
        ASSERT_EQ(boxes.texts(), QStringList({"Serial port is not available -> COM3"}));
        // The mask 0xF0 keeps the icon bits of the style and drops the button bits.
        EXPECT_EQ(boxes.boxes().first().style & 0xF0, platform::MessageStyle::Critical);
        EXPECT_EQ(boxes.boxes().first().helpContext, 68);
        // The settings window is the single call, which also shows that the command's own
        // operation was not reached.
        EXPECT_EQ(libraries.names(), QStringList({"CommunicateClass.ShowfrmCommSettings()"}));
        EXPECT_TRUE(endStepRan());
    }
    // The simulator's log is not cleared in the loop, so this one check covers all six commands.
    EXPECT_TRUE(telegrams().isEmpty());
}

TEST_F(OnlineCommands, connectedDriveOfAnotherFirmware_endsTheCommandBeforeTheModeCheck)
{
    // The simulated drive still reports 2.60. A difference of this size is refused outright, while
    // one in the last character can be accepted by the user.
    setRecord(1, "KVX-09", "3.10");
    for (const Checked &c : kChecked) {
        SCOPED_TRACE(c.item);
        boxes.clear();
        libraries.calls.clear();
        // Restarts the telegram list, so that the comparison below sees one command's telegrams
        // and not the sum of the loop.
        simulator->clearLog();
        run(QLatin1String(c.item));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_TRUE(boxes.texts().first().startsWith(
            QStringLiteral("Project data and connected drive data are not the same.")));
        EXPECT_TRUE(
            boxes.texts().first().endsWith(QStringLiteral("Project data must be updated !")));
        // Four telegrams without BV6: the command read the drive's identity and stopped before it
        // asked for the mode.
        EXPECT_EQ(telegrams(), kIdentification);
        EXPECT_TRUE(libraries.calls.isEmpty());
        // The command ends where the check refused it: no end step.
        EXPECT_EQ(statusText(), QStringLiteral("Wait ..."));
    }
}

TEST_F(OnlineCommands, firmwareDifferingInItsLastCharacter_goesOnAfterYes)
{
    // 2.61 against the drive's 2.60 differs in the final digit alone, which turns the refusal into
    // a question.
    setRecord(1, "KVX-09", "2.61");
    // Answers are used up in the order they are queued, one for each box, so this sequence must
    // follow the order in which the boxes appear.
    boxes.answerNext(platform::MessageAnswer::Ok); // the two drives' data
    boxes.answerNext(platform::MessageAnswer::Yes); // Continue even so ?
    boxes.answerNext(platform::MessageAnswer::Yes); // Read parameters from drive ?
    boxes.answerNext(platform::MessageAnswer::No);
    run(QStringLiteral("mnuReadFromDrive"));
    ASSERT_EQ(boxes.texts().size(), 4);
    EXPECT_EQ(boxes.texts()[1], QStringLiteral("Continue even so ?"));
    EXPECT_EQ(libraries.names(), QStringList({"CommunicateClass.ShowReading(1)"}));
    // The BV6 at the end shows that Yes leads on to the mode check and does not skip it.
    EXPECT_EQ(telegrams(), kIdentification + QStringList({"BV6"}));
}

TEST_F(OnlineCommands, checksRunInOrder_thenTheOperationUnderTheCommandsState)
{
    for (const Checked &c : kChecked) {
        SCOPED_TRACE(c.item);
        boxes.clear();
        libraries.calls.clear();
        simulator->clearLog();
        sounds.played.clear();
        // No count can be -1, so the comparison below also fails when the question was never
        // asked.
        qsizetype telegramsAtTheReadQuestion = -1;
        // The hook runs while a box is being shown, so the answer given here is for that very box.
        // Yes goes to the read question alone; the save and view questions get No, which keeps
        // further commands from starting.
        boxes.onBox = [&](const platform::MessageBoxRequest &box) {
            if (box.text == kReadQuestion)
                telegramsAtTheReadQuestion = telegrams().size();
            boxes.answerNext(box.text == kReadQuestion ? platform::MessageAnswer::Yes
                                                       : platform::MessageAnswer::No);
        };
        bool linkClosed = false, published = false, busy = false;
        // These states hold only while the library works and are undone afterwards, so they are
        // sampled inside the call: the link released, the project's name in the settings store,
        // and Exit disabled.
        libraries.onCall = [&](const LibraryCall &) {
            linkClosed = gobjPellor == nullptr;
            published = platform::SettingsStore().get("MyProject", "strName") == u"Plant";
            busy = !gfrmMain->menuItem(QStringLiteral("mnuExit"))->isEnabled();
        };
        run(QLatin1String(c.item));

        EXPECT_EQ(telegrams(), kIdentification + QStringList({"BV6"}));
        EXPECT_EQ(libraries.names(), QStringList({QLatin1String(c.call)}));
        EXPECT_EQ(boxes.texts(), c.questions);
        // Made a std::string so that the characters are compared and not two pointers.
        if (c.item == std::string("mnuReadFromDrive")) {
            // Four telegrams had been sent when the question appeared, so it comes after the
            // identity check and before BV6.
            EXPECT_EQ(telegramsAtTheReadQuestion, kIdentification.size());
            ASSERT_FALSE(sounds.played.isEmpty());
            EXPECT_EQ(sounds.played.first().path, base + QStringLiteral("/Media/ir_begin.wav"));
            EXPECT_EQ(boxes.boxes()[0].helpContext, 62);
            EXPECT_EQ(boxes.boxes()[1].helpContext, 51);
        }
        EXPECT_TRUE(linkClosed);
        EXPECT_TRUE(published);
        // Acquiring for the chart leaves Exit enabled while it runs; the other three commands
        // disable it.
        EXPECT_EQ(busy, c.item != std::string("mnuAcquireParameter"));
        EXPECT_EQ(chosenCommandState(), CommandState::KVX09);
        EXPECT_TRUE(gfrmMain->menuItem(QStringLiteral("mnuExit"))->isEnabled());
        EXPECT_TRUE(endStepRan());
        EXPECT_FALSE(isHourglassShown());
    }
}

// A KVX-09 waiting in a commissioning mode is led through its wizard with the port free;
// when it still waits afterwards the command ends without its library.
TEST_F(OnlineCommands, driveInACommissioningMode_runsItsWizardAndGoesOnOnlyWhenItLeftTheMode)
{
    struct Mode
    {
        int mode;
        const char *wizard;
    };
    // The values written to BV6, each with the wizard expected for it.
    const Mode modes[] = {{1, "QuendaClass.QuendaWizard(1)"}, {2, "FennixClass.FennixWizard(1)"},
        {4, "OstivaClass.OstivaWizard(1)"}};
    for (const Checked &c : kChecked) {
        for (const Mode &m : modes) {
            // Four commands, three modes and two outcomes make 24 runs.
            for (bool leavesTheMode : {false, true}) {
                SCOPED_TRACE(std::string(c.item) + " mode " + std::to_string(m.mode)
                    + (leavesTheMode ? " left" : " kept"));
                boxes.clear();
                libraries.calls.clear();
                // Set again for each run, because a wizard that left the mode in the run before
                // has put it back to 0.
                setMode(m.mode);
                boxes.onBox = [&](const platform::MessageBoxRequest &box) {
                    boxes.answerNext(box.text == kReadQuestion ? platform::MessageAnswer::Yes
                                                               : platform::MessageAnswer::No);
                };
                bool portFreeDuringWizard = false;
                // The hook sees both the wizard and the command's own operation, so the name is
                // tested first. Setting the mode to 0 here plays a user who completes the wizard;
                // the command can notice this only by reading the mode again afterwards.
                libraries.onCall = [&](const LibraryCall &call) {
                    if (libraryOperationName(call.operation).endsWith(u"Wizard")) {
                        portFreeDuringWizard = gobjPellor == nullptr;
                        if (leavesTheMode)
                            setMode(0);
                    }
                };
                run(QLatin1String(c.item));

                QStringList expected{QLatin1String(m.wizard)};
                // The list is ordered: the wizard first, then the operation, and the operation is
                // absent when the mode was kept.
                if (leavesTheMode)
                    expected << QLatin1String(c.call);
                EXPECT_EQ(libraries.names(), expected);
                EXPECT_TRUE(portFreeDuringWizard);
                EXPECT_EQ(gobjPellor, nullptr);
                // A drive that keeps its mode still lets the command finish normally, unlike a
                // failed identity check, which leaves the waiting text.
                EXPECT_TRUE(endStepRan());
            }
        }
    }
}

TEST_F(OnlineCommands, keypadCommand_opensTheWindowOfTheModelsFamilyOrNone)
{
    // With this setting the command goes on although the simulated drive is a KVX-09 and the
    // models below are others, so the recorded model alone decides.
    MyConf.strCommunicateWithTest = QStringLiteral("No");
    // A null window means that none opens. The lower-case kvx-09 at the end shows that the model
    // is compared with its letter case.
    const std::pair<const char *, const char *> models[]
        = {{"KVX-02", nullptr}, {"KVX-03", nullptr}, {"KVX-04", nullptr}, {"KVX-06", nullptr},
            {"DQV-(A)03", "HMIClass.ShowfrmHMIKVX(1)"}, {"DQV-04", "HMIClass.ShowfrmHMIKVX(1)"},
            {"KVX-05", "HMIClass.ShowfrmHMIKVX(1)"}, {"XKA-01", "HMIClass.ShowfrmHMIKVX(1)"},
            {"ZRT-03", "HMIClass.ShowfrmHMIZRT(1)"}, {"ZRT-06", "HMIClass.ShowfrmHMIZRT(1)"},
            {"YBN-04", "HMIClass.ShowfrmHMIYBN(1)"}, {"YBN-05", "HMIClass.ShowfrmHMIYBN(1)"},
            {"kvx-09", nullptr}};
    for (const auto &[model, window] : models) {
        SCOPED_TRACE(model);
        boxes.clear();
        libraries.calls.clear();
        // Changed in memory and not in the record file, which is enough because the command takes
        // the model from here.
        guDrive[1].strType = QLatin1String(model);
        boxes.answerNext(platform::MessageAnswer::No);
        run(QStringLiteral("mnuDigitalHMI"));
        EXPECT_EQ(libraries.names(), window ? QStringList({QLatin1String(window)}) : QStringList());
        // The save question follows even for a model that has no window.
        EXPECT_EQ(boxes.texts(), QStringList({kSaveQuestion}));
        EXPECT_TRUE(endStepRan());
    }
}

TEST_F(OnlineCommands, yesAfterTheKeypadOrTheMonitoring_runsTheWholeReadCommand)
{
    const std::pair<const char *, const char *> commands[]
        = {{"mnuDigitalHMI", "HMIClass.ShowfrmHMIKVX(1)"},
            {"mnuMonitorParameters", "CommunicateClass.ShowfrmParametersMonitoring(1)"}};
    for (const auto &[item, call] : commands) {
        SCOPED_TRACE(item);
        boxes.clear();
        libraries.calls.clear();
        simulator->clearLog();
        // In box order: save the parameters, read from the drive, and No to viewing them, which
        // ends the chain.
        for (int answer : {platform::MessageAnswer::Yes, platform::MessageAnswer::Yes,
                 platform::MessageAnswer::No})
            boxes.answerNext(answer);
        run(QLatin1String(item));
        EXPECT_EQ(boxes.texts(), QStringList({kSaveQuestion, kReadQuestion, kViewQuestion}));
        EXPECT_EQ(libraries.names(),
            QStringList({QLatin1String(call), QStringLiteral("CommunicateClass.ShowReading(1)")}));
        // The read checks the drive and its mode again.
        EXPECT_EQ(telegrams(),
            kIdentification + QStringList({"BV6"}) + kIdentification + QStringList({"BV6"}));
        // The read started inside another command leaves the menu in the state of the open KVX-09.
        EXPECT_EQ(chosenCommandState(), CommandState::KVX09);
    }
}

TEST_F(OnlineCommands, readAnsweredNoOrWithConfirmationsOff)
{
    boxes.answerNext(platform::MessageAnswer::No);
    run(QStringLiteral("mnuReadFromDrive"));
    EXPECT_EQ(boxes.texts(), QStringList({kReadQuestion}));
    EXPECT_TRUE(libraries.calls.isEmpty());
    EXPECT_TRUE(endStepRan());

    boxes.clear();
    // Turning confirmations off removes the question before the read, but the offer to view the
    // parameters remains.
    MyConf.strConfirmAction = QStringLiteral("No");
    // The recorded ShowReading transfers nothing, so the parameter file that the editor opens is
    // written by hand.
    writeTestFile(folder + QStringLiteral("/01.par"), "[PARAMETERS]\r\nP000=0\r\n");
    boxes.answerNext(platform::MessageAnswer::Yes); // view the parameters now
    run(QStringLiteral("mnuReadFromDrive"));
    EXPECT_EQ(boxes.texts(), QStringList({kViewQuestion}));
    EXPECT_EQ(libraries.names(),
        QStringList({"CommunicateClass.ShowReading(1)",
            "CommunicateClass.ShowParametersOffLineEditor(1)"}));
}

TEST_F(OnlineCommands, writeWithoutAParameterFile_saysWhichAndOpensNothing)
{
    // The fixture writes a drive record but no 01.par, so there is nothing to send.
    run(QStringLiteral("mnuWriteToDrive"));
    EXPECT_EQ(boxes.texts(),
        QStringList({QStringLiteral("Parameter Content not found : ") + folder
            + QStringLiteral("/01.par")}));
    EXPECT_TRUE(libraries.calls.isEmpty());
    EXPECT_TRUE(endStepRan());
}

// The transfer may store the project under a new name: the program takes all three
// sections back and opens the project named there.
TEST_F(OnlineCommands, write_callsTheTransferAndOpensTheProjectItLeftInTheSettings)
{
    writeTestFile(folder + QStringLiteral("/01.par"), "[PARAMETERS]\r\n");
    // Address 4 and another model make it visible in the address list and in the command state
    // which project ended up open.
    makeProject(QStringLiteral("Transferred"), {{4, "KVX-05"}});
    bool busy = false;
    // Plays the transfer: it changes the settings store and leaves MyConf and MyProject alone. The
    // new values can reach them only if the command reads the store after the call.
    libraries.onCall = [&](const LibraryCall &) {
        busy = !gfrmMain->menuItem(QStringLiteral("mnuExit"))->isEnabled();
        platform::SettingsStore store;
        store.save("MyProject", "strName", "Transferred");
        store.save("MyConf", "intTrials", "4");
    };
    run(QStringLiteral("mnuWriteToDrive"));
    EXPECT_EQ(libraries.names(), QStringList({"CommunicateClass.ShowCopy(1)"}));
    EXPECT_TRUE(busy);
    EXPECT_TRUE(telegrams().isEmpty()); // no drive or mode check of its own
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(MyConf.intTrials, 4);
    EXPECT_EQ(MyProject.strName, QStringLiteral("Transferred"));
    EXPECT_EQ(addressList(), QStringList({"04"}));
    EXPECT_EQ(chosenCommandState(), CommandState::OtherDrive);
    EXPECT_TRUE(endStepRan());
}

TEST_F(OnlineCommands, keypadCopy_onlyForKvx09FirmwareItKnowsOrAfterYes)
{
    struct Case
    {
        const char *model;
        const char *firmware;
        QStringList boxes;
        // Zero means that no question is expected, so no answers are queued.
        int answer;
        bool opens;
    };
    const QStringList notForVersion
        = {"This Function is not available for this KVX-09 version", "Continue even so ?"};
    // The accepted versions are not simply those above a minimum: 1.92 opens the copy, while the
    // higher 2.05 needs a Yes. 1.9 and 1.92 are different versions here.
    const Case cases[] = {
        {"KVX-09", "2.60", {}, 0, true},
        {"KVX-09", "3.10", {}, 0, true},
        {"KVX-09", "2.41", {}, 0, true},
        {"KVX-09", "1.92", {}, 0, true},
        {"KVX-09", "2.13", {}, 0, true},
        {"KVX-09", "1.9", notForVersion, platform::MessageAnswer::No, false},
        {"KVX-09", "1.91", notForVersion, platform::MessageAnswer::No, false},
        {"KVX-09", "2.05", notForVersion, platform::MessageAnswer::Yes, true},
        {"ZRT-04", "2.60", {"Function not available for this drive !"}, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.firmware);
        boxes.clear();
        libraries.calls.clear();
        guDrive[1].strType = QLatin1String(c.model);
        guDrive[1].strFirmwareVersion = QLatin1String(c.firmware);
        if (c.answer) {
            // OK closes the notice; the case's own answer is for the question that follows it.
            boxes.answerNext(platform::MessageAnswer::Ok);
            boxes.answerNext(c.answer);
        }
        run(QStringLiteral("mnuCopyHMI"));
        EXPECT_EQ(boxes.texts(), c.boxes);
        EXPECT_EQ(libraries.names(),
            c.opens ? QStringList({"CopyClass.ShowCopyFunction(1)"}) : QStringList());
        // Refused by the model or the firmware, the command ends as it stands.
        EXPECT_EQ(endStepRan(), c.opens);
    }
    // None of the cases reached the drive: the decision rests on the recorded model and firmware.
    EXPECT_TRUE(telegrams().isEmpty());
}

TEST_F(OnlineCommands, macroWithoutAParameterFile_offersTheFactorySettings)
{
    boxes.answerNext(platform::MessageAnswer::Cancel);
    run(QStringLiteral("mnuBasicApplication"));
    ASSERT_EQ(boxes.texts(), QStringList({"Generate parameters file with factory settings ?"}));
    EXPECT_EQ(boxes.boxes().first().style,
        platform::MessageStyle::OkCancel | platform::MessageStyle::Question
            | platform::MessageStyle::HelpButton);
    EXPECT_EQ(boxes.boxes().first().helpContext, 51);
    EXPECT_TRUE(libraries.calls.isEmpty());
    // Cancel leaves no file behind, so the second run below meets the same question again.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/01.par")));
    EXPECT_FALSE(isHourglassShown());

    boxes.clear();
    run(QStringLiteral("mnuBasicApplication")); // OK
    EXPECT_EQ(boxes.texts(), QStringList({"Generate parameters file with factory settings ?"}));
    // The file is generated before the window opens, so the macro has parameters to work on.
    EXPECT_TRUE(
        readTestFile(folder + QStringLiteral("/01.par")).startsWith("[PARAMETERS]\r\nP000="));
    EXPECT_EQ(libraries.names(), QStringList({"HMIClass.ShowfrmBasicApplication(1)"}));
    EXPECT_TRUE(endStepRan());
}

// Without a driver the macro ends; the user learns which driver file was looked for.
TEST_F(OnlineCommands, macroWithoutParameterFileOrDriver_endsNamingTheDriverLookedFor)
{
    MyTarvenhold.strDrivers = base + QStringLiteral("/Drivers"); // an empty folder
    run(QStringLiteral("mnuMultispeed"));
    // Two names are tried, the one with the version first: KVX-09 loses its hyphen and 2.60 its
    // dot, giving KVX09V260E and then KVX09E. As this is the only box, the factory settings are
    // not even offered when no driver is found.
    EXPECT_EQ(boxes.texts(),
        QStringList{QStringLiteral("No communication driver was loaded for address 01. File "
                                   "looked for: %1/KVX09V260E.wcd, %1/KVX09E.wcd")
                        .arg(MyTarvenhold.strDrivers)});
    EXPECT_TRUE(libraries.calls.isEmpty());
    EXPECT_FALSE(isHourglassShown());
    EXPECT_EQ(statusText(), QStringLiteral("Wait ...")); // no end step
}
