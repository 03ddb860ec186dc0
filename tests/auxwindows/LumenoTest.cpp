/*
 * Exercises the progress window through the calls a working program makes: show, set a range,
 * report steps, unload. The window is not modal, so the tests call the library directly and read
 * the window between calls. It belongs to the library and not to one object, which is why the
 * helpers search the application's top-level windows for it. Event filters count paints and
 * resizes, to tell what was really drawn from what was merely set.
 */
#include "AuxWindowsFixture.h"
#include "auxwindows/lumeno/LumenoClass.h"
#include "auxwindows/lumeno/frmLumeno.h"
#include "common/WindowHelpers.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {

class Lumeno : public AuxWindowsTest
{
protected:
    static QWidget *progressWindow() { return shownWindow(QStringLiteral("frmLumeno")); }
    // Needs a visible progress window, as the lookup reads through the window pointer; the same
    // goes for the bar.
    static QString percentage() { return child<QLabel>(progressWindow(), "lblPercentage")->text(); }
    static QProgressBar *bar() { return child<QProgressBar>(progressWindow(), "prgLumeno"); }

    // Counts hidden windows as well, unlike shownWindow, so it can tell a destroyed window from
    // one that was only hidden.
    static int progressWindowCount()
    {
        int count = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            count += window->objectName() == u"frmLumeno" ? 1 : 0;
        return count;
    }

    // The position is worked out from the outer size, frame included, with halves cut off by the
    // integer division.
    static QPoint centred(const QWidget *window)
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize outer = window->frameGeometry().size();
        return {(screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2};
    }
};

// Counts the events of one kind a widget receives.
class EventCounter : public QObject
{
public:
    // Events from before the construction are not counted, so the place where a counter is created
    // sets the start of the measurement.
    EventCounter(QWidget *widget, QEvent::Type type)
        : m_type(type)
    {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == m_type ? 1 : 0;
        // False lets the event through to the widget; otherwise counting paints would prevent
        // them.
        return false;
    }

private:
    QEvent::Type m_type;
};

TEST_F(Lumeno, aCallersStepsShowTheirPercentagesOfTheHighestStep)
{
    struct Step
    {
        int run;
        const char *shown;
    };
    struct Case
    {
        int lowest;
        int highest;
        std::vector<Step> steps;
    };
    // The share is the step over the highest value: step 1 of 1..30 is 3.33, shown as "3 %", where
    // a share of the range itself would give 0.
    const Case cases[] = {
        {0, 999, {{0, "0 %"}, {500, "50 %"}, {999, "100 %"}}},
        {1, 30, {{1, "3 %"}, {15, "50 %"}, {30, "100 %"}}}, // the lowest plays no part
        {0, 8, {{1, "13 %"}, {3, "38 %"}}}, // 12.5 and 37.5: halves round up
        {0, 200, {{1, "1 %"}}}, // 0.5 in single precision
    };
    for (const Case &c : cases) {
        LumenoClass lumeno;
        lumeno.ShowLumenoWindow();
        // The range comes after the window is shown, because without a window the call has no
        // effect.
        lumeno.InitLumeno(c.lowest, c.highest, QStringLiteral("Reading parameters ..."));
        // Asserted before the helpers below read through the window pointer.
        ASSERT_NE(progressWindow(), nullptr);
        EXPECT_EQ(progressWindow()->windowTitle(), "Reading parameters ...");
        EXPECT_EQ(bar()->minimum(), c.lowest);
        EXPECT_EQ(bar()->maximum(), c.highest);
        for (const Step &step : c.steps) {
            lumeno.ShowCurrentPosition(step.run);
            EXPECT_EQ(percentage(), step.shown)
                << c.lowest << ".." << c.highest << " step " << step.run;
            EXPECT_EQ(bar()->value(), step.run);
        }
        lumeno.UnloadLumeno();
        EXPECT_EQ(progressWindow(), nullptr);
        EXPECT_EQ(progressWindowCount(), 0) << "an unloaded window is gone, not hidden";
    }
}

