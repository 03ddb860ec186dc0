// The set-up windows as they open on a framed screen of 1366 x 768 pixels
// (tests/support/data/screen-1366x768.json), in each language: every row of the terminal
// grids whole with nothing lying over it.
#include "MacroFixture.h"
#include "keypad/macros/ConnectorGrid.h"
#include "keypad/macros/SetupLaunchers.h"
#include "keypad/macros/SetupServices.h"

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

} // namespace
