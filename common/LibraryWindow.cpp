/*
 * Runs the shared life cycle of a dialog. The constructor and addButton store text ids as plain
 * numbers in captions and tooltips, and loadTexts later exchanges them for wording. Buttons have
 * to exist before finishLoading, because it gives the hand cursor just to the children it finds
 * then. unload is the counterpart of finishLoading and saves what restoreState and the placement
 * read back.
 */
#include "LibraryWindow.h"

#include "MousePointer.h"
#include "Settings.h"
#include "Sounds.h"
#include "Texts.h"
#include "WindowHelpers.h"
#include "WindowPlacement.h"
#include "platform/Help.h"

#include <QDir>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

void playClick()
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
}

LibraryWindow::LibraryWindow(const QString &windowName, int titleId, int helpContext)
    : QDialog(nullptr,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_helpContext(helpContext)
{
    setObjectName(windowName);
    setWindowTitle(QString::number(titleId));
    // Enter in a field does not press a button: only a click or the button's key does.
    setEnterButton(this);
}

QPushButton *LibraryWindow::addButton(const char *name, int textId, int toolTipId)
{
    auto *button = new QPushButton(QString::number(textId), this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QString::number(toolTipId));
    // An inch is 1440 twips, so at 96 dpi this is 81 by 25 pixels.
    button->setFixedSize(twipsToPixels(1215), twipsToPixels(375, Qt::Vertical));
    return button;
}

void LibraryWindow::loadTexts()
{
    LoadResStrings(this);
}

void LibraryWindow::finishLoading()
{
    LoadFormIcon(this);
    Cursor_Initialize();
    for (QPushButton *button : findChildren<QPushButton *>())
        Cursor_SetCommandButton(button);
    // Restored contents can change the size hint, so this runs before adjustSize, and the
    // placement then works with the final size.
    restoreState();
    adjustSize();
    restoreWindowPlacement(this, objectName());
    QDir::setCurrent(MyTarvenhold.strHelps);
    showDefaultPointer();
}

void LibraryWindow::unload()
{
    if (m_unloaded)
        return;
    // Set before the saving starts, so a nested call made while storing or closing returns at
    // once.
    m_unloaded = true;
    storeState();
    unloadWindow(this, objectName());
}

void LibraryWindow::keyPressEvent(QKeyEvent *event)
{
    // Help needs a bare F1: Shift+F1 goes on to QDialog.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        platform::showHelp(currentHelpFile(), m_helpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}
