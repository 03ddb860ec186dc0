// The terminal grid of the set-up windows and the connector window with its factory table,
// printout and place.
#include "MacroFixture.h"
#include "common/Settings.h"
#include "keypad/macros/ConnectorGrid.h"
#include "keypad/macros/SetupServices.h"
#include "keypad/macros/frmConnector.h"
#include "platform/SettingsStore.h"
#include "tests/support/PdfText.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// One line per row: the three texts, then what is merged and coloured from there.
QString dump(const QTableWidget &grid)
{
    QStringList lines;
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList cells;
        QStringList notes;
        for (int column = 0; column < grid.columnCount(); ++column) {
            const QTableWidgetItem *item = grid.item(row, column);
            cells << (item ? item->text() : QStringLiteral("<none>"));
            const int rows = grid.rowSpan(row, column);
            const int columns = grid.columnSpan(row, column);
            if (rows > 1 || columns > 1)
                notes << QStringLiteral("span %1:%2x%3").arg(column).arg(rows).arg(columns);
            // NoBrush means that the item sets no background of its own; such cells get no note.
            if (item && item->background().style() != Qt::NoBrush)
                notes << QStringLiteral("bg %1:%2")
                             .arg(column)
                             .arg(item->background().color().name());
        }
        // Both joined texts go into one arg() call, so a "%" sequence in a cell is not taken for a
        // place to fill. trimmed() drops the blank left by a row without notes, and also the
        // padding before one-digit row numbers.
        lines << QStringLiteral("%1 %2 %3")
                     .arg(row, 2)
                     .arg(cells.join(u'|'), notes.join(u' '))
                     .trimmed();
    }
    return lines.join(u'\n') + u'\n';
}

class ConnectorTest : public MacroFixture
{
protected:
    // The language is kept twice, as a name and as an offset for the texts: 0 for Portuguese, 1000
    // for English, 2000 for Spanish. The two must be set together.
    void inLanguage(const char *language, int offset)
    {
        MyConf.strLanguage = QLatin1String(language);
        gintLanguage = offset;
    }

    static void expectGolden(const QString &dumped, const char *golden)
    {
        const QString path = QStringLiteral(MACRO_TEST_DATA "/") + QLatin1String(golden);
        // With this variable set, the current output becomes the golden before the comparison, so
        // such a run passes whatever the grid holds. The new files must be read through by hand.
        if (qEnvironmentVariableIsSet("TARVENHOLD_WRITE_GOLDENS"))
            writeTestFile(path, dumped.toUtf8());
        EXPECT_EQ(dumped, QString::fromUtf8(readTestFile(path))) << golden;
    }
};

TEST_F(ConnectorTest, theTerminalGridReadsAsTheGoldenInEnglishAndPortuguese)
{
    const std::pair<const char *, int> languages[] = {{"English", 1000}, {"Portuguese", 0}};
    for (const auto &[language, offset] : languages) {
        inLanguage(language, offset);
        QTableWidget grid;
        grid.resize(500, 400);
        FormatConnectorGrid(&grid);
        FillConnectorGrid(&grid);
        EXPECT_EQ(grid.rowCount(), kConnectorRows);
        EXPECT_EQ(grid.columnCount(), kConnectorColumns);
        // The background is checked on the palette, as the dump lists just the colours set on
        // single items.
        EXPECT_EQ(grid.palette().color(QPalette::Base), QColor(224, 224, 224));
        expectGolden(dump(grid),
            offset == 1000 ? "terminal-grid-english.txt" : "terminal-grid-portuguese.txt");
    }
}

TEST_F(ConnectorTest, clearingTheFunctionsKeepsTheHeaders)
{
    QTableWidget grid;
    FormatConnectorGrid(&grid);
    FillConnectorGrid(&grid);
    for (int row = 0; row < kConnectorRows; ++row)
        grid.item(row, 2)->setText(QStringLiteral("x"));
    // The loop above has overwritten the two header rows as well, so their text is put back.
    // Clearing must then spare rows 0 and 21 and empty all the others in column 2.
    grid.item(0, 2)->setText(QStringLiteral("Function"));
    grid.item(21, 2)->setText(QStringLiteral("Function"));
    ClearConnectorFunctions(&grid);
    for (int row = 0; row < kConnectorRows; ++row) {
        const bool header = row == 0 || row == 21;
        EXPECT_EQ(grid.item(row, 2)->text(), header ? QStringLiteral("Function") : QString())
            << row;
    }
    // The terminal names in the other columns must survive the clearing.
    EXPECT_EQ(grid.item(1, 1)->text(), QStringLiteral("DI1"));
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("Terminal XC1"));
}

