/*
 * Builds a fixed dialog in its constructor and then reacts to two sources: the buttons, which send
 * text and set lines through gobjPellor, and a one-second timer, which reads the lines back into
 * the lamps. The lamps therefore show what the link reports, not what a button last asked for.
 * Both sides touch the Dialing label: dialing shows it, and hanging up or a carrier hides it.
 * Closing goes through done, which stops the timer and unloads the window once.
 */
#include "frmModem.h"

#include "InverterRules.h"
#include "KeypadLogging.h"
#include "KeypadWindow.h"
#include "common/DriveModels.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "drivecomm/LinkAccess.h"
#include "keypad/TextIds.h"
#include "platform/Help.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kModemIntervalMs = 1000;
constexpr int kHelpContext = 26;
// Object name and placement key in one: restoreWindowPlacement and unloadWindow must be given the
// same text to work on the same entry.
const QString kSection = QStringLiteral("frmModem");

// Takes twips, 15 to a pixel at 96 dpi, so a button of 1560 by 420 becomes 104 by 28 pixels.
// Vertical measures name their orientation because the two resolutions of a screen may differ.
void place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top, Qt::Vertical), twipsToPixels(width),
        twipsToPixels(height, Qt::Vertical));
}

} // namespace

frmModem::frmModem(Launchers launchers, QWidget *parent)
    : QDialog(parent)
    , m_launchers(launchers)
    , m_tmrModem(new QTimer(this))
{
    setObjectName(kSection);
    setModal(true);
    setWindowTitle(QString::number(texts::Modem));
    setFixedSize(twipsToPixels(5400), twipsToPixels(3600, Qt::Vertical));

    const auto label = [this](const QString &name, const QString &caption, int left, int top,
                           int width, int height) {
        auto *created = new QLabel(caption, this);
        created->setObjectName(name);
        place(created, left, top, width, height);
        return created;
    };
    const auto key = [this](const QString &name, int textId, int left, int top) {
        auto *created = new QPushButton(QString::number(textId), this);
        created->setObjectName(name);
        // A push button in a dialog is auto-default, and a focused one would click itself on Enter
        // before the window's keyPressEvent could swallow the key.
        created->setAutoDefault(false);
        place(created, left, top, 1560, 420);
        return created;
    };
    const auto lamp = [this](const QString &name, int left) {
        auto *created = new KeypadLamp(KeypadLamp::red(), this);
        created->setObjectName(name);
        place(created, left, 2820, 240, 240);
        return created;
    };

    label(QStringLiteral("lblModemCommand"), QString::number(texts::ModemCommand), 120, 120, 1800,
        240);
    m_txtModemCommand = new QLineEdit(QStringLiteral("ATDT"), this);
    m_txtModemCommand->setObjectName(QStringLiteral("txtModemCommand"));
    place(m_txtModemCommand, 120, 360, 1800, 330);
    label(QStringLiteral("lblPhoneNumber"), QString::number(texts::TelephoneNumber), 2040, 120,
        3000, 240);
    // The number is the user's: the box starts empty.
    m_txtPhoneNumber = new QLineEdit(this);
    m_txtPhoneNumber->setObjectName(QStringLiteral("txtPhoneNumber"));
    place(m_txtPhoneNumber, 2040, 360, 3000, 330);
    QPushButton *dial = key(QStringLiteral("cmdDiscar"), texts::Dial, 120, 900);
    QPushButton *hangup = key(QStringLiteral("cmdHangup"), texts::HangUpPhone, 1800, 900);
    QPushButton *monitoring
        = key(QStringLiteral("cmdStartMonitoring"), texts::StartMonitoring, 120, 1440);
    QPushButton *exit = key(QStringLiteral("cmdExit"), texts::Exit, 3480, 1440);
    m_lblDialing = label(
        QStringLiteral("lblDialing"), QString::number(texts::Dialing), 3480, 960, 1800, 300);
    const QStringList lines{
        QStringLiteral("DTR"), QStringLiteral("RTS"), QStringLiteral("CD"), QStringLiteral("CTS")};
    std::array<KeypadLamp *, 4> lamps{};
    for (int k = 0; k < lines.size(); ++k) {
        // Label and lamp share a column: k = 2 puts CD at 120 + 2 * 1320 = 2760.
        label(QStringLiteral("lbl") + lines[k], lines[k], 120 + k * 1320, 2520, 900, 240);
        lamps[std::size_t(k)] = lamp(QStringLiteral("shp") + lines[k], 120 + k * 1320);
    }
    // These indexes follow the order of the names in lines; changing one without the other would
    // light the wrong lamp.
    m_shpDTR = lamps[0];
    m_shpRTS = lamps[1];
    m_shpCD = lamps[2];
    m_shpCTS = lamps[3];

    connect(dial, &QPushButton::clicked, this, &frmModem::cmdDiscar_Click);
    connect(hangup, &QPushButton::clicked, this, &frmModem::cmdHangup_Click);
    connect(monitoring, &QPushButton::clicked, this, &frmModem::cmdStartMonitoring_Click);
    connect(exit, &QPushButton::clicked, this, &frmModem::cmdExit_Click);
    m_tmrModem->setObjectName(QStringLiteral("tmrModem"));
    m_tmrModem->setInterval(kModemIntervalMs);
    connect(m_tmrModem, &QTimer::timeout, this, &frmModem::tmrModem_Timer);

    // Form_Load.
    LoadResStrings(this);
    m_lblDialing->hide();
    monitoring->show();
    LoadFormIcon(this);
    restoreWindowPlacement(this, kSection);
    Cursor_Initialize();
    for (QPushButton *button : {dial, hangup, monitoring, exit})
        Cursor_SetCommandButton(button);
    showDefaultPointer();
    // Started last, because tmrModem_Timer uses the lamps and the Dialing label, which must exist
    // by then.
    m_tmrModem->start();
}

