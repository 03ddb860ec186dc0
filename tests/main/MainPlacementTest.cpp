// The main window placed on a larger screen and started on a smaller one, under a window
// manager that frames it only once it is shown. The test's screen (1024 x 768) frames
// nothing of its own: the test plays the window manager.
#include "MainFixture.h"
#include "common/WindowHelpers.h"
#include "platform/WindowFrame.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QWindow>

namespace {

// A window manager with a 20-pixel title bar and 1-pixel borders. A window's frame is
// unknown until the window is shown and framed; the window learns of its frame as it is
// exposed again.
class FramingWindowManager : public platform::WindowFrameHook
{
public:
    static constexpr QMargins kFrame{1, 20, 1, 1};
    // Where the frame goes: around the window where it is (its title bar above it), or at
    // the window's corner with the window moved in below the title bar.
    enum class Framing { AroundTheWindow, AtItsCorner };

    FramingWindowManager() { platform::installWindowFrameHook(this); }
    ~FramingWindowManager() override { platform::installWindowFrameHook(nullptr); }

    QMargins frameMargins(const QWindow &window) override
    {
        return m_framed.contains(&window) ? kFrame : QMargins();
    }

    void frame(QWindow *window, Framing framing)
    {
        m_framed.insert(window);
        if (framing == Framing::AtItsCorner)
            window->setPosition(window->position() + QPoint(kFrame.left(), kFrame.top()));
        QExposeEvent exposed(QRect(QPoint(), window->size()));
        QCoreApplication::sendEvent(window, &exposed);
        QCoreApplication::processEvents();
    }

private:
    QSet<const QWindow *> m_framed;
};

// Left on a 1366 x 768 screen covering it, title bar at its top; started on 1024 x 768.
TEST_F(MainTest, placedOnALargerScreen_comesBackWithItsWholeFrameOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area, QRect(0, 0, 1024, 768));
    using Framing = FramingWindowManager::Framing;
    const std::pair<Framing, const char *> framings[]
        = {{Framing::AroundTheWindow, "framed around the window"},
            {Framing::AtItsCorner, "framed at its corner"}};
    for (const auto &[framing, name] : framings) {
        SCOPED_TRACE(name);
        platform::SettingsStore store;
        for (const auto &[key, twips] : {std::pair{"Left", "0"}, std::pair{"Top", "0"},
                 std::pair{"Width", "20460"}, std::pair{"Height", "11145"}})
            store.save(QStringLiteral("frmMain"), QLatin1String(key), QLatin1String(twips));
        FramingWindowManager windowManager;
        createWindow();
        windowManager.frame(gfrmMain->windowHandle(), framing);

        const QRect frame = gfrmMain->geometry().marginsAdded(FramingWindowManager::kFrame);
        EXPECT_EQ(frame.topLeft(), QPoint(0, 0))
            << "the title bar on the screen, where it was, not at " << frame.x() << ","
            << frame.y();
        EXPECT_TRUE(area.contains(frame)) << frame.width() << "x" << frame.height();
        EXPECT_EQ(gfrmMain->height(), twipsToPixels(11145, Qt::Vertical)) << "its height fits";
        delete gfrmMain;
        gfrmMain = nullptr;
        ReleaseInstanceLock();
    }
}

} // namespace
