// Drive identification: the scan of the network against the simulator, the keypad's
// firmware version and the manual entry, with their questions answered as a user would.
#include "ProjectFixture.h"
#include "main/ProjectModel.h"
#include "main/frmManualSelection.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using sim::basicVariable;
using sim::parameter;

namespace {

// Watches the progress window while a command runs: its title and every position it
// showed, in order, without repeats.
class ProgressWatch : public QObject
{
public:
    // The timer has no interval, so it fires whenever the watched command lets events run; a
    // position the command passes without doing so is not seen. Only neighbouring repeats are
    // dropped: 0, 0, 1 is kept as 0, 1, but a bar that went back would show up as 0, 1, 0.
    ProgressWatch()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                // A window that is hidden may still exist with its last value, so only a visible
                // one is read.
                if (window->objectName() != u"frmLumeno" || !window->isVisible())
                    continue;
                title = window->windowTitle();
                const auto *bar = window->findChild<QProgressBar *>(QStringLiteral("prgLumeno"));
                if (bar && (positions.isEmpty() || positions.last() != bar->value()))
                    positions << bar->value();
            }
        });
        m_timer.start(0);
    }
    QString title;
    QList<int> positions;

private:
    QTimer m_timer;
};

// Starts each test with an open project of two drives, 02 as KVX-05 and 09 as YBN-04. Further
// files lie beside the records, some named after a drive and some not, so a test can tell which of
// them a command deletes.
class Identification : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // Empty files are enough here, because the tests look only at the paths that were played.
        for (const char *sound : {"NewItem.wav", "NIMClick.wav"})
            QFile(base + QStringLiteral("/Media/") + QLatin1String(sound))
                .open(QIODevice::WriteOnly);
        makeProject(QStringLiteral("Line"), {{2, "KVX-05"}, {9, "YBN-04"}});
        folder = projectFolder("Line");
        for (const char *file :
            {"02.par", "02.mot", "09.hmi", "User1.par", "User2.par", "Notes.txt"})
            writeTestFile(folder + u'/' + QLatin1String(file), "kept until the scan");
        OpenProject(QStringLiteral("Line"));
        // Opening the project may itself show messages, call libraries and play sounds; the
        // records are emptied so that the tests count from zero.
        boxes.clear();
        libraries.calls.clear();
        sounds.played.clear();
    }

    // Compares the end of the path, so other sounds such as NIMClick.wav are not counted.
    int newItemSounds() const
    {
        int count = 0;
        for (const auto &sound : sounds.played)
            count += sound.path.endsWith(u"/NewItem.wav") ? 1 : 0;
        return count;
    }

    // Three drives that answer; every other address is silent.
    static sim::NetworkDescription threeDrives()
    {
        sim::NetworkDescription network;
        // The records checked later come from these values: 260 in parameter 23 is read as
        // firmware version 2.60.
        network.drives.emplace(1,
            fullDrive('8').set(parameter(23), 260).set(parameter(296), 2).set(parameter(295), 10));
        // On this model the version comes from parameter 71, so 130 becomes 1.30 although
        // parameter 23 holds 1.
        network.drives.emplace(
            5, fullDrive(';').set(parameter(71), 130).set(parameter(22), 4).set(parameter(23), 1));
        network.drives.emplace(12, fullDrive('A').set(parameter(23), 110).set(parameter(295), 4));
        return network;
    }

    QString folder;
};

} // namespace

