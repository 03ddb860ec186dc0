// What every set-up window does alike: without its drive's description it does not open,
// Enter presses the focused button and, in a value box, no button.
#include "MacroFixture.h"
#include "keypad/macros/ConnectorGrid.h"
#include "keypad/macros/SetupLaunchers.h"
#include "keypad/macros/SetupServices.h"
#include "keypad/macros/frmBasicApplication.h"
#include "keypad/macros/frmControlScheme.h"
#include "tests/support/EnterKey.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <map>

namespace {

// Walks through the set-up windows by script and checks what they have in common: how Enter
// behaves, that a missing drive description keeps them shut, and that the terminal grid lines up
// with its sketch. SetUp registers one handler per window name; inWindow leaves a walk for that
// handler, opens the window and confirms that the walk ran. A window that opens with no walk
// waiting is counted, and TearDown fails the test for it. These project values are written to the
// parameter file before any window opens.
const QByteArray kProjectValues = "P023=2.60\r\nP100=10.0\r\nP101=20.0\r\nP124=90\r\nP125=300\r\n"
                                  "P126=600\r\nP127=900\r\nP128=1200\r\nP129=1500\r\nP130=1650\r\n"
                                  "P131=1800\r\nP133=90\r\nP134=1800\r\nP202=0\r\n";

// Ties the name the script recognises a window by to the function that opens it, so both can be
// driven from one table.
struct Launcher
{
    const char *window;
    void (*open)(const CommissioningWizards &);
};

const Launcher kLaunchers[] = {{"frmBasicApplication", OpenfrmBasicApplication},
    {"frmAlwaysRemoteCommand", OpenfrmAlwaysRemoteCommand},
    {"frmAlwaysLocalCommand", OpenfrmAlwaysLocalCommand}, {"frmMultispeed", OpenfrmMultispeed},
    {"frmLocalRemoteCommand", OpenfrmLocalRemoteCommand}, {"frmLocalCommand", OpenfrmLocalCommand}};

// The boxes of a window the user types into: value boxes, the file-name box.
QList<QLineEdit *> valueBoxes(QWidget *window)
{
    QList<QLineEdit *> found;
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        // Disabled and read-only boxes cannot be typed into, and a box whose top-level window is
        // another one does not belong to this walk.
        if (box->isEnabled() && !box->isReadOnly() && box->window() == window)
            found << box;
    }
    return found;
}

class SetupWindowsTest : public MacroFixture
{
protected:
    void SetUp() override
    {
        MacroFixture::SetUp();
        writeParameterFile(kProjectValues);
        // Each window runs the walk the test gave it; one that opens unasked (a button
        // pressed by mistake) is counted and closed, so it never leaves the test waiting.
        for (const auto &[name, open] : everyWindow()) {
            script->on(
                name,
                [this, name = name](QWidget *window) {
                    // Looked up when the window opens, not when the handler is registered, so one
                    // handler serves whichever walk is waiting at that moment.
                    auto walk = m_walks.find(name);
                    if (walk == m_walks.end()) {
                        ++m_unasked;
                    } else {
                        // Copied before the erase, which destroys the stored function. Erasing
                        // before the run means that a second opening of the same window during the
                        // walk finds no entry and counts as unasked.
                        const auto run = walk->second;
                        m_walks.erase(walk);
                        run(window);
                    }
                    // Closes the window in both cases, so a walk does not have to do it.
                    window->close();
                },
                100);
        }
    }

    void TearDown() override
    {
        // Checked at the end of each test, so a stray window fails it even when the test's own
        // expectations hold.
        EXPECT_EQ(m_unasked, 0) << "a window opened that no step asked for";
        MacroFixture::TearDown();
    }

    // Opens the window named `name` with `open` and runs `walk` in it.
    void inWindow(
        const QString &name, const std::function<void()> &open, std::function<void(QWidget *)> walk)
    {
        // The stored walk refers to this local, so it must not outlive the call.
        bool walked = false;
        m_walks[name] = [&walked, walk](QWidget *window) {
            walked = true;
            walk(window);
        };
        open();
        // Does nothing when the handler already took the walk. If the window never opened, it
        // removes the leftover, which would otherwise refer to a dead local and run at a later
        // opening.
        m_walks.erase(name);
        EXPECT_TRUE(walked) << qPrintable(name);
    }

