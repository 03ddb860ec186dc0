#pragma once

#include <QDialog>

class QPushButton;
class QWidget;

// What the windows of the data and tools libraries share: a fixed dialog with its texts by
// id, the program icon, the hand cursor on its buttons and help on F1. It comes back where
// it was left (section = the window's name: "Left" and "Top" in twips; centred the first
// time). Unloading stores what the window keeps and its place (not while minimised), plays
// the closing sound and runs the closing effect, once. When a window unloads (on done, on
// the close box) and what Esc does is the library's choice.
class LibraryWindow : public QDialog
{
    Q_OBJECT

public:
    // windowName: the object name and the settings section; titleId: the Portuguese id of
    // the title.
    LibraryWindow(const QString &windowName, int titleId, int helpContext);

    void unload();
    bool isUnloaded() const { return m_unloaded; }

protected:
    // A command button whose caption and tooltip are loaded from text ids.
    QPushButton *addButton(const char *name, int textId, int toolTipId);
    // The texts of every control, by the ids they carry.
    void loadTexts();
    // The last steps of loading: icon, hand cursor, what the window keeps besides its place
    // (restoreState), the place, the help folder as the current folder, the default pointer.
    void finishLoading();
    // What a window stores in its section besides its place, read when it loads and
    // written when it unloads (before the place).
    virtual void restoreState() { }
    virtual void storeState() { }

    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_helpContext;
    bool m_unloaded = false;
};

// A new widget of that object name; without a parent its layout gives it one.
template <typename Widget> Widget *namedWidget(const char *name, QWidget *parent = nullptr)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// "NIMClick.wav", without waiting: every command button of these windows plays it first.
void playClick();