// Covers the whole accepted scan: the questions, the progress, the sounds, the files written and
// the state the program is left in.
TEST_F(Identification, scanAnsweredYes_replacesEveryDriveFileByTheDrivesFound)
{
    startSimulator(threeDrives());
    boxes.answerNext(platform::MessageAnswer::Yes); // Drive connected ?
    boxes.answerNext(platform::MessageAnswer::Yes); // Scan drives automatically ?
    boxes.answerNext(platform::MessageAnswer::Yes); // update the network configuration ?
    bool busyDuringScan = false;
    // Runs while a box is open. The exit menu is disabled only during the command, so it has to be
    // looked at from here and not after the trigger returns.
    boxes.onBox = [&](const platform::MessageBoxRequest &request) {
        if (request.text.startsWith(u"All files"))
            busyDuringScan = !gfrmMain->menuItem(QStringLiteral("mnuExit"))->isEnabled();
    };
    ProgressWatch progress;

    gfrmMain->menuItem(QStringLiteral("mnuIdentifyDrives"))->trigger();

    ASSERT_EQ(boxes.texts(),
        QStringList({"Drive connected ?", "Scan drives automatically ?",
            "All files will be deleted and no one can be restored.\r\nAre you sure you would like "
            "to update the network configuration ?",
            "Line sucessfully updated !"}));
    EXPECT_EQ(boxes.boxes()[0].style,
        platform::MessageStyle::YesNoCancel | platform::MessageStyle::Question
            | platform::MessageStyle::HelpButton);
    for (const auto &box : boxes.boxes())
        EXPECT_EQ(box.helpContext, 67);
    EXPECT_TRUE(busyDuringScan);

    EXPECT_EQ(progress.title, QStringLiteral("Scanning drives ..."));
    QList<int> steps;
    // One position for the start and one for each of the 30 addresses, 0 to 30, whether or not a
    // drive answers there.
    for (int step = 0; step <= 30; ++step)
        steps << step;
    EXPECT_EQ(progress.positions, steps);
    EXPECT_EQ(newItemSounds(), 6); // three found, three written

    // The parameter files User1.par and User2.par go along with the files of drives 02 and 09;
    // only the notes and the project's main file stay.
    EXPECT_EQ(
        entries(folder), QStringList({"01.qtp", "05.qtp", "12.qtp", "Notes.txt", "Project.qtp"}));
    // Keys the scan has no value for are still written, with nothing after the equals sign, and
    // the order of the lines counts because the bytes are compared.
    EXPECT_EQ(readTestFile(folder + QStringLiteral("/01.qtp")),
        QByteArray("[DRIVE]\r\nType=KVX-09\r\nFirmware Version=2.60\r\nNominal Voltage=400-415V\r\n"
                   "Nominal Current=28\r\nTag=\r\nCommercial Reference=\r\nSerial Number=\r\n"));
    EXPECT_EQ(readTestFile(folder + QStringLiteral("/05.qtp")),
        QByteArray("[DRIVE]\r\nType=ZRT-03\r\nFirmware Version=1.30\r\nNominal Voltage=380-440V\r\n"
                   "Nominal Current=130\r\nTag=\r\nCommercial Reference=\r\nSerial Number=\r\n"));
    EXPECT_EQ(addressList(), QStringList({"01", "05", "12"}));
    // The first address found becomes the selected drive, and the command state follows its model.
    EXPECT_EQ(MyProject.intSelectedDrive, 1);
    EXPECT_EQ(libraries.names(), QStringList({"ToolsClass.DrivesNet()"}));
    EXPECT_EQ(chosenCommandState(), CommandState::KVX09);
    EXPECT_EQ(QDir::currentPath(), base + QStringLiteral("/Help"));
}

// Refusing the replacement still lets the command finish: the old records are read again and the
// closing message is the same as after a change.
TEST_F(Identification, scanAnsweredNoAtTheReplacement_changesNoFileAndReportsTheRecordsThere)
{
    startSimulator(threeDrives());
    const auto before = entries(folder);
    // Equal names would not show a rewritten record, so the content is kept for comparison too.
    const QByteArray record = readTestFile(folder + QStringLiteral("/02.qtp"));
    for (int answer :
        {platform::MessageAnswer::Yes, platform::MessageAnswer::Yes, platform::MessageAnswer::No})
        boxes.answerNext(answer);
    gfrmMain->menuItem(QStringLiteral("mnuIdentifyDrives"))->trigger();
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Line sucessfully updated !"));
    EXPECT_EQ(entries(folder), before);
    EXPECT_EQ(readTestFile(folder + QStringLiteral("/02.qtp")), record);
    EXPECT_EQ(addressList(), QStringList({"02", "09"}));
    // Only the three drives found give a sound; the three further ones of an accepted scan belong
    // to the writing.
    EXPECT_EQ(newItemSounds(), 3);
}

