#pragma once

#include <QDialog>

class QAbstractButton;
class QPushButton;
class QVBoxLayout;

// What every window of the data library shares: a fixed dialog with its texts by id, the
// program icon and the hand cursor on its buttons, help on F1 and Esc as its Cancel button.
// It comes back at the place it was left (section = the window's name: "Left", "Top", in
// twips; centred the first time). Unloading stores the place (not while minimised), plays
// the closing sound and runs the closing effect, once; the close box unloads the window.
class DataWindow : public QDialog
{
    Q_OBJECT

public:
    // windowName: the object name and the settings section; titleId: the Portuguese id of
    // the title.
    DataWindow(const QString &windowName, int titleId, int helpContext);

    void unload();
    bool isUnloaded() const { return m_unloaded; }

protected:
    // A command button whose caption and tooltip are loaded from text ids.
    QPushButton *addButton(const char *name, int textId, int toolTipId);
    // The window's layout, top to bottom.
    QVBoxLayout *windowLayout() const { return m_layout; }
    // Esc presses this button.
    void setCancelButton(QAbstractButton *button) { m_cancelButton = button; }

    // The last steps of building: texts, icon, hand cursor, what the window keeps besides
    // its place (restoreState), the place, the help folder as the current folder, the
    // default pointer.
    void finishLoading();
    // What a window stores in its section besides its place, read when it loads and
    // written when it unloads.
    virtual void restoreState() { }
    virtual void storeState() { }

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QVBoxLayout *m_layout;
    int m_helpContext;
    QAbstractButton *m_cancelButton = nullptr;
    bool m_unloaded = false;
};

// A new widget of that object name; its layout gives it a parent.
template <typename Widget> Widget *namedWidget(const char *name)
{
    auto *widget = new Widget;
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// "NIMClick.wav", without waiting: every command button of these windows plays it first.
void playClick();
// The file could not be written: a message naming it.
void showFileNotWritten(const QString &path);
