// Editing in the review window: opening the in-cell editor by mouse and keyboard, the
// acceptance of a typed content (unit decimals, limits, the KVX-09 rules), the refusal
// message, the twins of P202 and the grid's other keys. Driven headless.
#include "ReviewFixture.h"
#include "common/Records.h"
#include "common/TextFile.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

using W = frmParameterConversion;

// One text for all reasons of refusal, whether format, decimals, limits or a rule between
// parameters. The tests compare it whole.
const QString kRefusal
    = QStringLiteral("Invalid content.\r\nValue out of range or non-numerical content.");

// Sends real mouse and key events to the grid and the editor, so the window's own event handling
// is part of what is tested. Results are read from the cells, the recorded boxes and the window's
// working copy.
class ReviewEditing : public ReviewTest
{
protected:
    // A KVX-09 3.1x with two parameters of limits 0..100 (unit F1 and none), one without
    // limits (P133, ruled by P134) and one the destination lacks.
    void openRamp()
    {
        // The parameters take rows 0 to 4 in this order, and the tests address cells by these
        // numbers. The limit texts are for display, while the check uses the numbers at the end:
        // P100 shows 99.9 as its upper limit but accepts 100.
        ASSERT_TRUE(open(QStringLiteral("KVX-09"),
            {{100, ConversionStatus::Default, "0.0 ... 999.9", "3.0", "0.0 ... 99.9", "2.0", "Ramp",
                 32, 0, 100},
                {101, ConversionStatus::Corrected, "", "7", "", "7", "Gain", 0, 0, 100},
                {133, ConversionStatus::Default, "", "90", "", "90", "Minimum speed"},
                {134, ConversionStatus::Default, "", "1800", "", "1800", "Maximum speed", 0, 0, 0},
                {150, ConversionStatus::Missing, "", "1", "", "", ""}}));
    }

    QPoint centre(int row, int column) const
    {
        // visualRect gives viewport coordinates, so the mouse events are sent to the viewport and
        // not to the grid around it.
        return grid()->visualRect(grid()->model()->index(row, column)).center();
    }
    void click(int row, int column)
    {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centre(row, column));
    }
    // As the window system delivers it: a click, then the second press as a double-click.
    void doubleClick(int row, int column)
    {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centre(row, column));
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, centre(row, column));
        QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, centre(row, column));
    }
    // Selects a destination cell and opens the editor with F2.
    void edit(int row)
    {
        // F2 acts on the current cell, so the cell is selected first.
        grid()->setCurrentCell(row, W::ColDestinationContent);
        pressKey(grid(), Qt::Key_F2);
    }
    // Types into the open editor and ends the edit with a key.
    void type(const QString &text, int endKey = Qt::Key_Return)
    {
        // Needs an editor that is already open. setText replaces the whole content, so the old
        // text does not mix with the typed one.
        QLineEdit *editor = window->txtGridEdit();
        editor->setText(text);
        pressKey(editor, endKey);
    }
    QLineEdit *editor() const { return window->txtGridEdit(); }
};

TEST_F(ReviewEditing, openTheEditorOnTheSecondClickOrADoubleClick)
{
    openRamp();
    click(0, W::ColDestinationContent);
    EXPECT_FALSE(editor()->isVisible());
    // The first click makes the cell current; a click on the cell that is already current opens
    // the editor.
    click(0, W::ColDestinationContent);
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->text(), QStringLiteral("2.0"));
    // The whole content is selected, so the first key typed replaces it.
    EXPECT_EQ(editor()->selectedText(), QStringLiteral("2.0"));
    const QRect cell = grid()->visualRect(grid()->model()->index(0, W::ColDestinationContent));
    // The editor is placed in window coordinates while the cell's rectangle is in those of the
    // viewport, hence the mapping. It has to cover the cell exactly.
    EXPECT_EQ(editor()->geometry(),
        QRect(grid()->viewport()->mapTo(window.get(), cell.topLeft()), cell.size()));

    click(1, W::ColDestinationContent); // leaves the editor, accepting its text
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_TRUE(boxTexts().isEmpty());
    click(1, W::ColDestinationContent);
    EXPECT_TRUE(editor()->isVisible());
    // Closes the editor before the next way of opening it is tried; otherwise the check after the
    // double-click would prove nothing.
    pressKey(editor(), Qt::Key_Escape);

    doubleClick(2, W::ColDestinationContent);
    EXPECT_TRUE(editor()->isVisible());
    pressKey(editor(), Qt::Key_Escape);
    // Neither the source columns nor a parameter the destination lacks open it.
    doubleClick(0, W::ColSourceContent);
    // Row 4 is P150, whose status is Missing.
    doubleClick(4, W::ColDestinationContent);
    EXPECT_FALSE(editor()->isVisible());
}

