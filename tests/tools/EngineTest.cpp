// The tools library's rules without windows: the options' boxes and the restore of the
// defaults, the language list, the network picture's paths and layout, and what a drop
// means, asks and does to the project's files.
#include "ToolsFixture.h"
#include "common/Texts.h"
#include "tools/DriveDrops.h"
#include "tools/LanguageChoice.h"
#include "tools/NetworkPicture.h"
#include "tools/OptionsRules.h"

#include <QDir>
#include <QFile>
#include <QMimeData>

namespace {

// ---- options ----

TEST(OptionsRules, aBoxIsTickedForYesClearedForNoAndLeftAloneOtherwise)
{
    // The result has three states, so std::nullopt can tell the caller to leave a box as it is
    // instead of clearing it. The comparison is case sensitive: "yes" counts as neither answer,
    // and so does an empty text.
    EXPECT_EQ(tickedFor(QStringLiteral("Yes")), true);
    EXPECT_EQ(tickedFor(QStringLiteral("No")), false);
    EXPECT_EQ(tickedFor(QStringLiteral("yes")), std::nullopt);
    EXPECT_EQ(tickedFor(QString()), std::nullopt);
    EXPECT_EQ(optionText(true), "Yes");
    EXPECT_EQ(optionText(false), "No");
}

TEST(OptionsRules, theRestoreForgetsTheWindowSectionsInItsOrder)
{
    const QStringList &sections = defaultedWindowSections();
    // The 44 entries include a repeated one: "frmCopy" stands in the list twice, so there are at
    // most 43 different sections. Removing the duplicate, or moving the first or last entry, fails
    // here.
    EXPECT_EQ(sections.size(), 44);
    EXPECT_EQ(sections.first(), "frmAcquireVar");
    EXPECT_EQ(sections.last(), "frmOptions");
    EXPECT_EQ(sections.count(QStringLiteral("frmCopy")), 2);
    EXPECT_FALSE(sections.contains(QStringLiteral("SelectedAddress")));
    EXPECT_FALSE(sections.contains(QStringLiteral("MyProject")));
    // Checks the entries themselves rather than a few known names, so a section added to the list
    // later is held to the same rule: the "Advanced" sections outlive a restore.
    for (const QString &section : sections)
        EXPECT_FALSE(section.endsWith(u"Advanced")) << qPrintable(section);
}

class DefaultsRestore : public ToolsTest
{
};

TEST_F(DefaultsRestore, deletesTheOptionsAndPlacements_keepsProjectsAndAdvancedKeypads)
{
    MyConf.intSerialPort = 7;
    MyConf.strLanguage = QStringLiteral("Spanish");
    MyConf.intTelegramTimeout = 900;
    MyConf.strMaximizedfrmErr = QStringLiteral("Yes");
    publish();
    // This entry is stored by hand because the field is not among those the options' save writes.
    // It shows whether the restore deletes the section as a whole or just overwrites the values it
    // knows.
    store(QStringLiteral("MyConf"), QStringLiteral("strMaximizedfrmErr"), QStringLiteral("Yes"));
    for (const char *section : {"frmAcquireVar", "frmCopy", "frmQORClassroom", "frmMain",
             "frmOptions", "frmHMIYBNAdvanced", "frmChartSettings"})
        store(QLatin1String(section), QStringLiteral("Top"), QStringLiteral("600"));
    store(QStringLiteral("SelectedAddress"), QStringLiteral("Plant"), QStringLiteral("12"));

    restoreDefaultSettings();

    for (const char *section :
        {"frmAcquireVar", "frmCopy", "frmQORClassroom", "frmMain", "frmOptions"})
        EXPECT_TRUE(storedSection(QLatin1String(section)).isEmpty()) << section;
    // This name ends in "Advanced" and the next is not in the list, so both sections keep their
    // value although they look like the deleted ones.
    EXPECT_EQ(stored("frmHMIYBNAdvanced", "Top"), "600");
    EXPECT_EQ(stored("frmChartSettings", "Top"), "600"); // not a listed window
    EXPECT_EQ(stored("SelectedAddress", "Plant"), "12");
    EXPECT_EQ(stored("MyProject", "strFolder"), folder);
    EXPECT_FALSE(stored("MyTarvenhold", "strBin").isEmpty());

    EXPECT_EQ(MyConf.intSerialPort, 1);
    EXPECT_EQ(MyConf.strLanguage, "English");
    EXPECT_EQ(MyConf.intTelegramTimeout, 300);
    EXPECT_EQ(MyConf.intTrials, 5);
    // Memory and store part ways for this field. The restore leaves the value in MyConf alone, yet
    // its stored entry is gone at the end of the test, since the section was deleted and saving
    // the defaults does not write it back.
    EXPECT_EQ(MyConf.strMaximizedfrmErr, "Yes"); // not one of the stored group
    EXPECT_EQ(stored("MyConf", "intSerialPort"), "1");
    EXPECT_EQ(stored("MyConf", "strLanguage"), "English");
    EXPECT_EQ(stored("MyConf", "lngMainBackColor"), "-2147483636");
    EXPECT_EQ(stored("MyConf", "strMaximizedfrmErr"), "<missing>");
}

// ---- language ----

TEST(LanguageChoice, itemsStandForTheOptionTexts)
{
    EXPECT_EQ(languageItemOf(QStringLiteral("Portuguese")), 0);
    EXPECT_EQ(languageItemOf(QStringLiteral("English")), 1);
    EXPECT_EQ(languageItemOf(QStringLiteral("Spanish")), 2);
    EXPECT_EQ(languageItemOf(QStringLiteral("english")), -1);
    EXPECT_EQ(languageItemOf(QString()), -1);
    // The two functions must be inverses over the items 0 to kLanguageItems - 1. Outside that
    // range they answer differently: an unknown text gives the item -1, and the item 3, one past
    // the last, gives an empty text.
    for (int item = 0; item < kLanguageItems; ++item)
        EXPECT_EQ(languageItemOf(languageOfItem(item)), item);
    EXPECT_EQ(languageOfItem(3), "");
}

TEST(LanguageChoice, theCaptionsReadTheSameInEveryLanguage)
{
    // gintLanguage is a global offset that selects the program's language. The captions and the
    // tool tips of items 1 and 2 must come out the same whichever offset is set.
    for (int offset : {0, 1000, 2000}) {
        gintLanguage = offset;
        EXPECT_EQ(languageCaption(0), "Português");
        EXPECT_EQ(languageCaption(1), "English");
        EXPECT_EQ(languageCaption(2), "Español");
        EXPECT_EQ(languageToolTip(1), "Language");
        EXPECT_EQ(languageToolTip(2), "Idioma");
    }
    // Item 0 is the exception: its tool tip follows the current language, "Language" at offset
    // 1000 and "Idioma" at offset 0.
    gintLanguage = 1000;
    EXPECT_EQ(languageToolTip(0), "Language");
    gintLanguage = 0;
    EXPECT_EQ(languageToolTip(0), "Idioma");
    // The offset is shared by the tests of this process, so it is left at 1000, the English texts,
    // for those that run afterwards.
    gintLanguage = 1000;
}

// ---- network picture ----

struct PathCase
{
    // The occupied addresses are the input of a case, and the members after it are the lines
    // expected to light. Addresses count from 1 to 30.
    std::vector<int> occupied;
    std::vector<int> drops;
    std::vector<int> segments;
    bool pc;
    bool vertical1120;
    bool vertical2130;
};

// Turns the short lists of a case into the full picture that litLines() returns. The address
// itself is the index, without a shift by one, so {3} sets drop[3]. Lines a case does not list
// keep the state a new NetworkLines has.
NetworkLines linesOf(const PathCase &c)
{
    NetworkLines lines;
    for (int a : c.drops)
        lines.drop[std::size_t(a)] = true;
    for (int a : c.segments)
        lines.segment[std::size_t(a)] = true;
    lines.pc = c.pc;
    lines.vertical1120 = c.vertical1120;
    lines.vertical2130 = c.vertical2130;
    return lines;
}

TEST(NetworkPicture, eachOccupiedAddressLightsItsPathFromThePc)
{
    // Each row holds ten addresses and is fed between its fifth and sixth. Address 3 therefore
    // needs the segments 3, 4 and 5, address 10 needs 6 to 10, and 26 just its own. The second row
    // adds the first vertical line, the third row both. Several occupied addresses light the union
    // of their paths, so 8 and 9 together give 6 to 9. With none occupied even the PC's line stays
    // dark.
    const PathCase cases[] = {
        {{}, {}, {}, false, false, false},
        {{3}, {3}, {3, 4, 5}, true, false, false},
        {{14}, {14}, {14, 15}, true, true, false},
        {{26}, {26}, {26}, true, true, true},
        {{5}, {5}, {5}, true, false, false},
        {{1}, {1}, {1, 2, 3, 4, 5}, true, false, false},
        {{10}, {10}, {6, 7, 8, 9, 10}, true, false, false},
        {{21}, {21}, {21, 22, 23, 24, 25}, true, true, true},
        {{30}, {30}, {26, 27, 28, 29, 30}, true, true, true},
        {{3, 14}, {3, 14}, {3, 4, 5, 14, 15}, true, true, false},
        {{8, 9}, {8, 9}, {6, 7, 8, 9}, true, false, false},
    };
    for (const PathCase &c : cases) {
        // Indexed by address, so kDriveTableSize must be greater than 30 for the last case to stay
        // inside the array.
        std::array<bool, kDriveTableSize> occupied{};
        for (int a : c.occupied)
            occupied[std::size_t(a)] = true;
        // The pictures are compared as wholes, so a line lit in excess fails as much as a missing
        // one. The message prints 0 for the empty case, where reading occupied[0] would be out of
        // bounds.
        EXPECT_EQ(litLines(occupied), linesOf(c))
            << "first occupied address " << (c.occupied.empty() ? 0 : c.occupied[0]);
    }
}

TEST(NetworkPicture, followsTheReferenceLayoutInTwips)
{
    // Columns are 1080 apart and rows 1800, and a drop is 240 long. The first five columns start
    // at x 540, so the fifth is at 540 + 4 * 1080 = 4860. The vertical line follows 600 further
    // on, at 5460, and the sixth column another 600 on, at 6060. That is why segments 5 and 26 are
    // shorter than their neighbours.
    EXPECT_EQ(dropLine(1), QLineF(540, 780, 540, 1020));
    EXPECT_EQ(dropLine(16), QLineF(6060, 2580, 6060, 2820));
    EXPECT_EQ(dropLine(30), QLineF(10380, 4380, 10380, 4620));
    EXPECT_EQ(segmentLine(1), QLineF(540, 780, 1620, 780));
    EXPECT_EQ(segmentLine(5), QLineF(4860, 780, 5460, 780));
    EXPECT_EQ(segmentLine(26), QLineF(5460, 4380, 6060, 4380));
    EXPECT_EQ(segmentLine(27), QLineF(6060, 4380, 7140, 4380));
    // The PC's line ends where the first vertical line begins, and that one ends where the second
    // begins, so the lit path has no gaps.
    EXPECT_EQ(pcLine().p2(), QPointF(5460, 780));
    EXPECT_EQ(vertical1120Line(), QLineF(5460, 780, 5460, 2580));
    EXPECT_EQ(vertical2130Line(), QLineF(5460, 2580, 5460, 4380));
    for (int address = 1; address <= 30; ++address) {
        // The address label under its drop, the data label under it, all in the picture.
        EXPECT_EQ(addressLabelRect(address).top(), dropLine(address).y2());
        EXPECT_EQ(addressLabelRect(address).center().x(), dropLine(address).x1());
        EXPECT_GT(infoLabelRect(address).top(), addressLabelRect(address).bottom());
        EXPECT_TRUE(pictureRect().contains(infoLabelRect(address)));
        // The third row, 21 to 30, has no row below it, and address + 10 would leave the valid
        // range.
        if (address <= 20) { // clear of the next row's bus
            EXPECT_LT(infoLabelRect(address).bottom(), dropLine(address + 10).y1());
        }
        // Addresses 10, 20 and 30 end their rows; the next address starts a new row and is no
        // neighbour.
        if (address % 10 != 0) { // clear of the neighbour
            EXPECT_FALSE(infoLabelRect(address).intersects(infoLabelRect(address + 1)));
        }
    }
    EXPECT_TRUE(pictureRect().contains(okButtonRect()));
    EXPECT_GT(hintRect(0).top(), infoLabelRect(30).bottom());
}

TEST(NetworkPicture, theDriveDataReadsOnFiveLines)
{
    tDrive drive;
    drive.strType = QStringLiteral("KVX-09");
    drive.strFirmwareVersion = QStringLiteral("2.60");
    drive.strNominalVoltage = QStringLiteral("220-230V");
    drive.strNominalCurrent = QStringLiteral("13");
    drive.strTag = QStringLiteral("Fan");
    drive.strSerialNumber = QStringLiteral("not shown");
    EXPECT_EQ(driveDataText(drive), "KVX-09\r\nv2.60\r\n220-230V\r\n13\r\nFan");
    // Empty fields keep their line breaks and the "v" stays, so the text has five lines for any
    // drive.
    EXPECT_EQ(driveDataText(tDrive{}), "\r\nv\r\n\r\n\r\n");
}

// ---- drops ----

TEST(DriveDrops, onlyTheWindowsOwnDragsCarryAnAddress)
{
    const QByteArray token("window-a");
    // The test owns the returned object and frees it through the unique_ptr, as no drag takes it
    // over here.
    const std::unique_ptr<QMimeData> own(driveMimeData(token, 5));
    EXPECT_EQ(draggedAddress(own.get(), token), 5);
    EXPECT_EQ(draggedAddress(own.get(), "window-b"), std::nullopt);
    EXPECT_EQ(draggedAddress(own.get(), QByteArray()), std::nullopt);
    EXPECT_EQ(draggedAddress(nullptr, token), std::nullopt);

    QMimeData text;
    text.setText(QStringLiteral("05"));
    EXPECT_EQ(draggedAddress(&text, token), std::nullopt);
    // An address counts when it follows the token and a line break and lies between 1 and 30.
    // These payloads break that in turn: below, above and negative, not a number, no line break,
    // and nothing after it.
    for (const char *payload :
        {"window-a\n0", "window-a\n31", "window-a\n-1", "window-a\nx", "window-a", "window-a\n"}) {
        QMimeData forged;
        forged.setData(QLatin1String(kDriveMimeType), payload);
        EXPECT_EQ(draggedAddress(&forged, token), std::nullopt) << payload;
    }
}

TEST(DriveDrops, whatADropDoesByTheOccupancyOfBothAddresses)
{
    const struct
    {
        // An occupied source is copied, or overwrites an occupied target; an empty source dropped
        // on an occupied target asks for deletion. The last three rows show that equal addresses
        // and addresses outside 1 to 30 win over the occupancy: 0 onto 7 does nothing although
        // both flags are set.
        int source, target;
        bool sourceOccupied, targetOccupied;
        DropAction action;
    } cases[] = {
        {5, 7, true, false, DropAction::Copy},
        {5, 7, true, true, DropAction::Overwrite},
        {9, 7, false, true, DropAction::DeleteBoth},
        {9, 7, false, false, DropAction::Nothing},
        {7, 7, true, true, DropAction::Nothing},
        {0, 7, true, true, DropAction::Nothing},
        {5, 31, true, false, DropAction::Nothing},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dropActionFor(c.source, c.target, c.sourceOccupied, c.targetOccupied), c.action)
            << c.source << " onto " << c.target;
}

TEST(DriveDrops, theQuestionsNameTheAddressesAndTheirData)
{
    gintLanguage = 1000;
    // Addresses are padded to two digits, so 1 reads "01". The drive's data goes in as it is, with
    // its own line breaks, and a blank line sets off the question.
    EXPECT_EQ(deleteDriveQuestion(1, QStringLiteral("KVX-09\r\nv2.60")),
        "Address 01\r\nKVX-09\r\nv2.60\r\n\r\nDelete drive ?");
    EXPECT_EQ(overwriteQuestion(5, QStringLiteral("A"), 7, QStringLiteral("B")),
        "Source Drive :\r\nAddress 05\r\nA\r\n\r\nDestination Drive :\r\nAddress 07\r\nB"
        "\r\n\r\nOverwrite destination drive ?");
    EXPECT_EQ(deleteDestinationQuestion(7, QStringLiteral("B")),
        "Destination Drive :\r\nAddress 07\r\nB\r\n\r\nThe destination drive will be deleted."
        "\r\nAre you sure ?");
}

class DriveFileCopy : public ToolsTest
{
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        // Each file's content is its own name, which lets a test trace a copy to its source.
        // "050.par" and "15.par" resemble the names of address 05 without belonging to it, and
        // "07.hmi" has no counterpart there, so it shows whether old target files go.
        for (const char *name :
            {"05.qtp", "05.PAR", "05.mot", "050.par", "15.par", "07.qtp", "07.hmi", "User1.par"})
            writeTestFile(file(QLatin1String(name)), QByteArray("content of ") + name);
    }
};

