// Windows that come back where they were stored, on one framed screen of 800 x 600 pixels
// (the test runs with tests/support/data/screen-800x600.json as its screen): a stored
// place off the screen, a window larger than the screen, a window laid out by its
// content that takes its size only when shown, and one that grows once shown.
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "platform/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The tests share this section name, which is why the settings are cleared before each one.
constexpr auto kSection = "frmTest";

// The area that windows are held against, expected to be 0,0 with 800 x 600 as the first test
// confirms.
QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Places and sizes are stored as whole twips, 1/1440 inch each. At 96 pixels per inch, 20 pixels
// would be 300 twips. The orientation matters because the two axes can differ in resolution.
QString twips(int pixels, Qt::Orientation orientation = Qt::Horizontal)
{
    return QString::number(qRound(pixelsToTwips(pixels, orientation)));
}

class SmallScreen : public ::testing::Test
{
protected:
    void SetUp() override { TestEnvironment::instance().clearSettings(); }

    // Stores a position without a size. A test that needs a size has to save Width and Height
    // itself.
    void storePlace(const QPoint &at)
    {
        store.save(kSection, "Left", twips(at.x()));
        store.save(kSection, "Top", twips(at.y(), Qt::Vertical));
    }

    platform::SettingsStore store;
};

// Guards the conditions the other tests build on. On a larger screen, or without window frames,
// their numbers would prove little.
TEST_F(SmallScreen, theTestsScreenIsSmallAndFramesItsWindows)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    EXPECT_EQ(available(), QRect(0, 0, 800, 600));
    QDialog window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_GT(window.frameGeometry().width(), window.width()) << "a frame around the window";
}

// A window of each kind that stores its placement.
struct Kind
{
    const char *name;
    Placement placement;
    // Runs on a fresh dialog before its placement is restored.
    std::function<void(QDialog &)> build;
};

const Kind kKinds[] = {
    {"fixed size", Placement::Position, [](QDialog &window) { window.setFixedSize(300, 200); }},
    {"resizable, its size stored", Placement::PositionAndSize,
        [](QDialog &window) { window.resize(300, 200); }},
    // Sized by its layout when it is shown, after its place was restored.
    {"laid out by its content", Placement::Position,
        [](QDialog &window) {
            auto *content = new QLabel(&window);
            // 700 x 450 leaves room for margins and a frame on 800 x 600, so the window can still
            // be brought wholly on the screen once its size is known.
            content->setMinimumSize(700, 450);
            (new QVBoxLayout(&window))->addWidget(content);
        }},
};

TEST_F(SmallScreen, aStoredPlaceOffTheScreenOrATooLargeWindow_isBroughtWhollyOnTheScreen)
{
    struct Stored
    {
        const char *name;
        QPoint place;
        QSize size; // stored with the place (resizable windows only)
    };
    // The second place goes over the edges just for the window laid out by its content: 365 + 700
    // is 1065 and 184 + 450 is 634, while a 300 x 200 window ends at 665 and 384.
    const Stored storedPlaces[] = {
        {"off every screen", {4000, 3000}, {300, 200}},
        {"over the right and bottom edges", {365, 184}, {300, 200}},
        {"above and left of the screen", {-500, -400}, {300, 200}},
        {"larger than the screen", {20, 20}, {1267, 655}},
        {"nothing stored", {}, {}},
    };
    for (const Kind &kind : kKinds) {
        for (const Stored &stored : storedPlaces) {
            // Values of the previous pass would otherwise still be there, and "nothing stored"
            // would test an old place.
            TestEnvironment::instance().clearSettings();
            // A default QSize is -1 x -1 and counts as empty, so the last case stores nothing at
            // all.
            if (!stored.size.isEmpty()) {
                storePlace(stored.place);
                store.save(kSection, "Width", twips(stored.size.width()));
                store.save(kSection, "Height", twips(stored.size.height(), Qt::Vertical));
            }
            QDialog window;
            kind.build(window);
            // The order is build, restore, show. The third kind gets its final size after the
            // restore, so its place has to be corrected when it is shown.
            restoreWindowPlacement(&window, kSection, kind.placement);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QCoreApplication::processEvents();
            // Uses the frame geometry, because a window whose client area fits can still have its
            // title bar or border off the screen.
            EXPECT_TRUE(available().contains(window.frameGeometry()))
                << kind.name << ", " << stored.name << ": " << window.frameGeometry().x() << ","
                << window.frameGeometry().y() << " " << window.frameGeometry().width() << "x"
                << window.frameGeometry().height();
        }
    }
}

TEST_F(SmallScreen, aWindowWhoseContentIsLargerThanTheScreen_showsItsTitleBarAndLeftEdge)
{
    storePlace({300, 200});
    QDialog window;
    auto *content = new QLabel(&window);
    content->setMinimumSize(1000, 700);
    (new QVBoxLayout(&window))->addWidget(content);
    restoreWindowPlacement(&window, kSection);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // 1000 x 700 cannot fit, so the window gives up its stored place and starts at the corner.
    // What does not fit runs off to the right and below.
    EXPECT_EQ(window.frameGeometry().topLeft(), available().topLeft());
}

TEST_F(SmallScreen, aWindowShownAgain_isFittedAgain_butWhereTheUserPutsItWhileShownIsLeftAlone)
{
    storePlace({100, 100});
    QDialog window;
    window.resize(300, 200);
    restoreWindowPlacement(&window, kSection);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // At 700,500 with 400 x 300 the window reaches 1100 and 800, well off the screen, and must
    // stay there while it is shown.
    window.move(700, 500);
    window.resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(700, 500));
    window.hide();
    window.show();
    // Read directly after show(), without processing events, so the new fitting must be done by
    // the time show() returns.
    EXPECT_TRUE(available().contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().y();
}

} // namespace