TEST_F(ReviewEditing, acceptAValidContentAndMarkItModifiedByTheUser)
{
    openRamp();
    edit(0);
    type(QStringLiteral(" 42 "));
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_TRUE(boxTexts().isEmpty());
    // Tested without its blanks, stored and shown with them.
    EXPECT_EQ(text(0, W::ColDestinationContent), QStringLiteral(" 42 "));
    // The window works on its own copy of the parameters; the global table still holds 2.0, as the
    // last line of this test shows.
    EXPECT_EQ(window->uParameter().strContent[100], QStringLiteral(" 42 "));
    EXPECT_EQ(text(0, W::ColComparison), QStringLiteral("Modified by user"));

    // The same text again is no change.
    edit(1);
    type(QStringLiteral("7"));
    // Accepting compares the new text with the old one, so confirming "7" unchanged does not
    // replace the status set by the conversion.
    EXPECT_EQ(text(1, W::ColComparison), QStringLiteral("Automatically corrected"));
    EXPECT_EQ(guParameter[kAddress].strContent[100], QStringLiteral("2.0")); // until OK
}

TEST_F(ReviewEditing, refuseAnInvalidContentAndKeepThePreviousOne)
{
    openRamp();
    // P100 takes one decimal and 0 to 100, so 12.55 has a decimal too many, 100.1 and -1 lie
    // outside the limits, the next two are no numbers, and 1e40 is a number far out of range.
    for (const char *typed : {"12.55", "100.1", "-1", "abc", "", "1e40"}) {
        SCOPED_TRACE(typed);
        boxes.clear();
        edit(0);
        type(QLatin1String(typed));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().first().text, kRefusal);
        EXPECT_EQ(boxes.boxes().first().style, 48);
        EXPECT_EQ(text(0, W::ColDestinationContent), QStringLiteral("2.0"));
        EXPECT_EQ(window->uParameter().strContent[100], QStringLiteral("2.0"));
        // A refusal leaves the status alone too, so the row is not counted as changed by the user.
        EXPECT_EQ(text(0, W::ColComparison), QStringLiteral("Modified to factory default"));
        EXPECT_FALSE(editor()->isVisible());
        // The editor is emptied when it closes, so refused text cannot show up at the next edit.
        EXPECT_TRUE(editor()->text().isEmpty());
    }
}

TEST_F(ReviewEditing, checkDecimalsByUnitLimitsAndTheKvx09Rules)
{
    openRamp();
    struct Case
    {
        int n;
        const char *value;
        bool valid;
    };
    // The decimals are judged by value, not by counting digits: 12.50 equals 12.5 and passes,
    // 12.55 does not. P101 has no unit, so its decimals are free. P133 must stay below P134, so
    // with 1800 there 1799 passes and 1800 fails.
    const Case cases[] = {{100, "12.5", true}, {100, "12.50", true}, {100, "12.55", false},
        {100, "100", true}, {100, "100.1", false}, {101, "12.55", true}, {101, "0", true},
        {133, "1799", true}, {133, "1800", false},
        // P134 is ruled by P402, which this table leaves empty.
        {134, "100", false}};
    for (const Case &c : cases)
        EXPECT_EQ(window->ValidateParameterContent(c.n, QLatin1String(c.value)), c.valid)
            << "P" << c.n << " = " << c.value;

    // Without limits on another drive type, any number goes.
    ASSERT_TRUE(open(QStringLiteral("KVX-08"),
        {{133, ConversionStatus::Default, "", "90", "", "90", "Minimum speed"}}));
    EXPECT_TRUE(window->ValidateParameterContent(133, QStringLiteral("99999")));
    EXPECT_FALSE(window->ValidateParameterContent(133, QStringLiteral("x")));
}

// Faults the editing traps: a unit code outside the table, a control type that is no whole
// number; each goes to the run-time error log under its routine's name.
TEST_F(ReviewEditing, logTrappedFaultsUnderTheirRoutinesNames)
{
    ASSERT_TRUE(open(QStringLiteral("KVX-09"),
        {{100, ConversionStatus::Default, "", "1", "", "1", "Odd unit", 77},
            {136, ConversionStatus::Default, "", "1", "", "1", "Boost", 0, 0, 9},
            {202, ConversionStatus::Default, "", "x", "", "x", "Control type"},
            {990, ConversionStatus::Default}}));
    // Opening already traps one fault, the "x" of P202, and goes on to show the window.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxTexts().first().contains(
        QStringLiteral("Sub/Function = GridSpecialCaseParametersKVX09")));
    // Neither twin is in brackets: with a control type that cannot be read, no choice between P136
    // and P136V is made. P990 is listed as P136V.
    EXPECT_EQ(rows(), (QStringList{"P100", "P136", "P136V", "P202"}));

    boxes.clear();
    // A trapped fault counts as a refusal, although 1 is a valid number: the unit code 77 gives no
    // rule to check it by.
    EXPECT_FALSE(window->ValidateParameterContent(100, QStringLiteral("1")));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(
        boxTexts().first().contains(QStringLiteral("Sub/Function = ValidateParameterContent")));
    const auto log = readTextFileLines(base + QStringLiteral("/Tarvenhold.log"));
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->contains(QStringLiteral("Sub/Function = ValidateParameterContent")));
}

