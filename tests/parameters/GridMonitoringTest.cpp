// The online grid against the drive simulator: what a poll reads, the link indication,
// the values written at once, and how the monitor opens and closes.
#include "GridFixture.h"
#include "common/Texts.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/ValueEntry.h"
#include "parameters/ParameterGridView.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using sim::basicVariable;
using sim::parameter;

namespace {

class GridMonitoring : public GridTest
{
protected:
    void serve(int address, const sim::Drive &drive)
    {
        sim::NetworkDescription network;
        network.drives.emplace(address, drive);
        startSimulator(network);
    }
    // One poll; the telegrams it sent.
    QStringList poll(frmParameters &window)
    {
        simulator->clearLog();
        window.tmrMonitoring_Timer();
        return items(requests());
    }
    static QStringList settingsOnScreen(frmParameters &window)
    {
        QStringList settings;
        for (const QString &name : rowsReadOnScreen(window))
            settings << setting(window, name);
        return settings;
    }
};

TEST_F(GridMonitoring, aPoll_readsTheStatusAndOnlyTheShownRowsOnScreen)
{
    setTestDrive(kAddress, "KVX-07", "2.00");
    MyProject.intSelectedDrive = kAddress;
    serve(kAddress, fullDrive('6').set(parameter(0), 7).set(parameter(4), 540));
    ASSERT_TRUE(online([&](frmParameters &window) {
        EXPECT_EQ(window.lblOnOffLine()->text(), "Online");
        EXPECT_EQ(setting(window, "P004"), "540") << "the window opens with values";
        const QStringList onScreen = rowsReadOnScreen(window);
        ASSERT_GT(onScreen.size(), 5);
        EXPECT_LT(onScreen.size(), 100) << "the grid is longer than the screen";
        EXPECT_EQ(poll(window), QStringList{"BV2"} + onScreen);

        // Rows scrolled into view are read at the next poll; the others keep their values.
        QScrollBar *bar = window.msgParameters()->verticalScrollBar();
        bar->setValue(bar->maximum());
        const QStringList below = rowsReadOnScreen(window);
        ASSERT_NE(below, onScreen);
        EXPECT_EQ(poll(window), QStringList{"BV2"} + below);
        EXPECT_EQ(setting(window, "P004"), "540");
    }));
    EXPECT_FALSE(gobjPellor) << "the link is closed with the window";
}

TEST_F(GridMonitoring, kvx09InVectorControl_readsTheTwinWithTheUnitOfRow990_andSkipsHiddenRows)
{
    useDescription("KVX-09", "kvx09-small.wcd");
    serve(kAddress, fullDrive('8').set(parameter(202), 3).set(parameter(136), 250));
    ASSERT_TRUE(online([&](frmParameters &window) {
        const ParameterGridModel &grid = window.grid().model();
        EXPECT_FALSE(grid.isShown(grid.findRow("P136")));
        EXPECT_EQ(setting(window, "P136V"), "25.0");
        EXPECT_EQ(poll(window),
            QStringList({"BV6", "BV2", "P202", "P000", "P006", "P100", "P202", "P136", "P169"}));
        EXPECT_EQ(setting(window, "P006"), "READY");
    }));
}

TEST_F(GridMonitoring, kvx09VectorTwins_keepTheLimitsOfRows990And991_andWriteP136AndP169)
{
    useDescription("KVX-09", "kvx09-small.wcd");
    serve(kAddress, fullDrive('8').set(parameter(202), 3).set(parameter(136), 20));
    ASSERT_TRUE(online([&](frmParameters &window) {
        EXPECT_EQ(setting(window, "P136V"), "2.0");
        clickRow(window, "P136V");
        ASSERT_TRUE(window.txtNew()->isVisible());
        simulator->clearLog();
        type(window, "50");
        EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join("; "));
        // Row 990's unit (tenths), where P136's own would send 50.
        EXPECT_EQ(writes(requests(1)), QStringList{"P136=500"});
        EXPECT_FALSE(window.txtNew()->isVisible());
        poll(window);
        EXPECT_EQ(setting(window, "P136V"), "50.0");

        clickRow(window, "P169V");
        ASSERT_TRUE(window.txtNew()->isVisible());
        simulator->clearLog();
        type(window, "181");
        EXPECT_EQ(boxes.texts(), QStringList{"Parameter value out of range."});
        EXPECT_TRUE(window.txtNew()->isVisible());
        type(window, "180");
        EXPECT_EQ(writes(requests(1)), QStringList{"P169=1800"}) << "nothing sent before";
    }));
}