// An empty network is not treated as an error. The replacement is still offered, and accepting it
// leaves a project without drives.
TEST_F(Identification, scanWithoutAnswer_saysNoDriveAndYesDeletesEveryDriveFile)
{
    startSimulator({});
    for (int i = 0; i < 3; ++i)
        boxes.answerNext(platform::MessageAnswer::Yes);
    gfrmMain->menuItem(QStringLiteral("mnuIdentifyDrives"))->trigger();
    // The boxes in order are the two opening questions, the notice that nothing was found, the
    // question about the replacement and the same notice again.
    ASSERT_EQ(boxes.texts().size(), 5);
    EXPECT_EQ(boxes.texts()[2], QStringLiteral("No drive was found !"));
    // The mask keeps only the icon bits of the style, so the buttons of the box do not matter.
    EXPECT_EQ(boxes.boxes()[2].style & 0xF0, platform::MessageStyle::Information);
    EXPECT_EQ(boxes.texts()[4], QStringLiteral("No drive was found !"));
    EXPECT_EQ(entries(folder), QStringList({"Notes.txt", "Project.qtp"}));
    // The project stays open although its last drive is gone.
    EXPECT_EQ(MyProject.strName, QStringLiteral("Line"));
    EXPECT_EQ(chosenCommandState(), CommandState::NoDrive);
}

// Goes through three early ends in a row: No to the automatic scan, a port that cannot be opened,
// and Cancel at the first question.
TEST_F(Identification, refusedScanOrUnavailablePort_changesNothing)
{
    // Maps COM3 to a device path that does not exist, so opening the port must fail.
    platform::SettingsStore().save("SerialPorts", "COM3", base + QStringLiteral("/no-such-tty"));
    MyConf.intSerialPort = 3;
    WinReg_SaveMyconf();
    const auto before = entries(folder);

    boxes.answerNext(platform::MessageAnswer::Yes);
    boxes.answerNext(platform::MessageAnswer::No); // Scan drives automatically ?
    gfrmMain->menuItem(QStringLiteral("mnuIdentifyDrives"))->trigger();
    EXPECT_EQ(boxes.texts(), QStringList({"Drive connected ?", "Scan drives automatically ?"}));
    EXPECT_TRUE(libraries.calls.isEmpty());

    // Each part starts with an empty record of boxes, so the lists compared below hold only its
    // own messages.
    boxes.clear();
    boxes.answerNext(platform::MessageAnswer::Yes);
    boxes.answerNext(platform::MessageAnswer::Yes);
    gfrmMain->menuItem(QStringLiteral("mnuIdentifyDrives"))->trigger();
    EXPECT_EQ(boxes.texts(),
        QStringList({"Drive connected ?", "Scan drives automatically ?",
            "Serial port is not available -> COM3"}));
    // After the message about the port, the communication settings are opened so that the user can
    // choose another one.
    EXPECT_EQ(libraries.names(), QStringList({"CommunicateClass.ShowfrmCommSettings()"}));
    EXPECT_EQ(entries(folder), before);
    EXPECT_EQ(chosenCommandState(), CommandState::OtherDrive);

    boxes.clear();
    libraries.calls.clear();
    // Cancel ends the command here, while No at this same question leads to the manual entry.
    boxes.answerNext(platform::MessageAnswer::Cancel);
    gfrmMain->menuItem(QStringLiteral("mnuIdentifyDrives"))->trigger();
    EXPECT_EQ(boxes.texts(), QStringList({"Drive connected ?"}));
    EXPECT_TRUE(libraries.calls.isEmpty());
}