TEST_F(Lumeno, thePercentageStaysEmptyUntilTheFirstStepAndANewPhaseKeepsTheLastOne)
{
    LumenoClass lumeno;
    lumeno.ShowLumenoWindow();
    EXPECT_EQ(percentage(), "");
    lumeno.InitLumeno(1, 30, QStringLiteral("Scanning drives ..."));
    EXPECT_EQ(percentage(), "");

    lumeno.ShowCurrentPosition(15);
    // A new range replaces title and limits but not the text: 15 of 30 gave "50 %", and that stays
    // until a step is reported.
    lumeno.InitLumeno(0, 999, QStringLiteral("Wait ..."));
    EXPECT_EQ(progressWindow()->windowTitle(), "Wait ...");
    EXPECT_EQ(bar()->maximum(), 999);
    EXPECT_EQ(percentage(), "50 %") << "until the next step";
    lumeno.ShowCurrentPosition(999);
    EXPECT_EQ(percentage(), "100 %");

    lumeno.ShowCurrentPosition(500);
    // Follows a step at 500, so that both the text and the bar have something to go back from.
    lumeno.ResetLumeno();
    EXPECT_EQ(percentage(), "0 %");
    EXPECT_EQ(bar()->value(), 0);
    lumeno.UnloadLumeno();
}

TEST_F(Lumeno, theFirstStepPaintsAtOnce_andEachStepLetsPendingEventsRunOnce)
{
    LumenoClass lumeno;
    lumeno.ShowLumenoWindow();
    lumeno.InitLumeno(0, 30, QStringLiteral("Scanning drives ..."));
    QLabel *label = child<QLabel>(progressWindow(), "lblPercentage");
    // Attached after the range is set, so the paint counted below belongs to the step.
    EventCounter paints(label, QEvent::Paint);

    int otherWindowsWork = 0;
    // The outer timer is due before the first step and starts another while it runs. A step that
    // kept on until no events were left could run both and give 2 at once; a single pass gives 1,
    // then 2.
    QTimer::singleShot(0, [&] {
        ++otherWindowsWork;
        QTimer::singleShot(0, [&] { ++otherWindowsWork; }); // for the next step
    });
    lumeno.ShowCurrentPosition(1);
    EXPECT_GE(paints.count, 1) << "the first step of a range is painted inside it, not later";
    EXPECT_EQ(otherWindowsWork, 1);
    lumeno.ShowCurrentPosition(2);
    EXPECT_EQ(otherWindowsWork, 2);
    lumeno.UnloadLumeno();
}

// The percentage the label showed at each of its paints.
class PaintedPercentages : public QObject
{
public:
    explicit PaintedPercentages(QLabel *label)
        : m_label(label)
    {
        label->installEventFilter(this);
    }
    QStringList shown;

protected:
    // The filter runs before the label handles the event, so the text noted is the one about to be
    // painted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            shown << m_label->text();
        return false;
    }

private:
    QLabel *m_label;
};

