#include "DataWindow.h"

#include "common/Messages.h"
#include "common/Texts.h"
#include "platform/MessageBox.h"
#include "records/TextIds.h"

#include <QAbstractButton>
#include <QDir>
#include <QKeyEvent>
#include <QVBoxLayout>

void showFileNotWritten(const QString &path)
{
    using namespace platform::MessageStyle;
    QDMsg(languageText(texts::FileNotWritten) + QStringLiteral("\r\n")
            + QDir::toNativeSeparators(path),
        Ok | Exclamation, currentHelpFile());
}

DataWindow::DataWindow(const QString &windowName, int titleId, int helpContext)
    : LibraryWindow(windowName, titleId, helpContext)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
}

void DataWindow::finishLoading()
{
    loadTexts();
    LibraryWindow::finishLoading();
}

void DataWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancelButton)
            m_cancelButton->click();
        return;
    }
    LibraryWindow::keyPressEvent(event);
}

void DataWindow::closeEvent(QCloseEvent *event)
{
    unload();
    LibraryWindow::closeEvent(event);
}
