#include "common/WindowPlacement.h"

#include "common/WindowHelpers.h"
#include "platform/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class WindowPlacementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestEnvironment::instance().clearSettings();
        window.resize(300, 200);
    }

    QString stored(const QString &key) const { return store.get("frmTest", key); }

    platform::SettingsStore store;
    QWidget window;
};

TEST_F(WindowPlacementTest, aWindowWithNothingStoredIsCentred)
{
    restoreWindowPlacement(&window, "frmTest");
    EXPECT_EQ(window.pos(), centredOnScreen(&window));
}

TEST_F(WindowPlacementTest, storedTwipsComeBackAsPixelsAndAWrongValueCentresItsAxis)
{
    store.save("frmTest", "Left", QString::number(pixelsToTwips(40)));
    store.save("frmTest", "Top", "not a number");
    restoreWindowPlacement(&window, "frmTest");
    EXPECT_EQ(window.x(), 40);
    EXPECT_EQ(window.y(), centredOnScreen(&window).y());
}

TEST_F(WindowPlacementTest, positionAndSizeMakeTheRoundTrip)
{
    window.move(30, 50);
    window.resize(420, 260);
    storeWindowPlacement(&window, "frmTest", Placement::PositionAndSize);
    EXPECT_FALSE(stored("Width").isEmpty());

    QWidget other;
    other.resize(100, 100);
    restoreWindowPlacement(&other, "frmTest", Placement::PositionAndSize);
    EXPECT_EQ(other.pos(), QPoint(30, 50));
    EXPECT_EQ(other.size(), QSize(420, 260));
}

TEST_F(WindowPlacementTest, aMinimisedWindowKeepsWhatWasStored)
{
    store.save("frmTest", "Left", "1500");
    window.showMinimized();
    storeWindowPlacement(&window, "frmTest");
    EXPECT_EQ(stored("Left"), "1500");
}

} // namespace

namespace {

// A window manager's frame: borders and a title bar.
constexpr QMargins kFrame{2, 24, 2, 2};

QRect frameOf(const QRect &client)
{
    return client.marginsAdded(kFrame);
}

TEST(WindowFrame, theFrameLiesWithinTheAvailableAreaOfAScreen)
{
    // Screens less a panel of 40 pixels at the bottom.
    const QRect large(0, 0, 1280, 1024 - 40);
    const QRect small(0, 0, 1024, 768 - 40);
    const QRect second(1280, 0, 1024, 768);
    struct Case
    {
        const char *name;
        QList<QRect> areas;
        QRect frame; // as the window asks for it
        QRect expected;
    };
    const Case cases[] = {
        // The default start: the window as large as the work area, at the origin.
        {"default on 1280x1024", {large}, frameOf(QRect(QPoint(0, 0), large.size())), large},
        {"default on 1024x768", {small}, frameOf(QRect(QPoint(0, 0), small.size())), small},
        // A stored placement of a larger screen, on a smaller one.
        {"larger than the screen", {small}, QRect(100, 50, 1200, 1000), small},
        // A screen removed since: the window comes back on the primary one, centred.
        {"off every screen", {small}, QRect(1400, 100, 600, 400),
            QRect(QPoint(212, 164), QSize(600, 400))},
        {"off every screen, too large", {small}, QRect(-3000, -2000, 1500, 900), small},
        // Partly off the right edge of the primary screen: moved back in.
        {"over the right edge", {large}, QRect(1000, 100, 600, 400), QRect(680, 100, 600, 400)},
        // Over the title bar's edge at the top.
        {"title bar above the top", {large}, QRect(-2, -24, 800, 600), QRect(0, 0, 800, 600)},
        // On the second screen it stays there.
        {"on a second screen", {large, second}, QRect(1400, 100, 600, 400),
            QRect(1400, 100, 600, 400)},
        {"mostly on a second screen", {large, second}, QRect(1200, 100, 600, 400),
            QRect(1280, 100, 600, 400)},
        // A window that fits is left alone.
        {"fits", {large}, QRect(10, 10, 300, 200), QRect(10, 10, 300, 200)},
    };
    for (const Case &c : cases) {
        const QRect fitted = fitFrameOnScreens(c.frame, c.areas);
        EXPECT_EQ(fitted, c.expected) << c.name;
        bool within = false;
        for (const QRect &area : c.areas)
            within = within || area.contains(fitted);
        EXPECT_TRUE(within) << c.name;
    }
}

class WindowOnScreen : public ::testing::Test
{
protected:
    void SetUp() override { TestEnvironment::instance().clearSettings(); }

    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    platform::SettingsStore store;
};

TEST_F(WindowOnScreen, aStoredPlacementOffEveryScreenComesBackOnThePrimaryOne)
{
    store.save("frmTest", "Left", QString::number(pixelsToTwips(available().right() + 500)));
    store.save("frmTest", "Top", "-90000");
    store.save("frmTest", "Width", QString::number(pixelsToTwips(available().width() * 2)));
    store.save("frmTest", "Height", "3000");
    QWidget window;
    restoreWindowPlacement(&window, "frmTest", Placement::PositionAndSize);
    window.show();
    EXPECT_TRUE(available().contains(window.frameGeometry())) << window.frameGeometry().x();
    EXPECT_EQ(window.frameGeometry().width(), available().width());
}

TEST_F(WindowOnScreen, aWindowMovedAfterItsPlacementIsLeftWhereTheUserPutIt)
{
    QWidget window;
    window.resize(200, 100);
    restoreWindowPlacement(&window, "frmTest");
    window.show();
    window.move(available().right() - 50, 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.pos(), QPoint(available().right() - 50, 10));
}

} // namespace