TEST_F(Lumeno, aLongRunIsPaintedAtMostTenTimesASecond_yetEveryStepMovesTheBarAndLetsEventsIn)
{
    LumenoClass lumeno;
    lumeno.ShowLumenoWindow();
    lumeno.InitLumeno(0, 999, QStringLiteral("Reading parameters ..."));
    PaintedPercentages paints(child<QLabel>(progressWindow(), "lblPercentage"));

    QElapsedTimer clock;
    clock.start();
    int eventsLetIn = 0;
    int barBehind = 0;
    constexpr int kLast = 998; // the end of the range is painted at once: stop short of it
    for (int n = 0; n <= kLast; ++n) {
        // One new timer for each step: if a step let no events in, its timer would be left over
        // and the total could fall short of 999.
        QTimer::singleShot(0, [&] { ++eventsLetIn; });
        lumeno.ShowCurrentPosition(n);
        // Counts the steps after which the bar shows another value, so one comparison at the end
        // covers the whole loop.
        barBehind += bar()->value() != n ? 1 : 0;
        // 999 waits of at least half a millisecond make the run last about half a second or
        // longer, enough for several paint intervals.
        QThread::usleep(500); // a telegram's worth of waiting, shortened
    }
    // Taken before the checks, so that their own time does not loosen the limit on paints. With an
    // interval of 100 ms, a run of 650 ms would allow 2 + 6 = 8.
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(eventsLetIn, kLast + 1);
    EXPECT_EQ(barBehind, 0);
    // 998 of 999 is 99.9 and rounds to 100, although the end of the range has not been reached.
    EXPECT_EQ(percentage(), "100 %");
    ASSERT_FALSE(paints.shown.isEmpty());
    EXPECT_EQ(paints.shown.first(), "0 %") << "the first step is painted at once";
    // One paint more for the window's first exposure, which may come with the first step.
    EXPECT_LE(paints.shown.size(), 2 + elapsed / frmLumeno::kPaintInterval)
        << elapsed << " ms: " << qPrintable(paints.shown.join(u','));
    EXPECT_GE(elapsed / frmLumeno::kPaintInterval, 3) << "the run is long enough to tell";

    // The last position held is painted once its turn comes, with the next events.
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.shown.last() == u"100 %"; }, 5000));
    // The first step of a new range is painted at once, and so is its end, however soon
    // after the step before it comes.
    lumeno.InitLumeno(0, 999, QStringLiteral("Reading parameters ..."));
    // Follows the last paint closely; it is drawn at once because setting the range starts the
    // limit on paints afresh.
    lumeno.ShowCurrentPosition(500);
    EXPECT_EQ(paints.shown.last(), "50 %");
    lumeno.ShowCurrentPosition(999);
    EXPECT_EQ(paints.shown.last(), "100 %");
    lumeno.InitLumeno(0, 10, QStringLiteral("Wait ..."));
    // Neither the end of its range nor long after the last paint, so being the first step is what
    // gets it drawn.
    lumeno.ShowCurrentPosition(5);
    EXPECT_EQ(paints.shown.last(), "50 %");
    lumeno.UnloadLumeno();
}

TEST_F(Lumeno, theWindowIsCentredEachTimeItIsShownAndOnlyUnloadRemovesIt)
{
    LumenoClass lumeno;
    lumeno.ShowLumenoWindow();
    QWidget *window = progressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->pos(), centred(window));
    EXPECT_EQ(window->size(), twipsSize(3495, 555));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_FALSE(window->isModal()) << "the caller goes on working";
    EXPECT_FALSE(window->windowIcon().isNull()) << "the program icon";

    // Returns false because the window refuses the close event; the next check confirms that it is
    // still visible.
    EXPECT_FALSE(window->close()) << "the user cannot close it";
    EXPECT_EQ(progressWindow(), window);

    // Moves it off centre, so that a position kept across the unload would show when the window
    // opens again.
    window->move(10, 20);
    lumeno.UnloadLumeno();
    EXPECT_EQ(progressWindow(), nullptr);
    lumeno.ShowLumenoWindow();
    ASSERT_NE(progressWindow(), nullptr);
    EXPECT_EQ(progressWindow()->pos(), centred(progressWindow()));
    EXPECT_TRUE(platform::SettingsStore().keys(QStringLiteral("frmLumeno")).isEmpty())
        << "the position is never stored";
    lumeno.UnloadLumeno();
}

