// The grid's comparison with the factory settings, the entry of values offline, and the
// parameter file the offline editor writes when it closes.
#include "GridFixture.h"
#include "common/Texts.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/ValueEntry.h"
#include "parameters/ParameterGrid.h"
#include "parameters/ParameterGridCommands.h"
#include "parameters/ParameterGridView.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

// Exercises the parameter grid at two levels: first the bare grid, filled by hand, then a whole
// window opened on a description and a parameter file. In the window tests a click on a row opens
// an entry box, an accepted value goes into the grid and the parameter table, and closing with OK
// may ask whether to save. Message boxes are scripted, so an answer has to be queued before the
// click that raises the question. Edits count as changes by numeric value, and the saved file has
// to keep the parameters whose rows are hidden.
class GridEditing : public GridTest
{
protected:
    // Gives the window the small KVX-09 description, then the stored values. A test passes just
    // the parameters it needs, and the section line is put in front of them here.
    void openSmall(const QStringList &parameters)
    {
        useDescription("KVX-09", "kvx09-small.wcd");
        useParameterLines(QStringList{"[PARAMETERS]"} + parameters);
    }
};

TEST(GridComparison, comparesNumbersAsNumbers_andMarksWhatCannotBeCompared)
{
    struct Case
    {
        QString factory, setting, comparison;
        qint64 back, fore;
    };
    // The first two pairs are equal as numbers although their texts differ: 10.0 against 10, and
    // 0.5 with blanks around it against 0,5 with a decimal comma. A word, an empty setting or a
    // range text on either side cannot be compared, which leaves the text empty and is told apart
    // by the background colour alone.
    const QList<Case> cases{{"10.0", "10", "", gridcolour::ButtonFace, 1},
        {" 0.5 ", "0,5", "", gridcolour::ButtonFace, 1},
        {"0", "1", "Changed", gridcolour::ButtonFace, gridcolour::Red},
        {"Yes", "1", "", gridcolour::NotCompared, 1}, {"5", "", "", gridcolour::NotCompared, 1},
        {"0 ... 999", "0", "", gridcolour::NotCompared, 1}};
    // There is no fixture here to choose the language, and the expected word "Changed" is the
    // English one.
    gintLanguage = 1000;
    ParameterGrid grid(1);
    // One row more than there are cases, because they start at row 1 and leave row 0 alone.
    grid.model().setRows(int(cases.size()) + 1);
    for (int i = 0; i < cases.size(); ++i) {
        const int row = i + 1;
        grid.model().setText(row, ColPxxx, QStringLiteral("P%1").arg(row, 3, 10, QChar('0')));
        grid.model().setText(row, ColFactory, cases[i].factory);
        grid.model().setText(row, ColUserSetting, cases[i].setting);
        // Old text in the column shows that the comparison clears it where nothing differs,
        // instead of writing just the changed rows.
        grid.model().setText(row, ColComparison, "old");
    }
    grid.CompareAllParameters();
    for (int i = 0; i < cases.size(); ++i) {
        const GridCell &cell = grid.model().cell(i + 1, ColComparison);
        EXPECT_EQ(cell.text, cases[i].comparison) << i;
        EXPECT_EQ(cell.backColor, cases[i].back) << i;
        EXPECT_EQ(cell.foreColor, cases[i].fore) << i;
    }
}

TEST(GridComparison, valuesGoToTheFirstRowOfTheirName)
{
    ParameterGrid grid(1);
    grid.model().setRows(4);
    grid.model().setText(1, ColPxxx, "P202");
    grid.model().setText(2, ColPxxx, "P136V");
    // The result is the row that took the value, or -1 when no row carries the name. Number 202 is
    // looked up as "P202".
    EXPECT_EQ(grid.ChangeGridContent(202, 0), 1);
    EXPECT_EQ(grid.model().text(1, ColUserSetting), "0");
    EXPECT_EQ(grid.ChangeGridContent(203, 1), -1) << "a parameter the description lacks";
    // This lookup goes by the row's label, so the twin is found as "P136V" and not under its
    // parameter number 990.
    EXPECT_EQ(grid.LoadPxxxWithValue("P136V", "2"), 2);
    EXPECT_EQ(grid.model().text(2, ColUserSetting), "2");
    EXPECT_EQ(grid.LoadPxxxWithValue("P990", "2"), -1);
}

