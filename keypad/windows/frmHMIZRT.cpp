#include "frmHMIZRT.h"

#include "KeypadLogging.h"
#include "KeypadModule.h"
#include "ParameterBrowsing.h"
#include "SoftStarterRules.h"
#include "common/Formatting.h"
#include "common/KeyedPanelBar.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/StatusDecoding.h"
#include "drivecomm/ValueEntry.h"
#include "keypad/TextIds.h"
#include "platform/Clock.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace {

constexpr int kPollIntervalMs = 1000;
constexpr int kStatusWord = 1;
constexpr int kFaultWord = 2;
constexpr int kDirectUnit = 7;
// The number box holds three digits, so 1000 cannot equal a shown number: the next UpdatePXXX
// takes the parameter as new and fills its boxes.
constexpr int kNoParameter = 1000;
constexpr int kOffWindow = -10000; // twips: a lamp moved there is never seen
constexpr int kBarGap = 75; // twips between the state panels and the indicators

// The state panels of sbStatusZRT, in order, with their texts.
struct StatePanel
{
    const char *key;
    int textId;
    // A pointer to member lets one loop read each state as status.*field.
    bool tZRTStatus::*field;
};
const StatePanel kStatePanels[] = {
    {"Acceleration", texts::InAcceleration, &tZRTStatus::blnAcceleration},
    {"CurrentLimit", texts::InCurrentLimitation, &tZRTStatus::blnCurrentLimit},
    {"FullVoltage", texts::InFullVoltage, &tZRTStatus::blnFullVoltage},
    {"EnergySave", texts::InEnergySaving, &tZRTStatus::blnEnergySave},
    {"Deceleration", texts::InDeceleration, &tZRTStatus::blnDeceleration},
    {"DCBraking", texts::InDCBraking, &tZRTStatus::blnDCBraking},
    {"Reversing", texts::Reversing, &tZRTStatus::blnReversing},
    {"PowerSupply", texts::WithPowerSupply, &tZRTStatus::blnPowerSupply},
};

// "E05 - text", or nothing for code 0.
QString errorLine(int code, const QString &text)
{
    return code == 0 ? QString() : u'E' + FormatXX(code) + QStringLiteral(" - ") + text;
}

QLabel *resetHint(QLabel *image, bool lit)
{
    image->setAlignment(Qt::AlignCenter);
    image->setFrameShape(QFrame::Panel);
    image->setFrameShadow(QFrame::Raised);
    image->setStyleSheet(lit
            ? QStringLiteral("background:#d01010; color:white; font-weight:bold")
            : QStringLiteral("background:#e8e8e8; color:#a0a0a0; font-weight:bold"));
    return image;
}

} // namespace

// The controls must stand before the texts are loaded, and the first parameter number must be in
// the box before runPoll, so that the first refresh has something to read.
frmHMIZRT::frmHMIZRT(QWidget *parent)
    : KeypadWindow(QStringLiteral("frmHMIZRT"), kPollIntervalMs, parent)
{
    buildControls();

    // Form_Load.
    LoadResStrings(this);
    const QString drive = model();
    if (!zrt::hasJogAndDirection(drive)) {
        for (QWidget *control : QList<QWidget *>{m_cmdJog, m_shpJog, m_cmdClockwise, m_shpClockwise,
                 m_cmdCounterClockwise, m_shpCounterClockwise})
            control->hide();
        // The status display switches these lamps; off the window they stay unseen. The JOG
        // lamp goes with them: a ZRT-05 has no JOG key for it to light beside.
        for (QWidget *lamp : QList<QWidget *>{m_shpJog, m_shpClockwise, m_shpCounterClockwise})
            lamp->move(twipsToPixels(kOffWindow), lamp->y());
    }
    m_sbIndicatorsZRT->setPanelText(QStringLiteral("OnOffLine"), QStringLiteral("Offline"));
    m_sbIndicatorsZRT->setPanelText(QStringLiteral("ElapsedTime"), ElapsedTime({}, {}));
    // The value box lies exactly over the number box; one of the two is hidden while the other is
    // in use.
    m_txtContent->setGeometry(m_mebParameter->geometry());
    for (const StatePanel &panel : kStatePanels) {
        const QString key = QString::fromLatin1(panel.key);
        m_sbStatusZRT->setPanelText(key, languageText(panel.textId));
        m_sbStatusZRT->panel(key)->hide();
    }
    // Both hints take one place, so showing them by turns looks like one blinking key.
    m_imgReset2->move(m_imgReset1->pos());
    InitmebParameter();
    InitZRTVars();
    // The keys start enabled, so this call runs the whole offline branch. The poll then finds the
    // Up key disabled and, if the drive answers, runs the whole online branch.
    SetOnOffLine(false);
    runPoll();
    finishLoading();
}

