// The rows the grid shows for the drive's family and control mode, and the secondary rows.
#include "GridFixture.h"
#include "drivecomm/ParameterTable.h"
#include "parameters/ParameterGrid.h"

#include <QPushButton>

namespace {

// The tests store a control mode in the parameter file, open the window and compare the grid's
// rows with what that mode should show. The helpers turn grid state into plain lists, so one
// comparison covers several rows and a failure prints them all. They look rows up by name on each
// call and therefore stay correct after rows are shown or hidden.
class GridVisibility : public GridTest
{
protected:
    // The rows of the parameters `names`, each "P136=shown:2" (shown or hidden, and the
    // USER'S SETTING).
    static QStringList rowsOf(const ParameterGridModel &grid, const QStringList &names)
    {
        QStringList states;
        for (const QString &name : names) {
            const int row = grid.findRow(name);
            // A name without a row gives "P136=missing" and the grid is not asked about a negative
            // row. A hidden twin without a value gives "P136=hidden:". The arg() with several
            // strings fills all markers at once, so a percent sign in a value is left alone.
            states << (row < 0 ? name + "=missing"
                               : QStringLiteral("%1=%2:%3")
                                     .arg(name, grid.isShown(row) ? "shown" : "hidden",
                                         grid.text(row, ColUserSetting)));
        }
        return states;
    }
    // Shown state of the secondary rows right below the parameter row `name`.
    static QList<bool> secondaryRowsOf(const ParameterGridModel &grid, const QString &name)
    {
        QList<bool> shown;
        // The parameter must be in the grid, since the search starts one below its row. It ends at
        // the first row of another kind, so a parameter without secondary rows gives an empty
        // list.
        for (int row = grid.findRow(name) + 1;
             row < grid.lastRow() && grid.kind(row) == RowKind::Secondary; ++row)
            shown << grid.isShown(row);
        return shown;
    }
    // Counts shown parameters numbered first to last, both included; hidden ones are left out.
    static int shownParametersAbove(const ParameterGridModel &grid, int first, int last)
    {
        int count = 0;
        for (int row = 1; row < grid.rows(); ++row) {
            const int n = grid.parameterNumber(row);
            if (n >= first && n <= last && grid.isShown(row))
                ++count;
        }
        return count;
    }
};

// rowsOf() keeps this order, so the expected lists below must follow it, with P136 at index 0.
const QStringList kTwins{"P136", "P169", "P136V", "P169V"};
const QString kCorrection
    = "P202 - Parameter value out of range.\r\nValue will be corrected. (P202=0)";

TEST_F(GridVisibility, kvx09Offline_showsTheTwinsOfTheStoredControlMode)
{
    struct Case
    {
        QString p202;
        QStringList rows;
        bool corrected;
    };
    // The file stores P136=2 and P169=12.5 in each case. The values appear in whichever pair is
    // shown, and the hidden pair stays empty.
    const QStringList scalar{"P136=shown:2", "P169=shown:12.5", "P136V=hidden:", "P169V=hidden:"};
    const QStringList vector{"P136=hidden:", "P169=hidden:", "P136V=shown:2", "P169V=shown:12.5"};
    // 0 to 2 select the scalar pair, 3 and 4 the vector pair. A number outside that range, an
    // empty value and a letter are all corrected to 0 and so end up with the scalar pair.
    const QList<Case> cases{{"0", scalar, false}, {"1", scalar, false}, {"2", scalar, false},
        {"3", vector, false}, {"4", vector, false}, {"7", scalar, true}, {"", scalar, true},
        {"x", scalar, true}, {"-1", scalar, true}};
    useDescription("KVX-09", "kvx09-small.wcd");
    for (const Case &c : cases) {
        useParameterLines({"[PARAMETERS]", "P136=2", "P169=12.5", "P202=" + c.p202});
        // The recorder is shared by all cases; a correction from one would otherwise be counted in
        // the next.
        boxes.clear();
        ASSERT_TRUE(offline([&](frmParameters &window) {
            const ParameterGridModel &grid = window.grid().model();
            EXPECT_EQ(rowsOf(grid, kTwins), c.rows) << qPrintable(c.p202);
            EXPECT_EQ(window.grid().blnContentChanged, c.corrected) << qPrintable(c.p202);
            if (c.corrected) {
                // The correction must reach both the grid and the parameter array, or the two
                // would disagree about the mode.
                EXPECT_EQ(grid.text(grid.findRow("P202"), ColUserSetting), "0");
                EXPECT_EQ(guParameter[kAddress].strContent[202], "0");
            }
            // The secondary row of a hidden twin is hidden with it.
            EXPECT_EQ(secondaryRowsOf(grid, "P136"), QList<bool>{c.rows[0].contains("shown")});
        }));
        // Also guards boxes()[0] below, which exists only when a correction was reported.
        ASSERT_EQ(boxes.texts(), c.corrected ? QStringList{kCorrection} : QStringList())
            << qPrintable(c.p202);
        if (c.corrected) {
            EXPECT_EQ(boxes.boxes()[0].helpContext, 51);
            EXPECT_EQ(boxes.boxes()[0].style,
                platform::MessageStyle::Exclamation | platform::MessageStyle::HelpButton);
        }
    }
}

TEST_F(GridVisibility, aCorrectedP202_asksToSaveOnClosing)
{
    useDescription("KVX-09", "kvx09-small.wcd");
    useParameterLines({"[PARAMETERS]", "P202=7"});
    // The correction box appears while the window opens and takes the first answer; "Save ?" comes
    // with cmdOK and takes the second. Nothing is edited in between, so the correction alone
    // counts as a change.
    boxes.answerNext(platform::MessageAnswer::Ok); // the correction
    boxes.answerNext(platform::MessageAnswer::No); // Save ?
    ASSERT_TRUE(offline([&](frmParameters &window) { clickButton(&window, "cmdOK"); }));
    EXPECT_EQ(boxes.texts(), QStringList({kCorrection, "Save ?"}));
}

TEST_F(GridVisibility, ybn04_showsTheFirstPositioningBoardOnlyInPositioningMode)
{
    setTestDrive(kAddress, "YBN-04", "1.10");
    for (const auto &[p028, shown] : std::vector<std::pair<QString, bool>>{
             {"0", false}, {"1", false}, {"2", false}, {"3", true}, {"9", true}}) {
        useParameterLines({"[PARAMETERS]", "P028=" + p028});
        // The copies in the capture list are needed because C++17 does not let a lambda capture
        // structured bindings by name.
        ASSERT_TRUE(offline([&, p028 = p028, shown = shown](frmParameters &window) {
            const ParameterGridModel &grid = window.grid().model();
            // Covers everything above P100. The check for shown rows only asks for more than 10,
            // so it does not depend on the exact number of parameters.
            const int aboveP100 = shownParametersAbove(grid, 101, 999);
            if (shown)
                EXPECT_GT(aboveP100, 10) << qPrintable(p028);
            else
                EXPECT_EQ(aboveP100, 0) << qPrintable(p028);
            EXPECT_TRUE(grid.isShown(grid.findRow("P060"))) << "P100 and below stay";
            if (!shown) {
                for (bool secondary : secondaryRowsOf(grid, "P101"))
                    EXPECT_FALSE(secondary) << "secondary rows go with their parameter";
            }
        }));
    }
}

TEST_F(GridVisibility, ybn05_showsTheSecondPositioningBoardInMode4_andLeavesMode0Alone)
{
    setTestDrive(kAddress, "YBN-05", "1.00");
    // The int serves as a yes or no: the board's parameters, P750 to P899, are shown for 0 and 4
    // and hidden for 1 to 3.
    for (const auto &[p202, shown] :
        std::vector<std::pair<QString, int>>{{"0", 1}, {"1", 0}, {"2", 0}, {"3", 0}, {"4", 1}}) {
        useParameterLines({"[PARAMETERS]", "P202=" + p202});
        ASSERT_TRUE(offline([&, p202 = p202, shown = shown](frmParameters &window) {
            const ParameterGridModel &grid = window.grid().model();
            const int board = shownParametersAbove(grid, 750, 899);
            if (shown)
                EXPECT_GT(board, 5) << qPrintable(p202);
            else
                EXPECT_EQ(board, 0) << qPrintable(p202);
            // The parameters below the board stay in view whatever the mode.
            EXPECT_GT(shownParametersAbove(grid, 0, 749), 20);
        }));
    }
}

TEST_F(GridVisibility, theSecondaryRowButton_twiceRestores_andRuleHiddenRowsKeepTheirsHidden)
{
    useDescription("KVX-09", "kvx09-small.wcd");
    useParameterLines({"[PARAMETERS]", "P202=3"});
    ASSERT_TRUE(offline([&](frmParameters &window) {
        const ParameterGridModel &grid = window.grid().model();
        // Taken before the first click, to prove that two clicks bring back exactly the same grid.
        const QStringList before = dump(grid);
        EXPECT_EQ(secondaryRowsOf(grid, "P006"), QList<bool>({true, true}));
        EXPECT_EQ(secondaryRowsOf(grid, "P136"), QList<bool>{false}) << "hidden by the mode";

        // A secondary row can be hidden by the button or by the mode rule. With P202=3 the row
        // under P136 is already hidden by the rule, so the second click must bring back those of
        // P006 but not this one.
        clickButton(&window, "cmdViewHideRows");
        EXPECT_FALSE(window.grid().blnShowSecondaryRows);
        EXPECT_EQ(secondaryRowsOf(grid, "P006"), QList<bool>({false, false}));
        EXPECT_EQ(secondaryRowsOf(grid, "P136V"), QList<bool>{false});
        EXPECT_TRUE(grid.isShown(grid.findRow("P136V")));

        clickButton(&window, "cmdViewHideRows");
        EXPECT_EQ(dump(grid), before);
        EXPECT_EQ(secondaryRowsOf(grid, "P136"), QList<bool>{false});
    }));
}

TEST_F(GridVisibility, withSecondaryRowsHidden_aModeChangeShowsTheTwinWithoutThem)
{
    useDescription("KVX-09", "kvx09-small.wcd");
    useParameterLines({"[PARAMETERS]", "P136=2", "P202=0"});
    ASSERT_TRUE(offline([&](frmParameters &window) {
        const ParameterGridModel &grid = window.grid().model();
        clickButton(&window, "cmdViewHideRows");
        // Changes the mode directly from 0 to 4 while the secondary rows are switched off. The 2
        // moves from P136 to P136V, and the new twin must respect the switch.
        window.grid().ShowHideParametersForKVX09(4);
        EXPECT_EQ(rowsOf(grid, {"P136", "P136V"}), QStringList({"P136=hidden:", "P136V=shown:2"}));
        EXPECT_EQ(secondaryRowsOf(grid, "P136V"), QList<bool>{false});
        EXPECT_FALSE(window.grid().blnShowSecondaryRows);
    }));
}

TEST_F(GridVisibility, theModeRulesActOnlyWhenTheModeChanges_untilTheyAreForgotten)
{
    useDescription("KVX-09", "kvx09-small.wcd");
    useParameterLines({"[PARAMETERS]", "P136=2", "P202=0"});
    // The sound is how this test sees that the rules acted, so sounds have to be on before the
    // window opens.
    MyConf.strSound = "Yes";
    ASSERT_TRUE(offline([&](frmParameters &window) {
        ParameterGrid &grid = window.grid();
        // Drops whatever was played while opening, leaving only the calls below.
        sounds.played.clear();
        grid.ShowHideParametersForKVX09(4);
        // Same mode again, so the rules do nothing and no second sound is recorded.
        grid.ShowHideParametersForKVX09(4);
        EXPECT_EQ(played(), QStringList{"NewItem.wav"});
        // Forgets the remembered mode, so the next call with 4 counts as a change although the
        // mode is the same, and the sound plays again.
        grid.InitGridVars();
        grid.ShowHideParametersForKVX09(4);
        EXPECT_EQ(played(), QStringList({"NewItem.wav", "NewItem.wav"}));
    }));
}

} // namespace