TEST_F(GridEditing, savingAVectorModeSet_writesTheGridsRowsWithTheTwinsAsP136AndP169)
{
    // Mode 3 in P202 is a vector mode, so the values of P136 and P169 are shown in the twin rows.
    // The saved file has to carry them under their plain names again, or the next opening would
    // not find them.
    openSmall({"P000=0", "P006=READY", "P100=10", "P136=2", "P169=12.5", "P202=3"});
    // Queued before the window opens, since the question comes up inside the click on OK further
    // down.
    boxes.answerNext(platform::MessageAnswer::Yes); // Save ?
    ASSERT_TRUE(offline([&](frmParameters &window) {
        clickRow(window, "P100");
        ASSERT_TRUE(window.txtNew()->isVisible());
        type(window, "20");
        EXPECT_EQ(setting(window, "P100"), "20");
        EXPECT_TRUE(window.grid().blnContentChanged);
        clickButton(&window, "cmdOK");
        EXPECT_FALSE(window.isVisible());
    }));
    EXPECT_EQ(boxes.texts(), QStringList{"Save ?"});
    EXPECT_EQ(boxes.boxes()[0].style, 3 + 32);
    EXPECT_EQ(readTestFile(parameterFile()), readTestFile(dataFile("kvx09-vector-saved.par")));
}

// Hidden rows must still be written. If saving followed what is visible, one edit made in a
// non-positioning mode would drop the positioning parameters from the file.
TEST_F(GridEditing, servoSetsSavedInANonPositioningMode_keepTheirHiddenLines)
{
    struct Case
    {
        QString model, mode;
        QStringList records, contents, hidden;
    };
    const QString p100 = "#P100#Speed gain#0 ... 999#10##DirectF0#Yes##1#0#999###";
    // The operating mode sits in a different parameter for each model: P028 on the YBN-04 and P202
    // on the YBN-05. The heading records between the parameters carry no number and must not give
    // a line in the file. P900 follows the positioning block and is not among the rows expected to
    // be hidden.
    const QList<Case> cases{{"YBN-04", "#P028#Operating mode#0 ... 3#0##DirectF0#Yes##1#0#3###",
                                {p100, "##POSITIONING BOARD############",
                                    "#P101#Position gain#0 ... 999#5##DirectF0#Yes##1#0#999###",
                                    "###(positioning only)###########",
                                    "#P150#Home offset#0 ... 999#0##DirectF0#Yes##1#0#999###"},
                                {"P028=1", "P100=10", "P101=5", "P150=7"}, {"P101", "P150"}},
        {"YBN-05", "#P202#Operating mode#0 ... 4#1##DirectF0#Yes##1#0#4###",
            {p100, "#P750#Position gain#0 ... 999#5##DirectF0#Yes##1#0#999###",
                "###(positioning only)###########",
                "#P899#Home offset#0 ... 999#0##DirectF0#Yes##1#0#999###",
                "#P900#Fieldbus address#0 ... 99#1##DirectF0#Yes##1#0#99###"},
            {"P202=2", "P100=10", "P750=3", "P899=4", "P900=1"}, {"P750", "P899"}}};
    for (const Case &c : cases) {
        useDescriptionText(c.model,
            QStringList{"[DRIVER]", "Type=" + c.model, "[PARAMETERS]", c.mode} + c.records);
        useParameterLines(QStringList{"[PARAMETERS]"} + c.contents);
        boxes.clear();
        boxes.answerNext(platform::MessageAnswer::Yes); // Save ?
        ASSERT_TRUE(offline([&](frmParameters &window) {
            const ParameterGridModel &grid = window.grid().model();
            // Makes sure the rows really are hidden; otherwise the file comparison below would
            // prove nothing about hidden lines.
            for (const QString &name : c.hidden)
                EXPECT_FALSE(grid.isShown(grid.findRow(name))) << qPrintable(name);
            clickRow(window, "P100");
            type(window, "20");
            clickButton(&window, "cmdOK");
        })) << qPrintable(c.model);
        EXPECT_EQ(boxes.texts(), QStringList{"Save ?"}) << qPrintable(c.model);
        QStringList saved = c.contents;
        // Index 1 is P100 in both cases, the one value edited. The other lines have to come back
        // unchanged and in the same order.
        saved[1] = "P100=20";
        EXPECT_EQ(readTestFile(parameterFile()),
            (QStringList{"[PARAMETERS]"} + saved).join("\r\n").toLatin1() + "\r\n")
            << qPrintable(c.model);
    }
}