frmHMIZRT::~frmHMIZRT() = default;

void frmHMIZRT::buildControls()
{
    setFixedSize(twipsToPixels(8760), twipsToPixels(6360, Qt::Vertical));

    // The display: the number (or, while editing, the value) with the parameter's line.
    m_mebParameter = addEntry(QStringLiteral("mebParameter"), 240, 240, 1080, 420);
    // P is a fixed character and each 9 takes one digit. Readers of this box drop the P with
    // mid(1): P012 gives 012, parameter 12.
    m_mebParameter->setInputMask(QStringLiteral("P999"));
    m_txtContent = addEntry(QStringLiteral("txtContent"), 240, 240, 1080, 420);
    m_txtContent->hide();
    m_rtfMessage = addTextBox(QStringLiteral("rtfMessage"), 1440, 120, 3960, 660);

    m_fraPxxx = new QGroupBox(this);
    m_fraPxxx->setObjectName(QStringLiteral("fraPxxx"));
    placeTwips(m_fraPxxx, 240, 900, 5160, 3120);
    addLabel(QStringLiteral("lblNote"), idText(texts::Note), 120, 300, 2400, 255, m_fraPxxx);
    m_rtfNote = addTextBox(QStringLiteral("rtfNote"), 120, 555, 4920, 900, m_fraPxxx);
    addLabel(QStringLiteral("lblAdjustableRange"), idText(texts::AdjustableRange), 120, 1515, 2400,
        255, m_fraPxxx);
    m_rtfAdjustableRange
        = addTextBox(QStringLiteral("rtfAdjustableRange"), 120, 1770, 4920, 600, m_fraPxxx);
    addLabel(QStringLiteral("lblFactorySetting"), idText(texts::FactorySetting), 120, 2430, 2400,
        255, m_fraPxxx);
    m_rtfFactorySetting
        = addTextBox(QStringLiteral("rtfFactorySetting"), 120, 2685, 4920, 360, m_fraPxxx);

    m_rtfHwError = addTextBox(QStringLiteral("rtfHwError"), 240, 4200, 4320, 480);
    m_rtfSwError = addTextBox(QStringLiteral("rtfSwError"), 240, 4740, 4320, 480);
    m_imgReset1 = resetHint(
        addLabel(QStringLiteral("imgReset1"), QStringLiteral("O\nRESET"), 4680, 4200, 720, 1020),
        true);
    m_imgReset2 = resetHint(
        addLabel(QStringLiteral("imgReset2"), QStringLiteral("O\nRESET"), 4800, 4320, 720, 1020),
        false);
    m_imgReset1->hide();
    m_imgReset2->hide();

    // The keys, each with its lamp beside it.
    m_cmdProg = addKey(QStringLiteral("cmdProg"), QStringLiteral("PROG"), 5760, 240, 900, 540);
    m_cmdUp = addKey(QStringLiteral("cmdUp"), QStringLiteral("\u25B2"), 6720, 240, 900, 540);
    m_cmdDown = addKey(QStringLiteral("cmdDown"), QStringLiteral("\u25BC"), 7680, 240, 900, 540);
    m_cmdI = addKey(QStringLiteral("cmdI"), QStringLiteral("I"), 5760, 960, 900, 720);
    m_shpI = addLamp(QStringLiteral("shpI"), KeypadLamp::green(), 6720, 1200, 240, 240);
    m_cmdO = addKey(QStringLiteral("cmdO"), QStringLiteral("O"), 7200, 960, 900, 720);
    m_shpO = addLamp(QStringLiteral("shpO"), KeypadLamp::red(), 8160, 1200, 240, 240);
    // The command keys are as wide as "General disable" in its longest language.
    m_cmdJog = addKey(QStringLiteral("cmdJog"), idText(texts::Jog), 5760, 1920, 2220, 420);
    m_shpJog = addLamp(QStringLiteral("shpJog"), KeypadLamp::green(), 8100, 2010, 240, 240);
    m_cmdClockwise
        = addKey(QStringLiteral("cmdClockwise"), idText(texts::Clockwise), 5760, 2460, 2220, 420);
    m_shpClockwise
        = addLamp(QStringLiteral("shpClockwise"), KeypadLamp::green(), 8100, 2550, 240, 240);
    m_cmdCounterClockwise = addKey(QStringLiteral("cmdCounterClockwise"),
        idText(texts::Counterclockwise), 5760, 3000, 2220, 420);
    m_shpCounterClockwise
        = addLamp(QStringLiteral("shpCounterClockwise"), KeypadLamp::green(), 8100, 3090, 240, 240);
    m_cmdGeneralEnableOn = addKey(
        QStringLiteral("cmdGeneralEnableOn"), idText(texts::GeneralEnable), 5760, 3600, 2220, 420);
    m_shpGeneralEnableOn
        = addLamp(QStringLiteral("shpGeneralEnableOn"), KeypadLamp::green(), 8100, 3690, 240, 240);
    m_cmdGeneralEnableOff = addKey(QStringLiteral("cmdGeneralEnableOff"),
        idText(texts::GeneralDisable), 5760, 4140, 2220, 420);
    m_shpGeneralEnableOff
        = addLamp(QStringLiteral("shpGeneralEnableOff"), KeypadLamp::red(), 8100, 4230, 240, 240);

    // The drive may show every state at once, and their texts are long: the state panels
    // stand in two columns, each in its own place, the indicators below them.
    QStringList stateKeys;
    for (const StatePanel &panel : kStatePanels)
        stateKeys << QString::fromLatin1(panel.key);
    m_sbStatusZRT = addBar(QStringLiteral("sbStatusZRT"), 5400, stateKeys, 2);
    m_sbIndicatorsZRT = addBar(QStringLiteral("sbIndicatorsZRT"), 5820,
        {QStringLiteral("OnOffLine"), QStringLiteral("ElapsedTime"), QStringLiteral("Type"),
            QStringLiteral("DriveAddress")});
    // QRect::bottom() is the last row inside the bar, hence the + 1. If it is 419, the gap is 5
    // pixels and the indicators stand at 388, lower is 419 + 1 + 5 - 388 = 37: the indicators move
    // down and the window grows by 37 pixels.
    const int lower = m_sbStatusZRT->geometry().bottom() + 1 + twipsToPixels(kBarGap, Qt::Vertical)
        - m_sbIndicatorsZRT->y();
    m_sbIndicatorsZRT->move(0, m_sbIndicatorsZRT->y() + lower);
    setFixedHeight(height() + lower);

    connect(m_cmdProg, &QPushButton::clicked, this, &frmHMIZRT::cmdProg_Click);
    connect(m_cmdUp, &QPushButton::clicked, this, &frmHMIZRT::cmdUp_Click);
    connect(m_cmdDown, &QPushButton::clicked, this, &frmHMIZRT::cmdDown_Click);
    connect(m_cmdI, &QPushButton::clicked, this, &frmHMIZRT::cmdI_Click);
    connect(m_cmdO, &QPushButton::clicked, this, &frmHMIZRT::cmdO_Click);
    // JOG needs both edges, one control word on pressing and another on letting go; clicked would
    // report the release alone.
    connect(m_cmdJog, &QPushButton::pressed, this, &frmHMIZRT::cmdJog_MouseDown);
    connect(m_cmdJog, &QPushButton::released, this, &frmHMIZRT::cmdJog_MouseUp);
    connect(m_cmdClockwise, &QPushButton::clicked, this, &frmHMIZRT::cmdClockwise_Click);
    connect(
        m_cmdCounterClockwise, &QPushButton::clicked, this, &frmHMIZRT::cmdCounterClockwise_Click);
    connect(
        m_cmdGeneralEnableOn, &QPushButton::clicked, this, &frmHMIZRT::cmdGeneralEnableOn_Click);
    connect(
        m_cmdGeneralEnableOff, &QPushButton::clicked, this, &frmHMIZRT::cmdGeneralEnableOff_Click);
    connect(m_mebParameter, &ValueEntryEdit::keyPressed, this, &frmHMIZRT::mebParameter_KeyPress);
    connect(m_txtContent, &ValueEntryEdit::focusEntered, this, &frmHMIZRT::txtContent_GotFocus);
    // This signal also fires when the code sets or clears the text, so txtContent_Change runs for
    // values read from the drive too.
    connect(m_txtContent, &QLineEdit::textChanged, this, &frmHMIZRT::txtContent_Change);
    connect(m_txtContent, &ValueEntryEdit::keyPressed, this, &frmHMIZRT::txtContent_KeyPress);
}