TEST_F(GridMonitoring, theLinkLostAndBack_soundsOnceEach_emptiesAndRefillsTheRowsOnScreen)
{
    setTestDrive(kAddress, "KVX-07", "2.00");
    MyConf.strSound = "Yes";
    serve(kAddress, fullDrive('6').set(parameter(4), 540));
    ASSERT_TRUE(online([&](frmParameters &window) {
        EXPECT_EQ(played(), QStringList({"Clear.wav", "Online.wav"})) << "opening, first poll";
        sounds.played.clear();
        simulator->addFault(sim::Fault(sim::FaultKind::Silence).at(kAddress));
        EXPECT_EQ(poll(window), QStringList{"BV2"}) << "nothing more once the status fails";
        poll(window);
        EXPECT_EQ(played(), QStringList{"Clear.wav"});
        EXPECT_EQ(window.lblOnOffLine()->text(), "Offline");
        EXPECT_FALSE(window.msgParameters()->isEnabled());
        for (const QString &value : settingsOnScreen(window))
            EXPECT_EQ(value, "");

        simulator->clearFaults();
        poll(window);
        poll(window);
        EXPECT_EQ(played(), QStringList({"Clear.wav", "Online.wav"}));
        EXPECT_EQ(window.lblOnOffLine()->text(), "Online");
        EXPECT_TRUE(window.msgParameters()->isEnabled());
        EXPECT_EQ(setting(window, "P004"), "540");
    }));
}

TEST_F(GridMonitoring, aParameterThatDoesNotAnswer_emptiesOnlyItsCell)
{
    setTestDrive(kAddress, "KVX-07", "2.00");
    serve(kAddress, fullDrive('6').set(parameter(4), 540).set(parameter(7), 380));
    ASSERT_TRUE(online([&](frmParameters &window) {
        simulator->addFault(sim::Fault(sim::FaultKind::Silence).at(kAddress).on(parameter(4)));
        poll(window);
        EXPECT_EQ(setting(window, "P004"), "");
        EXPECT_EQ(setting(window, "P007"), "380");
        EXPECT_EQ(window.lblOnOffLine()->text(), "Online");
    }));
}

TEST_F(GridMonitoring, aModelWhoseStatusIsNotRead_neverGoesOnline)
{
    setTestDrive(kAddress, "KVX-03", "9.90");
    MyConf.strSound = "Yes";
    serve(kAddress, fullDrive('2'));
    ASSERT_TRUE(online([&](frmParameters &window) {
        EXPECT_EQ(poll(window), QStringList());
        EXPECT_EQ(window.lblOnOffLine()->text(), "Offline");
        EXPECT_FALSE(window.msgParameters()->isEnabled());
        for (const QString &value : settingsOnScreen(window))
            EXPECT_EQ(value, "");
    }));
    EXPECT_EQ(played(), QStringList{"Clear.wav"});
}

TEST_F(GridMonitoring, aSoftStarterWhoseFaultWordIsSilent_stillCountsAsAnswered)
{
    setTestDrive(kAddress, "ZRT-03", "1.20");
    serve(kAddress, fullDrive(';'));
    simulator->addFault(sim::Fault(sim::FaultKind::Silence).at(kAddress).on(basicVariable(2)));
    ASSERT_TRUE(online([&](frmParameters &window) {
        const QStringList telegrams = poll(window);
        EXPECT_EQ(telegrams.mid(0, 2), QStringList({"BV1", "BV2"}));
        EXPECT_GT(telegrams.size(), 2);
        EXPECT_EQ(window.lblOnOffLine()->text(), "Online");
    }));
}