TEST_F(GridEditing, theSaveQuestion_cancelKeepsTheWindow_noLeavesTheFile_yesWritesIt)
{
    openSmall({"P100=10", "P202=0"});
    const QByteArray before = readTestFile(parameterFile());
    ASSERT_TRUE(offline([&](frmParameters &window) {
        clickRow(window, "P100");
        type(window, "30");
        // Cancel keeps both the window and the typed value, so the second click on OK meets the
        // same unsaved change and asks again.
        boxes.answerNext(platform::MessageAnswer::Cancel);
        clickButton(&window, "cmdOK");
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(setting(window, "P100"), "30");
        boxes.answerNext(platform::MessageAnswer::No);
        clickButton(&window, "cmdOK");
        EXPECT_FALSE(window.isVisible());
    }));
    EXPECT_EQ(readTestFile(parameterFile()), before);

    // The value is typed anew because answering No left 10 in the file, and that is what this
    // second window loads.
    boxes.answerNext(platform::MessageAnswer::Yes);
    ASSERT_TRUE(offline([&](frmParameters &window) {
        clickRow(window, "P100");
        type(window, "30");
        clickButton(&window, "cmdOK");
    }));
    // The line ends on both sides tie the match to a whole line, so P100=300 would not pass.
    EXPECT_TRUE(readTestFile(parameterFile()).contains("\r\nP100=30\r\n"));
}

TEST_F(GridEditing, theDebugVariant_neverOffersToSave_andLeavesTheFileAsItWas)
{
    openSmall({"P000=0", "P100=10", "P136=2", "P169=12.5", "P202=0"});
    const QByteArray before = readTestFile(parameterFile());
    // Opened through its own command instead of the offline one. The entry works as usual and the
    // grid takes the value, so the missing question cannot be put down to an edit that was
    // refused.
    ASSERT_TRUE(withWindow([] { ShowfrmParametersMonitoringDebugCommand(kAddress); },
        [&](frmParameters &window) {
            clickRow(window, "P100");
            ASSERT_TRUE(window.txtNew()->isVisible());
            type(window, "30");
            EXPECT_EQ(setting(window, "P100"), "30");
            clickButton(&window, "cmdOK");
            EXPECT_FALSE(window.isVisible());
        }));
    EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join("; "));
    EXPECT_EQ(readTestFile(parameterFile()), before);
}

TEST_F(GridEditing, aSaveThatFails_saysSoAndKeepsTheWindowOpen)
{
    useDescription("KVX-09", "kvx09-small.wcd");
    // The file's name is taken by a folder: nothing can be written there.
    QDir().mkpath(parameterFile());
    // A failed save has to leave the window open with 30 still in the grid, or the user's edits
    // would be lost together with the file.
    ASSERT_TRUE(offline([&](frmParameters &window) {
        clickRow(window, "P100");
        type(window, "30");
        boxes.clear();
        boxes.answerNext(platform::MessageAnswer::Yes); // Save ?
        clickButton(&window, "cmdOK");
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(boxes.texts(),
            QStringList({"Save ?", "The file could not be written: " + parameterFile()}));
        EXPECT_EQ(setting(window, "P100"), "30");
    }));
    EXPECT_TRUE(QFileInfo(parameterFile()).isDir());
}

TEST_F(GridEditing, aClick_opensTheEntryOfTheParameterTheRowBelongsTo)
{
    openSmall({"P006=READY", "P202=0"});
    ASSERT_TRUE(offline([&](frmParameters &window) {
        const ParameterGridModel &grid = window.grid().model();
        // The row above P000 is a group heading and belongs to no parameter, so the click does
        // nothing: no box, no message, and the grid stays enabled.
        clickRow(window, grid.findRow("P000") - 1); // the group row
        EXPECT_FALSE(window.txtNew()->isVisible());
        EXPECT_TRUE(boxes.texts().isEmpty());
        EXPECT_TRUE(window.msgParameters()->isEnabled());

        // Secondary rows stand for the parameter above them. The box therefore opens over the
        // setting cell of P202 itself, two rows higher than the click, and the grid is disabled
        // until the entry ends.
        clickRow(window, grid.findRow("P202") + 2); // its second secondary row
        ASSERT_TRUE(window.txtNew()->isVisible());
        EXPECT_FALSE(window.msgParameters()->isEnabled());
        const QRect cell
            = window.msgParameters()->cellRect(grid.findRow("P202"), ColUserSetting, &window);
        EXPECT_EQ(window.txtNew()->geometry(), cell);
        // The buttons are stacked under the cell. For a cell 20 high at y = 100, Enter starts at
        // 120 and is 40 high, so Esc starts at 160.
        EXPECT_EQ(window.cmdEnter()->geometry(),
            QRect(cell.x(), cell.y() + cell.height(), cell.width(), 2 * cell.height()));
        EXPECT_EQ(window.cmdEsc()->y(), window.cmdEnter()->y() + window.cmdEnter()->height());
        EXPECT_EQ(window.txtNew()->text(), "0");
        QTest::keyClick(window.txtNew(), Qt::Key_Escape);
        EXPECT_FALSE(window.txtNew()->isVisible());
        EXPECT_TRUE(window.msgParameters()->isEnabled());
        EXPECT_FALSE(window.grid().blnContentChanged);

        // A read-only parameter is refused at the click, before any box opens, and this message
        // carries a help context, unlike the range message of the entry box.
        clickRow(window, "P006");
        EXPECT_FALSE(window.txtNew()->isVisible());
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.texts()[0], "P006 - Read-only parameter cannot be changed");
        EXPECT_EQ(boxes.boxes()[0].helpContext, 51);
    }));
}