// Gives the number in the box if the table has such a parameter. The box keeps its text while
// hidden, so this also works in edit mode. The number is tested before it indexes the table.
std::optional<int> frmHMIZRT::shownNumber() const
{
    const std::optional<int> n = parameterNumber(m_mebParameter->text().mid(1));
    if (!n || !table().blnExists[std::size_t(*n)])
        return std::nullopt;
    return n;
}

// Edit mode has no flag of its own: it is the value box not being hidden. The question goes to the
// box itself, so the answer holds even while the window is not on screen.
bool frmHMIZRT::inEditMode() const
{
    return !m_txtContent->isHidden();
}

void frmHMIZRT::InitmebParameter()
{
    if (const std::optional<int> first = zrt::firstParameter(model(), table()))
        m_mebParameter->setText(FormatPXXX(*first));
}

// Refreshes the value line on each call, but writes title, note, range and factory setting only
// when another parameter is selected; they come from the table and do not depend on the drive's
// value.
void frmHMIZRT::UpdatePXXX()
{
    const std::optional<int> number = shownNumber();
    if (!number) {
        m_rtfMessage->clear();
        m_rtfNote->clear();
        m_rtfAdjustableRange->clear();
        m_rtfFactorySetting->clear();
        m_fraPxxx->setTitle(QString());
        // The boxes are empty now: the parameter that comes back fills them again.
        intShownParameter = kNoParameter;
        return;
    }
    const int n = *number;
    const std::size_t i = std::size_t(n);
    const tParameter &parameters = table();
    const tCommResult read = Parameter_Receive(gintDriveAddress, n);
    const QString value = read.blnError ? QString() : ConvertToUserValue(n, read.strValue, model());
    // The value box is written only when the drive's value differs from the last one seen. While
    // the drive keeps 12, a 15 being typed stays; if the drive turns to 13, that replaces it.
    if (value != strLastContent) {
        m_txtContent->setText(value);
        strLastContent = value;
    }
    showText(m_rtfMessage,
        parameters.strFunction[i] + u'\n' + FormatPXXX(n) + QStringLiteral(" = ") + value + u' '
            + parameters.strUnit[i]);
    if (n == intShownParameter)
        return;
    intShownParameter = n;
    m_fraPxxx->setTitle(FormatPXXX(n));
    m_rtfNote->setPlainText(parameters.strNote[i].isEmpty()
            ? QString()
            : markedFootnotes(parameters, parameters.strNote[i], FootnoteLines::Joined));
    m_rtfAdjustableRange->setPlainText(parameters.strRange[i]);
    m_rtfFactorySetting->setPlainText(parameters.strFactory[i]);
}