TEST_F(DriveFileCopy, replacesTheTargetsFilesByCopiesOfTheSourcesRegularFiles)
{
    // A folder and a link both bear the source's number, but neither is a regular file, so no
    // "07.dir" or "07.lnk" may appear in the listing below.
    QDir(folder).mkdir(QStringLiteral("05.dir"));
    ASSERT_TRUE(QFile::link(file(QStringLiteral("15.par")), file(QStringLiteral("05.lnk"))));

    EXPECT_EQ(copyDriveFiles(5, 7), std::nullopt);

    // The full listing also proves what is absent: "07.hmi" was removed. The suffix keeps its
    // case, so "05.PAR" becomes "07.PAR".
    EXPECT_EQ(projectEntries(),
        QStringList({"05.PAR", "05.dir", "05.lnk", "05.mot", "05.qtp", "050.par", "07.PAR",
            "07.mot", "07.qtp", "15.par", "Project.qtp", "User1.par"}));
    EXPECT_EQ(readTestFile(file(QStringLiteral("07.PAR"))), "content of 05.PAR");
    EXPECT_EQ(readTestFile(file(QStringLiteral("07.qtp"))), "content of 05.qtp");
    EXPECT_EQ(readTestFile(file(QStringLiteral("07.mot"))), "content of 05.mot");
}

