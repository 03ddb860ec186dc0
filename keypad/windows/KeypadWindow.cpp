/*
 * Runs the common life of an on-screen keypad: it places controls given in twips, polls the drive
 * by timer, routes key presses and closes down once. A derived window adds its controls and then
 * calls finishLoading to hook their keys; showFromLauncher starts the poll and elapsed-time timers
 * and blocks until done closes the window. Timed polls pass through runPoll, which refuses to
 * nest. The flag m_unloaded, set at the start of closing, keeps later polls, key presses and
 * PollPause restarts from acting on a closed window.
 */
#include "KeypadWindow.h"

#include "KeypadLogging.h"
#include "common/Formatting.h"
#include "common/KeyedPanelBar.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/ValueEntry.h"
#include "keypad/TextIds.h"
#include "platform/Help.h"

#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int kElapsedTimeIntervalMs = 500;
constexpr int kResetHintIntervalMs = 300;
// At 96 dpi a pixel is 15 twips, so one bar line is 345 / 15 = 23 pixels high.
constexpr int kBarHeightTwips = 345;

} // namespace

KeypadLamp::KeypadLamp(const QColor &fill, QWidget *parent)
    : QFrame(parent)
    , m_fill(fill)
{ }

void KeypadLamp::setFillColor(const QColor &fill)
{
    // An unchanged colour costs no repaint, and update() merely queues one, so several changes in
    // a row are drawn together.
    if (fill == m_fill)
        return;
    m_fill = fill;
    update();
}

QColor KeypadLamp::off()
{
    return colorFromBgr(0x8000000F);
}

// Plain colour numbers hold blue, green and red from the high byte down: 65280 is 0x00FF00, hence
// green, 255 is 0x0000FF, hence red, and 0xFFFF sets green and red together, hence yellow.
QColor KeypadLamp::green()
{
    return colorFromBgr(65280);
}

QColor KeypadLamp::red()
{
    return colorFromBgr(255);
}

QColor KeypadLamp::grey()
{
    return colorFromBgr(0x80000011);
}

QColor KeypadLamp::yellow()
{
    return colorFromBgr(0xFFFF);
}

void KeypadLamp::setRectangular(bool rectangular)
{
    m_rectangular = rectangular;
    update();
}

void KeypadLamp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(m_fill);
    // A one-pixel outline reaches one pixel past the right and bottom of the rectangle it is
    // given, so the shape is shrunk to keep its edge inside the widget.
    if (m_rectangular)
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    else
        painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

namespace {

QPixmap drawnPicture(const QString &key)
{
    constexpr int kSize = 16;
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (key == u"Refresh") {
        painter.setPen(QPen(QColor(0, 110, 200), 2));
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
        // Starting at 60 and sweeping 300 degrees leaves the gap at the upper right, where the
        // arrowhead goes.
        painter.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 300 * 16);
        painter.setBrush(QColor(0, 110, 200));
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygonF({QPointF(9, 0), QPointF(14, 3), QPointF(9, 6)}));
        return picture;
    }
    const bool locked = key == u"Locked";
    if (!locked && key != u"Unlocked")
        return {};
    // The shackle (open: lifted to the right), then the body.
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(locked ? 4 : 8, 1, 8, 10), 0, 180 * 16);
    // The closed shackle stands at x = 4 and 12 with both legs reaching the body. The open one is
    // shifted to 8 and 16: its left leg has no length, and its right leg hangs beside the body,
    // which ends at x = 14.
    painter.drawLine(QPointF(locked ? 4 : 8, 6), QPointF(locked ? 4 : 8, locked ? 8 : 6));
    painter.drawLine(QPointF(locked ? 12 : 16, 6), QPointF(locked ? 12 : 16, 8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(locked ? QColor(200, 150, 0) : QColor(60, 160, 60));
    painter.drawRoundedRect(QRectF(2, 7, 12, 9), 2, 2);
    return picture;
}

} // namespace

QPixmap keypadPicture(const QString &key)
{
    // Drawn once: a poll that shows the same picture again hands over the same pixmap.
    static QHash<QString, QPixmap> pictures;
    const auto found = pictures.constFind(key);
    if (found != pictures.constEnd())
        return *found;
    // The null picture of an unknown key is stored too, so asking for it again draws nothing.
    return pictures.insert(key, drawnPicture(key)).value();
}

void showText(QTextEdit *box, const QString &text)
{
    // Setting the same text again would also drop the user's selection and send the cursor back to
    // the start.
    if (box->toPlainText() != text)
        box->setPlainText(text);
}

