#pragma once

#include "DataWindow.h"

#include <functional>
#include <initializer_list>

class QGridLayout;
class QLabel;
class QTabWidget;

// The record windows: a data window whose fields lie on the tabs of `mstTab`. It comes back
// on the tab it was left on ("Table" in the window's section).
class RecordWindow : public DataWindow
{
    Q_OBJECT

public:
    RecordWindow(const QString &windowName, int titleId, int helpContext);

protected:
    // A tab holding a frame (fraTab0, fraTab1, ...) whose rows the window fills.
    QGridLayout *addTab(int captionId);
    // One row of a tab: the label (text by id) and its field, left to right.
    static QLabel *addRow(QGridLayout *tab, const char *labelName, int textId, QWidget *field);
    // A button showing a picture of the Graphics folder ("Icon/ToolBar/Edit/Drive.svg").
    QPushButton *addPictureButton(const char *name, const QString &graphicsFile);
    // A row under the tabs: the picture button (if any) on the left, the others on the right.
    void addButtonRow(QPushButton *pictureButton, std::initializer_list<QPushButton *> buttons);
    // cmdOK and cmdCancel under the tabs, for a window whose OK writes its record at once.
    // OK plays the click and runs `write`: the window unloads when it wrote, else it stays
    // as it is. Cancel (and Esc) plays the click and unloads without writing.
    void addOkAndCancel(std::function<bool()> write);

    void restoreState() override;
    void storeState() override;

    QTabWidget *mstTab;
};