TEST_F(GridEditing, theEntry_refusesWhatIsNoNumberOrOutsideTheLimits_andKeepsTheBoxOpen)
{
    openSmall({"P100=10", "P202=0"});
    ASSERT_TRUE(offline([&](frmParameters &window) {
        clickRow(window, "P100");
        window.txtNew()->clear();
        // The check runs at each keystroke: "1" is accepted, then "a" makes the text impossible as
        // a number and the whole box is emptied, not just the last letter.
        QTest::keyClicks(window.txtNew(), "1a");
        EXPECT_EQ(window.txtNew()->text(), "") << "a letter empties the box";
        QTest::keyClicks(window.txtNew(), "-.");
        EXPECT_EQ(window.txtNew()->text(), "-.") << "what may still become a number stays";
        // "-." may stand while typing but is no number yet, so the full check comes with Return
        // and leaves the box open for correction.
        QTest::keyClick(window.txtNew(), Qt::Key_Return);
        EXPECT_EQ(boxes.texts(), QStringList{"It is not a numerical value !"});
        EXPECT_TRUE(window.txtNew()->isVisible());

        boxes.clear();
        type(window, "1000"); // P100 ranges 0.1 .. 999
        EXPECT_EQ(boxes.texts(), QStringList{"Parameter value out of range."});
        EXPECT_EQ(boxes.boxes()[0].helpContext, 0) << "no help button";
        EXPECT_TRUE(window.txtNew()->isVisible());

        boxes.clear();
        // The upper limit itself is allowed: 999 passes where 1000 was refused.
        type(window, "999");
        EXPECT_TRUE(boxes.texts().isEmpty());
        EXPECT_FALSE(window.txtNew()->isVisible());
        EXPECT_EQ(setting(window, "P100"), "999");
    }));
}

TEST_F(GridEditing, kvx09VectorTwins_keepTheLimitsOfRows990And991_andStoreP136AndP169)
{
    struct Case
    {
        QString row, value;
        bool accepted;
    };
    // P136 ranges 0..9 and P169 has no limits; rows 990 and 991 range 0..100 and 0..180.
    const QList<Case> cases{{"P136V", "50", true}, {"P136V", "100", true},
        {"P136V", "100.1", false}, {"P169V", "181", false}, {"P169V", "-1", false},
        {"P169V", "180", true}};
    openSmall({"P136=2", "P169=12.5", "P202=3"});
    ASSERT_TRUE(offline([&](frmParameters &window) {
        for (const Case &c : cases) {
            boxes.clear();
            // A refused value must leave the row as it was, so the text is taken before each
            // attempt.
            const QString before = setting(window, c.row);
            clickRow(window, c.row);
            ASSERT_TRUE(window.txtNew()->isVisible()) << qPrintable(c.row);
            type(window, c.value);
            const QString what = c.row + "=" + c.value;
            EXPECT_EQ(boxes.texts(),
                c.accepted ? QStringList() : QStringList{"Parameter value out of range."})
                << qPrintable(what);
            EXPECT_EQ(window.txtNew()->isVisible(), !c.accepted) << qPrintable(what);
            EXPECT_EQ(setting(window, c.row), c.accepted ? c.value : before) << qPrintable(what);
            // A refusal leaves the box open and the grid disabled, so it has to be closed before
            // the next case can click a row.
            QTest::keyClick(window.txtNew(), Qt::Key_Escape);
        }
        // These are the last accepted values of each twin. They are stored in entries 136 and 169
        // even though the limits came from 990 and 991.
        EXPECT_EQ(guParameter[kAddress].strContent[136], "100");
        EXPECT_EQ(guParameter[kAddress].strContent[169], "180");
    }));
}

