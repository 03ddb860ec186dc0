#pragma once

#include <QDialog>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

// What the record windows share: a fixed dialog whose fields lie on the tabs of `mstTab`,
// with its texts by id, the program icon and the hand cursor on its buttons, help on F1
// and Esc as its Cancel button. It comes back on the tab and at the place it was left
// (section = the window's name: "Table", "Left", "Top", in twips; centred the first time).
// Unloading stores them (the place not while minimised), plays the closing sound and runs
// the closing effect, once; the close box unloads the window.
class RecordWindow : public QDialog
{
    Q_OBJECT

public:
    // windowName: the object name and the settings section; titleId: the Portuguese id of
    // the title.
    RecordWindow(const QString &windowName, int titleId, int helpContext);

    void unload();
    bool isUnloaded() const { return m_unloaded; }

protected:
    // A tab holding a frame (fraTab0, fraTab1, ...) whose rows the window fills.
    QGridLayout *addTab(int captionId);
    // One row of a tab: the label (text by id) and its field, left to right.
    static QLabel *addRow(QGridLayout *tab, const char *labelName, int textId, QWidget *field);
    // A command button whose caption and tooltip are loaded from text ids.
    QPushButton *addButton(const char *name, int textId, int toolTipId);
    // A button showing a picture of the Graphics folder ("Icon/ToolBar/Edit/Drive.svg").
    QPushButton *addPictureButton(const char *name, const QString &graphicsFile);
    // A row under the tabs: the picture button (if any) on the left, the others on the right.
    void addButtonRow(QPushButton *pictureButton, std::initializer_list<QPushButton *> buttons);
    // The layout under the tabs, for the buttons.
    QVBoxLayout *windowLayout() const { return m_layout; }
    // Esc presses this button.
    void setCancelButton(QAbstractButton *button) { m_cancelButton = button; }
    // cmdOK and cmdCancel under the tabs, for a window whose OK writes its record at once.
    // OK plays the click and runs `write`: the window unloads when it wrote, else it stays
    // as it is. Cancel (and Esc) plays the click and unloads without writing.
    void addOkAndCancel(std::function<bool()> write);

    // The last steps of building: texts, icon, hand cursor, the stored tab and place, the
    // help folder as the current folder, the default pointer.
    void finishLoading();

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    QTabWidget *mstTab;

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
