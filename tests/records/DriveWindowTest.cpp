// The drive record window on a project of its own: the rules for a drive whose identity
// changes, and Update against the drive simulator.
#include "RecordsFixture.h"
#include "records/DataClass.h"
#include "tests/support/FileChangeStops.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/SimulatedDrives.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using platform::MessageAnswer::Cancel;
using platform::MessageAnswer::No;
using platform::MessageAnswer::Ok;
using platform::MessageAnswer::Yes;

// The icon part of a box's style. The buttons are added to it: 4 + 32 = 36 is the question with
// Yes and No, 1 + 32 = 33 the one with OK and Cancel.
constexpr int kQuestion = 32;
constexpr int kExclamation = 48;

// Gives each test a project with two addresses and a way to work the drive window. A test queues
// the answers to the boxes it expects, calls showDrive() with the steps to take while the window
// is open, and then checks the boxes shown, the files left in the folder and the record read back
// from disk.
class DriveWindow : public RecordsTest
{
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        // Address 1: a KVX-09 with its files and the project's two user sets; address 2
        // another drive whose files nobody touches.
        writeTestFile(file("01.qtp"),
            "[DRIVE]\r\nType=KVX-09\r\nFirmware Version=2.60\r\nNominal Voltage=400-415V\r\n"
            "Nominal Current=28\r\nTag=Pump 1\r\nCommercial Reference=\r\nSerial Number=\r\n");
        // Each file holds its own name as content, so a test can tell an untouched file from a
        // rewritten one: 01.mot must still read "01.mot". The mixed case of 01.WER and USER2.PAR
        // must not save them when the files of address 1 are deleted.
        for (const char *name : {"01.par", "01.mot", "01.rer", "01.WER", "01.hmi", "User1.par",
                 "USER2.PAR", "02.qtp", "02.par", "Application.app"})
            writeTestFile(file(QLatin1String(name)), name);
    }

    bool showDrive(int address, std::function<void(QWidget *)> steps)
    {
        // The steps are registered under the window's name before it opens, because they run while
        // showfrmDrive() is still busy. The result handed back is showfrmDrive()'s own.
        script->on(QStringLiteral("frmDrive"), std::move(steps));
        return withDataClass([&](DataClass &data) { return data.showfrmDrive(address); });
    }

    // Checks only that the button could be clicked. Whether the window then closes is for the test
    // to say, since OK may be refused.
    static void ok(QWidget *window) { EXPECT_TRUE(clickButton(window, QStringLiteral("cmdOK"))); }

    static const QStringList kOtherFiles;
};

// What must be left once the files of address 1 and the user sets are gone. The lists are compared
// by position, so the names stand in the order projectFiles() gives, and "01.qtp" can be put in
// front. Project.qtp is not written by SetUp() above but is already in the project.
const QStringList DriveWindow::kOtherFiles{"02.par", "02.qtp", "Application.app", "Project.qtp"};

