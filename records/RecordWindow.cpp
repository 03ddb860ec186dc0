#include "RecordWindow.h"

#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "records/TextIds.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kTableKey = QStringLiteral("Table");

} // namespace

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

RecordWindow::RecordWindow(const QString &windowName, int titleId, int helpContext)
    : QDialog(nullptr,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , mstTab(new QTabWidget(this))
    , m_layout(new QVBoxLayout(this))
    , m_helpContext(helpContext)
{
    setObjectName(windowName);
    setWindowTitle(QString::number(titleId));
    mstTab->setObjectName(QStringLiteral("mstTab"));
    m_layout->addWidget(mstTab);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
}

QGridLayout *RecordWindow::addTab(int captionId)
{
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("fraTab%1").arg(mstTab->count()));
    mstTab->addTab(frame, QString::number(captionId));
    return new QGridLayout(frame);
}

QLabel *RecordWindow::addRow(QGridLayout *tab, const char *labelName, int textId, QWidget *field)
{
    auto *label = new QLabel(QString::number(textId));
    label->setObjectName(QLatin1String(labelName));
    label->setBuddy(field);
    const int row = tab->rowCount();
    tab->addWidget(label, row, 0);
    tab->addWidget(field, row, 1);
    return label;
}

QPushButton *RecordWindow::addButton(const char *name, int textId, int toolTipId)
{
    auto *button = new QPushButton(QString::number(textId), this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QString::number(toolTipId));
    // Enter in a field does not press a button: only a click or the button's key does.
    button->setAutoDefault(false);
    button->setFixedSize(twipsToPixels(1215), twipsToPixels(375, Qt::Vertical));
    return button;
}

QPushButton *RecordWindow::addPictureButton(const char *name, const QString &graphicsFile)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setIcon(QIcon(MyTarvenhold.strGraphics + u'/' + graphicsFile));
    button->setIconSize(QSize(twipsToPixels(480), twipsToPixels(480, Qt::Vertical)));
    button->setFixedHeight(twipsToPixels(375, Qt::Vertical));
    return button;
}

void RecordWindow::addButtonRow(
    QPushButton *pictureButton, std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    if (pictureButton)
        row->addWidget(pictureButton);
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    m_layout->addLayout(row);
}

void RecordWindow::addOkAndCancel(std::function<bool()> write)
{
    QPushButton *cmdOK = addButton("cmdOK", texts::Ok, texts::OkTip);
    QPushButton *cmdCancel = addButton("cmdCancel", texts::Cancel, texts::CancelTip);
    addButtonRow(nullptr, {cmdOK, cmdCancel});
    connect(cmdOK, &QPushButton::clicked, this, [this, write = std::move(write)] {
        playClick();
        if (!write())
            return;
        unload();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        playClick();
        unload();
        reject();
    });
    setCancelButton(cmdCancel);
}

void RecordWindow::finishLoading()
{
    LoadResStrings(this);
    LoadFormIcon(this);
    Cursor_Initialize();
    for (QPushButton *button : findChildren<QPushButton *>())
        Cursor_SetCommandButton(button);

    bool ok = false;
    const int tab = platform::SettingsStore().get(objectName(), kTableKey).trimmed().toInt(&ok);
    mstTab->setCurrentIndex(ok && tab >= 0 && tab < mstTab->count() ? tab : 0);
    adjustSize();
    restoreWindowPlacement(this, objectName());
    QDir::setCurrent(MyTarvenhold.strHelps);
    showDefaultPointer();
}

void RecordWindow::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    platform::SettingsStore().save(
        objectName(), kTableKey, QString::number(mstTab->currentIndex()));
    storeWindowPlacement(this, objectName());
    Sound_CloseWindow();
    // The window is fixed in size; the closing effect shrinks it.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    WipeForm(qRound(pixelsToTwips(x())), qRound(pixelsToTwips(y(), Qt::Vertical)), this);
}

void RecordWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancelButton)
            m_cancelButton->click();
        return;
    }
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        platform::showHelp(currentHelpFile(), m_helpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void RecordWindow::closeEvent(QCloseEvent *event)
{
    unload();
    QDialog::closeEvent(event);
}
