#pragma once

#include "common/LibraryWindow.h"

#include <functional>
#include <initializer_list>

class QHBoxLayout;

// A window of the tools library (common/LibraryWindow). However it closes (OK, Cancel,
// Esc, the close box), it unloads once.
class ToolsWindow : public LibraryWindow
{
    Q_OBJECT

public:
    using LibraryWindow::LibraryWindow;

    void done(int result) override;

protected:
    // cmdOK: plays the click, runs `ok` (when given) and closes the window accepted.
    QPushButton *addOkButton(std::function<void()> ok = {});
    // cmdCancel: plays the click and closes the window; nothing is handed back.
    QPushButton *addCancelButton();
    // A row with the buttons at its right, for under the window's content.
    static QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);
};