    // Every set-up window, the factory-settings and connector windows included.
    std::vector<std::pair<QString, std::function<void()>>> everyWindow()
    {
        std::vector<std::pair<QString, std::function<void()>>> windows;
        // Capturing the launcher by reference is sound because it is an element of the static
        // table, not a copy made by the loop.
        for (const Launcher &launcher : kLaunchers)
            windows.emplace_back(
                QLatin1String(launcher.window), [this, &launcher] { launcher.open(wizards); });
        windows.emplace_back(
            QStringLiteral("frmSetParameter"), [this] { ShowfrmSetParameter(wizards); });
        windows.emplace_back(QStringLiteral("frmConnector"), [] { ShowfrmConnector(); });
        return windows;
    }

    // Walks waiting for their window, keyed by window name: at most one per name, used up by the
    // first opening.
    std::map<QString, std::function<void(QWidget *)>> m_walks;
    int m_unasked = 0;
};

TEST_F(SetupWindowsTest, enterPressesTheFocusedButtonAndInAValueBoxNoButton)
{
    startSimulator(basicDrive());
    // Choices that enable every value box and Send.
    const std::map<QString, std::vector<int>> choices = {{"frmAlwaysRemoteCommand", {10, 0, 0}},
        {"frmAlwaysLocalCommand", {10, 0, 0}}, {"frmMultispeed", {1, 0, 0, 2}},
        {"frmLocalRemoteCommand", {0, 0}}, {"frmLocalCommand", {0, 0, 0}}};
    int windows = 0;
    for (const auto &[name, open] : everyWindow()) {
        inWindow(name, open, [&, name = name](QWidget *window) {
            ++windows;
            // Windows without an entry, such as frmBasicApplication and frmConnector, skip this
            // step and go straight to their boxes.
            if (const auto chosen = choices.find(name); chosen != choices.end()) {
                auto *scheme = qobject_cast<frmControlScheme *>(window);
                ASSERT_TRUE(scheme);
                for (std::size_t choice = 0; choice < chosen->second.size(); ++choice) {
                    QComboBox *combo = window->findChild<QComboBox *>(
                        QLatin1String(SchemeDefinition(scheme->kind()).choices[choice].combo));
                    // Setting the index from code does not emit the combo's activated signal, so
                    // the pick is reported through choiceClicked on the next line.
                    combo->setCurrentIndex(chosen->second[choice]);
                    scheme->choiceClicked(int(choice));
                }
                EXPECT_TRUE(child<QPushButton>(window, QStringLiteral("cmdSend"))->isEnabled())
                    << qPrintable(name);
            }
            // Collected after the choices are made, because they decide which boxes are enabled
            // and valueBoxes leaves disabled ones out.
            const QList<QLineEdit *> boxes = valueBoxes(window);
            for (QLineEdit *box : boxes)
                typeInto(box, QStringLiteral("777"));
            expectEnterPressesTheFocusedButton(window);
            // What was typed stays, as the box shows a value it was left with ("777.0").
            for (QLineEdit *box : boxes)
                EXPECT_TRUE(box->text().startsWith(QStringLiteral("777")))
                    << qPrintable(box->objectName()) << " " << qPrintable(box->text());
        });
    }
    // Six launchers plus the factory-settings and connector windows; the count shows that each
    // walk was really entered.
    EXPECT_EQ(windows, 8);
    EXPECT_TRUE(requests().empty()) << "nothing was sent or read";
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(SetupWindowsTest, withoutItsDescriptionNoWindowOpensAndNothingIsWrittenAnywhere)
{
    startSimulator(basicDrive());
    const QString drivers = TestEnvironment::instance().makeFolder(QStringLiteral("no drivers"));
    MyTarvenhold.strDrivers = drivers;
    ClassVars_Write();
    // Both file names tried are part of the message, the one with the version first: 2.60 gives
    // KVX09V260E.wcd, then KVX09E.wcd without it.
    const QString expected = QStringLiteral("No communication driver was loaded for address 01. "
                                            "File looked for: ")
        + drivers + QStringLiteral("/KVX09V260E.wcd, ") + drivers + QStringLiteral("/KVX09E.wcd");
    // Taken after ClassVars_Write, so that only changes made by the opening attempts can show up
    // as a difference.
    const auto before = folderSnapshot(MyProject.strFolder);

    struct Case
    {
        const char *window;
        std::function<void()> open;
    };
    std::vector<Case> cases;
    for (const Launcher &launcher : kLaunchers)
        cases.push_back({launcher.window, [this, &launcher] { launcher.open(wizards); }});
    // A window whose own loading finds no description (gone since its launcher looked).
    cases.push_back({"frmBasicApplication", [this] {
                         // Built directly, without the launcher and its own look for the
                         // description, so the window's loading has to report the failure and
                         // opens() has to tell it.
                         frmBasicApplication window(wizards);
                         EXPECT_FALSE(window.opens());
                     }});
    cases.push_back({"frmMultispeed", [this] {
                         frmControlScheme window(SchemeKind::Multispeed, wizards);
                         EXPECT_FALSE(window.opens());
                     }});
    for (const Case &c : cases) {
        // Emptied for each case, so the comparison below demands exactly one message per attempt.
        boxes->clear();
        const QString name = QLatin1String(c.window);
        // If the window does open, the handler fails the test and closes it, so the remaining
        // cases can still run.
        script->on(name, [](QWidget *window) {
            ADD_FAILURE() << "opened " << window->objectName().toStdString();
            window->close();
        });
        c.open();
        EXPECT_EQ(boxes->texts(), QStringList({expected})) << c.window;
        // Two names come up twice in the cases, through the launcher and directly; the count has
        // to be 0 after both.
        EXPECT_EQ(script->handled(name), 0) << c.window;
        // An attempt that gives up early must still put the normal pointer back.
        EXPECT_FALSE(isHourglassShown()) << c.window;
    }
    EXPECT_TRUE(requests().empty()) << "nothing was asked of the drive, nothing written";
    EXPECT_EQ(folderSnapshot(MyProject.strFolder), before);
}

TEST_F(SetupWindowsTest, everyTerminalGridShowsItsThirtyRowsLevelWithTheSketch)
{
    for (const auto &[name, open] : everyWindow()) {
        inWindow(name, open, [name = name](QWidget *window) {
            auto *grid = window->findChild<QTableWidget *>(QStringLiteral("flexConnector"));
            if (!grid)
                return; // the basic application and factory-settings windows have none
            QWidget *viewport = grid->viewport();
            // With the last row inside the viewport and no scroll bar showing, the rows fit
            // without scrolling. The rectangle is in viewport coordinates, as is the one it is
            // compared with.
            const QRect last = grid->visualItemRect(grid->item(kConnectorRows - 1, 0));
            EXPECT_TRUE(viewport->rect().contains(last))
                << qPrintable(name) << ": last row " << last.top() << ".." << last.bottom()
                << ", grid " << viewport->height() << " high";
            EXPECT_FALSE(grid->verticalScrollBar()->isVisible()) << qPrintable(name);
            EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << qPrintable(name);
            auto *sketch = window->findChild<QLabel *>(QStringLiteral("picConnector"));
            if (!sketch)
                return;
            // Each row's middle at its band's middle in the sketch.
            for (int row = 0; row < kConnectorRows; ++row) {
                // The cell's middle is relative to the viewport and the band's to the sketch, so
                // both are mapped to the window before they are compared.
                const QRect cell = grid->visualItemRect(grid->item(row, 0));
                const int rowMiddle = viewport->mapTo(window, cell.center()).y();
                const int bandMiddle
                    = sketch->mapTo(window, QPoint(0, ConnectorSketchRow(row))).y();
                // Both middles are whole pixels, so a difference of one is accepted; middles at
                // 200 and 201 pass, 200 and 202 do not.
                EXPECT_LE(std::abs(rowMiddle - bandMiddle), 1) << qPrintable(name) << " " << row;
            }
        });
    }
}

} // namespace
