#pragma once

#include <QDialog>
#include <functional>
#include <initializer_list>

class QHBoxLayout;

class QPushButton;

// What the three windows of the tools library share: a fixed dialog with its texts by id,
// the program icon, the hand cursor on its buttons and help on F1. It comes back where it
// was left (section = the window's name: "Left" and "Top" in twips; centred the first
// time). However it closes (OK, Cancel, Esc, the close box), it unloads once: it stores
// its place unless minimised, plays the closing sound and runs the closing effect.
class ToolsWindow : public QDialog
{
    Q_OBJECT

public:
    // windowName: the object name and the settings section; titleId: the Portuguese id of
    // the title.
    ToolsWindow(const QString &windowName, int titleId, int helpContext);

    void done(int result) override;

protected:
    // A command button whose caption and tooltip are loaded from text ids.
    QPushButton *addButton(const char *name, int textId, int toolTipId);
    // cmdOK: plays the click, runs `ok` (when given) and closes the window accepted.
    QPushButton *addOkButton(std::function<void()> ok = {});
    // cmdCancel: plays the click and closes the window; nothing is handed back.
    QPushButton *addCancelButton();
    // A row with the buttons at its right, for under the window's content.
    static QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);
    // The texts of every control, by the ids they carry.
    void loadTexts();
    // The last steps of loading: icon, the stored place, the hand cursor, the help folder
    // as the current folder, the default pointer.
    void finishLoading();
    // What the window stores when it unloads, before its place.
    virtual void storeOnUnload() { }

    void keyPressEvent(QKeyEvent *event) override;

private:
    void unload();

    int m_helpContext;
    bool m_unloaded = false;
};

// A new widget of that object name.
template <typename Widget> Widget *namedWidget(const char *name, QWidget *parent = nullptr)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// "NIMClick.wav", without waiting: every command button of these windows plays it first.
void playClick();