TEST_F(Identification, keypadVersion_isWrittenAsAKvx09RecordOfTheSelectedAddress)
{
    startSimulator({});
    // Stands for the version stored in the keypad: every library call gives this text back.
    libraries.answer = QStringLiteral("2.60");
    // Selects drive 09 through the address menu, because the keypad's version is written to the
    // selected address.
    gfrmMain->mnuAddress(9)->trigger();
    boxes.answerNext(platform::MessageAnswer::Yes); // HMI connected ?
    boxes.answerNext(platform::MessageAnswer::Yes); // Identify the firmware version ... ?
    gfrmMain->menuItem(QStringLiteral("mnuIdentifyDriveUsingHMI"))->trigger();

    EXPECT_EQ(boxes.texts(),
        QStringList({"HMI connected ?",
            "Identify the firmware version of KVX-09 which is stored in the HMI ?",
            "Line sucessfully updated !"}));
    EXPECT_EQ(boxes.boxes()[0].helpContext, 23);
    EXPECT_EQ(boxes.boxes()[1].helpContext, 23);
    EXPECT_EQ(libraries.names(),
        QStringList({"CopyClass.IdentifyFirmwareVersion()", "ToolsClass.DrivesNet()"}));
    // Only 09.hmi disappears, as it belonged to the drive being replaced; the files of drive 02
    // and the user files stay.
    EXPECT_EQ(entries(folder),
        QStringList({"02.mot", "02.par", "02.qtp", "09.qtp", "Notes.txt", "Project.qtp",
            "User1.par", "User2.par"}));
    // The old YBN-04 record is replaced as a whole. Nothing but the version is known from the
    // keypad, so voltage and current are left empty.
    EXPECT_EQ(readTestFile(folder + QStringLiteral("/09.qtp")),
        QByteArray("[DRIVE]\r\nType=KVX-09\r\nFirmware Version=2.60\r\nNominal Voltage=\r\n"
                   "Nominal Current=\r\nTag=\r\nCommercial Reference=\r\nSerial Number=\r\n"));
    EXPECT_EQ(newItemSounds(), 1);
}

// A project without drives has no address to select, so the record falls back to 01, which is then
// shown in the drive bar.
TEST_F(Identification, keypadVersionWithoutASelectedAddress_goesToAddressOne)
{
    startSimulator({});
    makeProject(QStringLiteral("Fresh"));
    OpenProject(QStringLiteral("Fresh"));
    libraries.answer = QStringLiteral("3.10");
    boxes.answerNext(platform::MessageAnswer::Yes);
    boxes.answerNext(platform::MessageAnswer::Yes);
    gfrmMain->menuItem(QStringLiteral("mnuIdentifyDriveUsingHMI"))->trigger();
    EXPECT_EQ(entries(projectFolder("Fresh")), QStringList({"01.qtp", "Project.qtp"}));
    EXPECT_EQ(addressList(), QStringList({"01"}));
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Firmware Version")),
        QStringLiteral("3.10"));
}

// No answer is set for the library, so the call brings no version. The folder must stay as it was,
// although the closing message still appears.
TEST_F(Identification, keypadWithoutAVersion_changesNoFile)
{
    startSimulator({});
    const auto before = entries(folder);
    boxes.answerNext(platform::MessageAnswer::Yes);
    boxes.answerNext(platform::MessageAnswer::Yes);
    gfrmMain->menuItem(QStringLiteral("mnuIdentifyDriveUsingHMI"))->trigger();
    EXPECT_EQ(entries(folder), before);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Line sucessfully updated !"));
}

// The manual entry, pass by pass through its window.
class ManualEntry : public Identification
{
protected:
    // Queues what the user does in one pass of the entry window. An empty address, model or
    // firmware leaves that field untouched, and button names the accessor of the button to click
    // at the end. The handler runs later, so it copies its arguments; the texts are kept as bare
    // pointers and must therefore be literals or live as long.
    void enter(const char *address, const char *model, const char *firmware,
        QPushButton *(frmManualSelection::*button)() const, const char *tag = "")
    {
        windows.then<frmManualSelection>([=, this](frmManualSelection *window) {
            headings << window->lblDriverNumber()->text();
            // Each call of enter adds one list here, while closeBox adds only a heading, so after
            // a closeBox the two lists no longer share their indexes.
            offered << QStringList();
            for (int i = 0; i < window->cboDriveAddress()->count(); ++i)
                offered.last() << window->cboDriveAddress()->itemText(i);
            // Between the passes no address may have a record under its own name.
            recordsDuringEntry = QDir(folder).entryList({QStringLiteral("*.qtp")}).size() - 1;
            if (*address)
                chooseItem(window->cboDriveAddress(), QLatin1String(address));
            if (*model)
                chooseItem(window->cboDriveType(), QLatin1String(model));
            if (*firmware)
                chooseItem(window->cboFirmwareVersion(), QLatin1String(firmware));
            window->txtTag()->setText(QLatin1String(tag));
            (window->*button)()->click();
        });
    }
    // Ends the window by its close box, without using one of its buttons.
    void closeBox()
    {
        windows.then<frmManualSelection>([this](frmManualSelection *window) {
            headings << window->lblDriverNumber()->text();
            window->close();
        });
    }
    void runManualEntry()
    {
        boxes.answerNext(platform::MessageAnswer::No); // Drive connected ?
        gfrmMain->menuItem(QStringLiteral("mnuIdentifyDrives"))->trigger();
        // A pass still waiting here would mean that the entry ended sooner than the test planned.
        EXPECT_EQ(windows.pending(), 0u);
    }