TEST_F(DriveWindow, opensOnTheAddressWithItsRecordAndTheModelsLists)
{
    EXPECT_TRUE(showDrive(1, [](QWidget *window) {
        EXPECT_EQ(window->windowTitle(), "Drive Data");
        EXPECT_EQ(selectedIn(window, "cboDriveAddress"), "01");
        EXPECT_EQ(itemsOf(window, "cboDriveAddress").size(), 30);
        EXPECT_EQ(itemsOf(window, "cboDriveType"),
            QStringList({"KVX-05", "KVX-07", "KVX-08", "KVX-09", "ZRT-03", "ZRT-04", "ZRT-05",
                "YBN-04", "YBN-05", "DQV-04"}));
        EXPECT_EQ(selectedIn(window, "cboDriveType"), "KVX-09");
        EXPECT_EQ(selectedIn(window, "cboFirmwareVersion"), "2.60");
        EXPECT_EQ(selectedIn(window, "cboNominalVoltage"), "400-415V");
        EXPECT_EQ(selectedIn(window, "cboNominalCurrent"), "28");
        EXPECT_EQ(boxText(window, "txtTag"), "Pump 1");
        EXPECT_EQ(child<QLabel>(window, "lblOnOffLine")->text(), "Offline");
        // The currents are listed by value.
        const QStringList currents = itemsOf(window, "cboNominalCurrent");
        // Compared as numbers, because as text "10" would come before "7". Equal neighbours pass.
        for (int i = 1; i < currents.size(); ++i)
            EXPECT_LE(currents[i - 1].toDouble(), currents[i].toDouble())
                << qPrintable(currents.join(' '));

        // Another address without a record: its number, and every field empty.
        choose(window, "cboDriveAddress", QStringLiteral("09"));
        EXPECT_EQ(selectedIn(window, "cboDriveAddress"), "09");
        EXPECT_EQ(selectedIn(window, "cboDriveType"), "");
        EXPECT_EQ(boxText(window, "txtTag"), "");
        // These three lists depend on the model, so without one they must be empty and not left
        // over from address 1.
        EXPECT_TRUE(itemsOf(window, "cboFirmwareVersion").isEmpty());
        EXPECT_TRUE(itemsOf(window, "cboNominalVoltage").isEmpty());
        EXPECT_TRUE(itemsOf(window, "cboNominalCurrent").isEmpty());
        // Back to address 1: its record again.
        choose(window, "cboDriveAddress", QStringLiteral("01"));
        EXPECT_EQ(selectedIn(window, "cboFirmwareVersion"), "2.60");
        EXPECT_EQ(boxText(window, "txtTag"), "Pump 1");
        clickButton(window, QStringLiteral("cmdCancel"));
    }));
    // Looking at other addresses and leaving by Cancel asks nothing.
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(DriveWindow, aNewModelDeletesEveryFileOfTheAddressAndWritesTheRecord)
{
    showDrive(1, [](QWidget *window) {
        choose(window, "cboDriveType", QStringLiteral("KVX-08"));
        EXPECT_EQ(
            itemsOf(window, "cboFirmwareVersion"), QStringList({"2.90", "2.95", "3.00", "3.02"}));
        // The record's 2.60 is not a KVX-08 version, so the change of model must drop it and leave
        // the choice to the user.
        EXPECT_EQ(selectedIn(window, "cboFirmwareVersion"), "");
        choose(window, "cboFirmwareVersion", QStringLiteral("3.00"));
        choose(window, "cboNominalVoltage", QStringLiteral("200-240V"));
        choose(window, "cboNominalCurrent", QStringLiteral("10"));
        type(window, "txtCommercialReference", QStringLiteral("KVX0800010T2"));
        type(window, "txtSerialNumber", QStringLiteral("S-001"));
        ok(window);
    });
    EXPECT_TRUE(boxes->boxes().isEmpty()) << "no question for a new model";
    // The one file left for address 1 is the new record; the user sets go along with the address's
    // files.
    EXPECT_EQ(projectFiles(), QStringList({"01.qtp"}) + kOtherFiles);
    // Compared byte for byte, which also fixes the order of the keys, the line ends and the way
    // the values are written.
    EXPECT_EQ(readTestFile(file("01.qtp")),
        readTestFile(QStringLiteral(RECORDS_TEST_DATA "/golden/01.qtp")));
}

TEST_F(DriveWindow, aNewFirmwareVersionAsksAndOnlyYesDeletesTheFiles)
{
    for (const int answer : {No, Yes}) {
        SCOPED_TRACE(answer);
        boxes->clear();
        // Written anew in each round, so that there is a file to keep or to delete whatever the
        // round before did.
        writeTestFile(file("01.par"), "P000=0\r\n");
        boxes->answerNext(answer);
        // Each round needs its own version. The round answered No still saves 2.61, so choosing
        // 2.61 again would be no change and would bring no question.
        const QString version = answer == No ? QStringLiteral("2.61") : QStringLiteral("2.62");
        showDrive(1, [&](QWidget *window) {
            choose(window, "cboFirmwareVersion", version);
            ok(window);
        });
        ASSERT_EQ(boxes->boxes().size(), 1);
        const platform::MessageBoxRequest &box = boxes->boxes()[0];
        EXPECT_EQ(box.text,
            "Firmware version was changed. Some of the parameters may be altered on function and "
            "content.\r\n\r\nWould you like to delete all the already existent files ?\r\n\r\n"
            "Yes - delete all the already existent files in this address.\r\nNo - keep the files; "
            "user must verify the parameter's content.");
        // The mask keeps the button part (0x07) and the icon part (0x70) of the style and drops
        // the other bits. Here 4 + 32 = 36, which is 0x24 and passes the mask whole.
        EXPECT_EQ(box.style & 0x77, 4 + kQuestion);
        EXPECT_EQ(box.helpContext, 55);
        // One check for both rounds: the file must exist after No and be gone after Yes.
        EXPECT_EQ(QFile::exists(file("01.par")), answer == No);
        // Reads the record from disk into guDrive, so the checks below see what was saved and not
        // what the window held.
        File_ReadDrive(1);
        EXPECT_EQ(guDrive[1].strFirmwareVersion, version) << "the record is written either way";
        EXPECT_EQ(guDrive[1].strTag, "Pump 1");
    }
}

TEST_F(DriveWindow, anEmptiedWindowAsksToDeleteTheDrive)
{
    // The answers are used in order: Cancel goes to the first click on OK, Ok to the second.
    boxes->answerNext(Cancel);
    boxes->answerNext(Ok);
    showDrive(1, [](QWidget *window) {
        clickButton(window, QStringLiteral("cmdReset"));
        // Reset empties the fields but keeps the address, which is how the next OK knows which
        // drive to delete.
        EXPECT_EQ(selectedIn(window, "cboDriveAddress"), "01");
        EXPECT_EQ(selectedIn(window, "cboDriveType"), "");
        EXPECT_EQ(textIn(window, "cboNominalCurrent"), "");
        ok(window);
        EXPECT_TRUE(window->isVisible()) << "Cancel keeps the window";
        ok(window);
    });
    ASSERT_EQ(boxes->boxes().size(), 2);
    EXPECT_EQ(boxes->boxes()[0].text, "Delete drive ?");
    EXPECT_EQ(boxes->boxes()[0].style & 0x77, 1 + kQuestion);
    EXPECT_EQ(projectFiles(), kOtherFiles) << "the address's files and the user sets are gone";

    // An address without a record: OK on the empty window closes it and writes nothing.
    boxes->clear();
    showDrive(4, [](QWidget *window) { ok(window); });
    EXPECT_TRUE(boxes->boxes().isEmpty());
    EXPECT_EQ(projectFiles(), kOtherFiles);
}

TEST_F(DriveWindow, anIncompleteEntryPointsAtTheMissingList)
{
    showDrive(6, [](QWidget *window) {
        // One filled field is enough to make the entry incomplete. With all of them empty, OK
        // would simply close the window, as an address without a record does in the test above.
        type(window, "txtTag", QStringLiteral("Fan"));
        ok(window);
        EXPECT_EQ(window->focusWidget(), child<QComboBox>(window, "cboDriveType"));
        choose(window, "cboDriveType", QStringLiteral("ZRT-03"));
        ok(window);
        // With the model given, the focus moves on to the next list that is missing, so each OK
        // points at one gap at a time.
        EXPECT_EQ(window->focusWidget(), child<QComboBox>(window, "cboFirmwareVersion"));
        EXPECT_TRUE(window->isVisible());
        clickButton(window, QStringLiteral("cmdCancel"));
    });
    // One box for each refused OK; Cancel adds none.
    EXPECT_EQ(boxes->texts(), QStringList({"Incomplete data !", "Incomplete data !"}));
    EXPECT_EQ(boxes->boxes()[0].style & 0x77, kExclamation);
    EXPECT_FALSE(QFile::exists(file("06.qtp")));
}

TEST_F(DriveWindow, ratedValuesTypedByHandAndVersionsWithoutADriverAreSavedAsTheyAre)
{
    // This record has no voltage, tag or numbers at all, and its version is not one the model's
    // list normally offers.
    writeTestFile(file("04.qtp"),
        "[DRIVE]\r\nType=KVX-09\r\nFirmware Version=2.50\r\nNominal Current=31 a\r\n");
    showDrive(4, [](QWidget *window) {
        EXPECT_EQ(selectedIn(window, "cboFirmwareVersion"), "2.50");
        // The record's own version is taken in without pushing out those of the model.
        EXPECT_TRUE(itemsOf(window, "cboFirmwareVersion").contains("2.60"));
        // No list entry is selected, because "31 a" is not among the model's currents; the text
        // stands only in the edit field, which textIn() reads.
        EXPECT_EQ(selectedIn(window, "cboNominalCurrent"), "");
        EXPECT_EQ(textIn(window, "cboNominalCurrent"), "31 A") << "shown in upper case";
        // The comma and the small letter must reach the file as typed. Upper case is a matter of
        // display: the file below gets "17,5 a", not "17,5 A".
        type(window, "cboNominalCurrent", QStringLiteral("17,5 a"));
        type(window, "cboNominalVoltage", QStringLiteral("690 V"));
        ok(window);
    });
    EXPECT_TRUE(boxes->boxes().isEmpty()) << "2.50 is not the model's, yet it is the record's";
    // Saving writes the full set of keys, so those the old record lacked now appear, with empty
    // values where nothing was entered.
    EXPECT_EQ(readTestFile(file("04.qtp")),
        "[DRIVE]\r\nType=KVX-09\r\nFirmware Version=2.50\r\nNominal Voltage=690 V\r\n"
        "Nominal Current=17,5 a\r\nTag=\r\nCommercial Reference=\r\nSerial Number=\r\n");
}

TEST_F(DriveWindow, aRecordWithAModelAndNoVersionIsReportedAtOpeningAndStaysIncomplete)
{
    writeTestFile(file("08.qtp"), "[DRIVE]\r\nType=YBN-05\r\nFirmware Version=\r\nTag=Axis\r\n");
    showDrive(8, [](QWidget *window) {
        EXPECT_EQ(selectedIn(window, "cboDriveType"), "YBN-05");
        EXPECT_EQ(selectedIn(window, "cboFirmwareVersion"), "");
        // An unlisted version such as 2.50 is accepted as the record's own, but an empty one must
        // not become an entry that could be chosen.
        EXPECT_FALSE(itemsOf(window, "cboFirmwareVersion").contains(""));
        // The focus is already on the missing version when the window opens, before any OK.
        EXPECT_EQ(window->focusWidget(), child<QComboBox>(window, "cboFirmwareVersion"));
        ok(window);
        clickButton(window, QStringLiteral("cmdCancel"));
    });
    // The order tells when each box came: the first at opening, the second from OK.
    EXPECT_EQ(boxes->texts(),
        QStringList({"No device driver was found for this firmware version !\r\nUse one of the "
                     "existing versions.",
            "Incomplete data !"}));
}

TEST_F(DriveWindow, aRecordThatCannotBeWrittenDeletesNothing)
{
    // The new record's temporary file cannot be made: a folder holds its name.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("~01.qtp")));
    // Taken after the blocking folder is made, so the comparison below starts from the same state.
    const QStringList before = projectFiles();
    showDrive(1, [&](QWidget *window) {
        choose(window, "cboDriveType", QStringLiteral("ZRT-05"));
        // Takes whichever version the list has first, since this test only needs one that the
        // model accepts. value(0) gives an empty string instead of failing if the list is empty.
        choose(window, "cboFirmwareVersion", itemsOf(window, "cboFirmwareVersion").value(0));
        type(window, "txtTag", QStringLiteral("Soft starter"));
        ok(window);
        EXPECT_TRUE(window->isVisible());
        // A new model deletes the address's files, so finding them all here shows that the record
        // is written first and the deletion waits for its success.
        EXPECT_EQ(projectFiles(), before);
        EXPECT_EQ(readTestFile(file("01.mot")), "01.mot");
        // With the obstacle gone, the second OK in the same window must succeed with the entries
        // still in place.
        ASSERT_TRUE(QDir(folder).rmdir(QStringLiteral("~01.qtp")));
        ok(window);
    });
    // One box only: the second OK goes through without a word.
    EXPECT_EQ(boxes->texts(), QStringList({"The file could not be written:\r\n" + file("01.qtp")}));
    EXPECT_EQ(projectFiles(), QStringList({"01.qtp"}) + kOtherFiles);
    File_ReadDrive(1);
    EXPECT_EQ(guDrive[1].strType, "ZRT-05");
    EXPECT_EQ(guDrive[1].strTag, "Soft starter");
}

// A disk too full for the record, in a save that keeps the address's files and in one
// that deletes them: the record and every file of the address keep their bytes, the box
// names the record and the window stays open.
TEST_F(DriveWindow, aRecordOnAFullDiskKeepsEveryFileOfTheAddress)
{
    // Both rounds can use the same folder, because the first one must leave it exactly as it was.
    for (const bool newModel : {false, true}) {
        SCOPED_TRACE(newModel ? "a new model: the files go" : "a new tag: the files stay");
        boxes->clear();
        const auto before = folderSnapshot(folder);
        showDrive(1, [&](QWidget *window) {
            if (newModel) {
                choose(window, "cboDriveType", QStringLiteral("ZRT-05"));
                choose(
                    window, "cboFirmwareVersion", itemsOf(window, "cboFirmwareVersion").value(0));
            }
            type(window, "txtTag", QStringLiteral("Pump 1, renewed"));
            {
                // The braces keep the limit to the click on OK, so it is lifted before the window
                // is checked and cancelled.
                FileSizeLimit full(16);
                ok(window);
            }
            EXPECT_TRUE(window->isVisible());
            clickButton(window, QStringLiteral("cmdCancel"));
        });
        EXPECT_EQ(
            boxes->texts(), QStringList({"The file could not be written:\r\n" + file("01.qtp")}));
        // Comparing the whole folder, and not just the record, would also catch a half-written
        // temporary file left behind.
        EXPECT_EQ(folderSnapshot(folder), before);
    }
}

// A file of the address that cannot be deleted, on a save that deletes the address's files
// (a new model) and on "Delete drive ?" answered OK: the box names it, and the window
// closes as after any save.
TEST_F(DriveWindow, aFileThatCannotBeDeletedIsNamedAndTheWindowCloses)
{
    const QString stuck = file("01.mot");
    FileChangeStops stops;
    // Only this one path is refused, so the other deletions and the writing of the record work as
    // usual.
    stops.refuse = [&](const QString &path) { return path == stuck; };
    const QString named = "Not every file of the address could be deleted:\r\n" + stuck;

    showDrive(1, [](QWidget *window) {
        choose(window, "cboDriveType", QStringLiteral("KVX-08"));
        choose(window, "cboFirmwareVersion", QStringLiteral("3.00"));
        ok(window);
        EXPECT_FALSE(window->isVisible());
    });
    ASSERT_EQ(boxes->texts(), QStringList({named}));
    EXPECT_EQ(boxes->boxes()[0].style & 0x77, kExclamation);
    // A refused file does not stop the rest: 01.par, 01.rer and the others are gone, and only
    // 01.mot stays beside the new record.
    EXPECT_EQ(projectFiles(), QStringList({"01.mot", "01.qtp"}) + kOtherFiles);
    File_ReadDrive(1);
    EXPECT_EQ(guDrive[1].strType, "KVX-08") << "the new record is in place";

    boxes->clear();
    // Deleting a drive asks first, unlike the change of model above, so this round needs an answer
    // ready.
    boxes->answerNext(Ok);
    showDrive(1, [](QWidget *window) {
        clickButton(window, QStringLiteral("cmdReset"));
        ok(window);
        EXPECT_FALSE(window->isVisible());
    });
    EXPECT_EQ(boxes->texts(), QStringList({"Delete drive ?", named}));
    // The record goes this time, even though 01.mot still cannot be deleted.
    EXPECT_EQ(projectFiles(), QStringList({"01.mot"}) + kOtherFiles);
}

// After a save that failed the window stays open on the table it had: another address
// shows its own record, and OK on it is no change of model that would delete its files.
TEST_F(DriveWindow, afterAFailedSaveOtherAddressesKeepTheirRecordsAndTheirFiles)
{
    // SetUp() gives 02.qtp nothing but its name as content, so address 2 gets a real record here.
    // It has all the keys, so saving it unchanged must give the same bytes.
    writeTestFile(file("02.qtp"),
        "[DRIVE]\r\nType=ZRT-04\r\nFirmware Version=1.30\r\nNominal Voltage=\r\n"
        "Nominal Current=\r\nTag=Fan\r\nCommercial Reference=\r\nSerial Number=\r\n");
    const QByteArray record02 = readTestFile(file("02.qtp"));
    // Blocks the record of address 1 only; address 2 can still be saved.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("~01.qtp")));
    showDrive(1, [&](QWidget *window) {
        choose(window, "cboDriveType", QStringLiteral("ZRT-05"));
        choose(window, "cboFirmwareVersion", itemsOf(window, "cboFirmwareVersion").value(0));
        // This save fails while the window holds ZRT-05 for address 1, a model that is not on
        // disk. The steps below look for traces of it.
        ok(window);
        ASSERT_TRUE(window->isVisible());

        choose(window, "cboDriveAddress", QStringLiteral("02"));
        EXPECT_EQ(selectedIn(window, "cboDriveType"), "ZRT-04");
        EXPECT_EQ(selectedIn(window, "cboFirmwareVersion"), "1.30");
        EXPECT_EQ(boxText(window, "txtTag"), "Fan");
        choose(window, "cboDriveAddress", QStringLiteral("01"));
        EXPECT_EQ(selectedIn(window, "cboDriveType"), "KVX-09") << "the stored record";
        EXPECT_EQ(boxText(window, "txtTag"), "Pump 1");

        // Address 2 is shown with its own ZRT-04, so OK finds the same model as on disk. Compared
        // with another address's model it would look like a change, and 02.par would be deleted.
        choose(window, "cboDriveAddress", QStringLiteral("02"));
        ok(window);
    });
    EXPECT_EQ(boxes->texts(), QStringList({"The file could not be written:\r\n" + file("01.qtp")}));
    EXPECT_EQ(readTestFile(file("02.par")), "02.par") << "no question, nothing deleted";
    // The bytes are compared with those read before the window opened, so OK without an edit must
    // not alter the record.
    EXPECT_EQ(readTestFile(file("02.qtp")), record02);
    EXPECT_EQ(readTestFile(file("01.par")), "01.par");
}

// Every way the fields are emptied empties a rated voltage or current that no list holds:
// one the record gives and one typed by hand.
TEST_F(DriveWindow, emptiedFieldsLoseRatedValuesThatNoListHolds)
{
    writeTestFile(file("04.qtp"),
        "[DRIVE]\r\nType=KVX-09\r\nFirmware Version=2.60\r\nNominal Current=31 a\r\n");
    sim::NetworkDescription network;
    // The only drive on this network is at address 3, so Update from address 4 gets no answer.
    network.drives.emplace(3, sim::Drive('8').fill(sim::ItemKind::Parameter, 0, 999, 0));
    startSimulator(network);
    useShortTimeout(); // Update asks an address where no drive answers

    // Each entry pairs a name for the failure trace with the step that empties the fields, so the
    // same checks serve all three.
    const std::pair<const char *, std::function<void(QWidget *)>> ways[] = {
        {"Reset", [](QWidget *window) { clickButton(window, QStringLiteral("cmdReset")); }},
        {"an address without a record",
            [](QWidget *window) { choose(window, "cboDriveAddress", QStringLiteral("09")); }},
        {"Update with no drive at the address",
            [](QWidget *window) { clickButton(window, QStringLiteral("cmdUpdate")); }},
    };
    for (const auto &[way, empty] : ways) {
        SCOPED_TRACE(way);
        // The step is copied into a capture of its own, because C++17 does not let a lambda
        // capture a structured binding directly.
        showDrive(4, [&, empty = empty](QWidget *window) {
            EXPECT_EQ(textIn(window, "cboNominalCurrent"), "31 A");
            // Real key presses into the edit field, so the voltage is there as typed text with no
            // list entry behind it.
            QTest::keyClicks(
                child<QComboBox>(window, "cboNominalVoltage")->lineEdit(), QStringLiteral("690 V"));
            EXPECT_EQ(textIn(window, "cboNominalVoltage"), "690 V");
            empty(window);
            EXPECT_EQ(selectedIn(window, "cboDriveType"), "");
            // The voltage was typed and the current came from the record; both must go, although
            // clearing a list selection alone would not touch such text.
            EXPECT_EQ(textIn(window, "cboNominalVoltage"), "");
            EXPECT_EQ(textIn(window, "cboNominalCurrent"), "");
            clickButton(window, QStringLiteral("cmdCancel"));
        });
    }
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(DriveWindow, withoutAnAddressOkUpdateAndViewDriveOnlyBeep)
{
    const QStringList before = projectFiles();
    EXPECT_TRUE(showDrive(0, [](QWidget *window) {
        EXPECT_EQ(selectedIn(window, "cboDriveAddress"), "");
        EXPECT_TRUE(itemsOf(window, "cboNominalVoltage").isEmpty());
        // Model and version are filled in so that the address is the only thing missing and the
        // beeps cannot be due to anything else.
        choose(window, "cboDriveType", QStringLiteral("KVX-09"));
        choose(window, "cboFirmwareVersion", QStringLiteral("2.60"));
        for (const char *button : {"cmdOK", "cmdUpdate", "cmdViewDrive"})
            EXPECT_TRUE(clickButton(window, QLatin1String(button)));
        EXPECT_TRUE(window->isVisible());
        clickButton(window, QStringLiteral("cmdCancel"));
    }));
    // One beep for each of the three buttons; Cancel adds none.
    EXPECT_EQ(sounds->beeps, 3);
    // No picture window was opened, so View Drive stopped at the missing address as well.
    EXPECT_EQ(script->handled(QStringLiteral("frmPicture")), 0);
    EXPECT_TRUE(boxes->boxes().isEmpty());
    EXPECT_EQ(projectFiles(), before);
}

// Update against the simulator: one drive of each family, a model outside the list, a
// silent address and a port that cannot be opened.

struct Identified
{
    // One simulated drive: the address to ask and the texts that Update must put into the window.
    int address;
    const char *model, *firmware, *voltage, *current;
};

TEST_F(DriveWindow, updateFillsTheRecordFromTheDriveOnTheLink)
{
    using sim::basicVariable;
    using sim::parameter;
    sim::NetworkDescription network;
    // The drive gives numbers and the window shows texts. The version comes in hundredths, so 260
    // is shown as 2.60. The other two values are codes that are looked up: neither 2 nor 10
    // appears in "400-415V" or "28".
    network.drives.emplace(
        3, fullDrive('8').set(parameter(23), 260).set(parameter(296), 2).set(parameter(295), 10));
    network.drives.emplace(
        11, fullDrive(';').set(parameter(71), 130).set(parameter(22), 4).set(parameter(23), 1));
    network.drives.emplace(13, fullDrive('=').set(parameter(0), 120).set(parameter(93), 2));
    // Here 1250 stands for a current of 125, so it is in tenths, while 120 is again version 1.20.
    // Which parameter holds what differs from family to family.
    network.drives.emplace(
        16, fullDrive('@').set(parameter(23), 120).set(parameter(27), 1250).set(parameter(26), 3));
    network.drives.emplace(2,
        fullDrive('1')
            .set(basicVariable(1), 110)
            .set(parameter(27), 3)
            .set(parameter(5), 1)
            .set(parameter(26), 3));
    startSimulator(network);

    const Identified drives[] = {
        {3, "KVX-09", "2.60", "400-415V", "28"},
        {11, "ZRT-03", "1.30", "380-440V", "130"},
        {13, "YBN-04", "1.20", "220V", "6"},
        {16, "DQV-04", "1.20", "480V", "125"},
    };
    for (const Identified &drive : drives) {
        SCOPED_TRACE(drive.address);
        // Cleared for each drive, so that the sounds checked below belong to this Update and not
        // to an earlier one.
        sounds->played.clear();
        showDrive(drive.address, [&](QWidget *window) {
            // Typed beforehand so that there is something for Update to remove; empty fields would
            // prove nothing.
            type(window, "txtTag", QStringLiteral("Old tag"));
            type(window, "txtSerialNumber", QStringLiteral("Old serial"));
            clickButton(window, QStringLiteral("cmdUpdate"));
            // Pads the number to two digits with zeros, as the list shows it: 3 becomes "03" and
            // 11 stays "11".
            EXPECT_EQ(selectedIn(window, "cboDriveAddress"),
                QStringLiteral("%1").arg(drive.address, 2, 10, QChar(u'0')));
            EXPECT_EQ(selectedIn(window, "cboDriveType"), QLatin1String(drive.model));
            EXPECT_EQ(selectedIn(window, "cboFirmwareVersion"), QLatin1String(drive.firmware));
            EXPECT_EQ(textIn(window, "cboNominalVoltage"), QLatin1String(drive.voltage));
            EXPECT_EQ(textIn(window, "cboNominalCurrent"), QLatin1String(drive.current));
            EXPECT_EQ(boxText(window, "txtTag"), "") << "an update empties the user's fields";
            EXPECT_EQ(boxText(window, "txtSerialNumber"), "");
            EXPECT_EQ(child<QLabel>(window, "lblOnOffLine")->text(), "Offline");
            ok(window);
        });
        EXPECT_TRUE(played("NewItem.wav"));
        EXPECT_FALSE(played("Ringout.wav"));
        // Reads back what OK saved, which shows that values filled in by Update are stored like
        // typed ones.
        File_ReadDrive(drive.address);
        EXPECT_EQ(guDrive[std::size_t(drive.address)].strType, QLatin1String(drive.model));
        EXPECT_EQ(
            guDrive[std::size_t(drive.address)].strNominalCurrent, QLatin1String(drive.current));
    }
    EXPECT_TRUE(boxes->boxes().isEmpty());

    // A model outside the list: no model, but its version listed and selected.
    showDrive(2, [](QWidget *window) {
        clickButton(window, QStringLiteral("cmdUpdate"));
        EXPECT_EQ(selectedIn(window, "cboDriveType"), "");
        // With no model there is no list of versions to offer, so the one the drive reported, 110
        // as 1.10, is the only entry.
        EXPECT_EQ(itemsOf(window, "cboFirmwareVersion"), QStringList({"1.10"}));
        EXPECT_EQ(selectedIn(window, "cboFirmwareVersion"), "1.10");
        EXPECT_EQ(textIn(window, "cboNominalVoltage"), "460V");
        // OK is refused because the model is missing, so the window stays open and Cancel has to
        // close it.
        ok(window);
        clickButton(window, QStringLiteral("cmdCancel"));
    });
    EXPECT_EQ(boxes->texts(), QStringList({"Incomplete data !"}));

    // A silent address: only the address, and the ring-out sound.
    useShortTimeout();
    boxes->clear();
    // The updates above played NewItem.wav, which would spoil the check that this one does not.
    sounds->played.clear();
    showDrive(1, [](QWidget *window) {
        clickButton(window, QStringLiteral("cmdUpdate"));
        EXPECT_EQ(selectedIn(window, "cboDriveAddress"), "01");
        // Address 1 has a record on disk, yet a failed Update does not bring it back: the fields
        // stay empty.
        EXPECT_EQ(selectedIn(window, "cboDriveType"), "");
        EXPECT_EQ(selectedIn(window, "cboFirmwareVersion"), "");
        EXPECT_EQ(boxText(window, "txtTag"), "");
        clickButton(window, QStringLiteral("cmdCancel"));
    });
    EXPECT_TRUE(played("Ringout.wav"));
    EXPECT_FALSE(played("NewItem.wav"));
    EXPECT_TRUE(boxes->boxes().isEmpty());
    // The window was emptied by Update, but without an OK that counts neither as a deletion nor as
    // a new model.
    EXPECT_EQ(readTestFile(file("01.par")), "01.par") << "Cancel deletes nothing";
}

TEST_F(DriveWindow, updateWithThePortUnavailableNamesThePort)
{
    // Nothing answers at the test's port: it names a device that does not exist.
    showDrive(1, [](QWidget *window) {
        clickButton(window, QStringLiteral("cmdUpdate"));
        EXPECT_EQ(selectedIn(window, "cboDriveAddress"), "01");
        EXPECT_EQ(selectedIn(window, "cboDriveType"), "");
        clickButton(window, QStringLiteral("cmdCancel"));
    });
    // One box for the whole attempt, and none from the Cancel that follows.
    ASSERT_EQ(boxes->boxes().size(), 1);
    EXPECT_EQ(
        boxes->boxes()[0].text, QStringLiteral("Serial port is not available -> COM%1").arg(kPort));
    EXPECT_EQ(boxes->boxes()[0].style & 0x77, 16);
    // The same context that the help tests reach through the link "Serial port not available".
    EXPECT_EQ(boxes->boxes()[0].helpContext, 68);
    EXPECT_TRUE(played("Ringout.wav"));
    // Counted by the end of the path, so the folder of the sounds does not matter. The test never
    // presses Reset, yet its click is among the three, so Update empties the fields by way of
    // Reset.
    EXPECT_EQ(std::count_if(sounds->played.begin(), sounds->played.end(),
                  [](const auto &sound) { return sound.path.endsWith(u"/NIMClick.wav"); }),
        3)
        << "Update's click, Reset's click and Cancel's";
}

} // namespace