TEST_F(DriveFileCopy, stopsAtTheFirstFileItCannotCopy_andNamesIt)
{
    QDir(folder).mkdir(QStringLiteral("07.mot")); // a folder in the copy's way
    const std::optional<DriveFilesFault> fault = copyDriveFiles(5, 7);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(languageText(fault->textId), "The file could not be copied:");
    EXPECT_EQ(fault->subject, file(QStringLiteral("05.mot")) + " -> " + file("07.mot"));
    // "05.PAR" came before and was copied; "05.qtp" comes after and was not.
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("07.PAR"))));
    // SetUp() had written a "07.qtp", so its absence shows that the target's old files are removed
    // before the first copy. A copy that stops halfway thus leaves the target with a part of the
    // new files and without its old ones.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("07.qtp"))));
}

TEST_F(DriveFileCopy, isRefusedOutsideTheProjectsFolder)
{
    const QString outside = TestEnvironment::instance().makeFolder(QStringLiteral("outside"));
    writeTestFile(outside + "/05.par", "x");
    // The source file exists in this folder, so the fault comes from where the folder lies and not
    // from a lack of files to copy.
    MyProject.strFolder = outside;
    const std::optional<DriveFilesFault> fault = copyDriveFiles(5, 7);
    ASSERT_TRUE(fault.has_value());
    EXPECT_FALSE(QFile::exists(outside + "/07.par"));
    EXPECT_TRUE(QFile::exists(outside + "/05.par"));
}

} // namespace
