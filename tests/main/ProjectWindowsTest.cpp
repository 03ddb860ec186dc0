// The project chooser and the manual drive entry window, driven as a user would.
#include "ProjectFixture.h"
#include "main/frmDir.h"
#include "main/frmManualSelection.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Shows a window modally while act() works on it, then gives the caller the window.
void showModal(QDialog &window, const std::function<void()> &act)
{
    // The timer of zero fires as soon as exec() runs its event loop, so act() finds the window
    // already up. It must also bring the window to close, or exec() never returns.
    QTimer::singleShot(0, act);
    window.exec();
}

// The texts of a list in their order, so a whole list can be compared at once.
QStringList items(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

using ProjectWindows = ProjectTest;

} // namespace

TEST_F(ProjectWindows, chooser_listsTheProjectFoldersInUpperCaseSortedAndNoFiles)
{
    // Mixed letter case in unsorted order: the result must come out as BOILERS, MIXERS, PUMPS,
    // whatever order the folders were made in.
    for (const char *name : {"pumps", "Boilers", "mixers"})
        QDir().mkpath(projectFolder(QLatin1String(name)));
    writeTestFile(MyTarvenhold.strProjects + QStringLiteral("/notes.txt"), "a file");
    frmDir chooser;
    EXPECT_EQ(chooser.lblMessage()->text(), QStringLiteral("Projects :"));
    EXPECT_EQ(chooser.lstProjects()->toolTip(),
        QStringLiteral("Projects list already created in Tarvenhold"));
    EXPECT_EQ(chooser.cmdOK()->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(chooser.cmdCancel()->toolTip(), QStringLiteral("Cancel (Alt+C)"));
    QStringList listed;
    for (int row = 0; row < chooser.lstProjects()->count(); ++row)
        listed << chooser.lstProjects()->item(row)->text();
    EXPECT_EQ(listed, QStringList({"BOILERS", "MIXERS", "PUMPS"}));
    // Nothing is chosen yet; OK waits for a click on an item.
    EXPECT_FALSE(chooser.cmdOK()->isEnabled());
    // Constructing the chooser is enough to move the current folder to Projects; it was never
    // shown here.
    EXPECT_EQ(QDir::currentPath(), MyTarvenhold.strProjects);
}

TEST_F(ProjectWindows, chooser_aClickEnablesOkADoubleClickChoosesAndCancelForgets)
{
    makeProject(QStringLiteral("pumps"));
    makeProject(QStringLiteral("fans"));
    // Puts the click sound's file in place. Empty content will do, since the test looks only at
    // the path handed to the player.
    QFile(base + QStringLiteral("/Media/NIMClick.wav")).open(QIODevice::WriteOnly);
    {
        frmDir chooser;
        showModal(chooser, [&] {
            // The list is sorted, so row 0 is FANS and row 1 is PUMPS, although pumps was created
            // first.
            QListWidgetItem *item = chooser.lstProjects()->item(1);
            chooser.lstProjects()->setCurrentItem(item);
            // No itemClicked comes first and nothing presses OK, so the double click alone has to
            // choose the item and close the window.
            emit chooser.lstProjects()->itemDoubleClicked(item);
        });
        EXPECT_EQ(chooser.chosenName(), QStringLiteral("PUMPS"));
        // An ASSERT, because last() below needs at least one entry.
        ASSERT_FALSE(sounds.played.isEmpty());
        EXPECT_EQ(sounds.played.last().path, base + QStringLiteral("/Media/NIMClick.wav"));
    }
    {
        frmDir chooser;
        showModal(chooser, [&] {
            // Chooses FANS and lets OK become enabled, so there is a choice for Cancel to throw
            // away.
            QListWidgetItem *item = chooser.lstProjects()->item(0);
            chooser.lstProjects()->setCurrentItem(item);
            emit chooser.lstProjects()->itemClicked(item);
            EXPECT_TRUE(chooser.cmdOK()->isEnabled());
            chooser.cmdCancel()->click();
        });
        EXPECT_EQ(chooser.chosenName(), QString());
    }
    // Escape and closing the window must act like Cancel. An item is clicked first in both cases;
    // with nothing chosen, an empty name would prove nothing.
    for (const auto &leave : std::vector<std::function<void(frmDir &)>>{
             [](frmDir &chooser) { QTest::keyClick(&chooser, Qt::Key_Escape); },
             [](frmDir &chooser) { chooser.close(); }}) {
        frmDir chooser;
        showModal(chooser, [&] {
            chooser.lstProjects()->setCurrentRow(0);
            emit chooser.lstProjects()->itemClicked(chooser.lstProjects()->item(0));
            leave(chooser);
        });
        EXPECT_EQ(chooser.chosenName(), QString());
    }
}

TEST_F(ProjectWindows, chooserOfAnEmptyFolder_leavesOkOffAndEnterDoesNothing)
{
    frmDir chooser;
    bool stillShown = false;
    showModal(chooser, [&] {
        // Enter would press OK, but OK is disabled in an empty list, so the window must stay.
        QTest::keyClick(&chooser, Qt::Key_Return);
        // Kept in a variable because the window is hidden by the time exec() has returned.
        stillShown = chooser.isVisible();
        // Ends the modal loop, which the Enter key has left running.
        chooser.cmdCancel()->click();
    });
    EXPECT_EQ(chooser.lstProjects()->count(), 0);
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(chooser.chosenName(), QString());
}

TEST_F(ProjectWindows, chooser_comesBackWhereTheUserLeftIt)
{
    {
        frmDir chooser;
        chooser.move(123, 77);
        // Neither chooser is ever shown, so the position has to be stored by the time the first is
        // gone and applied while the second is being constructed.
        chooser.unload();
    }
    frmDir chooser;
    EXPECT_EQ(chooser.pos(), QPoint(123, 77));
    const platform::SettingsStore store;
    EXPECT_FALSE(store.get("frmDir", "Left").isEmpty());
}

TEST_F(ProjectWindows, manualEntry_insertNeedsAddressModelAndFirmwareAndFocusesTheFirstMissing)
{
    frmManualSelection window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Manual selection of drive"));
    EXPECT_EQ(window.cmdInsert()->text(), QStringLiteral("&Insert"));
    EXPECT_EQ(window.cmdReset()->toolTip(), QStringLiteral("Erase fields (Alt+R)"));
    EXPECT_EQ(items(window.cboDriveType()),
        QStringList({"KVX-05", "KVX-07", "KVX-08", "KVX-09", "ZRT-03", "ZRT-04", "ZRT-05", "YBN-04",
            "YBN-05", "DQV-04"}));
    window.cboDriveAddress()->addItems({"01", "02"});
    // Adding items to an empty combo box selects the first one. Back at -1, the address really is
    // missing for the first Insert.
    window.cboDriveAddress()->setCurrentIndex(-1);

    showModal(window, [&] {
        window.activateWindow();
        window.cmdInsert()->click();
        EXPECT_EQ(window.focusWidget(), window.cboDriveAddress());

        chooseItem(window.cboDriveAddress(), "02");
        // Choosing the model fills the firmware list but selects no version, so with address and
        // model given, firmware is the first thing missing.
        chooseItem(window.cboDriveType(), "KVX-09");
        window.cmdInsert()->click();
        EXPECT_EQ(window.focusWidget(), window.cboFirmwareVersion());
        EXPECT_TRUE(window.isVisible());
        // Both attempts at Insert left the window open, so the test has to close it itself.
        window.cmdCancel()->click();
    });
    // One box for each refused Insert; leaving with Cancel asks nothing.
    EXPECT_EQ(boxes.texts(), QStringList({"Incomplete data !", "Incomplete data !"}));
    EXPECT_EQ(boxes.boxes().first().helpContext, 67);
    EXPECT_EQ(boxes.boxes().first().style & 0xF0, platform::MessageStyle::Exclamation);
    // The three flags tell the caller how the window was left, and they stay readable after exec()
    // has returned.
    EXPECT_TRUE(window.blnCancel);
    EXPECT_FALSE(window.blnInsert || window.blnFinish);
}

TEST_F(ProjectWindows, manualEntry_finishEmptyLeavesAtOnceFinishWithOnlyATagIsIncomplete)
{
    frmManualSelection window;
    window.cboDriveAddress()->addItem(QStringLiteral("01"));
    // An address preselected by addItem would count as data, and the second Finish would not meet
    // an empty form.
    window.cboDriveAddress()->setCurrentIndex(-1);
    showModal(window, [&] {
        window.txtTag()->setText(QStringLiteral("Conveyor"));
        // A tag alone is the beginning of an entry, so Finish refuses to drop it and the window
        // stays.
        window.cmdFinish()->click();
        EXPECT_TRUE(window.isVisible());
        // With the tag gone the form is empty, and Finish leaves without a message. This has to be
        // the second step, as it closes the window.
        window.txtTag()->clear();
        window.cmdFinish()->click();
    });
    EXPECT_EQ(boxes.texts(), QStringList({"Incomplete data !"}));
    EXPECT_TRUE(window.blnFinish);
    EXPECT_FALSE(window.blnInsert || window.blnCancel);
}

TEST_F(ProjectWindows, manualEntry_firmwareListFollowsTheModelAndResetEmptiesIt)
{
    frmManualSelection window;
    chooseItem(window.cboDriveType(), "KVX-09");
    EXPECT_EQ(items(window.cboFirmwareVersion()),
        QStringList({"1.92", "2.13", "2.40", "2.41", "2.60", "2.61", "2.62", "3.10", "3.11"}));
    // No version is preselected, so the user has to choose one before Insert accepts the drive.
    EXPECT_EQ(window.cboFirmwareVersion()->currentIndex(), -1);
    // Index 4 is "2.60". Refilling the list for the same model would lose this choice, which the
    // next check would notice.
    window.cboFirmwareVersion()->setCurrentIndex(4);
    chooseItem(window.cboDriveType(), "KVX-09"); // the same model again: the list stays
    EXPECT_EQ(window.cboFirmwareVersion()->currentText(), QStringLiteral("2.60"));
    chooseItem(window.cboDriveType(), "ZRT-04");
    EXPECT_EQ(items(window.cboFirmwareVersion()), QStringList({"2.00", "2.10"}));

    window.txtNominalVoltage()->setText(QStringLiteral("440V"));
    // Reset takes the model away, and with it the versions that depend on it, not just their
    // selection.
    window.cmdReset()->click();
    EXPECT_EQ(window.cboDriveType()->currentIndex(), -1);
    EXPECT_TRUE(items(window.cboFirmwareVersion()).isEmpty());
    EXPECT_TRUE(window.txtNominalVoltage()->text().isEmpty());
}

TEST_F(ProjectWindows, manualEntry_enterPressesInsertAndEscDoesNothing)
{
    frmManualSelection window;
    window.cboDriveAddress()->addItem(QStringLiteral("03"));
    bool shownAfterEsc = false;
    showModal(window, [&] {
        // Address, model and firmware are all given, while voltage, current and tag stay empty:
        // Insert does not need them.
        chooseItem(window.cboDriveAddress(), "03");
        chooseItem(window.cboDriveType(), "YBN-05");
        window.cboFirmwareVersion()->setCurrentIndex(0);
        // A QDialog normally closes on Escape; this window must not, or a stray key would throw
        // away what was typed.
        QTest::keyClick(&window, Qt::Key_Escape);
        shownAfterEsc = window.isVisible();
        // Enter must reach Insert and end the modal loop; nothing after it would close the window.
        QTest::keyClick(&window, Qt::Key_Return);
    });
    EXPECT_TRUE(shownAfterEsc);
    EXPECT_TRUE(window.blnInsert);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}