    QStringList headings;
    QList<QStringList> offered;
    // Every pass overwrites this, so it holds the count of the last one, with the project's main
    // file taken off.
    int recordsDuringEntry = -1;
};

// Cancel undoes the whole entry and not just the last pass: 04 and 05 disappear, and 02 gets its
// earlier content back although it was entered anew.
TEST_F(ManualEntry, threeInsertsThenCancel_bringTheOldRecordsBackUnchanged)
{
    const QByteArray record02 = readTestFile(folder + QStringLiteral("/02.qtp"));
    const QByteArray record09 = readTestFile(folder + QStringLiteral("/09.qtp"));
    enter("02", "KVX-09", "2.60", &frmManualSelection::cmdInsert);
    enter("04", "ZRT-03", "1.30", &frmManualSelection::cmdInsert);
    enter("05", "YBN-05", "1.10", &frmManualSelection::cmdInsert);
    enter("", "", "", &frmManualSelection::cmdCancel);
    runManualEntry();

    EXPECT_EQ(headings, QStringList({"1º Drive", "2º Drive", "3º Drive", "4º Drive"}));
    // Addresses 02 and 09 are offered as well, although both had a record when the entry began.
    EXPECT_EQ(offered[0].size(), 30);
    // An address entered in an earlier pass is not offered again.
    EXPECT_FALSE(offered[3].contains(QStringLiteral("04")));
    EXPECT_EQ(recordsDuringEntry, 3); // the three entered; the old ones wait as backups
    EXPECT_EQ(entries(folder),
        QStringList({"02.mot", "02.par", "02.qtp", "09.hmi", "09.qtp", "Notes.txt", "Project.qtp",
            "User1.par", "User2.par"}));
    EXPECT_EQ(readTestFile(folder + QStringLiteral("/02.qtp")), record02);
    EXPECT_EQ(readTestFile(folder + QStringLiteral("/09.qtp")), record09);
    EXPECT_EQ(boxes.texts(), QStringList({"Drive connected ?"}));
    // The line did not change, so the network tool is not opened.
    EXPECT_TRUE(libraries.calls.isEmpty());
}

// Finish writes the pass on screen and drops the old records for good. Unlike the scan it leaves
// the other files of drives 02 and 09 where they are.
TEST_F(ManualEntry, finishAfterOneDrive_makesItTheProjectsOnlyRecord)
{
    enter("07", "KVX-08", "3.00", &frmManualSelection::cmdFinish, "Press");
    runManualEntry();
    EXPECT_EQ(offered[0].size(), 30); // every address can be entered
    EXPECT_EQ(entries(folder),
        QStringList({"02.mot", "02.par", "07.qtp", "09.hmi", "Notes.txt", "Project.qtp",
            "User1.par", "User2.par"}));
    EXPECT_EQ(readTestFile(folder + QStringLiteral("/07.qtp")),
        QByteArray("[DRIVE]\r\nType=KVX-08\r\nFirmware Version=3.00\r\nNominal Voltage=\r\n"
                   "Nominal Current=\r\nTag=Press\r\nCommercial Reference=\r\nSerial Number=\r\n"));
    EXPECT_EQ(addressList(), QStringList({"07"}));
    EXPECT_EQ(boxes.texts(), QStringList({"Drive connected ?", "Line sucessfully updated !"}));
}

