/*
 * Lays out the keypad copy window in twips, enlarges it to fit its texts, and runs transfers and
 * the serial test through one keypad link. The constructor builds the controls with text ids,
 * loads the texts and then measures them, an order that fitTexts relies on. A transfer button
 * hands the link and the window itself to the copy routines, which reach back through the CopyHost
 * overrides to lock the window, show progress and let events in. Meanwhile m_transferring makes
 * eventFilter and closeEvent hold back keys and closing. The test mode polls the port with a timer
 * between start and stop.
 */
#include "frmCopyHMI.h"

#include "KeypadFrames.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "keypadcopy/TextIds.h"
#include "platform/Clock.h"
#include "platform/EscapeKey.h"
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <map>

namespace {

constexpr int kHelpContext = 22;
// How often the test mode looks for a keypad message (the port raises no events here).
constexpr int kReceiveWatchMs = 20;

int px(int twips)
{
    return twipsToPixels(twips);
}

int py(int twips)
{
    return twipsToPixels(twips, Qt::Vertical);
}

template <typename Widget>
Widget *placed(const char *name, QWidget *parent, int left, int top, int width, int height)
{
    auto *widget = namedWidget<Widget>(name, parent);
    widget->setGeometry(px(left), py(top), px(width), py(height));
    return widget;
}

QLabel *label(
    const char *name, QWidget *parent, int textId, int left, int top, int width, int height)
{
    auto *widget = placed<QLabel>(name, parent, left, top, width, height);
    // Id 0 leaves the label blank, as for the two value labels of the test panel; another id is
    // written in digits, to stand there until the constructor loads the texts.
    if (textId)
        widget->setText(QString::number(textId));
    widget->setWordWrap(true);
    return widget;
}

QPushButton *button(const char *name, QWidget *parent, const QString &caption, int left, int top)
{
    auto *widget = placed<QPushButton>(name, parent, left, top, 1635, 780);
    widget->setText(caption);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter pressed in
    // another control could then start a transfer or the test.
    widget->setAutoDefault(false);
    return widget;
}

// Room between the lowest control and the window's bottom edge.
constexpr int kBottomMarginTwips = 120;

// The height a control needs for its text at its width (never less than it has).
int heightForText(QWidget *control)
{
    if (auto *text = qobject_cast<QLabel *>(control); text && text->wordWrap())
        return std::max(control->height(), text->heightForWidth(control->width()));
    if (qobject_cast<QAbstractButton *>(control))
        return std::max(control->height(), control->sizeHint().height());
    return control->height();
}

// Another language or a larger font needs more room than the twips give: each label and
// button of `container` grows to its text (a button to its width too, about its centre),
// a panel to what it holds, and whatever stands below a control that grew moves down as
// much, keeping its gap. The new bottom of each control is kept in `bottoms`.
void growToTexts(QWidget *container, std::map<QWidget *, int> &bottoms)
{
    QList<QWidget *> controls;
    for (QObject *child : container->children()) {
        if (auto *control = qobject_cast<QWidget *>(child); control && !control->isWindow())
            controls << control;
    }
    // Going from top to bottom means that whatever stands above a control has its final place
    // before the control is moved.
    std::stable_sort(controls.begin(), controls.end(),
        [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
    struct Placed
    {
        int oldBottom, newBottom;
    };
    std::vector<Placed> above;
    int lowest = 0;
    int oldLowest = 0;
    for (QWidget *control : controls) {
        const int oldTop = control->y();
        const int oldBottom = oldTop + control->height();
        int top = oldTop;
        for (const Placed &a : above) {
            // A control is pushed only by those that ended at or above its old top, so neighbours
            // in one row do not push each other. If one ended at 100 and now ends at 130, a
            // control at 110 moves to 130 + 110 - 100 = 140 and keeps its gap of 10; with several
            // above, the largest push wins.
            if (a.oldBottom <= oldTop)
                top = std::max(top, a.newBottom + oldTop - a.oldBottom);
        }
        int height = heightForText(control);
        if (qobject_cast<QAbstractButton *>(control)
            && control->sizeHint().width() > control->width()) {
            // A button 100 wide that needs 130 moves 15 to the left, so it grows equally on both
            // sides.
            const int grown = control->sizeHint().width();
            control->setGeometry(
                control->x() - (grown - control->width()) / 2, top, grown, control->height());
        }
        // The exact class is compared because labels, buttons and progress bars are QWidgets too.
        // A panel made from a QWidget subclass with its own Q_OBJECT would not be recognised, and
        // its contents would not grow.
        if (control->metaObject() == &QWidget::staticMetaObject) { // a panel
            std::map<QWidget *, int> inner;
            growToTexts(control, inner);
            // The recursive call has already resized the panel; without reading its height back,
            // the setGeometry below would shrink it again.
            height = control->height();
        }
        control->setGeometry(control->x(), top, control->width(), height);
        above.push_back({oldBottom, top + height});
        bottoms[control] = top + height;
        lowest = std::max(lowest, top + height);
        oldLowest = std::max(oldLowest, oldBottom);
    }
    if (!container->isWindow() && lowest > oldLowest)
        container->resize(container->width(), container->height() + lowest - oldLowest);
}

} // namespace

frmCopyHMI::frmCopyHMI(int address)
    : LibraryWindow(QStringLiteral("frmCopyHMI"), texts::CopyCaption, kHelpContext)
    , m_address(address)
{
    m_picSelecao = placed<QWidget>("picSelecao", this, 720, 120, 2835, 1635);
    label("lblSelecao", m_picSelecao, texts::SelectDirection, 120, 120, 2535, 495);
    // Radio buttons with the same parent exclude each other, so m_optHMIPC alone tells the
    // direction; showProgress relies on this.
    m_optHMIPC = placed<QRadioButton>("optHMIPC", m_picSelecao, 120, 720, 2535, 375);
    m_optHMIPC->setText(QStringLiteral("HMI --> PC"));
    m_optPCHMI = placed<QRadioButton>("optPCHMI", m_picSelecao, 120, 1140, 2535, 375);
    m_optPCHMI->setText(QStringLiteral("PC --> HMI"));

    // The two direction panels share one place; the choice shows one of them.
    const auto panel = [this](const char *name, const char *buttonName, const QString &caption,
                           const char *message, int messageId, const char *cancel, const char *bar,
                           const char *percent, QProgressBar *&progress, QLabel *&progressLabel) {
        auto *widget = placed<QWidget>(name, this, 120, 1860, 4035, 1635);
        auto *start = button(buttonName, widget, caption, 60, 60);
        // Beside the button, as high as it is: three lines of a longer language fit.
        label(message, widget, messageId, 1800, 60, 2115, 780)->setAlignment(Qt::AlignVCenter);
        label(cancel, widget, texts::PressEscToCancel, 60, 960, 3855, 255);
        progress = placed<QProgressBar>(bar, widget, 60, 1260, 3135, 255);
        progress->setTextVisible(false);
        progressLabel = placed<QLabel>(percent, widget, 3300, 1260, 615, 255);
        return std::pair{widget, start};
    };
    auto [hmiPc, cmdHMIPC] = panel("picHMIPC", "cmdHMIPC", QStringLiteral("HMI --> PC"),
        "lblMsgHMIPC", texts::TransferHmiToPc, "lblMsgCancelHMIPC", "prgHMIPC", "lblProgressHMIPC",
        m_prgHMIPC, m_lblProgressHMIPC);
    auto [pcHmi, cmdPCHMI] = panel("picPCHMI", "cmdPCHMI", QStringLiteral("PC --> HMI"),
        "lblMsgPCHMI", texts::TransferPcToHmi, "lblMsgCancelPCHMI", "prgPCHMI", "lblProgressPCHMI",
        m_prgPCHMI, m_lblProgressPCHMI);
    m_picHMIPC = hmiPc;
    m_picPCHMI = pcHmi;

    m_cmdOK = placed<QPushButton>("cmdOK", this, 1620, 3660, 1095, 375);
    m_cmdOK->setText(QString::number(texts::OkCaption));
    m_cmdOK->setToolTip(QString::number(texts::OkTooltip));
    m_cmdOK->setAutoDefault(false);

    m_cmdStartTest = button("cmdStartTest", this, QString::number(texts::StartTest), 420, 4200);
    m_cmdStopTest = button("cmdStopTest", this, QString::number(texts::StopTest), 2280, 4200);
    m_lblMsgBufferEntrada
        = label("lblMsgBufferEntrada", this, texts::InputBuffer, 420, 5040, 1635, 255);
    m_lblBufferEntrada = label("lblBufferEntrada", this, 0, 420, 5340, 1635, 255);
    m_lblMsgTickCount = label("lblMsgTickCount", this, texts::Counter, 2280, 5040, 1635, 255);
    m_lblTickCount = label("lblTickCount", this, 0, 2280, 5340, 1635, 255);

    m_receiveWatch = new QTimer(this);
    m_receiveWatch->setInterval(kReceiveWatchMs);
    connect(m_receiveWatch, &QTimer::timeout, this, &frmCopyHMI::comPortaSerial_OnComm);

    connect(m_optHMIPC, &QRadioButton::clicked, this, &frmCopyHMI::optHMIPC_Click);
    connect(m_optPCHMI, &QRadioButton::clicked, this, &frmCopyHMI::optPCHMI_Click);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmCopyHMI::cmdOK_Click);
    connect(cmdHMIPC, &QPushButton::clicked, this, &frmCopyHMI::cmdHMIPC_Click);
    connect(cmdPCHMI, &QPushButton::clicked, this, &frmCopyHMI::cmdPCHMI_Click);
    connect(m_cmdStartTest, &QPushButton::clicked, this, &frmCopyHMI::cmdStartTest_Click);
    connect(m_cmdStopTest, &QPushButton::clicked, this, &frmCopyHMI::cmdStopTest_Click);
    // The window sees key presses before its controls, so F5 works whichever has the focus.
    installEventFilter(this);
    // The search is recursive and covers the controls inside the panels, but a control created
    // after this loop would not pass its keys through eventFilter.
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);

