/*
 * Drives a single progress window on behalf of all LumenoClass objects. The window is kept in a
 * static pointer and not in the objects, so one object can go on with a window that another has
 * shown. Calls that need the window fetch it through shownWindow(), which logs and gives null when
 * there is none.
 */
#include "LumenoClass.h"

#include "LumenoLogging.h"
#include "common/HandOff.h"
#include "common/WindowHelpers.h"
#include "frmLumeno.h"

#include <QPointer>

namespace {

// The window that ShowLumenoWindow last created, shared by every object of the library.
QPointer<frmLumeno> &progressWindow()
{
    // QPointer becomes null by itself when the window is deleted, so no stale address is left
    // behind.
    static QPointer<frmLumeno> window;
    return window;
}

frmLumeno *shownWindow(const char *method)
{
    frmLumeno *window = progressWindow();
    if (!window)
        qCWarning(lcLumeno) << method << "without a progress window shown; nothing done";
    return window;
}

} // namespace

LumenoClass::LumenoClass()
{
    ClassVars_Read();
}

LumenoClass::~LumenoClass()
{
    ClassVars_Write();
}

void LumenoClass::ShowLumenoWindow()
{
    if (progressWindow()) {
        // Without a close box a forgotten window would stay on the screen for good.
        qCWarning(lcLumeno) << "a progress window was still shown; it is replaced";
        UnloadLumeno();
    }
    auto *window = new frmLumeno;
    progressWindow() = window;
    // Placed afresh each time: the position is never stored.
    window->move(centredOnScreen(window));
    window->show();
    // Draws at once, without waiting for an event loop that the caller may not reach for a while.
    window->repaint();
}

void LumenoClass::InitLumeno(int intMin, int intMax, const QString &strMsg)
{
    frmLumeno *window = shownWindow("InitLumeno");
    if (!window)
        return;
    if (!window->setRange(intMin, intMax))
        qCWarning(lcLumeno) << "range" << intMin << ".." << intMax
                            << "has its lowest value above its highest; the range is kept";
    // The title changes even when the range was refused.
    window->setWindowTitle(strMsg);
}

void LumenoClass::ResetLumeno()
{
    if (frmLumeno *window = shownWindow("ResetLumeno"))
        ShowCurrentPosition(window->lowest());
}

void LumenoClass::ShowCurrentPosition(int intRun)
{
    frmLumeno *window = shownWindow("ShowCurrentPosition");
    if (!window)
        return;
    window->showPosition(intRun);
    // Events run in here and one of them may unload the window, so the pointer must not be used
    // after this line.
    WaitForEventsToFinish(1);
}

void LumenoClass::UnloadLumeno()
{
    frmLumeno *window = progressWindow();
    if (!window)
        return;
    // Forgotten before the closing effect runs, so a call that arrives during it finds no window
    // instead of one about to be deleted.
    progressWindow().clear();
    window->unload();
    delete window;
}
