#include "DocumentWindow.h"

#include "DocumentLogging.h"
#include "Help.h"
#include "SettingsStore.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"

#include <QApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <optional>

namespace {

const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");

// A stored coordinate in twips; nothing when it is missing or not a number.
std::optional<double> storedTwips(
    const platform::SettingsStore &store, const QString &section, const QString &key)
{
    if (!store.contains(section, key))
        return std::nullopt;
    bool ok = false;
    const double value = store.get(section, key).trimmed().toDouble(&ok);
    if (!ok) {
        qCWarning(lcDocument) << "stored position" << section << key << "is not a number";
        return std::nullopt;
    }
    return value;
}

} // namespace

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
    QPushButton *cmdOK = addButton(QStringLiteral("cmdOK"), 1010, 1011, geometry);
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
    if (reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(geometry.size());
    QImage picture = reader.read();
    if (picture.isNull()) {
        qCWarning(lcDocument) << "no picture" << path << reader.errorString();
        return label;
    }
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
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        Cursor_SetCommandButton(button);
}

void DocumentWindow::placeWindow()
{
    const platform::SettingsStore store;
    QPoint position = centredOnScreen(this);
    if (const auto left = storedTwips(store, objectName(), kLeft))
        position.setX(twipsToPixels(*left));
    if (const auto top = storedTwips(store, objectName(), kTop))
        position.setY(twipsToPixels(*top, Qt::Vertical));
    move(position);

    // The command that opened the window may have left a busy pointer up.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void DocumentWindow::storePosition()
{
    platform::SettingsStore store;
    store.save(objectName(), kLeft, QString::number(qRound(pixelsToTwips(x()))));
    store.save(objectName(), kTop, QString::number(qRound(pixelsToTwips(y(), Qt::Vertical))));
}

void DocumentWindow::done(int result)
{
    if (!m_unloaded) {
        m_unloaded = true;
        if (!isMinimized())
            storePosition();
        Sound_CloseWindow();
        // The window is fixed in size; the closing effect shrinks it.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        WipeForm(qRound(pixelsToTwips(x())), qRound(pixelsToTwips(y(), Qt::Vertical)), this);
    }
    QDialog::done(result);
}

void DocumentWindow::keyPressEvent(QKeyEvent *event)
{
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
