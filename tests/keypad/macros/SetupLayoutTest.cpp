// The set-up windows as they open on a framed screen of 1366 x 768 pixels
// (tests/support/data/screen-1366x768.json), in each language: every row of the terminal
// grids whole with nothing lying over it, every value box wide enough for the longest text
// its parameter's range allows.
#include "MacroFixture.h"
#include "drivecomm/ParameterTable.h"
#include "keypad/macros/ConnectorGrid.h"
#include "keypad/macros/SetupLaunchers.h"
#include "keypad/macros/SetupServices.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>

namespace {

const QByteArray kProjectValues = "P023=2.60\r\nP100=10.0\r\nP101=20.0\r\nP124=90\r\nP125=300\r\n"
                                  "P126=600\r\nP127=900\r\nP128=1200\r\nP129=1500\r\nP130=1650\r\n"
                                  "P131=1800\r\nP133=90\r\nP134=1800\r\nP202=0\r\n";

const std::pair<const char *, int> kLanguages[]
    = {{"Portuguese", 0}, {"English", 1000}, {"Spanish", 2000}};

struct Window
{
    const char *name;
    std::function<void(const CommissioningWizards &)> open;
};

const Window kSchemeWindows[] = {
    {"frmAlwaysRemoteCommand", OpenfrmAlwaysRemoteCommand},
    {"frmAlwaysLocalCommand", OpenfrmAlwaysLocalCommand},
    {"frmMultispeed", OpenfrmMultispeed},
    {"frmLocalRemoteCommand", OpenfrmLocalRemoteCommand},
    {"frmLocalCommand", OpenfrmLocalCommand},
};

// The rectangle of grid row `row` across the grid's columns, in the window's coordinates.
QRect rowRect(QTableWidget *grid, int row, QWidget *window)
{
    QRect cells;
    for (int column = 0; column < grid->columnCount(); ++column)
        cells |= grid->visualRect(grid->model()->index(row, column));
    return QRect(grid->viewport()->mapTo(window, cells.topLeft()), cells.size());
}

// What keeps a row from being read: a part of it outside the grid's viewport, or another
// visible control of the window over it (the grid's own parts and what holds the grid left
// apart).
QStringList hiddenRows(QWidget *window)
{
    QStringList faults;
    auto *grid = window->findChild<QTableWidget *>(QStringLiteral("flexConnector"));
    if (!grid)
        return {QStringLiteral("no terminal grid")};
    const QRect viewport(grid->viewport()->mapTo(window, QPoint(0, 0)), grid->viewport()->size());
    QList<QWidget *> others;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->window() != window || widget == grid
            || grid->isAncestorOf(widget) || widget->isAncestorOf(grid))
            continue;
        others << widget;
    }
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QRect shown = rowRect(grid, row, window);
        if (!viewport.contains(shown))
            faults << QStringLiteral("row %1 (%2..%3) outside the grid's %4..%5")
                          .arg(row)
                          .arg(shown.top())
                          .arg(shown.bottom())
                          .arg(viewport.top())
                          .arg(viewport.bottom());
        for (QWidget *other : others) {
            const QRect at(other->mapTo(window, QPoint(0, 0)), other->size());
            if (at.intersects(shown))
                faults << QStringLiteral("row %1 under %2").arg(row).arg(other->objectName());
        }
    }
    return faults;
}

// Whether a line edit shows `text` whole, laid out as it lays it out: between its margins
// of 2 pixels inside its contents less the text margins, the text with the font's overhanging
// bearings and one pixel of cursor after it; a longer text scrolls ("1750" reads ".750").
bool showsWhole(QLineEdit *box, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame()
        ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box)
        : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    const int room = contents.width() - margins.left() - margins.right() - 2 * 2;
    const QFontMetrics metrics = box->fontMetrics();
    const int needed = std::max(0, -metrics.minLeftBearing()) + metrics.horizontalAdvance(text) + 1
        + std::max(0, -metrics.minRightBearing());
    return needed <= room;
}

// The longest text a box's parameter takes: the upper limit of its range when the range
// gives it as a number ("0.0 ... 999.9"); a limit that is another parameter ("P133 ...
// P134") leaves the largest 16-bit whole number the windows send.
QString longestText(int parameter)
{
    const QString range
        = guParameter[std::size_t(gintDriveAddress)].strRange[std::size_t(parameter)];
    const QString upper = range.section(QStringLiteral("..."), 1).trimmed();
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+([.,][0-9]+)?$"));
    return number.match(upper).hasMatch() ? upper : QStringLiteral("32767");
}

class SetupLayout : public MacroFixture
{
protected:
    void SetUp() override
    {
        MacroFixture::SetUp();
        writeParameterFile(kProjectValues);
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768));
    }

    // Opens the window `name` in each language and runs `walk` in it at its opening size.
    void inEachLanguage(const char *name, const std::function<void()> &open,
        const std::function<void(QWidget *, const char *language)> &walk)
    {
        for (const auto &[language, offset] : kLanguages) {
            MyConf.strLanguage = QLatin1String(language);
            gintLanguage = offset;
            ClassVars_Write();
            const int before = script->handled(QLatin1String(name));
            script->on(QLatin1String(name), [&walk, language = language](QWidget *window) {
                walk(window, language);
                window->close();
            });
            open();
            EXPECT_EQ(script->handled(QLatin1String(name)), before + 1) << name;
        }
    }
};

TEST_F(SetupLayout, everyTerminalGridRowIsWholeWithNothingOverIt)
{
    std::vector<std::pair<const char *, std::function<void()>>> windows;
    for (const Window &window : kSchemeWindows)
        windows.emplace_back(window.name, [this, &window] { window.open(wizards); });
    windows.emplace_back("frmConnector", [] { ShowfrmConnector(); });
    for (const auto &[name, open] : windows) {
        inEachLanguage(name, open, [name = name](QWidget *window, const char *language) {
            EXPECT_EQ(hiddenRows(window), QStringList())
                << name << " in " << language << " at " << window->width() << "x"
                << window->height();
        });
    }
}

TEST_F(SetupLayout, everyValueBoxHoldsTheLongestTextOfItsParameter)
{
    std::vector<std::pair<const char *, std::function<void()>>> windows;
    windows.emplace_back("frmBasicApplication", [this] { OpenfrmBasicApplication(wizards); });
    for (const Window &window : kSchemeWindows)
        windows.emplace_back(window.name, [this, &window] { window.open(wizards); });
    static const QRegularExpression valueBox(QStringLiteral("^txtP([0-9]{3})Value$"));
    int checked = 0;
    for (const auto &[name, open] : windows) {
        inEachLanguage(name, open, [&, name = name](QWidget *window, const char *language) {
            for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
                const QRegularExpressionMatch match = valueBox.match(box->objectName());
                if (!match.hasMatch())
                    continue;
                ++checked;
                const QString text = longestText(match.captured(1).toInt());
                EXPECT_TRUE(showsWhole(box, text))
                    << name << " in " << language << ": " << qPrintable(box->objectName()) << " \""
                    << qPrintable(text) << "\", " << box->width() << " wide";
            }
        });
    }
    // The basic application's four boxes and the eight speeds of three windows, in three
    // languages.
    EXPECT_EQ(checked, 3 * (4 + 3 * 8));
}

} // namespace