    loadTexts();
    m_lblTickCount->setText(QStringLiteral("0")); // a number, not a text id
    fitTexts();
    showTestPanel(false);
    m_optHMIPC->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to hide the second
    // panel.
    optHMIPC_Click();
    m_cmdStartTest->setEnabled(true);
    m_cmdStopTest->setEnabled(false);
    platform::EscapeKey::install();
    finishLoading();
    showTestPanel(false);
}

// Turns the grown layout into the two window heights, in pixels. If nothing grows, OK ends at 3660
// + 375 = 4035 twips and the normal height is 4155 with the margin; the value labels end at 5340 +
// 255 = 5595, which gives 5715 with the test panel.
void frmCopyHMI::fitTexts()
{
    std::map<QWidget *, int> bottoms;
    growToTexts(this, bottoms);
    m_normalHeight = bottoms[m_cmdOK] + py(kBottomMarginTwips);
    int testBottom = 0;
    for (QWidget *control : testPanel())
        testBottom = std::max(testBottom, bottoms[control]);
    m_testHeight = testBottom + py(kBottomMarginTwips);
}

// fitTexts and showTestPanel both work from this list, so a control added to the test panel must
// be added here to be measured and hidden.
QList<QWidget *> frmCopyHMI::testPanel() const
{
    return {m_cmdStartTest, m_cmdStopTest, m_lblMsgBufferEntrada, m_lblBufferEntrada,
        m_lblMsgTickCount, m_lblTickCount};
}