TEST_F(Lumeno, unloadingShrinksTheWindowOnlyWhenTheEffectIsOn)
{
    for (const char *effect : {"Yes", "No"}) {
        MyConf.strShrinkEffect = QLatin1String(effect);
        MyConf.intShrinkEffect = 10;
        // Published before the object is created, so that the library finds the changed effect.
        publish(QStringLiteral("English"));
        LumenoClass lumeno;
        lumeno.ShowLumenoWindow();
        // Attached once the window is shown, which leaves out the resizes of opening. The counter
        // is separate from the window and can still be read after the window is gone.
        EventCounter resizes(progressWindow(), QEvent::Resize);
        lumeno.UnloadLumeno();
        EXPECT_EQ(progressWindow(), nullptr) << effect;
        if (QLatin1String(effect) == u"Yes")
            EXPECT_GE(resizes.count, 1) << "a fixed-size window must still shrink";
        else
            EXPECT_EQ(resizes.count, 0);
    }
}

TEST_F(Lumeno, aBrokenCallingOrderOrAStepOutsideTheRangeNeitherFailsNorLeavesAWindowBehind)
{
    LumenoClass lumeno;
    // Nothing shown yet: nothing happens.
    lumeno.InitLumeno(0, 10, QStringLiteral("early"));
    // Each call is made on its own before any window exists; the count of 0 below shows that none
    // of them created one.
    lumeno.ShowCurrentPosition(3);
    lumeno.ResetLumeno();
    lumeno.UnloadLumeno();
    EXPECT_EQ(progressWindowCount(), 0);

    // A second window replaces the first one, which has no close box.
    lumeno.ShowLumenoWindow();
    // Two objects are alive at the same time but share one window, hence the count of 1.
    LumenoClass another;
    another.ShowLumenoWindow();
    EXPECT_EQ(progressWindowCount(), 1);

    // Steps outside the range show the nearest end.
    another.InitLumeno(0, 999, QStringLiteral("Wait ..."));
    another.ShowCurrentPosition(1200);
    // 1200 is held to 999 and -5 to 0, for the text and the bar alike.
    EXPECT_EQ(percentage(), "100 %");
    EXPECT_EQ(bar()->value(), 999);
    another.ShowCurrentPosition(-5);
    EXPECT_EQ(percentage(), "0 %");
    EXPECT_EQ(bar()->value(), 0);

    // A range upside down is not taken; the title is.
    another.InitLumeno(30, 1, QStringLiteral("upside down"));
    // The limits checked next are still 0 and 999, from the range set before.
    EXPECT_EQ(progressWindow()->windowTitle(), "upside down");
    EXPECT_EQ(bar()->minimum(), 0);
    EXPECT_EQ(bar()->maximum(), 999);

    // No percentage of a highest value of 0.
    another.InitLumeno(0, 0, QStringLiteral("nothing to do"));
    // The share would be 0 divided by 0 here, so this case has to be caught before the division.
    another.ShowCurrentPosition(0);
    EXPECT_EQ(percentage(), "0 %");

    // Either object unloads the library's one window; a second unload does nothing.
    lumeno.UnloadLumeno();
    // The window is already gone by now, so this must pass without touching it.
    another.UnloadLumeno();
    EXPECT_EQ(progressWindowCount(), 0);
}

// The object holds the settings as they were when it was created and writes them to the store when
// it is destroyed.
TEST_F(Lumeno, releasingTheObjectWritesItsCopyOfTheSettingsBack)
{
    publish(QStringLiteral("Spanish"));
    // Held by a pointer so that the test can choose the moment of destruction.
    auto lumeno = std::make_unique<LumenoClass>();
    // Changes the store behind the object's back; reading "Spanish" afterwards proves that the
    // object wrote its own copy and did not leave the store as it was.
    platform::SettingsStore().save(
        QStringLiteral("MyConf"), QStringLiteral("strLanguage"), QStringLiteral("Portuguese"));
    lumeno.reset();
    EXPECT_EQ(
        platform::SettingsStore().get(QStringLiteral("MyConf"), QStringLiteral("strLanguage")),
        "Spanish");
}

} // namespace
