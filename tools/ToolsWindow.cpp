/*
 * Gives the tools windows their shared frame, buttons, help key and closing steps. Titles,
 * captions and tips start as the digits of their text ids, and loadTexts() hands the window to
 * LoadResStrings(), so it belongs after the last button is added. finishLoading() sizes and places
 * the finished window, and done() runs the closing steps once.
 */
#include "ToolsWindow.h"

#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "platform/Help.h"
#include "tools/TextIds.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

void playClick()
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
}

ToolsWindow::ToolsWindow(const QString &windowName, int titleId, int helpContext)
    : QDialog(nullptr,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_helpContext(helpContext)
{
    setObjectName(windowName);
    setWindowTitle(QString::number(titleId));
}

QPushButton *ToolsWindow::addButton(const char *name, int textId, int toolTipId)
{
    auto *button = new QPushButton(QString::number(textId), this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QString::number(toolTipId));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one.
    button->setAutoDefault(false);
    button->setFixedSize(twipsToPixels(1215), twipsToPixels(375, Qt::Vertical));
    return button;
}

QPushButton *ToolsWindow::addOkButton(std::function<void()> ok)
{
    QPushButton *cmdOK = addButton("cmdOK", texts::Ok, texts::OkTip);
    connect(cmdOK, &QPushButton::clicked, this, [this, ok = std::move(ok)] {
        playClick();
        // Runs while the window is still open, before accept() starts the closing steps. An empty
        // function is allowed and just closes.
        if (ok)
            ok();
        accept();
    });
    return cmdOK;
}

QPushButton *ToolsWindow::addCancelButton()
{
    QPushButton *cmdCancel = addButton("cmdCancel", texts::Cancel, texts::CancelTip);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        playClick();
        reject();
    });
    return cmdCancel;
}

QHBoxLayout *ToolsWindow::buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    // The stretch comes first and pushes the buttons to the right.
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return row;
}

void ToolsWindow::loadTexts()
{
    LoadResStrings(this);
}

void ToolsWindow::finishLoading()
{
    LoadFormIcon(this);
    adjustSize();
    restoreWindowPlacement(this, objectName());
    Cursor_Initialize();
    // Reaches only the buttons that exist by now, so they must all be added before.
    for (QPushButton *button : findChildren<QPushButton *>())
        Cursor_SetCommandButton(button);
    QDir::setCurrent(MyTarvenhold.strHelps);
    showDefaultPointer();
}

// accept() and reject() both end here, so the closing steps run for OK, Cancel and Esc alike,
// while the window still exists on screen.
void ToolsWindow::done(int result)
{
    unload();
    QDialog::done(result);
}

void ToolsWindow::unload()
{
    if (m_unloaded)
        return;
    // Set before the work starts, so a second call during or after it does nothing.
    m_unloaded = true;
    storeOnUnload();
    // Stored before the closing effect changes the window.
    storeWindowPlacement(this, objectName());
    Sound_CloseWindow();
    // The window is fixed in size; the closing effect shrinks it.
    if (layout())
        layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // Both limits have to be lifted, or the fixed size would hold against the shrinking.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    WipeForm(qRound(pixelsToTwips(x())), qRound(pixelsToTwips(y(), Qt::Vertical)), this);
}

void ToolsWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 counts only without Shift, Ctrl or Alt. Other keys go on to QDialog, which handles Esc.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        platform::showHelp(currentHelpFile(), m_helpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}
