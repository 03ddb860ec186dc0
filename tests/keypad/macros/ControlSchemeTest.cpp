// The five control-scheme windows: every combination of their choices against the
// scheme tables written out here as the user reads them, Send against the simulator,
// macro files, printouts.
#include "MacroFixture.h"
#include "keypad/macros/ConnectorGrid.h"
#include "keypad/macros/ControlSchemes.h"
#include "keypad/macros/MacroFileControls.h"
#include "keypad/macros/SetupLaunchers.h"
#include "keypad/macros/frmControlScheme.h"
#include "tests/support/PdfText.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextBlock>
#include <map>
#include <set>

namespace {

// Matched character for character by conflictBoxes(), including the blank before the exclamation
// mark. A changed wording in the window makes every count come out as 0, so the combinations that
// should conflict fail, while the checks for no conflict keep passing.
const QString kConflict
    = QStringLiteral("A conflict was found during programming ! Select another option.");
const QString kNotValid = QStringLiteral("Not valid file format. Any data may be lost.");
// The two boxes of a complete Send, in the order they appear. The tests compare the whole list of
// box texts with this one, so an extra box, a lost one or a swapped pair fails; boxes shown while
// choosing have to be cleared before Send is clicked.
const QStringList kSuccess
    = {QStringLiteral("Press PROG key from KVX-09 keypad to accept the programming."),
        QStringLiteral("Parameters had been successfully written !")};

// The project's speeds P124..P131 and limits.
const QByteArray kProjectValues = "P023=2.60\r\nP124=90\r\nP125=300\r\nP126=600\r\nP127=900\r\n"
                                  "P128=1200\r\nP129=1500\r\nP130=1650\r\nP131=1800\r\n"
                                  "P133=90\r\nP134=1800\r\nP202=0\r\n";
// P124 to P131 of kProjectValues as the speed boxes show them, lowest parameter first. The two
// constants have to be changed together.
const QStringList kProjectSpeeds = {"90", "300", "600", "900", "1200", "1500", "1650", "1800"};

// One entry of a choice as the user reads it: its writes ("F" is the window's own first
// parameter), the functions it gives the terminals (grid row, English text), its note.
struct Expected
{
    // Items are separated by blanks and their order counts, because they are compared with the
    // window's parameter list row by row. With P222 as the window's parameter, "F=1 P235=0"
    // becomes P222=1 followed by P235=0.
    const char *writes;
    // The number is the row of the connector grid. One signal may claim two rows: each analog
    // reference marks 12 and 13, or 15 and 16, with the same text.
    std::vector<std::pair<int, const char *>> marks;
    const char *note = "";
};

const char *const kAI1_10V = "Analog signal from 0 to 10 Vdc - AI1";
const char *const kAI2_10V = "Analog signal from 0 to 10 Vdc - AI2";
const char *const kAI1_20mA = "Analog signal from 0 to 20 mA - AI1";
const char *const kAI2_20mA = "Analog signal from 0 to 20 mA - AI2";
const char *const kAI1_4mA = "Analog signal from 4 to 20 mA - AI1";
const char *const kAI2_4mA = "Analog signal from 4 to 20 mA - AI2";
const char *const kPotAI1 = "Potentiometer 5 kOhms 1 or 10 turns - AI1";
const char *const kPotAI2 = "Potentiometer 5 kOhms 1 or 10 turns - AI2";
const char *const kUp = "Electronic potentiometer - accelerates";
const char *const kDown = "Electronic potentiometer - decelerates";
const char *const kNote1 = "Control Board ZC4 - selection AI1 -> S1.2=ON";
const char *const kNote2 = "Control Board ZC4 - selection AI2 -> S1.1=ON";
const char *const kEnable = "General Enable";
const char *const kRampOff = "Ramp disable";

// The position in the table is the index in the combo box, so entries cannot be moved or inserted
// freely. Entries 0 and 2 write the same parameters and differ only in terminal text and note;
// entry 4 differs from entry 2 by P235=1. Index 10, Multispeed, is the one that turns the speed
// boxes on.
const Expected kSpeedReference[] = {
    {"F=1 P235=0", {{12, kAI1_10V}, {13, kAI1_10V}}},
    {"F=2 P239=0", {{15, kAI2_10V}, {16, kAI2_10V}}},
    {"F=1 P235=0", {{12, kAI1_20mA}, {13, kAI1_20mA}}, kNote1},
    {"F=2 P239=0", {{15, kAI2_20mA}, {16, kAI2_20mA}}, kNote2},
    {"F=1 P235=1", {{12, kAI1_4mA}, {13, kAI1_4mA}}, kNote1},
    {"F=2 P239=1", {{15, kAI2_4mA}, {16, kAI2_4mA}}, kNote2},
    {"F=1 P235=0", {{12, kPotAI1}, {13, kPotAI1}}},
    {"F=2 P239=0", {{15, kPotAI2}, {16, kPotAI2}}},
    {"F=7 P265=5 P266=5", {{3, kUp}, {4, kDown}}},
    {"F=7 P267=5 P268=5", {{5, kUp}, {6, kDown}}},
    {"F=8 P266=7 P267=7 P268=7", {{4, "Multispeed"}, {5, "Multispeed"}, {6, "Multispeed"}}},
    {"F=0", {}},
    {"F=9", {}},
};

// Indexed by combo position like the table above. Entries 2 to 5 write the input's parameter
// before P263=0, while entries 6 to 9 write P263=1 first and mark two terminals; the lists are
// compared in exactly this order.
const Expected kStartStop[] = {
    {"F=1 P263=1", {{1, "Start/Stop"}}},
    {"F=1 P263=2", {{1, kEnable}}},
    {"F=1 P265=2 P263=0", {{3, kEnable}}},
    {"F=1 P266=2 P263=0", {{4, kEnable}}},
    {"F=1 P267=2 P263=0", {{5, kEnable}}},
    {"F=1 P268=2 P263=0", {{6, kEnable}}},
    {"F=1 P263=1 P265=2", {{1, kRampOff}, {3, kEnable}}},
    {"F=1 P263=1 P266=2", {{1, kRampOff}, {4, kEnable}}},
    {"F=1 P263=1 P267=2", {{1, kRampOff}, {5, kEnable}}},
    {"F=1 P263=1 P268=2", {{1, kRampOff}, {6, kEnable}}},
    {"F=0 P263=0", {}},
    {"F=2", {}},
};

// Only index 2 takes a terminal, row 2 through P264. The speed references use rows 3 to 6, 12, 13,
// 15 and 16 and the start/stop entries rows 1 and 3 to 6, so a direction never meets another
// choice's row and needs no part in the conflict table.
const Expected kDirection[] = {
    {"F=0", {}},
    {"F=1", {}},
    {"F=4 P264=0", {{2, "CW/CCW"}}},
    {"F=2", {}},
    {"F=3", {}},
    {"F=5", {}},
    {"F=6", {}},
};

// The pairs of speed reference and start/stop that claim one digital input.
const std::set<std::pair<int, int>> kConflicts = {{8, 2}, {8, 3}, {8, 6}, {8, 7}, {9, 4}, {9, 5},
    {9, 8}, {9, 9}, {10, 3}, {10, 4}, {10, 5}, {10, 7}, {10, 8}, {10, 9}};

// Turns a table string into the list form the tests compare. An entry with the placeholder needs
// `first`: "F=8 P266=7" with P222 gives P222=8 and P266=7, while without it the first item would
// be "=8". Tables that spell out every parameter leave it off.
QStringList writesOf(const char *writes, const QString &first = QString())
{
    QStringList items = QString::fromLatin1(writes).split(u' ', Qt::SkipEmptyParts);
    for (QString &item : items) {
        if (item.startsWith(u'F'))
            item.replace(0, 1, first);
    }
    return items;
}

// Brings a built parameter list into the same "P222=8" form as writesOf(). Only the rows that
// ParameterListLength() counts are taken, so an empty list gives an empty QStringList.
QStringList listItems(const tParameterList &list)
{
    QStringList items;
    for (int row = 0; row < ParameterListLength(list); ++row)
        items << QStringLiteral("P%1=%2")
                     .arg(list[std::size_t(row)][0])
                     .arg(list[std::size_t(row)][1]);
    return items;
}

// Each item ends with a line break and the note follows without one. P222=1 and P235=0 with a note
// give three lines, the last one unterminated; no items and no note give an empty text, which is
// what the box of a choice not made must hold.
QString descriptionOf(const QStringList &items, const char *note = "")
{
    QString text;
    for (const QString &item : items)
        text += item + u'\n';
    return text + QLatin1String(note);
}

using Grid = std::map<int, QString>;

// A later mark replaces an earlier one on the same row, so calls have to follow the order of the
// choices. For speed reference 10 and start/stop 3, both on row 4, the expected text is "General
// Enable" and not "Multispeed".
void mark(Grid &grid, const Expected &entry)
{
    for (const auto &[row, text] : entry.marks)
        grid[row] = QLatin1String(text);
}

// Drives the real windows through the same launchers the library uses. A test hands open() a
// function to run inside the window, and the static helpers find combos, description boxes and
// speed boxes by object name, so no test needs access to the window's internals beyond its public
// methods.
class ControlSchemeTest : public MacroFixture
{
protected:
    // The base fixture comes first because the parameter file is written through it. Every test
    // starts from these project values; one that needs others writes its own file before opening a
    // window.
    void SetUp() override
    {
        MacroFixture::SetUp();
        writeParameterFile(kProjectValues);
    }