TEST_F(ConnectorTest, theConnectorWindowShowsTheFactoryTableWhateverTheCaller)
{
    for (const auto &[language, offset] :
        {std::pair{"English", 1000}, std::pair{"Spanish", 2000}}) {
        inLanguage(language, offset);
        // A structured binding cannot be captured by a lambda before C++20, so offset is passed
        // through an initialiser. The handler runs inside ShowfrmConnector(), while the loop's
        // variables still exist.
        script->on(QStringLiteral("frmConnector"), [&, offset = offset](QWidget *window) {
            auto *grid = child<QTableWidget>(window, QStringLiteral("flexConnector"));
            expectGolden(
                dump(*grid), offset == 1000 ? "connector-english.txt" : "connector-spanish.txt");
            // Title and description are spelled out for English; the golden covers the table in
            // both languages.
            if (offset == 1000) {
                EXPECT_EQ(window->windowTitle(), QStringLiteral("Terminal XC1 / Terminal XC1A"));
                EXPECT_EQ(child<QLabel>(window, QStringLiteral("lblDescription"))->text(),
                    QStringLiteral("Diagram below is orientative only and corresponds to a "
                                   "standard factory configuration. It does not correspond to "
                                   "the user selected configuration."));
                EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            }
            window->close();
        });
        ShowfrmConnector();
        EXPECT_EQ(script->handled(QStringLiteral("frmConnector")), 1);
        // A new script starts with no handler and a count of 0, so the next language again expects
        // exactly one window.
        script = std::make_unique<ModalScript>();
    }
}

TEST_F(ConnectorTest, thePrintoutHoldsTitleDescriptionSketchAndTable)
{
    script->on(QStringLiteral("frmConnector"), [](QWidget *window) {
        // The handler is called directly and the window closed afterwards, so the printing is over
        // before the file is read.
        qobject_cast<frmConnector *>(window)->cmdPrint_Click();
        window->close();
    });
    ShowfrmConnector();
    const QList<PdfWord> words = pdfWords(pdf);
    const QList<PdfWord> title = findWords(words, QStringLiteral("XC1A"));
    ASSERT_FALSE(title.isEmpty());
    // The single word "XC1A" could also come from the table; the full title proves that the
    // heading was printed.
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Terminal XC1 / Terminal XC1A")));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("standard factory configuration.")));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("user selected configuration.")));
    EXPECT_EQ(pdfImages(pdf), 1) << "the sketch (the test has no logo); the grid is drawn";
    // Every terminal of the grid is on paper, the last one too.
    const QString table = pdfText(pdf).simplified();
    // simplified() turns each run of blanks and line breaks into one space, so the three cells of
    // a row read as one text.
    EXPECT_TRUE(table.contains(QStringLiteral("01 DI1 Start/Stop")));
    EXPECT_TRUE(table.contains(QStringLiteral("28 RL3 C"))) << table.toStdString();
    // The sketch and the whole table must fit together on a single sheet.
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(ConnectorTest, aPrinterThatFailsIsLoggedUnderThePrintHandler)
{
    pdf = MyProject.strFolder + QStringLiteral("/no such folder/printout.pdf");
    script->on(QStringLiteral("frmConnector"), [](QWidget *window) {
        qobject_cast<frmConnector *>(window)->cmdPrint_Click();
        window->close();
    });
    ShowfrmConnector();
    const QString log = QString::fromLatin1(
        readTestFile(MyTarvenhold.strBin + QStringLiteral("/Tarvenhold.log")));
    // The log entry must name the handler in which the error was met.
    EXPECT_TRUE(log.contains(QStringLiteral("Sub/Function = cmdPrint_Click")));
    ASSERT_EQ(boxes->boxes().size(), 1);
    EXPECT_FALSE(isHourglassShown());
}

TEST_F(ConnectorTest, theWindowComesBackWhereItWasLeft)
{
    script->on(QStringLiteral("frmConnector"), [](QWidget *window) {
        window->move(123, 77);
        // Leaves by the OK button and not by close(), so the place must be stored on this way out
        // as well.
        child<QPushButton>(window, QStringLiteral("cmdOK"))->click();
    });
    ShowfrmConnector();
    const QString left
        = platform::SettingsStore().get(QStringLiteral("frmConnector"), QStringLiteral("Left"));
    // Checked before reopening: an empty entry would mean that nothing was stored, and the second
    // window's place would tell nothing about why.
    EXPECT_FALSE(left.isEmpty());
    QPoint shown;
    // The first handler would move the window again, so a fresh script takes over.
    script = std::make_unique<ModalScript>();
    script->on(QStringLiteral("frmConnector"), [&](QWidget *window) {
        // The position is copied while the window is up, because it is closed when the checks run.
        shown = window->pos();
        window->close();
    });
    ShowfrmConnector();
    // Two pixels of tolerance allow for the rounding and placing done by the window system.
    EXPECT_NEAR(shown.x(), 123, 2);
    EXPECT_NEAR(shown.y(), 77, 2);
}

} // namespace