TEST_F(GridEditing, anEqualNumberTypedOtherwise_isStoredAsTypedButChangesNothing)
{
    openSmall({"P100=10", "P202=0"});
    ASSERT_TRUE(offline([&](frmParameters &window) {
        clickRow(window, "P100");
        // The typed text is kept as it is, but 10.0 equals 10 as a number, so the grid does not
        // count as changed and there is nothing to save.
        type(window, "10.0");
        EXPECT_EQ(setting(window, "P100"), "10.0");
        EXPECT_FALSE(window.grid().blnContentChanged);
        const ParameterGridModel &grid = window.grid().model();
        EXPECT_EQ(grid.text(grid.findRow("P100"), ColComparison), "");
        clickRow(window, "P100");
        type(window, "11");
        EXPECT_TRUE(window.grid().blnContentChanged);
        EXPECT_EQ(grid.text(grid.findRow("P100"), ColComparison), "Changed");
    }));
}

TEST_F(GridEditing, kvx09ControlModeOffline_rearrangesTheRowsAndReminds_orRefusesAModeOutOfRange)
{
    openSmall({"P136=2", "P169=12.5", "P202=0"});
    ASSERT_TRUE(offline([&](frmParameters &window) {
        const ParameterGridModel &grid = window.grid().model();
        // Going from mode 0 to mode 4 swaps the scalar rows for the vector twins. The value 2
        // moves along from P136 to P136V, and the message reminds the user to check both
        // parameters.
        clickRow(window, "P202");
        type(window, "4");
        EXPECT_EQ(boxes.texts(),
            QStringList{
                "Please update, if necessary, the following parameters:\r\n\r\nP136\r\nP169"});
        EXPECT_EQ(boxes.boxes()[0].helpContext, 51);
        EXPECT_FALSE(grid.isShown(grid.findRow("P136")));
        EXPECT_TRUE(grid.isShown(grid.findRow("P136V")));
        EXPECT_EQ(setting(window, "P136V"), "2");
        EXPECT_EQ(setting(window, "P202"), "4");
        EXPECT_EQ(grid.text(grid.findRow("P202"), ColComparison), "Changed");
        EXPECT_TRUE(window.grid().blnContentChanged);

        // A value typed into a twin follows it back to the scalar row.
        clickRow(window, "P136V");
        type(window, "5");
        // The description's limits 0..4 come first: the box stays open, no help button.
        boxes.clear();
        clickRow(window, "P202");
        type(window, "5");
        EXPECT_TRUE(window.txtNew()->isVisible());
        EXPECT_EQ(boxes.texts(), QStringList{"Parameter value out of range."});
        EXPECT_EQ(boxes.boxes()[0].helpContext, 0);
        QTest::keyClick(window.txtNew(), Qt::Key_Escape);
        // Without limits the mode rule refuses it: help 51, nothing stored, the box closes.
        guParameter[kAddress].sngMin[202] = 0;
        guParameter[kAddress].sngMax[202] = 0;
        boxes.clear();
        // Each refusal closes the box, so the next pass can click the row without pressing Escape
        // first. The setting stays at 4, the last mode accepted.
        for (const QString &mode : {"5", "-1"}) {
            clickRow(window, "P202");
            type(window, mode);
            EXPECT_FALSE(window.txtNew()->isVisible()) << qPrintable(mode);
            EXPECT_EQ(setting(window, "P202"), "4") << "nothing stored";
        }
        EXPECT_EQ(boxes.texts(),
            QStringList({"Parameter value out of range.", "Parameter value out of range."}));
        EXPECT_EQ(boxes.boxes()[1].helpContext, 51);
        clickRow(window, "P202");
        boxes.clear();
        // Mode 1 brings the scalar rows back, and P136 now shows the 5 typed into its twin, not
        // the 2 loaded from the file.
        type(window, "1");
        EXPECT_EQ(setting(window, "P136"), "5");
        EXPECT_TRUE(grid.isShown(grid.findRow("P136")));
    }));
}

} // namespace
