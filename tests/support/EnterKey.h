#pragma once

#include <QString>

class QWidget;

// Enter as a user presses it in a shown window, checked for every control the user can
// Tab to: the control gets the focus, then Return and the keypad's Enter go to it through
// the event queue. On a push button they press that button and no other; anywhere else
// they press `enterButton` (the window's named Enter button) or, without one, no button.
// The window's buttons are first cut from what they do (only their presses are counted),
// so the walk leaves the window as it was, save what the keys do in the controls; close
// the window afterwards. A mismatch is a test failure naming the window and the control.
void expectEnterPressesTheFocusedButton(QWidget *window, const QString &enterButton = {});
