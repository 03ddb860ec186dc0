/*
 * Shows one text file read-only and remembers how its window was last left. The constructor builds
 * the controls and restores placement and state; LoadFileIntoTextbox then fills the list, and done
 * saves the state as the window closes. The maximised flag lives both in MyConf and in the
 * settings store: the constructor reads it from the store, and keepMaximized writes both together.
 */
#include "frmErr.h"

#include "CommunicateLogging.h"
#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "parameters/TextIds.h"
#include "platform/Help.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr auto kSection = "frmErr";
constexpr auto kOptionsSection = "MyConf";
constexpr auto kMaximized = "strMaximizedfrmErr";
constexpr int kHelpContext = 1;
constexpr qint64 kBackColour = 0xE0E0E0;
// The size before any is stored (twips).
constexpr int kDefaultWidth = 9000;
constexpr int kDefaultHeight = 5400;

void keepMaximized(const QString &value)
{
    MyConf.strMaximizedfrmErr = value;
    platform::SettingsStore().save(
        QString::fromLatin1(kOptionsSection), QString::fromLatin1(kMaximized), value);
}

} // namespace

frmErr::frmErr(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint)
    , m_txtError(new QPlainTextEdit(this))
    , m_cmdOK(new QPushButton(QString::number(texts::Ok), this))
{
    setObjectName(QString::fromLatin1(kSection));
    m_txtError->setObjectName(QStringLiteral("txtError"));
    m_txtError->setReadOnly(true);
    // One line of the file stays one row, so its columns keep their alignment; long lines scroll
    // sideways.
    m_txtError->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Courier New"));
    // Asks for a typewriter-style substitute where Courier New is not installed.
    font.setStyleHint(QFont::TypeWriter);
    m_txtError->setFont(font);
    QPalette palette = m_txtError->palette();
    palette.setColor(QPalette::Base, colorFromBgr(kBackColour));
    m_txtError->setPalette(palette);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setToolTip(QString::number(texts::OkToolTip));
    setEnterButton(this);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
        accept();
    });

    // 120 twips around the list and between the list and the button.
    auto *layout = new QVBoxLayout(this);
    // Horizontal and vertical twips are converted separately because the two resolutions may
    // differ; at 96 dpi, 120 twips are 8 pixels and 240 are 16.
    const int margin = twipsToPixels(120);
    layout->setContentsMargins(
        margin, twipsToPixels(120, Qt::Vertical), margin, twipsToPixels(240, Qt::Vertical));
    layout->setSpacing(twipsToPixels(120, Qt::Vertical));
    layout->addWidget(m_txtError, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addStretch();
    layout->addLayout(buttons);

    // The button's caption and tooltip are still text numbers at this point, so this has to follow
    // the creation of the controls.
    LoadResStrings(this);
    LoadFormIcon(this);

    // The normal placement comes back even when the window opens maximised, so restoring
    // it from the maximised state returns there.
    resize(twipsToPixels(kDefaultWidth), twipsToPixels(kDefaultHeight, Qt::Vertical));
    restoreWindowPlacement(this, QString::fromLatin1(kSection), Placement::PositionAndSize);
    MyConf.strMaximizedfrmErr = platform::SettingsStore().get(
        QString::fromLatin1(kOptionsSection), QString::fromLatin1(kMaximized));
    // Anything but exactly "Yes" opens the window in its normal state.
    if (MyConf.strMaximizedfrmErr == u"Yes")
        setWindowState(Qt::WindowMaximized);

    Cursor_Initialize();
    Cursor_SetCommandButton(m_cmdOK);
    // This changes the directory of the whole process: a relative name passed to
    // LoadFileIntoTextbox afterwards is looked up there.
    if (!MyTarvenhold.strHelps.isEmpty())
        QDir::setCurrent(MyTarvenhold.strHelps);
    showDefaultPointer();
}

void frmErr::LoadFileIntoTextbox(const QString &strFileName)
{
    QFile file(strFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCommunicate) << "cannot show" << strFileName << file.errorString();
        // Text from an earlier load must not pass for the content of this file.
        m_txtError->clear();
        return;
    }
    // The file is opened without newline translation, so "A\r\nB" arrives with its carriage return
    // and is shown as "A\nB".
    m_txtError->setPlainText(fromCp1252(file.readAll()).remove(u'\r'));
}

void frmErr::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        platform::showHelp(currentHelpFile(), kHelpContext);
        return;
    }
    // Esc is turned into a reject by the base class, which leads to done.
    QDialog::keyPressEvent(event);
}

// OK, Esc and the close box all end here. A minimised window keeps its earlier placement.
void frmErr::done(int result)
{
    // A repeated call skips the saving and the sound but still reaches the base class.
    if (!m_unloaded) {
        m_unloaded = true;
        const bool normal = !isMinimized() && !isMaximized();
        // Tested before the maximised state, since a window minimised from maximised can report
        // both; it is then stored as "No".
        if (isMinimized()) {
            keepMaximized(QStringLiteral("No"));
        } else if (isMaximized()) {
            // The placement is left alone here, so the last normal size survives for a later
            // restore.
            keepMaximized(QStringLiteral("Yes"));
        } else {
            storeWindowPlacement(this, QString::fromLatin1(kSection), Placement::PositionAndSize);
            keepMaximized(QStringLiteral("No"));
        }
        Sound_CloseWindow();
        if (normal)
            WipeFormInPlace(this);
    }
    // Comes last because it hides the window, which the wipe above still needs on screen.
    QDialog::done(result);
}