// The first pass lacks a firmware version, so Insert shows a message and keeps the window. The
// close box then ends that pass without a record.
TEST_F(ManualEntry, closeBox_writesNothingAndTheNextPassGoesOn)
{
    enter("03", "KVX-05", "", &frmManualSelection::cmdInsert); // incomplete: stays open
    closeBox();
    enter("06", "ZRT-05", "1.50", &frmManualSelection::cmdInsert);
    enter("", "", "", &frmManualSelection::cmdFinish);
    runManualEntry();
    // The first two headings come from the same pass. Closing it still moves the count on, so 06
    // is entered under the second heading though it is the first record written.
    EXPECT_EQ(headings, QStringList({"1º Drive", "1º Drive", "2º Drive", "3º Drive"}));
    EXPECT_EQ(
        QDir(folder).entryList({QStringLiteral("*.qtp")}), QStringList({"06.qtp", "Project.qtp"}));
    EXPECT_EQ(boxes.texts(),
        QStringList({"Drive connected ?", "Incomplete data !", "Line sucessfully updated !"}));
}

// No Finish is queued: once all 30 addresses are used, the entry must end by itself and keep the
// records.
TEST_F(ManualEntry, thirtyInserts_endAsFinish)
{
    for (int address = 1; address <= 30; ++address) {
        // The handler runs after this loop, so it needs its own copy of the address text; enter
        // would keep only a pointer to a string that is gone by then.
        const std::string text = FormatXX(address).toStdString();
        windows.then<frmManualSelection>([text](frmManualSelection *window) {
            chooseItem(window->cboDriveAddress(), QString::fromStdString(text));
            chooseItem(window->cboDriveType(), "KVX-05");
            chooseItem(window->cboFirmwareVersion(), "1.30");
            window->cmdInsert()->click();
        });
    }
    runManualEntry();
    // Thirty records and the main file make 31. The pattern also matches names ending in .qtptmp,
    // so a backup left behind would raise the count.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.qtp*")}).size(), 31);
    EXPECT_EQ(addressList().size(), 30);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Line sucessfully updated !"));
}

// A record that cannot be written ends the entry through the error log, and the old
// records come back: the project never loses its drives.
TEST_F(ManualEntry, failureDuringTheEntry_restoresTheOldRecordsAndIsLogged)
{
    const QByteArray record02 = readTestFile(folder + QStringLiteral("/02.qtp"));
    QDir().mkpath(folder + QStringLiteral("/05.qtp")); // a folder where the record would go
    // This pass succeeds, so its record must be taken away again when the next one fails.
    enter("01", "KVX-09", "2.60", &frmManualSelection::cmdInsert);
    enter("05", "KVX-09", "2.60", &frmManualSelection::cmdInsert);
    runManualEntry();

    // Only files are listed, because the folder that blocks 05 also bears a record's name.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.qtp*")}, QDir::Files),
        QStringList({"02.qtp", "09.qtp", "Project.qtp"}));
    EXPECT_EQ(readTestFile(folder + QStringLiteral("/02.qtp")), record02);
    // One box is the opening question and the other the error; no closing message may follow.
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts()[1].contains(QStringLiteral("Sub/Function = Drive_ManualSelection")));
    QFile log(base + QStringLiteral("/Tarvenhold.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Sub/Function = Drive_ManualSelection"));
}

// A backup left by an entry that was interrupted stops the new entry before anything is
// entered; every record stays where it was.
TEST_F(ManualEntry, backupLeftFromAnEarlierEntry_stopsTheEntryAndKeepsEveryRecord)
{
    // This is the name the backup of 09.qtp would take, so the record cannot be set aside.
    writeTestFile(folder + QStringLiteral("/09.qtptmp"), "an earlier backup");
    const auto before = entries(folder);
    runManualEntry();
    // Compares the whole folder, so 02.qtp must carry its own name again and the earlier backup
    // must still be there.
    EXPECT_EQ(entries(folder), before);
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts()[1].contains(QStringLiteral("09.qtptmp")));
}
