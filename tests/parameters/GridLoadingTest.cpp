// The parameter window's loading: the grid's own reader of the description file, the
// rows, their colours and the footnote buttons, and what the three opening commands show.
#include "GridFixture.h"
#include "common/Paths.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "parameters/ParameterGridCommands.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

class GridLoading : public GridTest
{
};

const QStringList kHeader{"' Grid test description", "[DRIVER]", "Type=KVX-07",
    "Firmware Version=9.90", "Language=English", "[PARAMETERS]"};

TEST_F(GridLoading, aSmallDescription_givesOneRowPerRecordLineWithItsKindAndColours)
{
    useDescription("KVX-09", "kvx09-small.wcd");
    useParameterFile("kvx09-small.par");
    QStringList rows;
    // The rows are copied to strings inside the body, because the model belongs to a window that
    // is gone once offline returns.
    ASSERT_TRUE(offline([&](frmParameters &window) { rows = dump(window.grid().model()); }));
    const QByteArray golden = readTestFile(dataFile("kvx09-small.golden"));
    EXPECT_EQ(rows.join("\n") + "\n", QString::fromUtf8(golden));
    EXPECT_EQ(rows.size(), 16 + 2) << "16 record lines, the heading and the empty row";
    EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join("; "));
}

TEST_F(GridLoading, theFootnoteButtons_standForTheFootnotesTheDescriptionHolds)
{
    useDescription("KVX-09", "kvx09-small.wcd");
    ASSERT_TRUE(offline([&](frmParameters &window) {
        EXPECT_TRUE(window.cmdNote(1)->isEnabled());
        EXPECT_FALSE(window.cmdNote(2)->isVisible());
        EXPECT_TRUE(window.cmdNote(3)->isVisible());
        EXPECT_FALSE(window.cmdNote(20)->isVisible());
        // Footnote 1 is shown from the start, without a button being pressed.
        EXPECT_EQ(window.rtfNote()->toPlainText(),
            "Note  : (1)=Can only be changed with the motor stopped.");
        clickButton(&window, "cmdNote3");
        EXPECT_EQ(window.rtfNote()->toPlainText(), "Note  : (3)=Valid only in vector control.");
    }));

    // Without footnotes nothing can be pressed; with only footnote 3 its button alone.
    for (const bool third : {false, true}) {
        QStringList lines = kHeader;
        if (third)
            lines << "(3)=The third note.";
        // A complete record with its 14 "#"; the footnote line, when there is one, stands before
        // it.
        lines << "#P100#Acceleration time#0.1 ... 999#10.0#s#DividedBy10F1#Yes##0.1#0.1#999###";
        useDescriptionText("KVX-07", lines);
        ASSERT_TRUE(offline([&](frmParameters &window) {
            // Button 1 keeps its place when its footnote is absent and is merely disabled, whereas
            // the button of an absent footnote 3 is hidden. The note box stays empty in both
            // cases, as footnote 3 is not shown until its button is pressed.
            EXPECT_FALSE(window.cmdNote(1)->isEnabled());
            EXPECT_TRUE(window.cmdNote(1)->isVisible());
            EXPECT_EQ(window.cmdNote(3)->isVisible(), third);
            EXPECT_EQ(window.rtfNote()->isEnabled(), third);
            EXPECT_EQ(window.rtfNote()->toPlainText(), "");
        })) << third;
    }
}

TEST_F(GridLoading, recordLinesWithout14Hashes_areToldInOneBox_andStayRows)
{
    // Line 8 lacks a "#"; line 9 holds "Type=" and counts as a header line.
    const QStringList oneBad = kHeader
        + QStringList{"",
            "#P100#Acceleration time#0.1 ... 999#10.0#s#DividedBy10F1#Yes##0.1#0.1#999##",
            "#Type=KVX-07 in a record#x#x#x#x#x#x#x#x#x#x#x#x#",
            "#P101#Deceleration time#0.1 ... 999#20.0#s#DividedBy10F1#Yes##0.1#0.1#999###"};
    QStringList fiftyBad = kHeader;
    for (int n = 100; n < 150; ++n)
        fiftyBad << QString("#P%1#Function %1#0 ... 999#0##DirectF0#Yes##1#0#999##").arg(n);
    struct Case
    {
        QStringList lines;
        QString box;
        int rows;
    };
    const QList<Case> cases{{oneBad, "Error in line 8 in driver %1", 2 + 2},
        {fiftyBad, "Error in 50 lines in driver %1\r\nLines 7, 8, 9, 10, 11, ...", 50 + 2}};
    for (const Case &c : cases) {
        useDescriptionText("KVX-07", c.lines);
        useParameterLines({"[PARAMETERS]"});
        QString exact;
        // The error box names the path returned here, while the message about an absent driver
        // file names the one put into `exact`.
        const QString path = ConcFileName_CommunicationDriver(kAddress, exact);
        // Emptied for each case, so that the count of one box below is that of this opening alone.
        boxes.clear();
        QStringList rows;
        ASSERT_TRUE(offline([&](frmParameters &window) { rows = dump(window.grid().model()); }));
        ASSERT_EQ(boxes.boxes().size(), 1) << qPrintable(boxes.texts().join("\n"));
        EXPECT_EQ(boxes.texts()[0], c.box.arg(path));
        EXPECT_EQ(boxes.boxes()[0].helpContext, 152);
        ASSERT_EQ(rows.size(), c.rows) << "every record line, the heading and the empty row";
        // Row 0 is the heading, so the first record is row 1. The bars on both sides show that
        // P100 fills its cell, although its line is one of the faulty ones.
        EXPECT_TRUE(rows[1].contains("|P100|")) << qPrintable(rows[1]);
    }
}

