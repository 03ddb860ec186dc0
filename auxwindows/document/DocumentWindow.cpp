/*
 * Builds the common frame of the fixed-size dialogs and the helpers that fill it. Captions start
 * as text ids written in digits, so a subclass first creates its children, then calls
 * loadTextsIconAndCursor() to turn the ids into texts, and calls placeWindow() last. OK and the
 * close box both end in done(), which runs the closing steps.
 */
#include "DocumentWindow.h"

#include "DocumentLogging.h"
#include "auxwindows/document/TextIds.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "platform/Help.h"

#include <QApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

DocumentWindow::DocumentWindow(
    const QString &windowName, int widthTwips, int heightTwips, int titleId, int helpContext)
    : QDialog(nullptr,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_helpContext(helpContext)
{
    setObjectName(windowName);
    setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips, Qt::Vertical));
    setWindowTitle(QString::number(titleId));
    setEnterButton(this);
}

QRect DocumentWindow::twips(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top, Qt::Vertical), twipsToPixels(width),
        twipsToPixels(height, Qt::Vertical)};
}

QPushButton *DocumentWindow::addButton(
    const QString &name, int textId, int toolTipId, const QRect &geometry)
{
    auto *button = new QPushButton(QString::number(textId), this);
    button->setObjectName(name);
    button->setToolTip(QString::number(toolTipId));
    button->setGeometry(geometry);
    return button;
}

QPushButton *DocumentWindow::addOkButton(const QRect &geometry)
{
    QPushButton *cmdOK
        = addButton(QStringLiteral("cmdOK"), texts::OkButton, texts::OkButtonTip, geometry);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
        accept();
    });
    return cmdOK;
}

QLabel *DocumentWindow::addPicture(
    const QString &name, const QString &graphicsFile, const QRect &geometry)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    label->setGeometry(geometry);
    const QString path = MyTarvenhold.strGraphics + u'/' + graphicsFile;
    QImageReader reader(path);
    // Formats that can scale while decoding, such as SVG, are drawn directly at the label's size
    // and stay sharp, instead of being enlarged from their own size afterwards.
    if (reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(geometry.size());
    QImage picture = reader.read();
    if (picture.isNull()) {
        qCWarning(lcDocument) << "no picture" << path << reader.errorString();
        return label;
    }
    // Pictures that could not be scaled while decoding are stretched here. The aspect ratio is not
    // kept, so the picture fills the label exactly.
    if (picture.size() != geometry.size())
        picture = picture.scaled(geometry.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    label->setPixmap(QPixmap::fromImage(picture));
    return label;
}

void DocumentWindow::loadTextsIconAndCursor()
{
    LoadResStrings(this);
    LoadFormIcon(this);
    Cursor_Initialize();
    // Works on the buttons that exist now: one added after this call would keep its id as caption
    // and the plain pointer.
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        Cursor_SetCommandButton(button);
}

// Override cursors form a stack and each restore removes one, hence the loop: two nested busy
// pointers take two rounds.
void DocumentWindow::placeWindow()
{
    restoreWindowPlacement(this, objectName());

    // The command that opened the window may have left a busy pointer up.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void DocumentWindow::done(int result)
{
    // The flag is set before unloadWindow() is called, so a second done(), even one that arrives
    // during the closing effect, does not store the position or run the effect again.
    if (!m_unloaded) {
        m_unloaded = true;
        unloadWindow(this, objectName());
    }
    QDialog::done(result);
}

void DocumentWindow::keyPressEvent(QKeyEvent *event)
{
    // Handled before QDialog sees the key, because its own Esc handling would close even a window
    // without an Esc button. click() goes through the button's handler, so Esc on an OK button
    // plays the click sound too.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_escapeButton)
            m_escapeButton->click();
        return;
    }
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        platform::showHelp(currentHelpFile(), m_helpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}
