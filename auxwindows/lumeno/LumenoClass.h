#pragma once

#include "platform/Export.h"

#include <QString>

// The progress window of long operations. A caller creates one object per operation and
// calls, in this order: ShowLumenoWindow, InitLumeno (range and title), ShowCurrentPosition
// once per step, UnloadLumeno; then releases the object. InitLumeno may be called again to
// start a new phase. All objects of the library drive the one window that
// ShowLumenoWindow last created.
//
// Everything runs on the GUI thread; each step moves the bar and lets pending window events
// run once, so the caller's other windows stay alive during the operation. The window is
// painted at most ten times a second, the last position shown at the latest a tenth of a
// second after it was reached.
//
// A broken calling order never fails: a call that needs the window when none is shown does
// nothing, a second ShowLumenoWindow replaces the window still shown, a range whose lowest
// value is above its highest is not taken, and a step outside the range shows the nearest
// end of the range.
class TARVENHOLD_EXPORT LumenoClass
{
public:
    // Loads the settings last published (options, project, folders, language).
    // Records: writes MyConf, MyProject, guDrive.
    LumenoClass();
    // Writes this library's copy of the settings back. Leaves the window as it is: callers
    // unload it first. Records: reads MyConf, MyProject.
    ~LumenoClass();
    LumenoClass(const LumenoClass &) = delete;
    LumenoClass &operator=(const LumenoClass &) = delete;

    // A new progress window, centred on the screen, shown without blocking and painted.
    void ShowLumenoWindow();
    // The bar's range (both ends at once) and the window's title. The percentage shown
    // stays until the next step.
    void InitLumeno(int intMin, int intMax, const QString &strMsg);
    // Shows the bar's lowest position.
    void ResetLumeno();
    // Moves the bar to the step, shows intRun / highest × 100 as "45 %" and lets pending
    // window events run once (the window is painted among them when its turn has come).
    void ShowCurrentPosition(int intRun);
    // Removes the window, with the closing effect of the options. Records: reads MyConf.
    void UnloadLumeno();
};