    // Opens the window of `kind` as the library's method does and runs `walk` in it.
    void open(SchemeKind kind, std::function<void(frmControlScheme *)> walk)
    {
        ClassVars_Write();
        const QString name = SchemeDefinition(kind).windowName;
        // The counter of handled windows runs on through a test that opens several, so the check
        // at the end compares with this earlier value. Without it a window that never appeared
        // would pass unnoticed, since none of the assertions in `walk` would have run.
        const int before = script->handled(name);
        // The handler has to be in place before the launcher is called. An ASSERT that fails
        // inside `walk` returns from `walk` alone: the window is still closed here, and the test
        // goes on after open() with whatever follows.
        script->on(name, [walk](QWidget *window) {
            walk(qobject_cast<frmControlScheme *>(window));
            window->close();
        });
        // Every SchemeKind that a test opens needs its launcher in this map; at() throws
        // std::out_of_range for a kind that is not listed.
        const std::map<SchemeKind, void (*)(const CommissioningWizards &)> launchers
            = {{SchemeKind::AlwaysRemote, OpenfrmAlwaysRemoteCommand},
                {SchemeKind::AlwaysLocal, OpenfrmAlwaysLocalCommand},
                {SchemeKind::Multispeed, OpenfrmMultispeed},
                {SchemeKind::LocalRemote, OpenfrmLocalRemoteCommand},
                {SchemeKind::Local, OpenfrmLocalCommand}};
        launchers.at(kind)(wizards);
        EXPECT_EQ(script->handled(name), before + 1);
    }

    // `choice` is the position in the scheme definition's list of choices, not a combo name, so
    // one index vector can drive any of the five windows. For Multispeed 0 is local/remote, 1
    // direction, 2 start/stop and 3 the number of speeds.
    static QComboBox *combo(QWidget *window, int choice)
    {
        auto *scheme = qobject_cast<frmControlScheme *>(window);
        return child<QComboBox>(window,
            QLatin1String(SchemeDefinition(scheme->kind()).choices[std::size_t(choice)].combo));
    }
    static QPlainTextEdit *lines(QWidget *window, int choice)
    {
        auto *scheme = qobject_cast<frmControlScheme *>(window);
        return child<QPlainTextEdit>(window,
            QLatin1String(
                SchemeDefinition(scheme->kind()).choices[std::size_t(choice)].descriptionBox));
    }
    // Chooses the entries one after another, as the user clicks them.
    static void choose(frmControlScheme *window, const std::vector<int> &indexes)
    {
        // Each entry triggers its own rebuild, so a conflict is reported again at every click that
        // follows it. The order matters in the Multispeed window, where clicking choice 0 discards
        // choices 1 and 2. A vector shorter than the list of choices leaves the remaining combos
        // as they are, and an empty one clicks nothing.
        for (std::size_t choice = 0; choice < indexes.size(); ++choice) {
            combo(window, int(choice))->setCurrentIndex(indexes[choice]);
            window->choiceClicked(int(choice));
        }
    }
    // Sets every choice, then rebuilds once, as the last click does.
    static void setChoices(frmControlScheme *window, const std::vector<int> &indexes)
    {
        for (std::size_t choice = 0; choice < indexes.size(); ++choice)
            combo(window, int(choice))->setCurrentIndex(indexes[choice]);
        // One rebuild per combination means at most one conflict box, which the tests comparing
        // with 0 or 1 rely on. The vector must not be empty, or the index passed would be -1.
        window->choiceClicked(int(indexes.size()) - 1);
    }
    static QLineEdit *speedBox(QWidget *window, int parameter)
    {
        return child<QLineEdit>(window, QStringLiteral("txtP%1Value").arg(parameter));
    }
    // Always returns eight texts, P124 first, with an empty string for a box that shows nothing.
    // Callers can therefore compare the whole row or cut it with mid().
    static QStringList speeds(QWidget *window)
    {
        QStringList texts;
        for (int parameter = 124; parameter <= 131; ++parameter)
            texts << speedBox(window, parameter)->text();
        return texts;
    }
    static QPushButton *button(QWidget *window, const char *name)
    {
        return child<QPushButton>(window, QLatin1String(name));
    }
    // Reads the connector grid back into the same map form as the expected marks. Rows without a
    // function are left out, so comparing the maps also shows up a function left standing from an
    // earlier choice. The XC1A heading row is skipped because its text is not a terminal's
    // function.
    static Grid functions(QWidget *window)
    {
        auto *grid = child<QTableWidget>(window, QStringLiteral("flexConnector"));
        Grid shown;
        for (int row = 1; row < kConnectorRows; ++row) {
            const QString text = ConnectorFunction(grid, row);
            if (row != kConnectorXC1AHeader && !text.isEmpty())
                shown[row] = text;
        }
        return shown;
    }
    // Counts every conflict box since the last boxes->clear(). Tests that check one combination
    // clear first; those that expect no conflict at all count once at the end.
    int conflictBoxes() const { return int(boxes->texts().count(kConflict)); }

