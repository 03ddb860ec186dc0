/*
 * Gives a window's frame margins from the installed hook, or from the window itself; the hook is
 * looked up again on each call.
 */
#include "WindowFrame.h"

#include "ProcessSeam.h"

#include <QWindow>

namespace platform {

namespace {
constexpr auto kWindowFrameHook = "tarvenhold.platform.windowFrameHook";
}

QMargins frameMargins(const QWindow &window)
{
    if (auto *hook = seam::find<WindowFrameHook>(kWindowFrameHook))
        return hook->frameMargins(window);
    return window.frameMargins();
}

void installWindowFrameHook(WindowFrameHook *hook)
{
    seam::install(kWindowFrameHook, hook);
}

} // namespace platform