TEST_F(GridMonitoring, anOnlineEntry_isWrittenAtOnce_andARefusalIsShownWithHelp65)
{
    setTestDrive(kAddress, "KVX-07", "2.00");
    serve(kAddress, fullDrive('6'));
    ASSERT_TRUE(online([&](frmParameters &window) {
        const ParameterGridModel &grid = window.grid().model();
        const int row = grid.findRow("P000");
        window.msgParameters_Click(row);
        ASSERT_TRUE(window.txtNew()->isVisible());
        window.txtNew()->setText("5");
        simulator->clearLog();
        QTest::keyClick(window.txtNew(), Qt::Key_Return);
        EXPECT_EQ(writes(requests(1)), QStringList{"P000=5"});
        EXPECT_FALSE(window.txtNew()->isVisible());
        EXPECT_TRUE(boxes.texts().isEmpty());
        poll(window);
        EXPECT_EQ(setting(window, "P000"), "5") << "the poll reads the value back";

        simulator->change(
            [](sim::DriveNetwork &network) { network.drive(kAddress)->setReadOnly(parameter(0)); });
        window.msgParameters_Click(row);
        window.txtNew()->setText("6");
        QTest::keyClick(window.txtNew(), Qt::Key_Return);
        EXPECT_EQ(boxes.texts(), QStringList{"It was not possible to write in this parameter"});
        EXPECT_EQ(boxes.boxes()[0].helpContext, 65);
        EXPECT_FALSE(window.txtNew()->isVisible());
        EXPECT_TRUE(window.msgParameters()->isEnabled());
        EXPECT_EQ(setting(window, "P000"), "5");
    }));
}

TEST_F(GridMonitoring, anEntryOpenDuringAnAnsweredPoll_keepsTheGridDisabledAndSoundsNothing)
{
    setTestDrive(kAddress, "KVX-07", "2.00");
    MyConf.strSound = "Yes";
    serve(kAddress, fullDrive('6'));
    ASSERT_TRUE(online([&](frmParameters &window) {
        window.msgParameters_Click(window.grid().model().findRow("P000"));
        ASSERT_TRUE(window.txtNew()->isVisible());
        sounds.played.clear();
        poll(window);
        EXPECT_FALSE(window.msgParameters()->isEnabled());
        EXPECT_EQ(played(), QStringList());
        QTest::keyClick(window.txtNew(), Qt::Key_Escape);
        EXPECT_TRUE(window.msgParameters()->isEnabled());
    }));
}

TEST_F(GridMonitoring, aDriveStillInCommissioningAtTheFirstPoll_endsTheCommandUnseen)
{
    setTestDrive(kAddress, "KVX-09", "2.60");
    MyProject.intSelectedDrive = kAddress;
    serve(kAddress, fullDrive('8'));
    int checked = 0;
    EXPECT_FALSE(online([](frmParameters &) {}, kAddress,
        [&](int &address) {
            EXPECT_EQ(address, kAddress) << "the project's selected address";
            ++checked;
            return false;
        }));
    EXPECT_EQ(checked, 1);
    EXPECT_FALSE(gobjPellor);
}

TEST_F(GridMonitoring, theMonitorsLabels_andItsHelpTopic)
{
    setTestDrive(kAddress, "KVX-07", "2.00");
    serve(kAddress, fullDrive('6'));
    RecordedHelp help;
    ASSERT_TRUE(online([&](frmParameters &window) {
        EXPECT_EQ(window.windowTitle(), "Parameters Monitoring");
        EXPECT_EQ(window.lblDriveAddress()->text(), "Address 05");
        EXPECT_EQ(window.lblType()->text(), "KVX-07 v2.00");
        EXPECT_EQ(window.lblElapsedTime()->text(), "00:00:00");
        EXPECT_FALSE(window.cmdExport()->isEnabled());
        EXPECT_FALSE(window.cmdPrint()->isEnabled());
        clickButton(&window, "cmdHelp");
        EXPECT_EQ(window.helpContext(), 65);
        QTest::keyClick(&window, Qt::Key_F1);
    }));
    ASSERT_EQ(help.pages.size(), 2);
    EXPECT_EQ(help.pages[0].context, 0) << "the help file's contents";
    EXPECT_EQ(help.pages[1].context, 65);
}

} // namespace
