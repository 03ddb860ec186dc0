/*
 * Carries out the common life of a data library window: the constructor sets the frame, a derived
 * class adds its widgets, and finishLoading then fills in texts, cursors, kept state and place.
 * Captions hold a text id as digits until finishLoading runs. At the end, unload stores state and
 * place before the closing effect, and m_unloaded limits this to one run.
 */
#include "DataWindow.h"

#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "records/TextIds.h"

#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

void playClick()
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
}

void showFileNotWritten(const QString &path)
{
    using namespace platform::MessageStyle;
    QDMsg(languageText(texts::FileNotWritten) + QStringLiteral("\r\n")
            + QDir::toNativeSeparators(path),
        Ok | Exclamation, currentHelpFile());
}

DataWindow::DataWindow(const QString &windowName, int titleId, int helpContext)
    : QDialog(nullptr,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_layout(new QVBoxLayout(this))
    , m_helpContext(helpContext)
{
    setObjectName(windowName);
    setWindowTitle(QString::number(titleId));
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton *DataWindow::addButton(const char *name, int textId, int toolTipId)
{
    auto *button = new QPushButton(QString::number(textId), this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QString::number(toolTipId));
    // Enter in a field does not press a button: only a click or the button's key does.
    button->setAutoDefault(false);
    button->setFixedSize(twipsToPixels(1215), twipsToPixels(375, Qt::Vertical));
    return button;
}

void DataWindow::finishLoading()
{
    LoadResStrings(this);
    LoadFormIcon(this);
    Cursor_Initialize();
    // Searches nested children too, but a button added after this call gets no hand cursor.
    for (QPushButton *button : findChildren<QPushButton *>())
        Cursor_SetCommandButton(button);
    // State comes before adjustSize, as it may change what the window has to fit, and the place
    // comes last, when the size is settled.
    restoreState();
    adjustSize();
    restoreWindowPlacement(this, objectName());
    QDir::setCurrent(MyTarvenhold.strHelps);
    showDefaultPointer();
}

void DataWindow::unload()
{
    if (m_unloaded)
        return;
    // Set before the work, so that a second call, such as one from the caller after the close box,
    // returns at once.
    m_unloaded = true;
    storeState();
    // The place must be stored before the closing effect changes the window's geometry.
    storeWindowPlacement(this, objectName());
    Sound_CloseWindow();
    // The window is fixed in size; the closing effect shrinks it.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    // Dropping the layout constraint does not lift the limits it has already put on the window, so
    // both are reset by hand.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    WipeForm(qRound(pixelsToTwips(x())), qRound(pixelsToTwips(y(), Qt::Vertical)), this);
}

void DataWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancelButton)
            m_cancelButton->click();
        // Returns even without a Cancel button, since QDialog would answer Esc with reject() and
        // hide the window without unloading it.
        return;
    }
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        platform::showHelp(currentHelpFile(), m_helpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void DataWindow::closeEvent(QCloseEvent *event)
{
    // Runs before the base class handles the close, while the window is still on the screen for
    // the closing effect.
    unload();
    QDialog::closeEvent(event);
}