// Two steps on one key: the first press swaps the number box for the value box, the second swaps
// back and writes the typed value if the parameter is editable and the value differs.
void frmHMIZRT::cmdProg_Click()
{
    clickSound();
    const std::optional<int> number = shownNumber();
    if (!number)
        return;
    if (!inEditMode()) {
        m_txtContent->clear();
        m_txtContent->show();
        // A read-only parameter makes txtContent_GotFocus disable the box, and a disabled widget
        // takes no focus, so it is enabled anew on each opening.
        m_txtContent->setEnabled(true);
        m_txtContent->setFocus();
        m_mebParameter->hide();
        // A window without the keyboard gives the box no focus event; the box is set up all
        // the same.
        if (!m_txtContent->hasFocus())
            txtContent_GotFocus();
        return;
    }
    m_mebParameter->show();
    m_mebParameter->setFocus();
    m_txtContent->hide();
    const int n = *number;
    if (!table().blnEditable[std::size_t(n)])
        return;
    const tCommResult present = Parameter_Receive(gintDriveAddress, n);
    const QString typed = m_txtContent->text();
    // Texts are compared, not numbers: 5 against 5 is not sent, while 5.0 against 5 counts as a
    // change.
    if (present.strValue.compare(typed, Qt::CaseInsensitive) == 0)
        return;
    const int code = Parameter_Send(gintDriveAddress, n, typed);
    if (code != 0) {
        PollPause pause(this);
        CommParameterError(code, n);
    }
}

