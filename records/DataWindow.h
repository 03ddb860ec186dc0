#pragma once

#include "common/LibraryWindow.h"

class QAbstractButton;
class QVBoxLayout;

// A window of the data library (common/LibraryWindow) laid out top to bottom in one fixed
// column. Esc presses its Cancel button; the close box unloads the window, while closing
// it otherwise (OK, Cancel) leaves unloading to the window.
class DataWindow : public LibraryWindow
{
    Q_OBJECT

public:
    DataWindow(const QString &windowName, int titleId, int helpContext);

protected:
    // The window's layout, top to bottom.
    QVBoxLayout *windowLayout() const { return m_layout; }
    // Esc presses this button.
    void setCancelButton(QAbstractButton *button) { m_cancelButton = button; }

    // The texts, then the last steps of loading (LibraryWindow::finishLoading).
    void finishLoading();

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QVBoxLayout *m_layout;
    QAbstractButton *m_cancelButton = nullptr;
};

// The file could not be written: a message naming it.
void showFileNotWritten(const QString &path);
