// The review window: what it lists and how, the twin rows of the KVX-09, the expansion of
// the range lines, OK and Cancel, the layout and the column widths. Driven headless.
#include "ReviewFixture.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "conversion/ConversionGrid.h"
#include "conversion/ParameterConversion.h"
#include "tests/support/EnterKey.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>

namespace {

using W = frmParameterConversion;

// The status alone decides what is listed: P100 gets the fixture's usual description, so it exists
// in the destination, yet its empty status keeps it out and open() passes on the false of
// GridLoadParameters. The second half goes through GridShow with no statuses at all, where no
// window may come up and the table of address 1 must keep its content.
TEST_F(ReviewTest, neverShowAReviewWithoutListedParameters)
{
    EXPECT_FALSE(open(QStringLiteral("KVX-09"), {{100, ""}}));
    setTestDrive(1, QStringLiteral("KVX-09"), QStringLiteral("3.10"));
    setParameter(1, 100, QStringLiteral("5"));
    ReviewWindows reviews;
    GridShow(1, QStringLiteral("2.4"), QStringLiteral("3.1"), {}, {}, {});
    EXPECT_EQ(reviews.shown(), 0);
    EXPECT_EQ(guParameter[1].strContent[100], QStringLiteral("5"));
}

// One parameter for each status, plus one with a text that is no known status. P100 is checked
// across all columns, the others only by their comparison text.
TEST_F(ReviewTest, listEachParameterWithItsSourceDestinationAndStatusText)
{
    // P103 has an empty description, which the fixture turns into blnExists = false; that is how a
    // parameter the destination lacks is set up. P106 is listed because its status is not empty,
    // although no comparison text belongs to it.
    ASSERT_TRUE(open(QStringLiteral("KVX-09"),
        {{100, ConversionStatus::Corrected, "0.0 ... 999.9", "3.0", "0.0 ... 99.9", "2.0",
             "Acceleration time"},
            {101, ConversionStatus::Default}, {102, ConversionStatus::Invalid},
            {103, ConversionStatus::Missing, "0 ... 1", "1", "", "", ""},
            {104, ConversionStatus::NotUpdated}, {105, ConversionStatus::ChangedByUser},
            {106, QStringLiteral("SOMETHING ELSE")}}));

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Parameters Updating"));
    EXPECT_EQ(window->cmdExpand()->text(), QStringLiteral("Expand all"));
    EXPECT_EQ(window->cmdColapse()->toolTip(),
        QStringLiteral("Collapse the secondary lines of parameters"));
    EXPECT_EQ(window->cmdOK()->toolTip(), QStringLiteral("Keep changes"));
    EXPECT_EQ(window->cmdCancel()->text(), QStringLiteral("Cancel"));
    // The versions come from SetDriveInformation ("2.4" becomes "2.4x"), not from the firmware
    // "3.10" given to the test drive. The type comes from the drive at that address.
    EXPECT_EQ(window->panelText(QStringLiteral("Address")), QStringLiteral("Address: 7"));
    EXPECT_EQ(window->panelText(QStringLiteral("DriveType")), QStringLiteral("Type: KVX-09"));
    EXPECT_EQ(window->panelText(QStringLiteral("vOrigem")), QStringLiteral("Source Version: 2.4x"));
    EXPECT_EQ(
        window->panelText(QStringLiteral("vDestino")), QStringLiteral("Destination Version: 3.1x"));
    QStringList titles;
    for (int column = 0; column < W::ColumnCount; ++column)
        titles << grid()->horizontalHeaderItem(column)->text();
    EXPECT_EQ(titles,
        (QStringList{"    ", "Parameter", "Parameter description", "Range v2.4x", "Content v2.4x",
            "Range v3.1x", "Content v3.1x", "Comparison"}));

    // All these ranges have a single line, so there is one row per parameter and the row number
    // follows the order of the list: row 3 below is P103, row 6 is P106.
    EXPECT_EQ(rows(), (QStringList{"P100", "P101", "P102", "P103", "P104", "P105", "P106"}));
    QStringList first;
    for (int column = 0; column < W::ColumnCount; ++column)
        first << text(0, column);
    EXPECT_EQ(first,
        (QStringList{"", "P100", "Acceleration time", "0.0 ... 999.9", "3.0", "0.0 ... 99.9", "2.0",
            "Automatically corrected"}));
    QStringList comparison;
    for (int row = 1; row < grid()->rowCount(); ++row)
        comparison << text(row, W::ColComparison);
    EXPECT_EQ(comparison,
        (QStringList{"Modified to factory default", "Invalid content",
            "Parameter not found on the destination version", "Not updated", "Modified by user",
            ""}));
    EXPECT_EQ(grid()->item(0, W::ColDestinationContent)->background().color(), QColor(Qt::white));
    EXPECT_EQ(grid()->currentRow(), 0);
    EXPECT_EQ(grid()->currentColumn(), W::ColName);
    // A parameter the destination lacks has neither description nor range there.
    EXPECT_EQ(text(3, W::ColDescription), QString());
    // The fixture marks every parameter editable, so it is the missing P103 itself that locks this
    // cell. In a row that can be edited, the source content stays locked while the destination
    // content is open.
    EXPECT_FALSE(window->GridIsEditableCell(3, W::ColDestinationContent));
    EXPECT_TRUE(window->GridIsEditableCell(0, W::ColDestinationContent));
    EXPECT_FALSE(window->GridIsEditableCell(0, W::ColSourceContent));
}

// A block is as high as the longer of its two ranges. P200 has three source lines against one
// destination line and takes rows 0 to 2, P201 takes row 3, and P202 has one source line against
// two destination lines and takes rows 4 and 5.
TEST_F(ReviewTest, giveEachFurtherRangeLineASecondaryLine)
{
    ASSERT_TRUE(open(QStringLiteral("KVX-08"),
        {{200, ConversionStatus::Default, "0 = Off\r\n1 = On\r\n2 = Auto", "1", "0 ... 1", "1"},
            {201, ConversionStatus::Default},
            {202, ConversionStatus::Default, "0 ... 4", "1", "0 = a\r\n1 = b", "1"}}));
    EXPECT_EQ(rows(), (QStringList{"P200", "", "", "P201", "P202", ""}));
    // The marker is " - " on an open block and " + " on a closed one. P201 has nothing to fold, so
    // its marker cell is empty.
    EXPECT_EQ(text(0, W::ColMarker), QStringLiteral(" - "));
    EXPECT_EQ(text(3, W::ColMarker), QString());
    EXPECT_EQ(text(1, W::ColSourceRange), QStringLiteral("1 = On"));
    EXPECT_EQ(text(2, W::ColSourceRange), QStringLiteral("2 = Auto"));
    // The side with fewer lines is padded with blank cells: the destination in P200's block, the
    // source in P202's.
    EXPECT_EQ(text(1, W::ColDestinationRange), QString());
    EXPECT_EQ(text(5, W::ColSourceRange), QString());
    EXPECT_EQ(text(5, W::ColDestinationRange), QStringLiteral("1 = b"));
    // Secondary lines have a blank name but still report the number of the parameter they belong
    // to, so code that starts from a row need not search upwards for it.
    for (int row : {1, 2})
        EXPECT_EQ(window->rowParameter(row), 200);

    // Collapsing hides rows and does not remove them, so row numbers stay valid: P202 is still row
    // 4 afterwards.
    window->cmdColapse()->click();
    EXPECT_EQ(rows(), (QStringList{"P200", "[]", "[]", "P201", "P202", "[]"}));
    EXPECT_EQ(text(0, W::ColMarker), QStringLiteral(" + "));
    window->cmdExpand()->click();
    EXPECT_EQ(rows(), (QStringList{"P200", "", "", "P201", "P202", ""}));

    // A click on a marker turns its block; elsewhere in column 0 it does nothing.
    const auto clickMarker = [this](int row) {
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // table widget. It needs the window to be shown, which open() has done.
        const QRect cell = grid()->visualRect(grid()->model()->index(row, W::ColMarker));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    };
    clickMarker(4);
    EXPECT_EQ(rows(), (QStringList{"P200", "", "", "P201", "P202", "[]"}));
    // Row 1 is a secondary line and row 3 a parameter with a single line; neither carries a
    // marker, so P202's block must stay closed and P200's open.
    clickMarker(1);
    clickMarker(3);
    EXPECT_EQ(rows(), (QStringList{"P200", "", "", "P201", "P202", "[]"}));
    clickMarker(4);
    EXPECT_EQ(rows(), (QStringList{"P200", "", "", "P201", "P202", ""}));
}

// P990 is shown as P136V right below P136, and P991 as P169V right below P169. Both rows of a pair
// are in the grid, and the content of P202 decides which of them is hidden.
TEST_F(ReviewTest, showTheKvx09TwinsInPlaceOfP136AndP169WhileP202IsAbove2)
{
    // P202 gets the same content on the source and the destination side. Its destination range has
    // two lines, which explains the blank name after P202 in the expected rows.
    const auto listed = [](const char *p202) {
        return std::vector<Reviewed>{{100, ConversionStatus::Default},
            {136, ConversionStatus::Default, "0 ... 9", "1", "0 ... 9", "1"},
            {169, ConversionStatus::Default},
            {202, ConversionStatus::Default, "0 ... 4", p202, "0 = V/F 60 Hz\r\n1 = V/F 50 Hz",
                p202},
            {990, ConversionStatus::Default}, {991, ConversionStatus::Default}};
    };
    // 3 is above 2, so the twins show and P136 and P169 are hidden; with 2, the limit itself, it
    // is the other way round.
    ASSERT_TRUE(open(QStringLiteral("KVX-09"), listed("3")));
    EXPECT_EQ(rows(), (QStringList{"P100", "[P136]", "P136V", "[P169]", "P169V", "P202", ""}));
    // The twin keeps its own number behind the borrowed name, so edits in this row belong to P990,
    // not to P136.
    EXPECT_EQ(window->rowParameter(2), 990);

    ASSERT_TRUE(open(QStringLiteral("KVX-09"), listed("2")));
    EXPECT_EQ(rows(), (QStringList{"P100", "P136", "[P136V]", "P169", "[P169V]", "P202", ""}));

    // Collapsing and expanding leaves a hidden principal line hidden.
    window->cmdColapse()->click();
    window->cmdExpand()->click();
    EXPECT_EQ(rows(), (QStringList{"P100", "P136", "[P136V]", "P169", "[P169V]", "P202", ""}));

    // Without P136 listed, its twin goes below the nearest lower listed parameter, or to
    // the top.
    ASSERT_TRUE(open(QStringLiteral("KVX-09"),
        {{100, ConversionStatus::Default}, {202, ConversionStatus::Default, "", "4", "", "4"},
            {990, ConversionStatus::Default}}));
    // 100 is the nearest listed number below 136, so P136V follows P100. In the next list nothing
    // is below 136 and P136V becomes the first row. P202 is 4 in both, so the twin is visible.
    EXPECT_EQ(rows(), (QStringList{"P100", "P136V", "P202"}));
    ASSERT_TRUE(open(QStringLiteral("KVX-09"),
        {{202, ConversionStatus::Default, "", "4", "", "4"}, {990, ConversionStatus::Default}}));
    EXPECT_EQ(rows(), (QStringList{"P136V", "P202"}));

    // Another drive type has no twins.
    ASSERT_TRUE(open(QStringLiteral("YBN-05"), listed("3")));
    // P202 is 3 here as well, but P990 and P991 keep their own names and their places at the end,
    // and no row is hidden.
    EXPECT_EQ(rows(), (QStringList{"P100", "P136", "P169", "P202", "", "P990", "P991"}));
}

// P136 starts at 1 and its twin P990 at 5. With P202 at 4, OK writes the 5 into P136; with P202 at
// 1 the twin is not in use and P136 keeps its 1.
TEST_F(ReviewTest, okCarriesTheTwinsIntoP136AndP169InVectorControlOnly)
{
    for (const char *p202 : {"4", "1"}) {
        SCOPED_TRACE(p202);
        // open() resets the address and builds a new window, so the second turn does not start
        // from the P136 that the first one changed.
        ASSERT_TRUE(open(QStringLiteral("KVX-09"),
            {{136, ConversionStatus::Default, "", "1", "", "1"},
                {202, ConversionStatus::Default, "", p202, "", p202},
                {990, ConversionStatus::Default, "", "5", "", "5"}}));
        window->cmdOK()->click();
        EXPECT_TRUE(window->ReturnState());
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(guParameter[kAddress].strContent[136],
            QLatin1String(p202) == u"4" ? QStringLiteral("5") : QStringLiteral("1"));
    }
}

// The window edits its own copy, uParameter(), and Cancel keeps that copy away from guParameter.
// The typed 50 reaches the copy without Enter being pressed, and it lies within the limits of 0
// and 100.
TEST_F(ReviewTest, cancelLeavesTheConvertedTable)
{
    ASSERT_TRUE(open(QStringLiteral("KVX-09"),
        {{100, ConversionStatus::Default, "", "1", "", "1", "Ramp", 0, 0, 100}}));
    // The cell is chosen first because GridEditCell takes no position and opens the editor on the
    // current cell.
    grid()->setCurrentCell(0, W::ColDestinationContent);
    window->GridEditCell();
    window->txtGridEdit()->setText(QStringLiteral("50"));
    window->cmdCancel()->click();
    EXPECT_FALSE(window->ReturnState());
    EXPECT_EQ(window->uParameter().strContent[100], QStringLiteral("50"));
    EXPECT_EQ(guParameter[kAddress].strContent[100], QStringLiteral("1"));
}

// Narrow and wide windows follow different rules: in a narrow one the buttons stop beside Collapse
// all, in a wide one they move with the right edge.
TEST_F(ReviewTest, keepButtonsRightOfCollapseAllOrAtTheRightMarginWhenResized)
{
    ASSERT_TRUE(open(QStringLiteral("KVX-09"), {{100, ConversionStatus::Default}}));
    const int gap = twipsToPixels(120);
    QPushButton *collapse = window->cmdColapse();
    QPushButton *ok = window->cmdOK();
    QPushButton *cancel = window->cmdCancel();
    // Taken before the first resize, since a window of 4000 twips must not shrink the grid below
    // the width it opened with.
    const int gridWidth = grid()->width();

    window->resize(twipsToPixels(4000), window->height());
    EXPECT_EQ(ok->x(), collapse->x() + collapse->width() + gap);
    EXPECT_EQ(cancel->x(), ok->x() + ok->width() + gap);
    EXPECT_EQ(grid()->width(), gridWidth);

    // Wider: the buttons keep the right margin and the grid keeps it on both sides.
    int margin = -1;
    // The first width sets the margin and the second must reproduce it, so the test does not fix
    // its exact size. The height grows as well, to show that OK stays on the line of Collapse all.
    for (int width : {14000, 16000}) {
        window->resize(twipsToPixels(width), window->height() + 100);
        const int right = window->width() - (cancel->x() + cancel->width());
        if (margin < 0)
            margin = right;
        EXPECT_EQ(right, margin);
        EXPECT_EQ(ok->x() + ok->width() + gap, cancel->x());
        EXPECT_EQ(grid()->width(), window->width() - 2 * margin);
        EXPECT_EQ(ok->y(), collapse->y());
    }
    // Without this bound, a margin that is constant but far too large would pass the loop.
    EXPECT_LT(margin, twipsToPixels(300));
}

TEST_F(ReviewTest, sizeTheDescriptionToTheGridAndFitAColumnOnATitleDoubleClick)
{
    ASSERT_TRUE(open(QStringLiteral("KVX-09"),
        {{100, ConversionStatus::Default, "0.0 ... 999.9 (a long source range)"}}));
    // With room to spare, the description and the ranges fill the grid.
    window->resize(twipsToPixels(22000), window->height());
    // Sums the widths in two groups: the three columns that share the spare room, and all the
    // others.
    int others = 0;
    int growing = 0;
    for (int column = 0; column < W::ColumnCount; ++column) {
        const bool grows = column == W::ColDescription || column == W::ColSourceRange
            || column == W::ColDestinationRange;
        (grows ? growing : others) += grid()->columnWidth(column);
    }
    // The three growing columns take what the others leave, except for 350 twips that stay free.
    EXPECT_EQ(growing, grid()->width() - others - twipsToPixels(350));

    // The header's signal is emitted directly, so no mouse position on a title is needed. The
    // source range then gets the width of its text plus 150 twips, even though it had grown beyond
    // that.
    emit grid()->horizontalHeader()->sectionDoubleClicked(W::ColSourceRange);
    EXPECT_EQ(grid()->columnWidth(W::ColSourceRange),
        twipsToPixels(150)
            + window->fontMetrics().horizontalAdvance(
                QStringLiteral("0.0 ... 999.9 (a long source range)")));
    const int markerWidth = grid()->columnWidth(W::ColMarker);
    // The marker column does not take part in fitting: a double click on its title leaves its
    // width as it was.
    emit grid()->horizontalHeader()->sectionDoubleClicked(W::ColMarker);
    EXPECT_EQ(grid()->columnWidth(W::ColMarker), markerWidth);
}

// The description and both ranges show whole where the window has room; a wider window
// gives the description more; a narrow one cuts texts, and a cut text shows whole in the
// cell's tool tip.
TEST_F(ReviewTest, descriptionAndRangesShowWholeTextsAndACutTextShowsInItsToolTip)
{
    const QString description
        = QStringLiteral("Acceleration time of the second ramp, used while digital input 4 is on");
    const QString sourceRange = QStringLiteral("0.0 ... 999.9 s (above 999.9: the ramp is off)");
    const QString destinationRange = QStringLiteral("0.0 ... 1999.9 s (2000 and above: off)");
    ASSERT_TRUE(open(QStringLiteral("KVX-09"),
        {{101, ConversionStatus::Default, sourceRange, "1", destinationRange, "1", description}}));
    // Texts are measured with the window's font; comparing against another font would make the
    // width checks meaningless.
    const auto width = [this](int column) { return grid()->columnWidth(column); };
    const auto textWidth
        = [this](const QString &text) { return window->fontMetrics().horizontalAdvance(text); };
    using W = frmParameterConversion;

    window->resize(twipsToPixels(22000), window->height());
    EXPECT_GE(width(W::ColDescription), textWidth(description));
    EXPECT_GE(width(W::ColSourceRange), textWidth(sourceRange));
    EXPECT_GE(width(W::ColDestinationRange), textWidth(destinationRange));
    // cutText returns an empty string for a cell whose text fits, so at this width no cell of the
    // three columns offers a tip.
    for (int column : {W::ColDescription, W::ColSourceRange, W::ColDestinationRange})
        EXPECT_EQ(window->findChild<ConversionGrid *>()->cutText(0, column), QString()) << column;

    // Kept before the next resize as the value that the wider window has to exceed.
    const int wideDescription = width(W::ColDescription);
    window->resize(twipsToPixels(26000), window->height());
    EXPECT_GT(width(W::ColDescription), wideDescription) << "it grows with the window";

    window->resize(twipsToPixels(9000), window->height());
    auto *cells = window->findChild<ConversionGrid *>();
    EXPECT_LT(width(W::ColDescription), textWidth(description));
    EXPECT_EQ(cells->cutText(0, W::ColDescription), description);
    EXPECT_EQ(cells->cutText(0, W::ColName), QString()) << "P101 shows whole";

    // The tool tip the user sees when resting the pointer on the cut description.
    const QRect cell = grid()->visualItemRect(grid()->item(0, W::ColDescription));
    // A tool tip event carries both the position in the viewport and the one on the screen. It is
    // sent to the viewport because item views handle tool tips there.
    QHelpEvent event(
        QEvent::ToolTip, cell.center(), grid()->viewport()->mapToGlobal(cell.center()));
    QCoreApplication::sendEvent(grid()->viewport(), &event);
    EXPECT_EQ(QToolTip::text(), description);
    // The tip belongs to the whole application, not to this window, so it is taken down before
    // another test can read it.
    QToolTip::hideText();
}

// The conversion's hourglass gives way to the arrow while the window is up, and comes
// back when it is unloaded.
// The review names no button for Enter: in the grid it moves the row, on a button it
// presses that button.
TEST_F(ReviewTest, enterPressesTheFocusedButtonAndInTheGridNoButton)
{
    // Two rows, so that Enter in the grid has a row to move to.
    ASSERT_TRUE(open(QStringLiteral("KVX-09"),
        {{100, ConversionStatus::Corrected}, {101, ConversionStatus::Default}}));
    expectEnterPressesTheFocusedButton(window.get());
}

TEST_F(ReviewTest, showTheArrowWhileShownAndRestoreThePointerAfter)
{
    // The hourglass must be set before open(), because the window has to find it in order to put
    // it back. overrideCursor() returns null when no override is active, which is what shows the
    // plain arrow while the window is up.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ASSERT_TRUE(open(QStringLiteral("KVX-09"), {{100, ConversionStatus::Default}}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    window.reset();
    // Asserted, not merely expected, since the next line dereferences the pointer.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

// The first window is moved, enlarged by 30 x 20 pixels and cancelled. The second open() builds a
// new window, so its place and size can only come from what was stored.
TEST_F(ReviewTest, comeBackWhereAndAsLargeAsTheUserLeftIt)
{
    ASSERT_TRUE(open(QStringLiteral("KVX-09"), {{100, ConversionStatus::Default}}));
    // A place and size that fit the test's screen (a stored placement is kept on a screen).
    const QSize designed = window->size();
    window->move(10, 8);
    window->resize(designed + QSize(30, 20));
    // A precondition of the test: on a smaller screen the stored placement would be adjusted, and
    // the comparisons below would fail for that reason alone.
    ASSERT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
    const QPoint where = window->pos();
    const QSize size = window->size();
    window->cmdCancel()->click();

    ASSERT_TRUE(open(QStringLiteral("KVX-09"), {{100, ConversionStatus::Default}}));
    EXPECT_NEAR(window->x(), where.x(), 1);
    EXPECT_NEAR(window->y(), where.y(), 1);
    EXPECT_NEAR(window->width(), size.width(), 1);
    EXPECT_NEAR(window->height(), size.height(), 1);
    // The grid follows the size.
    EXPECT_GT(grid()->width(), twipsToPixels(11055));
}

TEST_F(ReviewTest, openTheConversionHelpOnF1)
{
    RecordedHelp help;
    setCurrentHelpFile(base + QStringLiteral("/Help/Qundrae.html"));
    ASSERT_TRUE(open(QStringLiteral("KVX-09"), {{100, ConversionStatus::Default}}));
    // The key goes to the grid and not to the window, so F1 must work while a child has the focus.
    pressKey(grid(), Qt::Key_F1);
    ASSERT_EQ(help.pages.size(), 1);
    EXPECT_EQ(help.pages.first().context, 75);
    EXPECT_EQ(help.pages.first().file, base + QStringLiteral("/Help/Qundrae.html"));
}

TEST_F(ReviewTest, showTextsInTheChosenLanguage)
{
    // Set before open(), which builds the window and fills its texts.
    gintLanguage = 2000;
    ASSERT_TRUE(open(QStringLiteral("KVX-09"), {{100, ConversionStatus::NotUpdated}}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Actualización de Parámetros"));
    EXPECT_EQ(text(0, W::ColComparison), QStringLiteral("No actualizado"));
    EXPECT_EQ(
        window->panelText(QStringLiteral("vOrigem")), QStringLiteral("Versión de Origen: 2.4x"));
}

} // namespace