// Moves through the parameters, or in edit mode steps the value. It takes the number without
// asking whether the table has it, so browsing can start from a gap: from a missing P015, Up looks
// for the next parameter that exists.
void frmHMIZRT::browse(Browse direction)
{
    clickSound();
    const std::optional<int> number = parameterNumber(m_mebParameter->text().mid(1));
    if (!number)
        return;
    const tParameter &parameters = table();
    if (!inEditMode()) {
        const std::optional<int> next = nextParameter(*number, direction,
            [&parameters](int n) { return parameters.blnExists[std::size_t(n)]; });
        if (!next)
            return;
        m_mebParameter->setText(FormatPXXX(*next));
        UpdatePXXX();
        return;
    }
    if (parameters.blnEditable[std::size_t(*number)] && isNumeric(m_txtContent->text()))
        stepValueBox(m_txtContent, *number, direction, ZeroMaximum::IsLimit);
}

void frmHMIZRT::cmdUp_Click()
{
    browse(Browse::Up);
}

void frmHMIZRT::cmdDown_Click()
{
    browse(Browse::Down);
}

void frmHMIZRT::sendGeneralEnable(bool on)
{
    const std::optional<int> word
        = on ? zrt::generalEnableOnWord(model()) : zrt::generalEnableOffWord(model());
    if (word)
        SendControlWord(*word);
}

// The start word goes first; the enable word follows when the status last decoded, by the poll or
// by cmdO_Click, has general enable off.
void frmHMIZRT::cmdI_Click()
{
    clickSound();
    SendControlWord(zrt::kStart);
    if (!guZRTStatus.blnGeneralEnable)
        sendGeneralEnable(true);
}

// One key with two meanings, chosen by the last decoded status: stop without a fault, reset with
// one. After a reset the status is read and decoded here, not left to the next poll, because the
// return to the first parameter depends on it.
void frmHMIZRT::cmdO_Click()
{
    clickSound();
    if (!guZRTStatus.blnFault) {
        SendControlWord(zrt::kStop);
        return;
    }
    SendControlWord(zrt::kResetFault);
    // Gives the drive time to act on the reset before it is asked for its state.
    platform::sleepMs(zrt::kResetWaitMs);
    const tCommResult status = BasicVariable_Receive(gintDriveAddress, kStatusWord, kDirectUnit);
    const tCommResult fault = BasicVariable_Receive(gintDriveAddress, kFaultWord, kDirectUnit);
    AnalyseStatusZRT(status.dblValue, fault.dblValue);
    FaultCodeIntoFaultTextZRT();
    if (!guZRTStatus.blnResetFault)
        InitmebParameter();
}

void frmHMIZRT::cmdJog_MouseDown()
{
    SendControlWord(zrt::kJogPressed);
}

void frmHMIZRT::cmdJog_MouseUp()
{
    SendControlWord(zrt::kJogReleased);
}

void frmHMIZRT::cmdClockwise_Click()
{
    clickSound();
    SendControlWord(zrt::kClockwise);
}

void frmHMIZRT::cmdCounterClockwise_Click()
{
    clickSound();
    SendControlWord(zrt::kCounterClockwise);
}

void frmHMIZRT::cmdGeneralEnableOn_Click()
{
    clickSound();
    sendGeneralEnable(true);
}

void frmHMIZRT::cmdGeneralEnableOff_Click()
{
    clickSound();
    sendGeneralEnable(false);
}

// The handlers make the click sound themselves, so only a key without a handler sounds it here.
void frmHMIZRT::Form_KeyDown(int keyCode)
{
    switch (keyCode) {
    case kKeyP:
        cmdProg_Click();
        break;
    case kKeyI:
        cmdI_Click();
        break;
    case kKeyO:
        cmdO_Click();
        break;
    case kKeyAdd:
        cmdUp_Click();
        break;
    case kKeySubtract:
        cmdDown_Click();
        break;
    default:
        clickSound();
    }
}

