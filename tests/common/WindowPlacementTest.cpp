/*
 * Checks that a window's position and size survive the trip through the settings store, and that
 * absent or unreadable values fall back to centring. The fixture clears the settings before each
 * test. Tests plant or inspect raw entries through store under the same form name they pass to the
 * placement functions.
 */
#include "common/WindowPlacement.h"

#include "common/WindowHelpers.h"
#include "platform/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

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
    // Entries are kept in twips: at 96 dpi, 40 pixels are stored as 600. The two axes are restored
    // independently, so the bad Top below must not disturb Left.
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
    // Planted directly, so that any write made for the minimised window would show as a different
    // value.
    store.save("frmTest", "Left", "1500");
    window.showMinimized();
    storeWindowPlacement(&window, "frmTest");
    EXPECT_EQ(stored("Left"), "1500");
}

} // namespace