    void openMacro(frmControlScheme *window, const QString &name)
    {
        // The answer is lined up before the double click that asks for it. The same call serves
        // both directions: with the name of an existing file its contents are read into the
        // window, and with a new name it tells Save where to write.
        answerPrompt(name);
        window->macroFile()->rtfFileName_DoubleClick();
    }
    QString logText() const
    {
        return QString::fromLatin1(
            readTestFile(MyTarvenhold.strBin + QStringLiteral("/Tarvenhold.log")));
    }
};

// Walks all 13 x 12 x 7 = 1092 combinations in each of the two windows. The window stays open
// throughout, so each combination is built on top of the previous one and anything not reset
// between rebuilds turns up as a difference.
TEST_F(ControlSchemeTest, everyCommandChoiceGivesTheListsLinesTerminalsAndConflictsOfTheTables)
{
    struct Window
    {
        SchemeKind kind;
        // The parameters that stand for "F" in the three tables. Direction entry 2 thus expects
        // P226=4, P264=0 in the remote window and P223=4, P264=0 in the local one.
        QString speed, startStop, direction;
    };
    const Window windows[] = {{SchemeKind::AlwaysRemote, "P222", "P227", "P226"},
        {SchemeKind::AlwaysLocal, "P221", "P224", "P223"}};
    for (const Window &w : windows) {
        open(w.kind, [&](frmControlScheme *window) {
            for (int s = 0; s < 13; ++s) {
                for (int t = 0; t < 12; ++t) {
                    for (int d = 0; d < 7; ++d) {
                        // Without this the boxes of earlier combinations would be counted again
                        // and the comparison with 0 or 1 below would fail from the second conflict
                        // on.
                        boxes->clear();
                        setChoices(window, {s, t, d});
                        const QString at = QStringLiteral("%1/%2/%3").arg(s).arg(t).arg(d);
                        const QStringList speed = writesOf(kSpeedReference[s].writes, w.speed);
                        const QStringList startStop = writesOf(kStartStop[t].writes, w.startStop);
                        const QStringList direction = writesOf(kDirection[d].writes, w.direction);
                        const tSchemeBuild &scheme = window->scheme();
                        ASSERT_EQ(listItems(scheme.lists[0]), speed) << qPrintable(at);
                        ASSERT_EQ(listItems(scheme.lists[1]), startStop) << qPrintable(at);
                        ASSERT_EQ(listItems(scheme.lists[2]), direction) << qPrintable(at);
                        ASSERT_EQ(lines(window, 0)->toPlainText(),
                            descriptionOf(speed, kSpeedReference[s].note))
                            << qPrintable(at);
                        ASSERT_EQ(lines(window, 1)->toPlainText(), descriptionOf(startStop));
                        ASSERT_EQ(lines(window, 2)->toPlainText(), descriptionOf(direction));
                        // Marked in the order speed reference, start/stop, direction, so that on a
                        // shared input the later choice's text is expected, as the window shows
                        // it.
                        Grid grid;
                        mark(grid, kSpeedReference[s]);
                        mark(grid, kStartStop[t]);
                        mark(grid, kDirection[d]);
                        ASSERT_EQ(functions(window), grid) << qPrintable(at);
                        // Speed reference 10 writes P266, P267 and P268. Start/stop 3 writes P266
                        // as well, so 10/3 gives one box; start/stop 2 uses P265, so 10/2 gives
                        // none.
                        ASSERT_EQ(conflictBoxes(), kConflicts.count({s, t}) ? 1 : 0)
                            << qPrintable(at);
                        ASSERT_EQ(scheme.conflictCount(), conflictBoxes());
                        ASSERT_EQ(speedBox(window, 124)->isEnabled(), s == 10);
                    }
                }
            }
        });
    }
}

// Covers 80 combinations, including choices not made (-1): 16 without a local/remote choice and 32
// each for local and remote. The combos are set with the local/remote choice first, because it
// decides the parameters and the start/stop text of the others.
TEST_F(ControlSchemeTest, theMultispeedWindowFollowsItsTablesAndNeverConflicts)
{
    // The first index is the bool `local`: row 0 holds the remote parameters, row 1 the local
    // ones. Row 0 also applies while local/remote is not chosen yet, so a direction picked at that
    // point is expected on P222 and P226.
    const Expected direction[2][3] = {
        {{"P222=8 P226=0", {}}, {"P222=8 P226=1", {}},
            {"P222=8 P226=4 P264=0", {{2, "Direction of Rotation"}}}},
        {{"P221=8 P223=0", {}}, {"P221=8 P223=1", {}},
            {"P221=8 P223=4 P264=0", {{2, "Direction of Rotation"}}}},
    };
    const Expected startStop[2]
        = {{"P227=1 P263=1", {{1, "Start/Stop"}}}, {"P224=1 P263=1", {{1, "Start/Stop"}}}};
    // One, two or three digital inputs, which select among 2, 4 or 8 speeds. Only the inputs in
    // use appear in the list and on the terminals.
    const Expected inputs[3] = {{"P266=7", {{4, "Multispeed"}}},
        {"P266=7 P267=7", {{4, "Multispeed"}, {5, "Multispeed"}}},
        {"P266=7 P267=7 P268=7", {{4, "Multispeed"}, {5, "Multispeed"}, {6, "Multispeed"}}}};
    const char *const startStopItem[] = {"Local", "Remote"};
    open(SchemeKind::Multispeed, [&](frmControlScheme *window) {
        for (int l = -1; l < 2; ++l) {
            for (int d = -1; d < 3; ++d) {
                // With no local/remote choice only "not chosen" is tried for start/stop; otherwise
                // both -1 and its single entry are.
                for (int t = -1; t < (l < 0 ? 0 : 1); ++t) {
                    for (int n = -1; n < 3; ++n) {
                        const QString at
                            = QStringLiteral("%1/%2/%3/%4").arg(l).arg(d).arg(t).arg(n);
                        // Choice 0 is clicked on its own before the others are set. That click
                        // renames the start/stop entry to "Local" or "Remote" and clears direction
                        // and start/stop, so setting them earlier would lose them.
                        combo(window, 0)->setCurrentIndex(l);
                        window->choiceClicked(0);
                        if (l >= 0) {
                            ASSERT_EQ(
                                combo(window, 2)->itemText(0), QLatin1String(startStopItem[l]));
                        }
                        combo(window, 1)->setCurrentIndex(d);
                        combo(window, 2)->setCurrentIndex(t);
                        combo(window, 3)->setCurrentIndex(n);
                        window->choiceClicked(3);
                        const bool local = l == 0;
                        const tSchemeBuild &scheme = window->scheme();
                        ASSERT_EQ(listItems(scheme.lists[0]),
                            l < 0 ? QStringList() : QStringList{QStringLiteral("P220=%1").arg(l)})
                            << qPrintable(at);
                        Grid grid;
                        QStringList expected[3];
                        if (d >= 0) {
                            expected[0] = writesOf(direction[local][d].writes);
                            mark(grid, direction[local][d]);
                        }
                        if (t >= 0) {
                            expected[1] = writesOf(startStop[local].writes);
                            mark(grid, startStop[local]);
                        }
                        if (n >= 0) {
                            expected[2] = writesOf(inputs[n].writes);
                            mark(grid, inputs[n]);
                        }
                        // List 0 was checked above on its own; lists 1 to 3 match expected[0] to
                        // expected[2], hence the shift by one. A choice left at -1 expects an
                        // empty list and an empty box.
                        for (int list = 1; list <= 3; ++list) {
                            ASSERT_EQ(
                                listItems(scheme.lists[std::size_t(list)]), expected[list - 1])
                                << qPrintable(at);
                            ASSERT_EQ(lines(window, list)->toPlainText(),
                                descriptionOf(expected[list - 1]));
                        }
                        ASSERT_EQ(functions(window), grid) << qPrintable(at);
                        // 2 << n gives 2, 4 and 8 for n = 0, 1 and 2. A negative shift count is
                        // undefined in C++, so the unchosen case is split off. With n = 1 the
                        // boxes P124 to P127 are on and P128 to P131 off.
                        const int speeds = n < 0 ? 0 : 2 << n;
                        for (int k = 0; k < 8; ++k)
                            ASSERT_EQ(speedBox(window, 124 + k)->isEnabled(), k < speeds);
                    }
                }
            }
        }
    });
    // The boxes are not cleared anywhere in this test, so this one check covers all the
    // combinations.
    EXPECT_EQ(conflictBoxes(), 0);
}

TEST_F(ControlSchemeTest, eachEntryOfTheDescriptionBoxesStaysOnOneLine)
{
    // Choices with long lists, and the control-board notes.
    const std::pair<SchemeKind, std::vector<int>> cases[] = {{SchemeKind::AlwaysRemote, {4, 9, 2}},
        {SchemeKind::AlwaysLocal, {5, 6, 2}}, {SchemeKind::Multispeed, {0, 2, 0, 2}},
        {SchemeKind::LocalRemote, {0, 0}}, {SchemeKind::Local, {0, 0, 0}}};
    // Selects the parameter lines only. The control-board notes are longer and may wrap, so they
    // must not be counted.
    const QRegularExpression entry(QStringLiteral("^P\\d{3}=-?\\d+$"));
    for (const auto &[kind, chosen] : cases) {
        // Before C++20 a lambda cannot capture a structured binding by name, so both are passed
        // through captures with initialisers.
        open(kind, [&, kind = kind, &chosen = chosen](frmControlScheme *window) {
            choose(window, chosen);
            // As narrow as the user can make the window.
            window->resize(1, 1);
            // A resize reaches the child widgets through events; measuring before they are handled
            // would use the old box widths.
            QApplication::processEvents();
            for (std::size_t choice = 0; choice < chosen.size(); ++choice) {
                QPlainTextEdit *box = lines(window, int(choice));
                auto *layout
                    = qobject_cast<QPlainTextDocumentLayout *>(box->document()->documentLayout());
                ASSERT_TRUE(layout);
                int entries = 0;
                for (QTextBlock block = box->document()->begin(); block.isValid();
                     block = block.next()) {
                    if (!entry.match(block.text()).hasMatch())
                        continue;
                    ++entries;
                    // QPlainTextDocumentLayout lays out a block only when it is needed, so
                    // lineCount() of a block not yet shown cannot be relied on. This call forces
                    // the layout at the present width.
                    layout->ensureBlockLayout(block);
                    EXPECT_EQ(block.layout()->lineCount(), 1)
                        << SchemeDefinition(kind).windowName.toStdString() << " "
                        << block.text().toStdString() << " in a box " << box->viewport()->width()
                        << " pixels wide";
                }
                // Keeps the test from passing on nothing: if the box were empty or the text form
                // changed, no line would match and no width would have been checked.
                EXPECT_GT(entries, 0) << SchemeDefinition(kind).windowName.toStdString();
            }
        });
    }
}

TEST_F(ControlSchemeTest, theFixedSchemesGiveTheirListsAndTerminalsForEachChoiceMade)
{
    struct Window
    {
        SchemeKind kind;
        // One entry per choice, in the scheme's order, since each combo offers a single option
        // here.
        std::vector<Expected> entries;
    };
    // The terminal texts are compared exactly. " 3-Wire Start" and " 3-Wire Stop" begin with a
    // blank, and "General enable" has a small e, unlike kEnable in the tables above.
    const Window windows[] = {
        {SchemeKind::LocalRemote,
            {{"P220=2 P221=0 P222=1 P223=2 P224=0 P225=1 P226=4 P227=1 P228=2", {}},
                {"P235=0 P263=1 P264=0 P265=0 P266=0 P267=3 P268=0",
                    {{1, "Start/Stop"}, {2, "Direction of Rotation"}, {3, "Not used"},
                        {4, "Not used"}, {5, "Jog"}, {6, "Not used"}}}}},
        {SchemeKind::Local,
            {{"P220=0 P221=0", {}},
                {"P263=2 P224=1 P225=0 P265=14 P266=14 P267=0 P268=0",
                    {{1, "General enable"}, {3, " 3-Wire Start"}, {4, " 3-Wire Stop"},
                        {5, "Not used"}, {6, "Not used"}}},
                {"P223=4 P264=0", {{2, "Direction of Rotation"}}}}},
    };
    for (const Window &w : windows) {
        open(w.kind, [&](frmControlScheme *window) {
            const std::size_t count = w.entries.size();
            // The bits of `chosen` say which choices are made: bit c set means index 0, clear
            // means -1. In the Local window 5 (binary 101) makes the speed reference and direction
            // and leaves start/stop open. Two choices give 4 combinations and three give 8.
            for (unsigned chosen = 0; chosen < (1u << count); ++chosen) {
                std::vector<int> indexes;
                for (std::size_t c = 0; c < count; ++c)
                    indexes.push_back(chosen & (1u << c) ? 0 : -1);
                setChoices(window, indexes);
                Grid grid;
                for (std::size_t c = 0; c < count; ++c) {
                    const QStringList expected
                        = indexes[c] == 0 ? writesOf(w.entries[c].writes) : QStringList();
                    ASSERT_EQ(listItems(window->scheme().lists[c]), expected) << chosen;
                    ASSERT_EQ(lines(window, int(c))->toPlainText(), descriptionOf(expected));
                    if (indexes[c] == 0)
                        mark(grid, w.entries[c]);
                }
                ASSERT_EQ(functions(window), grid) << chosen;
                // Send is on only when every bit is set, 3 for two choices and 7 for three; a
                // scheme with a choice missing cannot be sent.
                ASSERT_EQ(button(window, "cmdSend")->isEnabled(), chosen == (1u << count) - 1);
            }
        });
    }
    EXPECT_EQ(conflictBoxes(), 0);
}

TEST_F(ControlSchemeTest, sendWritesEachSchemeInItsOrderAndAParameterSetTwiceEndsWithTheLater)
{
    const QStringList speeds = {"P124=90", "P125=300", "P126=600", "P127=900", "P128=1200",
        "P129=1500", "P130=1650", "P131=1800"};
    struct Case
    {
        SchemeKind kind;
        std::vector<int> choices;
        QStringList writes;
        int conflicts; // shown while choosing
    };
    // The order is that of the telegrams. The remote and local schemes send P220 first and place
    // the speeds right after the multispeed reference. The Multispeed window sends its digital
    // inputs first and its speeds last, although their number is the last choice. The first case
    // conflicts twice because the clash on P266 exists from the second click and is reported again
    // at the third. It can still be sent.
    const Case cases[] = {
        {SchemeKind::AlwaysRemote, {10, 3, 2},
            QStringList{"P220=1", "P222=8", "P266=7", "P267=7", "P268=7"} + speeds
                + QStringList{"P227=1", "P266=2", "P263=0", "P226=4", "P264=0"},
            2},
        {SchemeKind::AlwaysLocal, {8, 11, 0},
            {"P220=0", "P221=7", "P265=5", "P266=5", "P224=2", "P223=0"}, 0},
        {SchemeKind::AlwaysLocal, {11, 10, 3}, {"P220=0", "P221=0", "P224=0", "P263=0", "P223=2"},
            0},
        {SchemeKind::Multispeed, {0, 2, 0, 2},
            QStringList{"P266=7", "P267=7", "P268=7", "P220=0", "P221=8", "P223=4", "P264=0",
                "P224=1", "P263=1"}
                + speeds,
            0},
        {SchemeKind::LocalRemote, {0, 0},
            {"P220=2", "P221=0", "P222=1", "P223=2", "P224=0", "P225=1", "P226=4", "P227=1",
                "P228=2", "P235=0", "P263=1", "P264=0", "P265=0", "P266=0", "P267=3", "P268=0"},
            0},
        {SchemeKind::Local, {0, 0, 0},
            {"P220=0", "P221=0", "P263=2", "P224=1", "P225=0", "P265=14", "P266=14", "P267=0",
                "P268=0", "P223=4", "P264=0"},
            0},
    };
    startSimulator(kvx09(0));
    for (const Case &c : cases) {
        // One simulator serves all the cases, so its log is emptied before each; the parameter
        // values written by earlier cases stay in the drive.
        simulator->clearLog();
        boxes->clear();
        open(c.kind, [&](frmControlScheme *window) {
            choose(window, c.choices);
            EXPECT_EQ(conflictBoxes(), c.conflicts);
            // Conflict boxes from choosing are dropped here, so that after Send the texts can be
            // compared with kSuccess as a whole.
            boxes->clear();
            ASSERT_TRUE(button(window, "cmdSend")->isEnabled());
            button(window, "cmdSend")->click();
        });
        EXPECT_EQ(writtenItems(), c.writes) << SchemeDefinition(c.kind).windowName.toStdString();
        EXPECT_EQ(boxes->texts(), kSuccess);
        EXPECT_FALSE(gobjPellor);
    }
    // The remote case left P266 = 2 of its start/stop list, the later of its two writes.
    simulator->clearLog();
    // The last case above left P266 at 14, so the remote scheme is sent again before reading the
    // value. It writes P266=7 with the speed reference and then P266=2 with start/stop, and the
    // drive must end at 2.
    open(SchemeKind::AlwaysRemote, [&](frmControlScheme *window) {
        choose(window, {10, 3, 2});
        boxes->clear();
        button(window, "cmdSend")->click();
    });
    EXPECT_EQ(simulator->value(kAddress, sim::parameter(266)).value_or(0), 2);
}

TEST_F(ControlSchemeTest, aRefusedWriteIsNamedTheRestStillGoesAndTheSendEndsUnfinished)
{
    startSimulator(kvx09(0));
    // Only P263 is refused, the fourth of six writes, so there are writes both before and after it
    // to observe.
    simulator->addFault(sim::Fault(sim::FaultKind::Nak).at(kAddress).on(sim::parameter(263)));
    open(SchemeKind::AlwaysRemote, [&](frmControlScheme *window) {
        choose(window, {11, 0, 2});
        button(window, "cmdSend")->click();
    });
    // The refused P263=1 is in the log as well, since the telegram did go out; P226 and P264
    // follow it. Refusal skips nothing and is only summed up in the last box.
    EXPECT_EQ(
        writtenItems(), QStringList({"P220=1", "P222=0", "P227=1", "P263=1", "P226=4", "P264=0"}));
    const QStringList texts = boxes->texts();
    // Stops the test here when the count differs, because the lines below index into the list.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("It was not possible to write in parameter")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("263")));
    EXPECT_EQ(texts[1], QStringLiteral("Programming was not correctly finished !"));
}

TEST_F(ControlSchemeTest, aSpeedBoxThatHoldsNoSixteenBitNumberStopsTheSendBeforeAnyTelegram)
{
    startSimulator(kvx09(0));
    // The first two are beginnings of a number without digits, the other two lie just outside or
    // beyond the range -32768 to 32767. The box accepts all of them and Send stays on, so the
    // check has to happen when Send is clicked.
    for (const char *bad : {"-", ".", "40000", "-32769"}) {
        simulator->clearLog();
        boxes->clear();
        open(SchemeKind::Multispeed, [&](frmControlScheme *window) {
            // One digital input gives two speeds, so P124 and P125 are in use and the bad text in
            // P125 counts.
            choose(window, {1, 0, 0, 0});
            speedBox(window, 125)->setText(QLatin1String(bad));
            ASSERT_TRUE(button(window, "cmdSend")->isEnabled()) << bad;
            button(window, "cmdSend")->click();
        });
        ASSERT_EQ(boxes->texts().size(), 1) << bad;
        EXPECT_TRUE(boxes->texts().first().contains(QStringLiteral("P125"))) << bad;
        // No request at all, not even P220: the values are checked before the first telegram, so
        // the drive is never left with half a scheme.
        EXPECT_TRUE(requests().empty()) << bad;
    }

    // Rounded halves to even; a comma locale's number is read in that locale.
    struct Rounded
    {
        QLocale locale;
        const char *typed;
        const char *sent;
    };
    // 1200.5 goes down to 1200 and 1201.5 up to 1202, both to the even neighbour; rounding halves
    // upwards would give 1201 for the first.
    const Rounded rounded[]
        = {{QLocale::c(), "1200.5", "P124=1200"}, {QLocale::c(), "1201.5", "P124=1202"},
            {QLocale(QLocale::Portuguese, QLocale::Brazil), "90,0", "P124=90"}};
    for (const Rounded &r : rounded) {
        // The default locale belongs to the whole process. It is set before the window is opened
        // and put back right after it closes, so no later case or test reads its numbers with a
        // comma.
        QLocale::setDefault(r.locale);
        simulator->clearLog();
        boxes->clear();
        open(SchemeKind::AlwaysLocal, [&](frmControlScheme *window) {
            choose(window, {10, 11, 0});
            speedBox(window, 124)->setText(QLatin1String(r.typed));
            button(window, "cmdSend")->click();
        });
        QLocale::setDefault(QLocale::c());
        EXPECT_TRUE(writtenItems().contains(QLatin1String(r.sent))) << r.typed;
        EXPECT_EQ(boxes->texts(), kSuccess) << r.typed;
    }
}

TEST_F(ControlSchemeTest, speedBoxesFollowTheChoicesTheProjectAndTheDrive)
{
    useShortTimeout(); // reads that get no answer
    // P124 and P125 differ from the project's 90 and 300, so the boxes show whether a value came
    // from the project or from the drive.
    startSimulator(kvx09(0).set(sim::parameter(124), 111).set(sim::parameter(125), 222));
    open(SchemeKind::AlwaysRemote, [&](frmControlScheme *window) {
        EXPECT_EQ(speeds(window), QStringList(8, QString()));
        EXPECT_FALSE(button(window, "cmdReadFromDriveMultispeedParameters")->isEnabled());
        choose(window, {10, 10, 0});
        EXPECT_EQ(speeds(window), kProjectSpeeds);
        // Text that cannot begin a number leaves the box empty, and an empty box in use turns Send
        // off. A lone "-" is let through as the start of a negative number, which is enough to
        // turn Send on again.
        speedBox(window, 124)->setText(QStringLiteral("abc"));
        EXPECT_EQ(speedBox(window, 124)->text(), QString());
        EXPECT_FALSE(button(window, "cmdSend")->isEnabled());
        speedBox(window, 124)->setText(QStringLiteral("-"));
        EXPECT_TRUE(button(window, "cmdSend")->isEnabled());
        // Another direction rebuilds the lists and puts the project's speeds back.
        choose(window, {10, 10, 1});
        EXPECT_EQ(speedBox(window, 124)->text(), QStringLiteral("90"));
        // Clicks the speed reference only; start/stop and direction stay as chosen. Leaving
        // Multispeed empties all eight boxes as well as disabling them.
        choose(window, {3});
        EXPECT_EQ(speeds(window), QStringList(8, QString()));
        EXPECT_FALSE(speedBox(window, 124)->isEnabled());
    });
    open(SchemeKind::Multispeed, [&](frmControlScheme *window) {
        EXPECT_EQ(
            child<QLabel>(window, QStringLiteral("lblP134Value"))->text(), QStringLiteral("1800"));
        choose(window, {1, 1, 0, 1});
        EXPECT_EQ(speeds(window).mid(0, 4), kProjectSpeeds.mid(0, 4));
        EXPECT_EQ(speeds(window).mid(4), QStringList(4, QString()));
        // The fault is added after the project's speeds have been checked, so it affects only the
        // reading from the drive.
        simulator->addFault(
            sim::Fault(sim::FaultKind::Silence).at(kAddress).on(sim::parameter(126)));
        button(window, "cmdReadFromDriveMultispeedParameters")->click();
        // P126 gets no answer and its box is emptied instead of keeping the project's 600, which
        // turns Send off. P127 was not given a value in the simulator and reads as 0.
        EXPECT_EQ(speeds(window).mid(0, 4), QStringList({"111", "222", "", "0"}));
        EXPECT_FALSE(button(window, "cmdSend")->isEnabled());
        // Changing to "Always Local" discards direction and start/stop, keeps the speeds.
        choose(window, {0});
        EXPECT_EQ(combo(window, 1)->currentIndex(), -1);
        EXPECT_EQ(combo(window, 2)->currentIndex(), -1);
        EXPECT_EQ(combo(window, 3)->currentIndex(), 1);
        EXPECT_EQ(speedBox(window, 124)->text(), QStringLiteral("111"));
        EXPECT_EQ(lines(window, 0)->toPlainText(), QStringLiteral("P220=0\n"));
    });
    EXPECT_EQ(parameterReads(), QStringList({"P124", "P125", "P126", "P127"}))
        << "only the enabled speeds are read";
    EXPECT_FALSE(gobjPellor);
    // Nothing clears the boxes in this test, so this also shows that the unanswered read of P126
    // brings up no message.
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(ControlSchemeTest, macroFilesRestoreEveryChoiceAndValue)
{
    struct Case
    {
        SchemeKind kind;
        std::vector<int> choices;
        std::map<int, QString> typed; // speed box -> text
        // The section line plus one line per choice, plus eight speeds where they are saved. The
        // remote case with Multispeed has 1 + 3 + 8 = 12 lines and without it 1 + 3 = 4. The
        // Multispeed window gives 1 + 4 + 8 = 13 even when only one choice is made.
        int lines;
    };
    // Several cases leave choices at -1. They are counted in the file all the same and have to
    // come back as not chosen, not as the first entry.
    const Case cases[] = {
        {SchemeKind::AlwaysRemote, {10, 3, -1}, {{124, "1234.5"}, {131, "7"}}, 12},
        {SchemeKind::AlwaysRemote, {3, 0, 6}, {}, 4},
        {SchemeKind::AlwaysLocal, {12, 11, 5}, {}, 4},
        {SchemeKind::Multispeed, {1, 1, 0, 1}, {{125, "650"}}, 13},
        {SchemeKind::Multispeed, {0, -1, -1, -1}, {}, 13},
        {SchemeKind::LocalRemote, {-1, 0}, {}, 3},
        {SchemeKind::Local, {0, -1, 0}, {}, 4},
    };
    for (const Case &c : cases) {
        const tSchemeDefinition &definition = SchemeDefinition(c.kind);
        const QString path
            = MyProject.strFolder + QStringLiteral("/scheme.") + definition.extension;
        QStringList shown;
        std::vector<QString> described;
        open(c.kind, [&](frmControlScheme *window) {
            choose(window, c.choices);
            for (const auto &[parameter, text] : c.typed)
                speedBox(window, parameter)->setText(text);
            // Comes after the choices because it only names a new file here. If the file already
            // existed it would be read and would replace what was just chosen.
            openMacro(window, QStringLiteral("scheme"));
            button(window, "cmdSave")->click();
            if (definition.speedBoxes)
                shown = speeds(window);
            for (std::size_t choice = 0; choice < c.choices.size(); ++choice)
                described.push_back(lines(window, int(choice))->toPlainText());
        });
        // The file ends with a line break, so split() yields an empty last piece and the number of
        // lines is one less than the size. The lines end in CR LF, which leaves a '\r' on each
        // piece and hence on the expected section line.
        const QList<QByteArray> saved = readTestFile(path).split('\n');
        EXPECT_EQ(saved.size() - 1, c.lines) << path.toStdString();
        EXPECT_EQ(saved.first(), definition.section.toLatin1() + '\r');
        boxes->clear();
        open(c.kind, [&](frmControlScheme *window) {
            openMacro(window, QStringLiteral("scheme"));
            for (std::size_t choice = 0; choice < c.choices.size(); ++choice) {
                EXPECT_EQ(combo(window, int(choice))->currentIndex(), c.choices[choice])
                    << path.toStdString() << " " << choice;
                EXPECT_EQ(lines(window, int(choice))->toPlainText(), described[choice]);
            }
            if (definition.speedBoxes) {
                EXPECT_EQ(speeds(window), shown) << path.toStdString();
            }
        });
        // The boxes were cleared before the second window was opened, so this counts what loading
        // alone brings up. Only the first case, speed reference 10 with start/stop 3, claims P266
        // twice; its conflict is reported again when the file is read.
        EXPECT_EQ(conflictBoxes() > 0, c.kind == SchemeKind::AlwaysRemote && c.choices[0] == 10);
        boxes->clear();
        // Cases of the same kind share the path. A file left behind would be loaded by the next
        // case's first openMacro() over its fresh choices.
        QFile::remove(path);
    }
}

TEST_F(ControlSchemeTest, foreignBadAndReorderedMacroFilesAreReadAsTheRulesSay)
{
    const QString folder = MyProject.strFolder + u'/';
    // The section names the remote scheme, but the file has the extension the local window looks
    // for, so it can be opened there.
    writeTestFile(folder + QStringLiteral("remote.ma2"),
        "[ALWAYS REMOTE COMMAND MACRO]\r\nSpeedReference=10\r\nStartStopCommand=10\r\n"
        "Direction=0\r\nP124=1234\r\n");
    writeTestFile(folder + QStringLiteral("three.ma4"),
        "[MULTISPEED MACRO]\r\nLocalRemoteSelection=0\r\nNumberofSpeeds=3\r\nP124=5\r\n");
    writeTestFile(folder + QStringLiteral("late.ma4"),
        "[MULTISPEED MACRO]\r\nP124=5\r\nDirectionofRotation=2\r\nLocalRemoteSelection=0\r\n"
        "NumberofSpeeds=0\r\n");
    writeTestFile(folder + QStringLiteral("one.ma5"),
        "[LOCAL REMOTE COMMAND MACRO]\r\nRemoteCommand=0\r\nLocalCommand=1\r\n");

    // A remote file in the local window: its choices and values, then 1296.
    open(SchemeKind::AlwaysLocal, [&](frmControlScheme *window) {
        openMacro(window, QStringLiteral("remote"));
        EXPECT_EQ(combo(window, 0)->currentIndex(), 10);
        EXPECT_EQ(speedBox(window, 124)->text(), QStringLiteral("1234"));
        EXPECT_EQ(speedBox(window, 125)->text(), QStringLiteral("300"));
        // The index comes from the file while the parameter is the window's own: index 10 gives
        // P221=8 here, not P222=8. P125 is not in the file and keeps the project's 300.
        EXPECT_EQ(listItems(window->scheme().lists[0]).first(), QStringLiteral("P221=8"));
    });
    EXPECT_EQ(boxes->texts(), QStringList({kNotValid}));

    // A choice the list does not have stops the reading with a log entry.
    struct Bad
    {
        SchemeKind kind;
        const char *file;
        int kept; // the choice read before the fault
    };
    // The number of speeds has the entries 0 to 2, so 3 is out of range. In the second file the
    // remote command, choice 1, is read first and stays, and the local command 1 fails because
    // that list has only entry 0.
    for (const Bad &bad :
        {Bad{SchemeKind::Multispeed, "three", 0}, Bad{SchemeKind::LocalRemote, "one", 1}}) {
        boxes->clear();
        // The log is removed before each case, so the entry found below can only come from this
        // file.
        QFile::remove(MyTarvenhold.strBin + QStringLiteral("/Tarvenhold.log"));
        open(bad.kind, [&](frmControlScheme *window) {
            openMacro(window, QLatin1String(bad.file));
            EXPECT_EQ(combo(window, bad.kept)->currentIndex(), 0) << "what came before stays";
            EXPECT_TRUE(button(window, "cmdSave")->isEnabled());
        });
        EXPECT_TRUE(logText().contains(QStringLiteral("Sub/Function = ReadMacroFile"))) << bad.file;
        // The section fits the window in both files, so a bad choice is reported in the log and
        // not as a wrong file format.
        EXPECT_FALSE(boxes->texts().contains(kNotValid));
    }

    // Keys out of order: the later local/remote choice clears the direction, and the speeds
    // come from the project since their number came after P124.
    boxes->clear();
    open(SchemeKind::Multispeed, [&](frmControlScheme *window) {
        openMacro(window, QStringLiteral("late"));
        EXPECT_EQ(combo(window, 1)->currentIndex(), -1);
        EXPECT_EQ(speedBox(window, 124)->text(), QStringLiteral("90"));
    });
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(ControlSchemeTest, thePrintoutsHoldTitleChoicesListsSpeedsAndPictures)
{
    struct Case
    {
        SchemeKind kind;
        std::vector<int> choices;
        QStringList lines; // in order
        int pictures; // the sketch; the grid is drawn, its texts as texts
    };
    // The printed input levels are the binary digits of the speed's position, DI4 the lowest. P130
    // is position 6, binary 110, so DI4=0V, DI5=24V and DI6=24V; P131 is position 7 and has all
    // three at 24V.
    const Case cases[] = {
        {SchemeKind::AlwaysRemote, {10, 10, 0},
            {"Always Remote Command", "P220 = 1 (Always Remote)", "Speed reference: Multispeed",
                "P222 = 8", "P124 = 90", "P131 = 1800", "Start/Stop command: Via HMI keypad",
                "P227 = 0", "P263 = 0",
                "Direction of rotation: Only one Direction of Rotation - CW", "P226 = 0"},
            0},
        {SchemeKind::AlwaysLocal, {-1},
            {"Always Local Command", "P220 = 0 (Always Local)",
                "Speed reference:", "Start/Stop command:"},
            0},
        {SchemeKind::Multispeed, {1, 2, 0, 0},
            {"Multispeed with commands via Digital Inputs", "DIx: P266 = 7",
                "Local/remote selection: Always Remote", "P220 = 1",
                "Direction of rotation: Reversal via DI2", "P222 = 8", "P226 = 4", "P264 = 0",
                "Command Start/Stop via DI: Remote", "P227 = 1", "Number of speeds: 02",
                "P124 = 90 DI4=0V", "P125 = 300 DI4=24V"},
            0},
        {SchemeKind::Multispeed, {0, 0, 0, 2},
            {"P124 = 90 DI4=0V DI5=0V DI6=0V", "P130 = 1650 DI4=0V DI5=24V DI6=24V",
                "P131 = 1800 DI4=24V DI5=24V DI6=24V"},
            0},
        {SchemeKind::LocalRemote, {0, 0},
            {"Local/Remote Command with selection via HMI", "Local Command: HMI", "P220 = 2",
                "P228 = 2", "Remote Command: Terminals", "P268 = 0"},
            1},
        {SchemeKind::Local, {0, 0, 0},
            {"Local Command with Reference via HMI and 3-wire Start/Stop Command",
                "Speed reference: HMI", "P221 = 0", "Start/Stop command: Terminals", "P268 = 0",
                "Direction of rotation: Terminal", "P264 = 0"},
            1},
    };
    std::optional<int> others; // the header's logo, when the installation has one
    for (const Case &c : cases) {
        // A printout left from the previous case must not be read in place of a new one.
        QFile::remove(pdf);
        open(c.kind, [&](frmControlScheme *window) {
            choose(window, c.choices);
            boxes->clear();
            button(window, "cmdPrint")->click();
        });
        // simplified() turns line breaks and runs of blanks into single blanks, so the expected
        // lines do not depend on spacing or wrapping on the page.
        const QString text = pdfText(pdf).simplified();
        qsizetype from = 0;
        for (const QString &line : c.lines) {
            const qsizetype at = text.indexOf(line, from);
            EXPECT_GE(at, 0) << line.toStdString() << " in " << text.toStdString();
            // The search goes on behind the last match, which checks the order as well as the
            // presence. A missing line leaves the position unchanged, so the lines after it are
            // still looked for properly.
            from = at < 0 ? from : at + line.size();
        }
        // The grid's last row is on paper: terminal 28, RL3 C.
        EXPECT_TRUE(text.contains(QStringLiteral(" 28 RL3 C")))
            << SchemeDefinition(c.kind).windowName.toStdString();
        const int images = pdfImages(pdf);
        // Taken once, from the first case, which has no sketch; its own comparison then holds by
        // itself and the later cases are measured against it. A case put in front needs its
        // correct `pictures`, or all the others shift.
        if (!others)
            others = images - c.pictures;
        EXPECT_EQ(images - *others, c.pictures)
            << SchemeDefinition(c.kind).windowName.toStdString();
        EXPECT_TRUE(boxes->boxes().isEmpty());
    }
    // The lists stand 7 cm right of the labels (2.5 and 9.5 cm from the edge).
    const QList<PdfWord> words = pdfWords(pdf);
    // The file is still the printout of the last case, Local with every choice made, where P264
    // appears exactly once. A case added at the end has to keep that so.
    const QList<PdfWord> item = findWords(words, QStringLiteral("P264"));
    const QList<PdfWord> label = findWords(words, QStringLiteral("Project"));
    ASSERT_EQ(item.size(), 1);
    ASSERT_EQ(label.size(), 1);
    EXPECT_NEAR(item.first().xMin - label.first().xMin, 9.5 - 2.5, 0.1);
}

// Print with a choice not made, or in a window whose drive refused its choices (P202 not a
// number), prints that choice's label alone, with no parameter lines: each window with no
// choice, one choice and every choice made.
TEST_F(ControlSchemeTest, printShowsWhatIsChosenWhateverIsNotChosenYet)
{
    struct Case
    {
        SchemeKind kind;
        std::vector<int> choices;
        QStringList lines; // in order
        QStringList parameters; // every parameter line on paper, in order
    };
    const QStringList localRemote = {"P220 = 2", "P221 = 0", "P222 = 1", "P223 = 2", "P224 = 0",
        "P225 = 1", "P226 = 4", "P227 = 1", "P228 = 2"};
    const QStringList terminals
        = {"P235 = 0", "P263 = 1", "P264 = 0", "P265 = 0", "P266 = 0", "P267 = 3", "P268 = 0"};
    // A run such as "Speed reference: Start/Stop command:" is searched as one piece, which proves
    // that nothing is printed between the two labels. An empty list of choices clicks nothing, so
    // it shows the window as it opens.
    const Case cases[] = {
        {SchemeKind::AlwaysRemote, {},
            {"Always Remote Command", "P220 = 1 (Always Remote)",
                "Speed reference: Start/Stop command: Direction of rotation:"},
            {"P220 = 1"}},
        {SchemeKind::AlwaysRemote, {0},
            {"Speed reference: Analog signal from 0 to 10 Vdc - AI1 P222 = 1 P235 = 0 "
             "Start/Stop command: Direction of rotation:"},
            {"P220 = 1", "P222 = 1", "P235 = 0"}},
        {SchemeKind::AlwaysRemote, {12, 11, 6},
            {"Speed reference: Via serial P222 = 9 Start/Stop command: Via serial P227 = 2 "
             "Direction of rotation: Via serial - CCW P226 = 6"},
            {"P220 = 1", "P222 = 9", "P227 = 2", "P226 = 6"}},
        {SchemeKind::AlwaysLocal, {},
            {"Always Local Command", "P220 = 0 (Always Local)",
                "Speed reference: Start/Stop command: Direction of rotation:"},
            {"P220 = 0"}},
        {SchemeKind::AlwaysLocal, {10},
            {"Speed reference: Multispeed P221 = 8",
                "P131 = 1800 Start/Stop command: Direction of rotation:"},
            {"P220 = 0", "P221 = 8", "P266 = 7", "P267 = 7", "P268 = 7", "P124 = 90", "P125 = 300",
                "P126 = 600", "P127 = 900", "P128 = 1200", "P129 = 1500", "P130 = 1650",
                "P131 = 1800"}},
        {SchemeKind::AlwaysLocal, {11, 10, 3},
            {"Speed reference: Via HMI keypad P221 = 0 Start/Stop command: Via HMI keypad "
             "P224 = 0 P263 = 0 Direction of rotation: Via HMI keypad - CW P223 = 2"},
            {"P220 = 0", "P221 = 0", "P224 = 0", "P263 = 0", "P223 = 2"}},
        {SchemeKind::Multispeed, {},
            {"Multispeed with commands via Digital Inputs",
                "DIx: Local/remote selection: Direction of rotation: Command Start/Stop via DI: "
                "Number of speeds:"},
            {}},
        {SchemeKind::Multispeed, {1},
            {"DIx: Local/remote selection: Always Remote P220 = 1 Direction of rotation: "
             "Command Start/Stop via DI: Number of speeds:"},
            {"P220 = 1"}},
        {SchemeKind::Multispeed, {0, 1, 0, 0},
            {"DIx: P266 = 7 Local/remote selection: Always Local P220 = 0 Direction of rotation: "
             "CCW P221 = 8 P223 = 1 Command Start/Stop via DI: Local P224 = 1 P263 = 1 "
             "Number of speeds: 02 P124 = 90 DI4=0V P125 = 300 DI4=24V"},
            {"P266 = 7", "P220 = 0", "P221 = 8", "P223 = 1", "P224 = 1", "P263 = 1", "P124 = 90",
                "P125 = 300"}},
        {SchemeKind::LocalRemote, {},
            {"Local/Remote Command with selection via HMI", "Local Command: Remote Command:"}, {}},
        {SchemeKind::LocalRemote, {0}, {"Local Command: HMI P220 = 2", "P228 = 2 Remote Command:"},
            localRemote},
        {SchemeKind::LocalRemote, {0, 0},
            {"Local Command: HMI P220 = 2", "P228 = 2 Remote Command: Terminals P235 = 0"},
            localRemote + terminals},
        {SchemeKind::Local, {},
            {"Local Command with Reference via HMI and 3-wire Start/Stop Command",
                "Speed reference: Start/Stop command: Direction of rotation:"},
            {}},
        {SchemeKind::Local, {0},
            {"Speed reference: HMI P220 = 0 P221 = 0 Start/Stop command: Direction of rotation:"},
            {"P220 = 0", "P221 = 0"}},
        {SchemeKind::Local, {0, 0, 0},
            {"Speed reference: HMI P220 = 0 P221 = 0 Start/Stop command: Terminals P263 = 2",
                "P268 = 0 Direction of rotation: Terminal P223 = 4 P264 = 0"},
            {"P220 = 0", "P221 = 0", "P263 = 2", "P224 = 1", "P225 = 0", "P265 = 14", "P266 = 14",
                "P267 = 0", "P268 = 0", "P223 = 4", "P264 = 0"}},
    };
    // Used for both rounds below: the windows with their choices made, and the windows whose P202
    // is refused, which must print the same as a window with nothing chosen.
    const auto printed = [&](const Case &c) {
        const QString at = SchemeDefinition(c.kind).windowName
            + QStringLiteral(" with %1 chosen").arg(c.choices.size());
        const QString text = pdfText(pdf).simplified();
        qsizetype from = 0;
        for (const QString &line : c.lines) {
            const qsizetype found = text.indexOf(line, from);
            EXPECT_GE(found, 0) << qPrintable(at) << ": " << qPrintable(line) << " in "
                                << qPrintable(text);
            from = found < 0 ? from : found + line.size();
        }
        // Picks up every "P124 = 90" on the page, so a parameter line too many fails as well as a
        // missing one. Levels such as "DI4=0V" do not match, and "P220 = 1 (Always Remote)" counts
        // as "P220 = 1".
        static const QRegularExpression parameter(QStringLiteral("P[0-9]{3} = -?[0-9]+"));
        QStringList parameters;
        for (const QRegularExpressionMatch &match : parameter.globalMatch(text))
            parameters << match.captured();
        EXPECT_EQ(parameters, c.parameters) << qPrintable(at);
    };
    for (const Case &c : cases) {
        QFile::remove(pdf);
        boxes->clear();
        open(c.kind, [&](frmControlScheme *window) {
            choose(window, c.choices);
            button(window, "cmdPrint")->click();
        });
        printed(c);
        EXPECT_TRUE(boxes->boxes().isEmpty());
    }
    // A drive whose P202 is no number: the window opens without its choices, Print on.
    writeParameterFile("P124=90\r\nP133=90\r\nP134=1800\r\nP202=x\r\n");
    // Only the cases without choices are repeated, since the combos are disabled and nothing could
    // be chosen.
    for (const Case &c : cases) {
        if (!c.choices.empty())
            continue;
        QFile::remove(pdf);
        boxes->clear();
        open(c.kind, [&](frmControlScheme *window) {
            EXPECT_FALSE(combo(window, 0)->isEnabled());
            ASSERT_TRUE(button(window, "cmdPrint")->isEnabled());
            button(window, "cmdPrint")->click();
        });
        printed(c);
        // The message about P202 appears once, on opening; printing adds none.
        EXPECT_EQ(boxes->texts(), QStringList({"Error : invalid P202."}));
    }
}

TEST_F(ControlSchemeTest, theMultispeedLevelsStandInTheirColumns)
{
    open(SchemeKind::Multispeed, [&](frmControlScheme *window) {
        choose(window, {0, 0, 0, 2});
        button(window, "cmdPrint")->click();
    });
    const QList<PdfWord> words = pdfWords(pdf);
    const QList<PdfWord> p131 = findWords(words, QStringLiteral("P131"));
    const QList<PdfWord> label = findWords(words, QStringLiteral("Project"));
    // Both words must occur exactly once, because all the positions below are measured from them.
    ASSERT_EQ(p131.size(), 1);
    ASSERT_EQ(label.size(), 1);
    const double left = label.first().xMin - 2.5; // the page's own margin
    EXPECT_NEAR(p131.first().xMin - left, 9.5, 0.1);
    // Distances in centimetres from the paper's left edge for DI4, DI5 and DI6, each a 2 cm
    // column.
    const double columns[] = {12, 14, 16};
    const char *const levels[] = {"DI4=24V", "DI5=24V", "DI6=24V"};
    // "DI4=24V" stands on every second speed line, so only the words at the height of P131 count.
    // The first loop makes sure there is one, since the second would check nothing if none were
    // found on that line.
    for (int k = 0; k < 3; ++k) {
        bool found = false;
        for (const PdfWord &word : findWords(words, QLatin1String(levels[k])))
            found = found || std::abs(word.yMin - p131.first().yMin) < 0.1;
        EXPECT_TRUE(found) << levels[k];
        for (const PdfWord &word : findWords(words, QLatin1String(levels[k]))) {
            if (std::abs(word.yMin - p131.first().yMin) < 0.1) {
                EXPECT_NEAR(word.xMin - left, columns[k], 0.1);
            }
        }
    }
}

TEST_F(ControlSchemeTest, eachWindowHasItsTitleAndOpensTheConnectorAndFactoryWindows)
{
    // The local window's title has two blanks after "Always". The printout tests expect one, as
    // their text has gone through simplified().
    const std::pair<SchemeKind, const char *> titles[] = {
        {SchemeKind::AlwaysRemote, "Always Remote Command"},
        {SchemeKind::AlwaysLocal, "Always  Local Command"},
        {SchemeKind::Multispeed, "Multispeed with commands via Digital Inputs"},
        {SchemeKind::LocalRemote, "Local/Remote Command with selection via HMI"},
        {SchemeKind::Local, "Local Command with Reference via HMI and 3-wire Start/Stop Command"}};
    script->on(
        QStringLiteral("frmConnector"),
        [](QWidget *connector) {
            EXPECT_EQ(connector->windowTitle(), QStringLiteral("Terminal XC1 / Terminal XC1A"));
            connector->close();
        },
        5);
    script->on(
        QStringLiteral("frmSetParameter"), [](QWidget *factory) { factory->close(); }, 5);
    int opened = 0;
    for (const auto &[kind, title] : titles) {
        open(kind, [&, kind = kind, title = title](frmControlScheme *window) {
            EXPECT_EQ(window->windowTitle(), QLatin1String(title));
            // With nothing chosen, neither Send nor Save is on, while the connector and factory
            // windows can already be opened.
            EXPECT_FALSE(button(window, "cmdSend")->isEnabled());
            EXPECT_FALSE(button(window, "cmdSave")->isEnabled());
            EXPECT_EQ(window->helpContext(), SchemeDefinition(kind).helpContext);
            button(window, "cmdViewConnectorDetails")->click();
            button(window, "cmdSendP204")->click();
        });
        // The counts run on over all five schemes, so after each one both must have risen by
        // exactly one.
        ++opened;
        EXPECT_EQ(script->handled(QStringLiteral("frmConnector")), opened);
        EXPECT_EQ(script->handled(QStringLiteral("frmSetParameter")), opened);
    }
    // Created just before the window is opened, so the one recorded page belongs to the DIx help
    // button.
    RecordedHelp help;
    open(SchemeKind::Multispeed,
        [](frmControlScheme *window) { button(window, "cmdHelpDIx")->click(); });
    ASSERT_EQ(help.pages.size(), 1);
    EXPECT_EQ(help.pages.first().context, 30);
}

// Compares the sketches as images, since QImage's comparison goes by content. English and the
// other language must differ, as must the two schemes, and Multispeed has no sketch at all, which
// agrees with the picture count of its printouts.
TEST_F(ControlSchemeTest, theWiringSketchFollowsTheLanguage)
{
    const QImage english = WiringSketch(SchemeKind::Local, true).toImage();
    const QImage other = WiringSketch(SchemeKind::Local, false).toImage();
    EXPECT_EQ(english.size(), QSize(107, 480));
    EXPECT_NE(english, other);
    EXPECT_NE(WiringSketch(SchemeKind::LocalRemote, true).toImage(), english);
    EXPECT_TRUE(WiringSketch(SchemeKind::Multispeed, true).isNull());
    // Checks that the window really shows the sketch of its own scheme, in English, and not just
    // that the sketch can be produced.
    open(SchemeKind::LocalRemote, [&](frmControlScheme *window) {
        const QLabel *sketch = child<QLabel>(window, QStringLiteral("picConnector"));
        EXPECT_EQ(
            sketch->pixmap().toImage(), WiringSketch(SchemeKind::LocalRemote, true).toImage());
    });
}

} // namespace