void frmHMIZRT::mebParameter_KeyPress(int keyAscii)
{
    // Enter goes no further than the box, so it never sounds a beep.
    if (keyAscii == kKeyEnter && shownNumber())
        cmdProg_Click();
}

// A read-only parameter is shown in a disabled box: its value can be seen but not changed. If the
// read fails, an editable box keeps its text and a read-only one stays empty.
void frmHMIZRT::txtContent_GotFocus()
{
    const std::optional<int> number = shownNumber();
    if (!number)
        return;
    const bool editable = table().blnEditable[std::size_t(*number)];
    m_txtContent->setEnabled(editable);
    if (!editable)
        m_txtContent->clear();
    const tCommResult present = Parameter_Receive(gintDriveAddress, *number);
    if (present.blnError)
        return;
    m_txtContent->setText(present.strValue);
    if (m_txtContent->isEnabled())
        m_txtContent->selectAll();
}

// Clearing changes the text and so calls this handler once more; the second pass finds the box
// empty, and clearing an empty box changes nothing, so it ends there.
void frmHMIZRT::txtContent_Change()
{
    if (!ValidateNumeric(m_txtContent->text()))
        m_txtContent->clear();
}

// Enter writes and leaves the box open, so several values can be tried in a row, while PROG closes
// it. The box of a read-only parameter is disabled and gets no keys, so blnEditable is not tested
// here.
void frmHMIZRT::txtContent_KeyPress(int keyAscii)
{
    if (keyAscii != kKeyEnter)
        return;
    const std::optional<int> number = shownNumber();
    if (!number)
        return;
    const int code = Parameter_Send(gintDriveAddress, *number, m_txtContent->text());
    if (code != 0) {
        PollPause pause(this);
        CommParameterError(code, *number);
    }
}

// The status word alone decides between online and offline. Decoding, fault texts and display
// follow in that order, since each uses what the one before left in guZRTStatus.
void frmHMIZRT::tmrHMI_Timer()
{
    const tCommResult status = BasicVariable_Receive(gintDriveAddress, kStatusWord, kDirectUnit);
    if (status.blnError) {
        SetOnOffLine(false);
        // The offline look empties the parameter's boxes; with no number remembered, the first
        // good poll fills them again.
        intShownParameter = kNoParameter;
        return;
    }
    // A fault word that does not answer counts as 0: no fault code, no serial error.
    const tCommResult fault = BasicVariable_Receive(gintDriveAddress, kFaultWord, kDirectUnit);
    AnalyseStatusZRT(status.dblValue, fault.dblValue);
    FaultCodeIntoFaultTextZRT();
    ShowStatusZRT();
    // Waiting events can run inside ShowStatusZRT, and one of them may close the window; the
    // controls must not be touched after that.
    if (isUnloaded())
        return;
    SetOnOffLine(true);
    UpdatePXXX();
}

// Both texts are emptied first, so a code without a text shows none instead of the one from an
// earlier fault.
void frmHMIZRT::FaultCodeIntoFaultTextZRT()
{
    tZRTStatus &status = guZRTStatus;
    status.strHwErrorText.clear();
    status.strSwErrorText.clear();
    if (!status.blnFault)
        return;
    const QString drive = model();
    if (const int id = zrt::faultTextId(drive, status.intHwErrorCode))
        status.strHwErrorText = languageText(id);
    if (const int id = zrt::serialErrorTextId(drive, status.intSwErrorCode))
        status.strSwErrorText = languageText(id);
}