TEST_F(GridLoading, aDescriptionWithoutRecords_givesTheHeadingAndOneEmptyRow)
{
    useDescriptionText("KVX-07", kHeader);
    ASSERT_TRUE(offline([&](frmParameters &window) {
        const ParameterGridModel &grid = window.grid().model();
        // Row 0 is the heading and row 1 the empty row that follows the records, here without
        // records between them.
        ASSERT_EQ(grid.rows(), 2);
        EXPECT_EQ(grid.text(0, ColFunction), "FUNCTION");
        EXPECT_EQ(grid.text(1, ColPxxx), "");
    }));
}

TEST_F(GridLoading, withoutADescriptionFile_noWindowOpensAndTheMessageNamesTheFile)
{
    // The drive is set up by hand because useDescription would write the driver file that has to
    // be absent.
    setTestDrive(kAddress, "KVX-07", "9.90");
    MyTarvenhold.strDrivers = drivers; // empty
    QString exact;
    const QString path = ConcFileName_CommunicationDriver(kAddress, exact);
    const QString message = "There is no communication driver for this drive: " + exact;

    // The body can stay empty: without a window it is not called, and offline returns false.
    EXPECT_FALSE(offline([](frmParameters &) {}));
    EXPECT_EQ(boxes.texts(), QStringList{message});
    boxes.clear();
    EXPECT_FALSE(online([](frmParameters &) {}));
    EXPECT_EQ(boxes.texts(), QStringList{message});
    EXPECT_FALSE(gobjPellor) << "the monitor's link is closed on that way out too";
}

TEST_F(GridLoading, theOfflineEditorShowsTheFile_theMonitorAndItsDebugVariantStartEmpty)
{
    useDescription("KVX-09", "kvx09-small.wcd");
    useParameterFile("kvx09-small.par");
    ASSERT_TRUE(offline([&](frmParameters &window) {
        const ParameterGridModel &grid = window.grid().model();
        // The value comes from the parameter file written above. The debug monitor further down
        // opens with that same file in place and leaves the cell empty.
        EXPECT_EQ(grid.text(grid.findRow("P100"), ColUserSetting), "10");
        EXPECT_EQ(window.windowTitle(), "Offline parameters edition");
        EXPECT_EQ(window.lblDriveAddress()->text(), "05");
        EXPECT_EQ(window.lblType()->text(), "KVX-09");
        EXPECT_FALSE(window.lblElapsedTime()->isEnabled());
        EXPECT_EQ(window.lblElapsedTime()->text(), "");
        EXPECT_TRUE(window.cmdPrint()->isVisible());
        EXPECT_FALSE(window.isOnline());
    }));
    // Neither offline nor online runs this command, so it goes through withWindow directly. No
    // simulator is started, as the variant opens no link.
    ASSERT_TRUE(withWindow([] { ShowfrmParametersMonitoringDebugCommand(kAddress); },
        [&](frmParameters &window) {
            const ParameterGridModel &grid = window.grid().model();
            EXPECT_EQ(grid.text(grid.findRow("P100"), ColUserSetting), "");
            EXPECT_EQ(window.windowTitle(), "Parameters Monitoring");
            EXPECT_EQ(window.lblDriveAddress()->text(), "05");
            EXPECT_EQ(window.lblType()->text(), "KVX-09");
            EXPECT_FALSE(window.isOnline());
            EXPECT_FALSE(gobjPellor) << "no link";
        }));
}

} // namespace