// Qt's codes for letters and digits equal their upper-case characters, so the O key gives 79,
// which is kKeyO. Digits of the numeric keypad carry KeypadModifier and therefore give 0, unlike
// those of the main row.
int keyCodeOf(const QKeyEvent *event)
{
    const int key = event->key();
    if (event->modifiers() & Qt::KeypadModifier) {
        if (key == Qt::Key_Plus)
            return KeypadWindow::kKeyAdd;
        if (key == Qt::Key_Minus)
            return KeypadWindow::kKeySubtract;
        return 0;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    return 0;
}

// Sets the timers up without starting them, so no timed poll can reach a window that is still
// loading. The reset-hint timer is not started in this class at all; resetTimer() hands it to the
// code that needs it, and done stops it.
KeypadWindow::KeypadWindow(const QString &name, int pollIntervalMs, QWidget *parent)
    : QDialog(parent)
    , m_name(name)
    , m_tmrHMI(new QTimer(this))
    , m_tmrElapsedTime(new QTimer(this))
    , m_tmrReset(new QTimer(this))
{
    setObjectName(name);
    setModal(true);
    // The poll keeps its pace to the millisecond; a poll that overruns is followed by the
    // next one at once, never by a burst of the ones it missed.
    m_tmrHMI->setObjectName(QStringLiteral("tmrHMI"));
    m_tmrHMI->setTimerType(Qt::PreciseTimer);
    m_tmrHMI->setInterval(pollIntervalMs);
    connect(m_tmrHMI, &QTimer::timeout, this, &KeypadWindow::runPoll);
    m_tmrElapsedTime->setObjectName(QStringLiteral("tmrElapsedTime"));
    m_tmrElapsedTime->setInterval(kElapsedTimeIntervalMs);
    connect(m_tmrElapsedTime, &QTimer::timeout, this, &KeypadWindow::tmrElapsedTime_Timer);
    m_tmrReset->setObjectName(QStringLiteral("tmrReset"));
    m_tmrReset->setInterval(kResetHintIntervalMs);
    connect(m_tmrReset, &QTimer::timeout, this, [this] { tmrReset_Timer(); });
}

KeypadWindow::~KeypadWindow() = default;

QString KeypadWindow::model() const
{
    return isDriveAddress(gintDriveAddress) ? guDrive[std::size_t(gintDriveAddress)].strType
                                            : QString();
}

// An invalid address falls back to entry 0 so that the index stays in range. The reference is
// looked up afresh at each call and follows gintDriveAddress; one that is kept would still point
// at the earlier drive's table.
tParameter &KeypadWindow::table() const
{
    return guParameter[std::size_t(isDriveAddress(gintDriveAddress) ? gintDriveAddress : 0)];
}

void KeypadWindow::clickSound()
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
}

// The warning sounds at a limit and also when the box holds no number, since steppedContent
// returns nothing for both; the box then keeps its text. The index n is not checked here, so it
// must be a valid parameter number.
bool KeypadWindow::stepValueBox(
    QLineEdit *box, int n, Browse direction, ZeroMaximum zeroMaximum) const
{
    const tParameter &parameters = table();
    const std::size_t i = std::size_t(n);
    const std::optional<QString> stepped = steppedContent(box->text(), parameters.sngStep[i],
        parameters.sngMin[i], parameters.sngMax[i], direction, zeroMaximum);
    if (!stepped) {
        Sound_Warn(1);
        return false;
    }
    box->setText(*stepped);
    return true;
}

void KeypadWindow::placeTwips(QWidget *widget, int left, int top, int width, int height)
{
    // Each axis is converted on its own, because a screen's horizontal and vertical resolutions
    // can differ.
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top, Qt::Vertical), twipsToPixels(width),
        twipsToPixels(height, Qt::Vertical));
}

QPushButton *KeypadWindow::addKey(const QString &name, const QString &caption, int left, int top,
    int width, int height, QWidget *parent)
{
    auto *key = new QPushButton(caption, parent ? parent : this);
    key->setObjectName(name);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one.
    key->setAutoDefault(false);
    // Tab can reach the key but a mouse click leaves the focus where it was, for instance in an
    // entry box.
    key->setFocusPolicy(Qt::TabFocus);
    placeTwips(key, left, top, width, height);
    Cursor_SetCommandButton(key);
    return key;
}

QLabel *KeypadWindow::addLabel(const QString &name, const QString &caption, int left, int top,
    int width, int height, QWidget *parent)
{
    auto *label = new QLabel(caption, parent ? parent : this);
    label->setObjectName(name);
    placeTwips(label, left, top, width, height);
    return label;
}