TEST_F(ReviewEditing, formatContentsByUnitCode)
{
    openRamp();
    struct Case
    {
        const char *content;
        int unit;
        const char *formatted;
    };
    // The code decides the decimals: 1 gives none, so 12.55 becomes 13; 32 gives one, 9 two, 16
    // three, 23 four and 66 five. Codes 0, 55 and 57 leave the text alone. 76 is still known,
    // while 77 yields an empty text.
    const Case cases[]
        = {{"12.55", 0, "12.55"}, {"12.55", 1, "13"}, {"12.55", 32, "12.6"}, {"2", 9, "2.00"},
            {"2", 16, "2.000"}, {"2", 23, "2.0000"}, {"2", 66, "2.00000"}, {"12.55", 55, "12.55"},
            {"12.55", 57, "12.55"}, {"7", 73, "7"}, {"7", 76, "7"}, {"7", 77, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(window->FormatParameterConversion(QLatin1String(c.content), c.unit),
            QLatin1String(c.formatted))
            << c.content << " unit " << c.unit;
    // The comma serves for reading and writing, so "12,55" gives "12,6". The table above is
    // written with dots and therefore runs before the locale is changed.
    QLocale::setDefault(kCommaLocale);
    EXPECT_EQ(
        window->FormatParameterConversion(QStringLiteral("12,55"), 32), QStringLiteral("12,6"));
}

TEST_F(ReviewEditing, deleteAndPasteAcceptAtOnce)
{
    openRamp();
    grid()->setCurrentCell(0, W::ColDestinationContent);
    // Delete puts an empty content up for acceptance at once, without leaving the editor open. For
    // P100 that is refused, so the cell keeps 2.0.
    pressKey(grid(), Qt::Key_Delete);
    EXPECT_EQ(boxTexts(), QStringList{kRefusal});
    EXPECT_EQ(text(0, W::ColDestinationContent), QStringLiteral("2.0"));
    EXPECT_FALSE(editor()->isVisible());

    boxes.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("33.3"));
    pressKey(grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(text(0, W::ColDestinationContent), QStringLiteral("33.3"));
    EXPECT_EQ(text(0, W::ColComparison), QStringLiteral("Modified by user"));

    QGuiApplication::clipboard()->setText(QStringLiteral("fast"));
    pressKey(grid(), Qt::Key_V, Qt::ControlModifier);
    // An empty clipboard is a paste of empty text and refused like any other invalid content,
    // hence two refusals below.
    QGuiApplication::clipboard()->clear();
    pressKey(grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(boxTexts(), (QStringList{kRefusal, kRefusal}));
    EXPECT_EQ(text(0, W::ColDestinationContent), QStringLiteral("33.3"));

    // Not on a cell that cannot be edited.
    boxes.clear();
    grid()->setCurrentCell(0, W::ColSourceContent);
    pressKey(grid(), Qt::Key_Delete);
    pressKey(grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(ReviewEditing, typeToStartAnEditAndEscToKeepTheCell)
{
    openRamp();
    grid()->setCurrentCell(0, W::ColDestinationContent);
    pressKey(grid(), Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->text(), QStringLiteral("x"));
    // The typed character replaces the content instead of being added to it, and the cursor stands
    // behind it so that typing can go on.
    EXPECT_EQ(editor()->cursorPosition(), 1);
    pressKey(editor(), Qt::Key_Return);
    EXPECT_EQ(boxTexts(), QStringList{kRefusal});

    boxes.clear();
    pressKey(grid(), Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    // Backspace starts an edit with an empty editor. The cell itself is not changed by that, as
    // the Esc below shows.
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_TRUE(editor()->text().isEmpty());
    QTest::keyClicks(editor(), QStringLiteral("55"));
    pressKey(editor(), Qt::Key_Escape);
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(text(0, W::ColDestinationContent), QStringLiteral("2.0"));
    EXPECT_EQ(text(0, W::ColComparison), QStringLiteral("Modified to factory default"));
    EXPECT_FALSE(window->isHidden()); // Esc closes nothing

    // An existing content that fails the check is refused even on Esc.
    ASSERT_TRUE(open(QStringLiteral("KVX-09"),
        {{133, ConversionStatus::Default, "", "90", "", "5000", "Minimum speed"},
            {134, ConversionStatus::Default, "", "1800", "", "1800", "Maximum speed"}}));
    edit(0);
    // Esc puts the old content back and sends it through the same check as Return. Here the old
    // 5000 is above the 1800 of P134, so the box appears and the cell still keeps it.
    pressKey(editor(), Qt::Key_Escape);
    EXPECT_EQ(boxTexts(), QStringList{kRefusal});
    EXPECT_EQ(text(0, W::ColDestinationContent), QStringLiteral("5000"));
}

TEST_F(ReviewEditing, acceptingP202SwapsTheTwinRows)
{
    ASSERT_TRUE(open(QStringLiteral("KVX-09"),
        {{136, ConversionStatus::Default, "", "1", "", "1", "Boost", 0, 0, 9},
            {202, ConversionStatus::Default, "", "1", "", "1", "Control type", 0, 0, 4},
            {990, ConversionStatus::Default, "", "1", "", "1", "Boost (vector)", 0, 0, 100}}));
    // Brackets mark the twin that is not in use: with P202 at 1 this is P136V, with 3 it is P136.
    EXPECT_EQ(rows(), (QStringList{"P136", "[P136V]", "P202"}));
    edit(rowOf(QStringLiteral("P202")));
    type(QStringLiteral("3"));
    EXPECT_EQ(rows(), (QStringList{"[P136]", "P136V", "P202"}));

    // The user edits P136 through its twin; OK, pressed with the editor open, accepts the
    // edit first and carries it into P136.
    edit(rowOf(QStringLiteral("P136V")));
    // 40.5 lies above the limit 9 of P136 but within the 0 to 100 of P990, so it is the twin's
    // limits that count. It is then carried into P136 without being held to the 9.
    editor()->setText(QStringLiteral("40.5"));
    window->cmdOK()->click();
    EXPECT_TRUE(window->ReturnState());
    EXPECT_EQ(guParameter[kAddress].strContent[990], QStringLiteral("40.5"));
    EXPECT_EQ(guParameter[kAddress].strContent[136], QStringLiteral("40.5"));

    ASSERT_TRUE(open(QStringLiteral("KVX-09"),
        {{136, ConversionStatus::Default, "", "1", "", "1", "Boost", 0, 0, 9},
            {202, ConversionStatus::Default, "", "4", "", "4", "Control type", 0, 0, 4},
            {990, ConversionStatus::Default, "", "1", "", "1", "Boost (vector)", 0, 0, 100}}));
    // The row is looked up by name, since the twin adds a row before P202. This window starts at 4
    // and goes back to 1, the opposite direction of the swap above.
    edit(rowOf(QStringLiteral("P202")));
    type(QStringLiteral("1"));
    EXPECT_EQ(rows(), (QStringList{"P136", "[P136V]", "P202"}));
}

TEST_F(ReviewEditing, enterMovesToTheNextShownRow)
{
    // The three lines of the first limit text take rows 0 to 2, so P101 is row 3 and P102 row 4.
    // Collapsing hides the two continuation rows, which Enter then has to step over.
    ASSERT_TRUE(open(QStringLiteral("KVX-09"),
        {{100, ConversionStatus::Default, "a\r\nb\r\nc"}, {101, ConversionStatus::Default},
            {102, ConversionStatus::Default}}));
    window->cmdColapse()->click();
    grid()->setCurrentCell(0, W::ColDestinationContent);
    pressKey(grid(), Qt::Key_Return);
    EXPECT_EQ(grid()->currentRow(), 3);
    EXPECT_EQ(grid()->currentColumn(), W::ColDestinationContent);
    pressKey(grid(), Qt::Key_Return);
    pressKey(grid(), Qt::Key_Return);
    // The second Enter reaches the last row and the third stays there, without wrapping to the top
    // or pressing a button of the window.
    EXPECT_EQ(grid()->currentRow(), 4);
    EXPECT_FALSE(window->isHidden());
}

TEST_F(ReviewEditing, copyTheSelectedCellsAsText)
{
    openRamp();
    grid()->setCurrentCell(0, W::ColName);
    grid()->setRangeSelected(
        QTableWidgetSelectionRange(0, W::ColName, 1, W::ColSourceContent), true);
    pressKey(grid(), Qt::Key_C, Qt::ControlModifier);
    // Cells are separated by tabs and rows by a lone carriage return, with none after the last
    // row. P101 has no source limits, and its empty cell keeps its place, so two tabs stand before
    // the 7.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
        QStringLiteral("P100\tRamp\t0.0 ... 999.9\t3.0\rP101\tGain\t\t7"));
}

} // namespace