void frmCopyHMI::showTestPanel(bool shown)
{
    // Hidden below the window's edge, the panel's controls are hidden too.
    for (QWidget *control : testPanel())
        control->setVisible(shown);
    setFixedSize(px(kWidthTwips), shown ? m_testHeight : m_normalHeight);
}

frmCopyHMI::~frmCopyHMI() = default;

// showProgress chooses the bar by the direction selected in the window, so the progress of this
// read appears in the other panel if PC to HMI is selected.
bool frmCopyHMI::LeBytesDaHMI(int intTotalBytes)
{
    return m_link.LeBytesDaHMI(keypad::keypadImageBuffer(), intTotalBytes,
        [this](int value, int maximum) { showProgress(value, maximum); });
}

void frmCopyHMI::closeEvent(QCloseEvent *event)
{
    if (m_transferring) {
        event->ignore(); // the transfer holds the port; it ends first
        return;
    }
    m_receiveWatch->stop();
    m_link.FechaPortaSerial();
    unload();
    QDialog::closeEvent(event);
}

void frmCopyHMI::optHMIPC_Click()
{
    m_picHMIPC->show();
    m_picPCHMI->hide();
}

void frmCopyHMI::optPCHMI_Click()
{
    m_picPCHMI->show();
    m_picHMIPC->hide();
}

void frmCopyHMI::cmdOK_Click()
{
    playClick();
    close();
}

void frmCopyHMI::cmdHMIPC_Click()
{
    keypad::copyKeypadToPc(m_link, *this, m_address);
}

void frmCopyHMI::cmdPCHMI_Click()
{
    keypad::copyPcToKeypad(m_link, *this, m_address);
}

