// The online grid against the drive simulator: what a poll reads, the link indication,
// the values written at once, and how the monitor opens and closes.
#include "GridFixture.h"
#include "common/Texts.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/ValueEntry.h"
#include "parameters/ParameterGridView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <atomic>

using sim::basicVariable;
using sim::parameter;

namespace {

// The tests start a simulated drive, open the monitor on it and run the polls by hand. What a poll
// did is judged by the telegrams the simulator logged and by the texts of the grid.
class GridMonitoring : public GridTest
{
protected:
    // Starts a simulator with a single drive at the address. It has to run before online, because
    // the window polls the drive while it opens.
    void serve(int address, const sim::Drive &drive)
    {
        sim::NetworkDescription network;
        network.drives.emplace(address, drive);
        startSimulator(network);
    }
    // One poll; the telegrams it sent.
    QStringList poll(frmParameters &window)
    {
        // The log is emptied first, so the result holds the telegrams of this poll in the order
        // they were sent and none from the opening.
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
    // There is no useDescription here: the folder of driver files is left as it was, and the
    // KVX-07 gets its shipped description, which is long enough to scroll.
    setTestDrive(kAddress, "KVX-07", "2.00");
    MyProject.intSelectedDrive = kAddress;
    serve(kAddress, fullDrive('6').set(parameter(0), 7).set(parameter(4), 540));
    ASSERT_TRUE(online([&](frmParameters &window) {
        EXPECT_EQ(window.lblOnOffLine()->text(), "Online");
        EXPECT_EQ(setting(window, "P004"), "540") << "the window opens with values";
        const QStringList onScreen = rowsReadOnScreen(window);
        // Two guards for the comparison that follows: an empty or tiny list would prove nothing,
        // and a list of the whole grid would not show that rows off screen are left out.
        ASSERT_GT(onScreen.size(), 5);
        EXPECT_LT(onScreen.size(), 100) << "the grid is longer than the screen";
        // The status telegram goes first, then one read for each row in the order of the grid.
        EXPECT_EQ(poll(window), QStringList{"BV2"} + onScreen);

        // Rows scrolled into view are read at the next poll; the others keep their values.
        QScrollBar *bar = window.msgParameters()->verticalScrollBar();
        bar->setValue(bar->maximum());
        const QStringList below = rowsReadOnScreen(window);
        // If scrolling changed nothing, the next check would pass without showing that a poll
        // follows the view.
        ASSERT_NE(below, onScreen);
        EXPECT_EQ(poll(window), QStringList{"BV2"} + below);
        EXPECT_EQ(setting(window, "P004"), "540");
    }));
    EXPECT_FALSE(gobjPellor) << "the link is closed with the window";
}

// The region of each paint a widget receives.
class Paints : public QObject
{
public:
    // Watches the widget through an event filter without owning it; Qt drops the filter when this
    // object is destroyed.
    explicit Paints(QWidget *widget) { widget->installEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent *>(event)->region();
        // Returning false passes the event on, so the widget still paints itself.
        return false;
    }
};

TEST_F(GridMonitoring, aPoll_paintsOnlyTheCellsWhoseTextChanged_onceAtItsEnd)
{
    setTestDrive(kAddress, "KVX-07", "2.00");
    serve(kAddress, fullDrive('6').set(parameter(4), 540));
    ASSERT_TRUE(online([&](frmParameters &window) {
        ParameterGridView *view = window.msgParameters();
        const ParameterGridModel &grid = window.grid().model();
        // One poll and its events are finished before the watching starts, so paints left over
        // from the opening are not counted.
        poll(window);
        QApplication::processEvents();
        Paints paints(view->viewport());

        poll(window);
        QApplication::processEvents();
        EXPECT_EQ(paints.regions.size(), 0) << "nothing changed, nothing painted";

        simulator->setValue(kAddress, parameter(4), 541);
        poll(window);
        // Checked before processEvents is called: the paint has already happened inside the poll,
        // which lets events in at its end. The second count, after processEvents, shows that none
        // was left for later.
        ASSERT_EQ(paints.regions.size(), 1) << "painted with the poll's events, once";
        QApplication::processEvents();
        EXPECT_EQ(paints.regions.size(), 1);
        const int row = grid.findRow("P004");
        // The comparison cell belongs to the change because its text depends on the value beside
        // it.
        const QRegion cells = QRegion(view->visualRect(grid.index(row, ColUserSetting)))
            + view->visualRect(grid.index(row, ColComparison));
        // Empty when the painted region lies wholly within the two cells; one pixel painted
        // elsewhere would remain.
        EXPECT_EQ(paints.regions[0].subtracted(cells), QRegion())
            << "the value and its comparison, not the grid";
        EXPECT_EQ(setting(window, "P004"), "541");
    }));
}

TEST_F(GridMonitoring, kvx09InVectorControl_readsTheTwinWithTheUnitOfRow990_andSkipsHiddenRows)
{
    useDescription("KVX-09", "kvx09-small.wcd");
    // P202 = 3 selects vector control, in which the row P136 is hidden and its twin P136V is
    // shown. The twin has row 990's unit of tenths, so the raw 250 reads as 25.0.
    serve(kAddress, fullDrive('8').set(parameter(202), 3).set(parameter(136), 250));
    ASSERT_TRUE(online([&](frmParameters &window) {
        const ParameterGridModel &grid = window.grid().model();
        EXPECT_FALSE(grid.isShown(grid.findRow("P136")));
        EXPECT_EQ(setting(window, "P136V"), "25.0");
        // P202 is read ahead of the rows, to know which of them apply, and once more for its own
        // row. The final P136 and P169 are the reads behind the rows P136V and P169V; the hidden
        // row P136 adds no read.
        EXPECT_EQ(poll(window),
            QStringList({"BV6", "BV2", "P202", "P000", "P006", "P100", "P202", "P136", "P169"}));
        EXPECT_EQ(setting(window, "P006"), "READY");
    }));
}

TEST_F(GridMonitoring, kvx09VectorTwins_keepTheLimitsOfRows990And991_andWriteP136AndP169)
{
    useDescription("KVX-09", "kvx09-small.wcd");
    // Raw 20 in tenths is the 2.0 expected at the twin.
    serve(kAddress, fullDrive('8').set(parameter(202), 3).set(parameter(136), 20));
    ASSERT_TRUE(online([&](frmParameters &window) {
        EXPECT_EQ(setting(window, "P136V"), "2.0");
        clickRow(window, "P136V");
        ASSERT_TRUE(window.txtNew()->isVisible());
        // Emptied after the entry has opened, so that a write found in the log comes from the
        // typed value.
        simulator->clearLog();
        type(window, "50");
        EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join("; "));
        // Row 990's unit (tenths), where P136's own would send 50.
        EXPECT_EQ(writes(requests(1)), QStringList{"P136=500"});
        EXPECT_FALSE(window.txtNew()->isVisible());
        // The cell is checked after another poll, which reads the raw 500 back from the drive and
        // shows it as 50.0.
        poll(window);
        EXPECT_EQ(setting(window, "P136V"), "50.0");

        clickRow(window, "P169V");
        ASSERT_TRUE(window.txtNew()->isVisible());
        simulator->clearLog();
        // One above the limit: the box appears and the entry stays open, so 180 can be typed over
        // it. The limit itself is accepted and sent in tenths as 1800. The log was emptied before
        // the first attempt, so a single write in it means 181 was not sent.
        type(window, "181");
        EXPECT_EQ(boxes.texts(), QStringList{"Parameter value out of range."});
        EXPECT_TRUE(window.txtNew()->isVisible());
        type(window, "180");
        EXPECT_EQ(writes(requests(1)), QStringList{"P169=1800"}) << "nothing sent before";
    }));
}

TEST_F(GridMonitoring, theLinkLostAndBack_soundsOnceEach_emptiesAndRefillsTheRowsOnScreen)
{
    useShortTimeout(); // reads that get no answer
    setTestDrive(kAddress, "KVX-07", "2.00");
    MyConf.strSound = "Yes";
    serve(kAddress, fullDrive('6').set(parameter(4), 540));
    ASSERT_TRUE(online([&](frmParameters &window) {
        // The grid is emptied with Clear.wav at the opening, then the first answered poll goes
        // online with Online.wav.
        EXPECT_EQ(played(), QStringList({"Clear.wav", "Online.wav"})) << "opening, first poll";
        sounds.played.clear();
        // The silence covers the whole address, so the status read at the start of the poll
        // already fails and the poll ends there.
        simulator->addFault(sim::Fault(sim::FaultKind::Silence).at(kAddress));
        EXPECT_EQ(poll(window), QStringList{"BV2"}) << "nothing more once the status fails";
        // A second failing poll, to show that the sound marks the change to offline and is not
        // repeated while the link stays down.
        poll(window);
        EXPECT_EQ(played(), QStringList{"Clear.wav"});
        EXPECT_EQ(window.lblOnOffLine()->text(), "Offline");
        EXPECT_FALSE(window.msgParameters()->isEnabled());
        for (const QString &value : settingsOnScreen(window))
            EXPECT_EQ(value, "");

        simulator->clearFaults();
        poll(window);
        poll(window);
        // The list was not emptied since the link was lost: Clear.wav is from the loss, Online.wav
        // from the return. Two good polls add one sound, not two.
        EXPECT_EQ(played(), QStringList({"Clear.wav", "Online.wav"}));
        EXPECT_EQ(window.lblOnOffLine()->text(), "Online");
        EXPECT_TRUE(window.msgParameters()->isEnabled());
        EXPECT_EQ(setting(window, "P004"), "540");
    }));
}

TEST_F(GridMonitoring, aParameterThatDoesNotAnswer_emptiesOnlyItsCell)
{
    useShortTimeout(); // reads that get no answer
    setTestDrive(kAddress, "KVX-07", "2.00");
    serve(kAddress, fullDrive('6').set(parameter(4), 540).set(parameter(7), 380));
    ASSERT_TRUE(online([&](frmParameters &window) {
        // The silence is limited to P004. Its earlier 540 must give way to an empty cell rather
        // than stay as an outdated value, while the status and the other parameters still answer.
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
        // Without a status telegram the poll sends nothing at all, so the window has no answer to
        // go online with, although the simulated drive would reply.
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
    useShortTimeout(); // reads that get no answer
    setTestDrive(kAddress, "ZRT-03", "1.20");
    serve(kAddress, fullDrive(';'));
    // This model is asked for two basic variables. BV2 gets no answer, but BV1 does, and that is
    // enough for the poll to go on.
    simulator->addFault(sim::Fault(sim::FaultKind::Silence).at(kAddress).on(basicVariable(2)));
    ASSERT_TRUE(online([&](frmParameters &window) {
        const QStringList telegrams = poll(window);
        EXPECT_EQ(telegrams.mid(0, 2), QStringList({"BV1", "BV2"}));
        // Telegrams after the first two are the parameter reads, which a poll that counted the
        // drive as lost would not send.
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
        // The click handler is called directly with the row, so the test does not depend on where
        // the row lies on screen.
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

        // From here on the drive refuses writes to P000, while reads still answer with the 5
        // written before.
        simulator->change(
            [](sim::DriveNetwork &network) { network.drive(kAddress)->setReadOnly(parameter(0)); });
        window.msgParameters_Click(row);
        window.txtNew()->setText("6");
        QTest::keyClick(window.txtNew(), Qt::Key_Return);
        EXPECT_EQ(boxes.texts(), QStringList{"It was not possible to write in this parameter"});
        EXPECT_EQ(boxes.boxes()[0].helpContext, 65);
        EXPECT_FALSE(window.txtNew()->isVisible());
        EXPECT_TRUE(window.msgParameters()->isEnabled());
        // The refused 6 does not stay in the grid.
        EXPECT_EQ(setting(window, "P000"), "5");
    }));
}

// What a user does while a poll holds the window, as the window system hands it over once
// the poll lets events in: through the window, to the widget under the pointer (the
// entry box once it covers the cell) or the one with the focus.
class QueuedInput
{
public:
    // The events are aimed at the QWindow and not at a widget, so the receiver is chosen when they
    // are delivered, after an entry may have opened over the cell.
    explicit QueuedInput(QWindow *window)
        : m_window(window)
    { }
    // Deletes the events that were not posted; those handed to the queue have left the list by
    // then.
    ~QueuedInput() { qDeleteAll(m_events); }

    // A double-click as the window system reports it, its first press at `time` (ms).
    void doubleClick(const QPoint &at, ulong time = 1000)
    {
        firstClick(at, time);
        // With the default time the first click is pressed at 1000 and released at 1060, the
        // second pressed at 1150 and released at 1210.
        secondClick(at, time + 150);
    }
    void firstClick(const QPoint &at, ulong time)
    {
        mouse(QEvent::MouseButtonPress, at, time);
        mouse(QEvent::MouseButtonRelease, at, time + 60);
    }
    // The second press is followed by a double-click event with the same time stamp, and one
    // release closes both.
    void secondClick(const QPoint &at, ulong time)
    {
        mouse(QEvent::MouseButtonPress, at, time);
        mouse(QEvent::MouseButtonDblClick, at, time);
        mouse(QEvent::MouseButtonRelease, at, time + 60);
    }
    void mouse(QEvent::Type type, const QPoint &at, ulong time)
    {
        // The buttons argument tells what is held down after the event, so a release carries none.
        const bool down = type != QEvent::MouseButtonRelease;
        auto *event = new QMouseEvent(type, at, m_window->mapToGlobal(at), Qt::LeftButton,
            down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // Events posted together are delivered together; the stamps alone tell how far apart the
        // clicks were for the user.
        event->setTimestamp(time);
        m_events << event;
    }
    void type(const QString &text)
    {
        // The character's code is used as the key code. That holds for digits, where '8' and
        // Qt::Key_8 are both 0x38, but not for lower-case letters.
        for (const QChar c : text)
            key(Qt::Key(c.unicode()), QString(c));
    }
    void key(Qt::Key key, const QString &text)
    {
        m_events << new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text);
        m_events << new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text);
    }
    // Hands the events to the window's queue; callable from any thread, once.
    void post()
    {
        // postEvent takes ownership of the events. The list is emptied in the same step, so the
        // destructor cannot delete them a second time and another call posts nothing.
        for (QEvent *event : std::exchange(m_events, {}))
            QCoreApplication::postEvent(m_window, event);
    }

private:
    QWindow *m_window;
    QList<QEvent *> m_events;
};

// The user double-clicks a row at `at`, types `value` and presses Enter while a poll holds
// the window; the poll lets it all in at its end, and two polls follow. The writes the
// drive received.
QStringList enterWhilePolling(
    frmParameters &window, sim::SimulatedNetwork &simulator, const QPoint &at, const QString &value)
{
    // The whole input is built before the poll starts, so the sink below has nothing to do but
    // post it.
    QueuedInput input(window.windowHandle());
    input.doubleClick(at);
    input.type(value);
    input.key(Qt::Key_Return, QStringLiteral("\r"));
    std::atomic<bool> posted = false;
    // The first telegram the simulator logs proves that the poll is under way, and the input is
    // posted at that moment. The flag keeps later telegrams from posting again and is atomic in
    // case the sink runs on another thread.
    simulator.setLogSink([&](const sim::LoggedRequest &) {
        if (!posted.exchange(true))
            input.post();
    });
    simulator.clearLog();
    window.tmrMonitoring_Timer();
    // The sink refers to `input` and `posted` on this function's stack, so it is taken out before
    // they go.
    simulator.setLogSink({});
    // A poll without telegrams would leave the input unposted, and an empty list of writes would
    // then mean nothing.
    EXPECT_TRUE(posted);
    window.tmrMonitoring_Timer();
    window.tmrMonitoring_Timer();
    QStringList written;
    // Writes are listed by item without their values, and one sent twice appears twice, so
    // comparing with a list of one name also rules out a repeat.
    for (const sim::LoggedRequest &request : simulator.log()) {
        if (request.isWrite() && request.item)
            written << request.item->toString();
    }
    return written;
}

// Where on a cell a click falls: its middle, or low in the part the grid shows.
QPoint clickPoint(frmParameters &window, int row, int column, bool low = false)
{
    ParameterGridView *view = window.msgParameters();
    // The cell cut down to the part inside the viewport, both in the window's coordinates, which
    // are the ones QueuedInput expects. The middle of a half-hidden cell could otherwise lie
    // outside the grid.
    const QRect shown = view->cellRect(row, column, &window)
                            .intersected(QRect(view->viewport()->mapTo(&window, QPoint(0, 0)),
                                view->viewport()->size()));
    return {shown.center().x(), low ? shown.bottom() - 1 : shown.center().y()};
}

// The entry opens at the double-click's first click, over the parameter's cell, with its
// Enter button right below it; the second click and the keys were aimed at what the user
// saw: the value typed is written once, whatever lies under the second click by then.
TEST_F(GridMonitoring, anEntryTypedWhileALongPollHoldsTheWindow_writesTheTypedValueOnce)
{
    setTestDrive(kAddress, "KVX-07", "2.00");
    serve(kAddress, fullDrive('6'));
    // Each answer a little late: the poll holds the window a while.
    simulator->addFault(sim::Fault(sim::FaultKind::Late).at(kAddress).delay(10));
    // Holds the unit, limits and editability the window works with. It is a reference, so the
    // lambda below sees what the opening has loaded.
    const tParameter &table = guParameter[std::size_t(kAddress)];
    ASSERT_TRUE(online([&](frmParameters &window) {
        const ParameterGridModel &grid = window.grid().model();
        ParameterGridView *view = window.msgParameters();
        QScrollBar *bar = view->verticalScrollBar();
        // Whether 80 may be entered in a row: an editable parameter with 80 inside its limits. The
        // number is raised to 0 at least, because it serves as an index and a row without a
        // parameter may give a negative one.
        const auto takes80 = [&](int row) {
            const auto n = std::size_t(std::max(grid.parameterNumber(row), 0));
            return grid.kind(row) == RowKind::Parameter && table.blnEditable[n]
                && table.sngMin[n] <= 80 && table.sngMax[n] >= 80;
        };
        int row = -1;
        // Keeps the first suitable row on screen; once `row` is set the later names are passed
        // over.
        for (const QString &name : rowsReadOnScreen(window)) {
            if (row < 0 && takes80(grid.findRow(name)))
                row = grid.findRow(name);
        }
        ASSERT_GT(row, 0);
        // An editable row of which the grid shows only the upper half: the entry scrolls
        // it into view, and its Enter button comes under the second click.
        int cut = -1;
        const int bottom = view->viewport()->height();
        // Searches upwards from the row at the viewport's last pixel line and stops at the first
        // suitable one. Row 0 is the heading and is not tried.
        for (int r = view->rowAt(bottom - 1); r > 0 && cut < 0; --r)
            cut = takes80(r) ? r : -1;
        ASSERT_GT(cut, 0);

        struct Case
        {
            const char *what;
            int row;
            int column;
            bool low;
        };
        const Case cases[] = {
            {"on the value", row, ColUserSetting, false},
            {"on the name", row, ColPxxx, false},
            {"on the function", row, ColFunction, false},
            {"low on a row the grid shows cut at its bottom", cut, ColUserSetting, true},
        };
        int value = 80;
        for (const Case &c : cases) {
            bar->setValue(0);
            if (c.row == cut) {
                const QRect rect = view->visualRect(grid.index(cut, ColUserSetting));
                // Scrolls until the middle of the row meets the lower edge of the viewport. With a
                // viewport 300 high and a row 20 high at 295, that is 295 + 10 - 300 = 5: the row
                // moves to 290 and shows 10 of its 20 pixels. The rectangle is taken with the bar
                // at 0, so its top needs no correction for scrolling.
                bar->setValue(rect.top() + rect.height() / 2 - bottom);
            }
            // The cases type 80, 79, 78 and 77, so a value left by the case before cannot pass for
            // the new one.
            const QString entered = QString::number(value--);
            const QStringList written = enterWhilePolling(
                window, *simulator, clickPoint(window, c.row, c.column, c.low), entered);
            EXPECT_EQ(written, QStringList{grid.pxxx(c.row)}) << c.what;
            // Compared as numbers, because the grid may show decimals that were not typed.
            EXPECT_EQ(setting(window, grid.pxxx(c.row)).toDouble(), entered.toDouble())
                << c.what << ": the value typed, read back";
            EXPECT_FALSE(window.txtNew()->isVisible()) << c.what;
            EXPECT_TRUE(window.msgParameters()->isEnabled()) << c.what;
            EXPECT_TRUE(boxes.texts().isEmpty()) << c.what << qPrintable(boxes.texts().join(u'|'));
        }
    }));
}

TEST_F(GridMonitoring, aDoubleClickOnTheLineBelowAParameter_writesOnlyTheValueTyped)
{
    // The entry of P136 opens over P136's cell, its Enter button over the line below.
    useDescription("KVX-09", "kvx09-small.wcd");
    serve(kAddress, fullDrive('8').set(parameter(136), 4));
    ASSERT_TRUE(online([&](frmParameters &window) {
        const ParameterGridModel &grid = window.grid().model();
        const int below = grid.findRow("P136") + 1;
        // The line below has to be a secondary one, which has no value of its own: the click on it
        // opens the entry of P136 above.
        ASSERT_EQ(grid.kind(below), RowKind::Secondary);
        const QStringList written = enterWhilePolling(
            window, *simulator, clickPoint(window, below, ColUserSetting), QStringLiteral("7"));
        // The second click lands where the Enter button has appeared. Had it counted as Enter, the
        // list could hold a further write besides that of the typed 7.
        EXPECT_EQ(written, QStringList{"P136"});
        EXPECT_EQ(setting(window, "P136"), "7");
    }));
}

// The same double-click on a window that is not polling: the entry opens at the first click,
// and the second, a moment later, falls on its Enter button.
TEST_F(GridMonitoring, anIdleDoubleClickOnTheLineBelowAParameter_writesNothing)
{
    useDescription("KVX-09", "kvx09-small.wcd");
    serve(kAddress, fullDrive('8').set(parameter(136), 4));
    ASSERT_TRUE(online([&](frmParameters &window) {
        const ParameterGridModel &grid = window.grid().model();
        const int below = grid.findRow("P136") + 1;
        const QPoint at = clickPoint(window, below, ColUserSetting);
        simulator->clearLog();
        QueuedInput first(window.windowHandle());
        first.firstClick(at, 5000);
        first.post();
        // The first click is handled completely before the second is built, so the entry and its
        // button are already there, as on an idle window.
        QApplication::processEvents();
        ASSERT_TRUE(window.txtNew()->isVisible());
        // Without the button under the pointer the second click could do no harm, and the checks
        // after it would pass for the wrong reason.
        ASSERT_TRUE(window.cmdEnter()->geometry().contains(at)) << "the Enter button is under it";
        QueuedInput second(window.windowHandle());
        // Pressed 150 ms after the first press and released at 5210, from which the pause before
        // the later click is reckoned.
        second.secondClick(at, 5150);
        second.post();
        QApplication::processEvents();
        for (const sim::LoggedRequest &request : simulator->log())
            EXPECT_FALSE(request.isWrite()) << qPrintable(request.item->toString());
        EXPECT_TRUE(window.txtNew()->isVisible()) << "the entry waits for the value";
        // A click once the double-click time has passed is the user's own.
        QueuedInput later(window.windowHandle());
        // A full double-click interval after the release at 5210, so this press is no longer taken
        // for part of the double-click.
        later.firstClick(at, 5150 + 60 + QGuiApplication::styleHints()->mouseDoubleClickInterval());
        later.post();
        QApplication::processEvents();
        EXPECT_FALSE(window.txtNew()->isVisible()) << "Enter took it";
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
        // Drops the sounds of the opening, so the empty list below speaks for this poll alone.
        sounds.played.clear();
        poll(window);
        // An answered poll finds the drive online, yet must not enable the grid while an entry is
        // open. Closing the entry does that, here with Escape.
        EXPECT_FALSE(window.msgParameters()->isEnabled());
        EXPECT_EQ(played(), QStringList());
        QTest::keyClick(window.txtNew(), Qt::Key_Escape);
        EXPECT_TRUE(window.msgParameters()->isEnabled());
    }));
}

TEST_F(GridMonitoring, aDriveStillInCommissioningAtTheFirstPoll_endsTheCommandUnseen)
{
    setTestDrive(kAddress, "KVX-09", "2.60");
    // The check receives the project's selected address, so it is set to the drive under test.
    MyProject.intSelectedDrive = kAddress;
    serve(kAddress, fullDrive('8'));
    int checked = 0;
    // The body is empty because the check returns false at the first poll and the command ends
    // before the script sees a window; online therefore returns false.
    EXPECT_FALSE(online([](frmParameters &) {}, kAddress,
        [&](int &address) {
            EXPECT_EQ(address, kAddress) << "the project's selected address";
            ++checked;
            return false;
        }));
    EXPECT_EQ(checked, 1);
    // The link had been opened for that first poll and must be closed on this way out as well.
    EXPECT_FALSE(gobjPellor);
}

TEST_F(GridMonitoring, theMonitorsLabels_andItsHelpTopic)
{
    setTestDrive(kAddress, "KVX-07", "2.00");
    serve(kAddress, fullDrive('6'));
    RecordedHelp help;
    QElapsedTimer opening;
    // Started before the command, so it has run at least as long as the window's own clock.
    opening.start();
    ASSERT_TRUE(online([&](frmParameters &window) {
        EXPECT_EQ(window.windowTitle(), "Parameters Monitoring");
        EXPECT_EQ(window.lblDriveAddress()->text(), "Address 05");
        EXPECT_EQ(window.lblType()->text(), "KVX-07 v2.00");
        // The time since the window opened; a slow opening may cross a second or two.
        const qint64 seconds = opening.elapsed() / 1000;
        const QString elapsed = window.lblElapsedTime()->text();
        const QRegularExpressionMatch hms
            = QRegularExpression(QStringLiteral("^(\\d\\d):([0-5]\\d):([0-5]\\d)$")).match(elapsed);
        ASSERT_TRUE(hms.hasMatch()) << qPrintable(elapsed);
        // The label is read after `seconds` was taken and may have moved on by then, hence the one
        // second allowed. For an opening of 2900 ms `seconds` is 2, and a label of up to 00:00:03
        // passes.
        EXPECT_LE(
            hms.captured(1).toInt() * 3600 + hms.captured(2).toInt() * 60 + hms.captured(3).toInt(),
            seconds + 1)
            << qPrintable(elapsed) << " after " << opening.elapsed() << " ms";
        EXPECT_FALSE(window.cmdExport()->isEnabled());
        EXPECT_FALSE(window.cmdPrint()->isEnabled());
        // The button asks for the contents, context 0, although the window's own topic is 65; F1
        // asks for that topic. The recorded pages follow in this order.
        clickButton(&window, "cmdHelp");
        EXPECT_EQ(window.helpContext(), 65);
        QTest::keyClick(&window, Qt::Key_F1);
    }));
    ASSERT_EQ(help.pages.size(), 2);
    EXPECT_EQ(help.pages[0].context, 0) << "the help file's contents";
    EXPECT_EQ(help.pages[1].context, 65);
}

} // namespace