void frmHMIZRT::ShowStatusZRT()
{
    const tZRTStatus &status = guZRTStatus;
    m_shpI->setVisible(status.blnRunning);
    m_shpO->setVisible(!status.blnRunning);
    m_shpGeneralEnableOn->setVisible(status.blnGeneralEnable);
    m_shpGeneralEnableOff->setVisible(!status.blnGeneralEnable);
    m_shpJog->setVisible(status.blnJog);
    for (const StatePanel &panel : kStatePanels) {
        if (panel.field != &tZRTStatus::blnPowerSupply)
            m_sbStatusZRT->panel(QString::fromLatin1(panel.key))->setVisible(status.*panel.field);
    }
    m_shpClockwise->setVisible(status.blnDirection);
    m_shpCounterClockwise->setVisible(!status.blnDirection);
    m_sbStatusZRT->panel(QStringLiteral("PowerSupply"))->setVisible(status.blnPowerSupply);

    if (!status.blnFault) {
        showText(m_rtfHwError, status.strHwErrorText);
        showText(m_rtfSwError, status.strSwErrorText);
    } else {
        // With hardware code 5 and serial code 0 the first box reads E05, a dash and its text, and
        // the second stays empty.
        showText(m_rtfHwError, errorLine(status.intHwErrorCode, status.strHwErrorText));
        showText(m_rtfSwError, errorLine(status.intSwErrorCode, status.strSwErrorText));
        if (status.blnResetFault) {
            // Starting a running QTimer begins its interval anew, so the blink timer is started
            // only when it stands still.
            if (!resetTimer()->isActive())
                resetTimer()->start();
            m_imgReset1->show();
            // Leaves before the lines below, which would stop the blinking. They serve the case of
            // no fault, or of a fault without blnResetFault.
            return;
        }
    }
    resetTimer()->stop();
    m_imgReset1->hide();
    m_imgReset2->hide();
    WaitForEventsToFinish(1);
}

QList<QWidget *> frmHMIZRT::onlineControls() const
{
    return {m_cmdUp, m_cmdDown, m_cmdProg, m_cmdJog, m_cmdI, m_cmdO, m_rtfMessage,
        m_cmdGeneralEnableOn, m_cmdGeneralEnableOff, m_cmdClockwise, m_cmdCounterClockwise,
        m_rtfHwError, m_rtfSwError, m_rtfNote, m_rtfAdjustableRange, m_rtfFactorySetting};
}

// Called on each poll, but the sound and the switching of the keys come only when the look turns.
void frmHMIZRT::SetOnOffLine(bool blnOnline)
{
    // The look is kept in the Up key: enabled online, disabled offline.
    if (blnOnline) {
        if (!m_cmdUp->isEnabled()) {
            RunWaveFileIfPossible(QStringLiteral("Online.wav"), true);
            for (QWidget *control : onlineControls())
                control->setEnabled(true);
        }
        m_mebParameter->setEnabled(true);
        m_sbIndicatorsZRT->setPanelText(QStringLiteral("OnOffLine"), QStringLiteral("Online"));
        return;
    }
    if (!m_cmdUp->isEnabled())
        return;
    RunWaveFileIfPossible(QStringLiteral("Clear.wav"), true);
    m_sbIndicatorsZRT->setPanelText(QStringLiteral("OnOffLine"), QStringLiteral("Offline"));
    // Stopped before the hints are hidden, or tmrReset_Timer would show one of them again.
    resetTimer()->stop();
    for (QWidget *control : onlineControls())
        control->setEnabled(false);
    m_mebParameter->show();
    m_mebParameter->setEnabled(false);
    // Drops a value typed but not sent. Hiding the box ends edit mode, so the next PROG opens it
    // afresh.
    m_txtContent->clear();
    m_txtContent->hide();
    m_rtfMessage->clear();
    m_rtfMessage->show();
    m_rtfHwError->clear();
    m_rtfSwError->clear();
    m_imgReset1->hide();
    m_imgReset2->hide();
    for (const StatePanel &panel : kStatePanels)
        m_sbStatusZRT->panel(QString::fromLatin1(panel.key))->hide();
    for (QWidget *lamp : QList<QWidget *>{m_shpGeneralEnableOn, m_shpGeneralEnableOff,
             m_shpClockwise, m_shpCounterClockwise, m_shpI, m_shpO, m_shpJog})
        lamp->hide();
    m_rtfNote->clear();
    m_rtfAdjustableRange->clear();
    m_rtfFactorySetting->clear();
    m_fraPxxx->setTitle(QString());
    InitZRTVars();
}

// Shows the lit hint in state 1 and the grey one in state 2, then changes state. A value other
// than 1 or 2 counts as 1.
void frmHMIZRT::tmrReset_Timer()
{
    if (intBlinkState != 1 && intBlinkState != 2)
        intBlinkState = 1;
    m_imgReset1->setVisible(intBlinkState == 1);
    m_imgReset2->setVisible(intBlinkState == 2);
    intBlinkState = intBlinkState == 1 ? 2 : 1;
    m_imgReset1->repaint();
    m_imgReset2->repaint();
}