frmModem::~frmModem() = default;

// Without a link the click has no effect. The text goes out as one string with nothing put between
// the two boxes: ATDT and 123 become ATDT123, followed by the CR on which a modem carries out the
// command, and LF.
void frmModem::cmdDiscar_Click()
{
    if (!gobjPellor)
        return;
    gobjPellor->WriteDTR(true);
    gobjPellor->WriteRTS(true);
    const QString command = m_txtModemCommand->text();
    const QString number = m_txtPhoneNumber->text();
    if (command.isEmpty() || number.isEmpty()) {
        Sound_Warn(1);
        return;
    }
    gobjPellor->WriteOutput(command + number + QStringLiteral("\r\n"));
    // Shown on sending, not on an answer; it stays until a carrier is seen or the user hangs up.
    m_lblDialing->show();
}

void frmModem::cmdHangup_Click()
{
    // The command is handed to the link while DTR and RTS are still raised. Without a link just
    // the label is cleared, so cmdExit_Click can call this unconditionally.
    if (gobjPellor) {
        gobjPellor->WriteOutput(QStringLiteral("ATH0\r\n"));
        gobjPellor->WriteDTR(false);
        gobjPellor->WriteRTS(false);
    }
    m_lblDialing->hide();
    m_lblDialing->repaint();
}

void frmModem::cmdStartMonitoring_Click()
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
    const int selected = MyProject.intSelectedDrive;
    const QString drive
        = isDriveAddress(selected) ? guDrive[std::size_t(selected)].strType : QString();
    void (*launcher)() = nullptr;
    if (kvx::hasInverterKeypad(drive)) {
        launcher = m_launchers.inverter;
    } else if (drive == model::ZRT03 || drive == model::ZRT04 || drive == model::ZRT05
        || drive == model::ZRT06) {
        showHourglass();
        launcher = m_launchers.softStarter;
    } else if (drive == model::YBN04 || drive == model::YBN05) {
        launcher = m_launchers.servo;
    }
    // Null for a model of no family, and also for a family whose entry in Launchers was left null.
    if (!launcher) {
        qCInfo(lcKeypad) << "no keypad for" << drive << "over the modem";
        return;
    }
    launcher();
}

void frmModem::cmdExit_Click()
{
    cmdHangup_Click();
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
    accept();
}

void frmModem::tmrModem_Timer()
{
    if (!gobjPellor || m_unloaded)
        return;
    const auto show = [](KeypadLamp *lamp, bool on) {
        lamp->setFillColor(on ? KeypadLamp::green() : KeypadLamp::red());
    };
    show(m_shpCTS, gobjPellor->ReadCTSHolding());
    const bool carrier = gobjPellor->ReadCDHolding();
    show(m_shpCD, carrier);
    // A carrier means the remote modem has answered, so dialing is over. The label does not return
    // when the carrier drops.
    if (carrier)
        m_lblDialing->hide();
    show(m_shpRTS, gobjPellor->ReadRTS());
    show(m_shpDTR, gobjPellor->ReadDTR());
}

void frmModem::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        platform::showHelp(currentHelpFile(), kHelpContext);
        return;
    }
    // Enter belongs to the boxes: no button is pressed by it. The window has no Cancel: Esc
    // would end a call without hanging up, so it does nothing; Exit hangs up and closes.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmModem::done(int result)
{
    // A second call skips the unloading, while its result still goes to QDialog.
    if (!m_unloaded) {
        // Closing by the title bar neither hangs up nor lowers the lines; the link closes
        // when the modem method ends.
        m_unloaded = true;
        m_tmrModem->stop();
        unloadWindow(this, kSection);
    }
    QDialog::done(result);
}