QTextEdit *KeypadWindow::addTextBox(
    const QString &name, int left, int top, int width, int height, QWidget *parent)
{
    auto *box = new QTextEdit(parent ? parent : this);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAcceptRichText(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    placeTwips(box, left, top, width, height);
    return box;
}

ValueEntryEdit *KeypadWindow::addEntry(
    const QString &name, int left, int top, int width, int height)
{
    auto *entry = new ValueEntryEdit(this);
    entry->setObjectName(name);
    placeTwips(entry, left, top, width, height);
    return entry;
}

KeypadLamp *KeypadWindow::addLamp(
    const QString &name, const QColor &fill, int left, int top, int width, int height)
{
    auto *lamp = new KeypadLamp(fill, this);
    lamp->setObjectName(name);
    placeTwips(lamp, left, top, width, height);
    return lamp;
}

KeyedPanelBar *KeypadWindow::addBar(
    const QString &name, int top, const QStringList &keys, int columns)
{
    auto *bar = new KeyedPanelBar(this, columns);
    bar->setObjectName(name);
    for (const QString &key : keys)
        bar->addPanel(key, KeyedPanel::Bevel::Inset, twipsToPixels(900), false);
    const int line = twipsToPixels(kBarHeightTwips, Qt::Vertical);
    // The bar takes the window's present width, so the window must have its size before this call.
    // The size hint is read after the panels are added, so that it covers their rows.
    bar->setGeometry(0, twipsToPixels(top, Qt::Vertical), width(),
        columns > 0 ? std::max(line, bar->sizeHint().height()) : line);
    return bar;
}

// Call this after the last control is created: findChildren takes in nested controls too, but only
// those that exist now, and one added later would not pass its keys to the filter.
void KeypadWindow::finishLoading()
{
    // The window sees every key before the control that has the focus.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    LoadFormIcon(this);
    restoreWindowPlacement(this, m_name + QStringLiteral("Advanced"));
    dtmStart = QDateTime::currentDateTime();
}

void KeypadWindow::showFromLauncher()
{
    // A window that closed itself while it loaded (its first poll's check refused the drive)
    // is never shown: its keys would command a drive nobody watches.
    if (m_unloaded) {
        qCInfo(lcKeypad) << m_name << "closed while loading; not shown";
        showDefaultPointer();
        return;
    }
    setWindowTitle(languageText(texts::HMI));
    const tDrive &drive
        = guDrive[std::size_t(isDriveAddress(gintDriveAddress) ? gintDriveAddress : 0)];
    KeyedPanelBar *bar = indicatorBar();
    bar->setPanelText(
        QStringLiteral("Type"), drive.strType + QStringLiteral(" v") + drive.strFirmwareVersion);
    bar->setPanelText(QStringLiteral("DriveAddress"),
        languageText(texts::Address) + u' ' + FormatXX(gintDriveAddress));
    // The timers must start before exec(), which does not return until the window closes.
    m_tmrHMI->start();
    m_tmrElapsedTime->start();
    showDefaultPointer();
    exec();
}

void KeypadWindow::runPoll()
{
    // A poll never runs inside another, after the window has unloaded, or without the link.
    if (m_inPoll || m_unloaded || !gobjPellor)
        return;
    // If the poll runs an event loop of its own, the timer can fire again during it; the flag
    // turns that second call away.
    m_inPoll = true;
    tmrHMI_Timer();
    m_inPoll = false;
}

void KeypadWindow::tmrElapsedTime_Timer()
{
    indicatorBar()->setPanelText(
        QStringLiteral("ElapsedTime"), ElapsedTime(dtmStart, QDateTime::currentDateTime()));
}

// Remembering whether the poll ran lets pauses nest: an inner pause finds the timer stopped and
// leaves it so, and the outermost one restarts it.
KeypadWindow::PollPause::PollPause(KeypadWindow *window)
    : m_window(window)
    , m_wasPolling(window->m_tmrHMI->isActive())
{
    m_window->m_tmrHMI->stop();
}

// Restarting begins a full new interval. The window is read here, so it must outlive the pause,
// even if it was closed in the meantime.
KeypadWindow::PollPause::~PollPause()
{
    if (m_wasPolling && !m_window->m_unloaded)
        m_window->m_tmrHMI->start();
}

bool KeypadWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || m_unloaded)
        return QDialog::eventFilter(watched, event);
    // A key travels from the control with the focus up to the window; it is looked at once,
    // where it starts.
    QWidget *start = focusWidget() ? focusWidget() : this;
    // The filter sits on the window and its controls, so a key that an entry ignores would be seen
    // again at each parent. Acting on it just where it starts keeps one key press from sending its
    // command several times.
    if (watched != start)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
        platform::showHelp(currentHelpFile(), kHelpContext);
        return true;
    }
    // The handler is called with 0 for keys without a code, and the event then goes on to the
    // control, so typing in an entry box still works.
    Form_KeyDown(keyCodeOf(key));
    return QDialog::eventFilter(watched, event);
}

void KeypadWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc and Enter belong to the entry boxes; the window neither closes nor presses a
    // button on them.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// Closing by the title bar, accept() and reject() all end here, so the unloading steps need no
// other hook. Repeated calls skip those steps and go straight to QDialog.
void KeypadWindow::done(int result)
{
    if (!m_unloaded) {
        // Set before anything else, so that code running during the unloading already finds the
        // window closed. A poll under way is not interrupted and can ask isUnloaded().
        m_unloaded = true;
        m_tmrHMI->stop();
        m_tmrElapsedTime->stop();
        m_tmrReset->stop();
        // Runs even for a window that closed while loading and was never shown.
        Form_Unload();
        // A window that closed while it loaded was never seen: its stored place stays the
        // user's, and it closes without sound or effect.
        if (isVisible())
            unloadWindow(this, m_name + QStringLiteral("Advanced"));
        qCDebug(lcKeypad) << m_name << "closed";
    }
    QDialog::done(result);
}
