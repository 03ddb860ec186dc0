#pragma once

#include <QMargins>

class QWindow;

namespace platform {

// The frame (title bar and borders) the window manager puts around a top-level window.
// It is known only once the window manager has framed the window; before that it is
// empty. A headless platform frames nothing, so a test that needs a frame plays the window
// manager through the hook.
class WindowFrameHook
{
public:
    virtual ~WindowFrameHook() = default;
    virtual QMargins frameMargins(const QWindow &window) = 0;
};

// The window's frame as it is known now (the hook's when one is installed).
QMargins frameMargins(const QWindow &window);

// One hook per process (shared by every deliverable); nullptr restores the system's frames.
void installWindowFrameHook(WindowFrameHook *hook);

} // namespace platform