bool frmCopyHMI::eventFilter(QObject *watched, QEvent *event)
{
    // While a transfer runs no key reaches a control or a shortcut: Esc has been seen by
    // platform::EscapeKey already, and here it must not close the window.
    if (m_transferring
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        // Accepting a ShortcutOverride stops Qt from firing the shortcut and sends the key on as a
        // KeyPress, which the same test then swallows.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5) {
        toggleTestPanel();
        return true;
    }
    return LibraryWindow::eventFilter(watched, event);
}

void frmCopyHMI::toggleTestPanel()
{
    // A height the user gave the window goes back to the normal one.
    showTestPanel(height() == m_normalHeight);
}

void frmCopyHMI::cmdStartTest_Click()
{
    if (!m_link.AbrePortaSerial())
        return;
    m_cmdStartTest->setEnabled(false);
    m_cmdStopTest->setEnabled(true);
    m_receiveWatch->start();
}

void frmCopyHMI::cmdStopTest_Click()
{
    m_receiveWatch->stop();
    m_link.FechaPortaSerial();
    m_cmdStartTest->setEnabled(true);
    m_cmdStopTest->setEnabled(false);
    m_lblBufferEntrada->clear();
    m_lblTickCount->clear();
}

void frmCopyHMI::comPortaSerial_OnComm()
{
    if (!m_link.isOpen() || m_link.bytesWaiting() == 0)
        return;
    // A message that began is awaited whole; the watch does not run meanwhile.
    m_receiveWatch->stop();
    const QByteArray message = m_link.awaitReply();
    if (message.size() < keypad::kReplyBytes) {
        // The timer is already stopped, so no tick can enter this handler a second time while the
        // message is shown.
        QDMsg(languageText(texts::SerialCommunicationError), platform::MessageStyle::Exclamation,
            currentHelpFile());
        cmdStopTest_Click();
        return;
    }
    m_lblTickCount->setText(QString::number(platform::tickCount()));
    m_lblBufferEntrada->setText(keypad::replyText(message.left(keypad::kReplyBytes)));
    m_lblBufferEntrada->repaint();
    // The buffers are cleared before the test frame goes out; clearing them afterwards could
    // discard the keypad's next message.
    m_link.LimpaBuffersCopy();
    m_link.send(keypad::MontaTelegramaTesteComunicacaoHMI());
    m_receiveWatch->start();
}

void frmCopyHMI::lockWindow()
{
    showHourglass();
    m_transferring = true;
    for (QWidget *panel : {m_picHMIPC, m_picPCHMI, m_picSelecao}) {
        panel->setEnabled(false);
        panel->repaint();
    }
    m_heldButtons.clear();
    for (QPushButton *button : {m_cmdOK, m_cmdStartTest, m_cmdStopTest}) {
        // Each state is noted before the button is disabled, since Start or Stop is off already.
        // With the test idle the list holds OK on, Start on and Stop off, and releaseWindow
        // restores just that.
        m_heldButtons.emplace_back(button, button->isEnabled());
        button->setEnabled(false);
    }
    repaint();
}

void frmCopyHMI::releaseWindow()
{
    showDefaultPointer();
    for (QWidget *panel : {m_picHMIPC, m_picPCHMI, m_picSelecao}) {
        panel->setEnabled(true);
        panel->repaint();
    }
    for (const auto &[button, enabled] : m_heldButtons)
        button->setEnabled(enabled);
    m_heldButtons.clear();
    m_transferring = false;
    repaint();
}

void frmCopyHMI::letEventsIn()
{
    // This can deliver clicks, keys and close requests in the middle of a transfer; the disabled
    // controls and m_transferring hold them off, so lockWindow has to come first.
    QCoreApplication::processEvents();
}

void frmCopyHMI::showProgress(int value, int maximum)
{
    const bool toPc = m_optHMIPC->isChecked();
    QProgressBar *bar = toPc ? m_prgHMIPC : m_prgPCHMI;
    QLabel *percent = toPc ? m_lblProgressHMIPC : m_lblProgressPCHMI;
    // A range of 0 to 0 would turn a QProgressBar into a busy indicator, hence a maximum of at
    // least 1.
    bar->setRange(0, std::max(maximum, 1));
    bar->setValue(value);
    // At 0 the label is blanked; 64 of 256 gives 100.0 * 64 / 256 = 25 and the text "25 %".
    percent->setText(value == 0 ? QString()
                                : formatPattern(100.0 * value / maximum, QStringLiteral("###0"))
                + QStringLiteral(" %"));
    // The transfer blocks the GUI thread, so the label is painted at once instead of waiting for
    // the event loop.
    percent->repaint();
}
