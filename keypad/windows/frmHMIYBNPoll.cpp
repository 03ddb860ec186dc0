// The servo keypad's poll (every 200 ms), its online and offline looks, the operating
// modes with the positioning-board parameters, the fault display and the entry boxes.
#include "KeypadModule.h"
#include "ServoRules.h"
#include "common/Formatting.h"
#include "common/KeyedPanelBar.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/StatusDecoding.h"
#include "drivecomm/ValueEntry.h"
#include "frmHMIYBN.h"
#include "keypad/TextIds.h"

#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace {

constexpr int kNoParameter = 1000;
// A failed read gives mode 0, so the mark for no mode read yet has to be another number: after
// InitYBNVars even mode 0 counts as a change and sets the flags.
constexpr int kNoMode = 999;

int modeOf(const tCommResult &read)
{
    return read.blnError ? 0 : int(read.dblValue);
}

} // namespace

// Reads through the link object so that the caller can choose the unit code. No link, no valid
// address or a refused read give the same result, blnError with 0 and an empty text, so callers
// test one flag.
tCommResult frmHMIYBN::readWithUnit(int parameter, int unit) const
{
    if (!gobjPellor || !isDriveAddress(gintDriveAddress))
        return {true, 0, {}};
    if (gobjPellor->ReadParameter(
            gintDriveAddress, Convert_DriveNameToDriveId(model()), parameter, unit)
        != PellorClass::kReadOk)
        return {true, 0, {}};
    return {false, gobjPellor->ReaddblValue(), gobjPellor->ReadstrValue()};
}

// The status read decides the whole pass: if it fails, the window goes offline and nothing more is
// asked of the drive. If it succeeds, the order is decoding, fault text, fault display, online
// look, mode, reference, monitored values, and last the selected parameter.
void frmHMIYBN::tmrHMI_Timer()
{
    setRefreshPanel(true);
    const ybn::ServoModel *servo = ybn::servoModel(model());
    // Starts as an error, so a model that ybn::servoModel does not know takes the offline path,
    // and servo is not null after that point.
    tCommResult status{true, 0, {}};
    if (servo) {
        status = servo->statusInBasicVariable
            ? BasicVariable_Receive(gintDriveAddress, servo->statusNumber, ybn::kStatusUnit)
            : readWithUnit(servo->statusNumber, ybn::kStatusUnit);
    }
    if (status.blnError) {
        SetOnOffLine(false);
        intShownParameter = kNoParameter;
        setRefreshPanel(false);
        return;
    }
    // FaultCodeIntoFaultText needs the decoded fault code and ShowFaultStatus needs the text, so
    // these three calls cannot change places.
    AnalyseStatusYBN(status.dblValue);
    FaultCodeIntoFaultText();
    ShowFaultStatus();
    SetOnOffLine(true);
    // Must come before showReference, which looks up the reference by the mode stored here.
    ShowHideParametersYBN();
    showReference(*servo);

    // The model's entry names what to read. A number shown below but missing from tickReads would
    // give a default result, not a reading, so both must be changed together.
    QMap<int, tCommResult> values;
    for (int n : servo->tickReads)
        values.insert(n, Parameter_Receive(gintDriveAddress, n));
    const QString drive = model();
    const bool ybn04 = servo->hasParameterAccess;
    SetIndicatorLabel(m_lblPxxx[0], true, values.value(2).strValue);
    SetIndicatorLabel(m_lblPxxx[1], true, values.value(ybn04 ? 3 : 50).strValue);
    if (!ybn04)
        SetIndicatorLabel(m_lblPxxx[2], true, values.value(3).strValue);
    if (ybn04)
        showParameterAccess(values.value(ybn::kParameterAccess).dblValue);
    showEnableState(values.value(servo->enableParameter).dblValue);
    if (ybn04) {
        m_lblPxxx[2]->setText(values.value(8).strValue);
        m_lblPxxx[3]->setText(values.value(9).strValue);
    } else {
        m_lblPxxx[3]->setText(values.value(432).strValue);
    }
    m_lblPxxx[4]->setText(values.value(servo->modeParameter).strValue);
    UpdatePXXX();
}

// Chooses by the mode that ShowHideParametersYBN stored in this poll, and keeps the chosen number
// in intReferenceParameter, where txtReference_KeyPress finds the parameter to write.
void frmHMIYBN::showReference(const ybn::ServoModel &servo)
{
    const int mode = servo.hasParameterAccess ? intLastP028 : intLastP202;
    if (const std::optional<ybn::Reference> reference = ybn::reference(model(), mode)) {
        intReferenceParameter = reference->parameter;
        m_lblReferenceMsg->setText(languageText(reference->captionId));
        m_lblReference->setEnabled(true);
        m_lblReferenceMsg->setEnabled(true);
    } else {
        // No reference in this mode: the mode itself, greyed.
        intReferenceParameter = servo.modeParameter;
        m_lblReference->clear();
        m_lblReference->setEnabled(false);
        m_lblReferenceMsg->setText(FormatPXXX(servo.modeParameter));
        m_lblReferenceMsg->setEnabled(false);
    }
    const tCommResult value = Parameter_Receive(gintDriveAddress, intReferenceParameter);
    // The label is not enabled here: that was settled above, so the mode shown in place of a
    // reference stays grey even when its value is read.
    if (!value.blnError) {
        m_lblReference->setText(value.strValue);
    } else {
        m_lblReference->clear();
        m_lblReference->setEnabled(false);
    }
}

void frmHMIYBN::showParameterAccess(double value)
{
    const bool open = value == m_accessValue.toDouble();
    KeyedPanel *panel = m_sbStatusBar2->panel(QStringLiteral("EnableParameterAccess"));
    if (!panel->hasPicture() || m_accessOpenShown != open) {
        panel->setPicture(
            keypadPicture(open ? QStringLiteral("Unlocked") : QStringLiteral("Locked")));
        m_accessOpenShown = open;
    }
    panel->setText(
        languageText(open ? texts::EnabledParameterAccess : texts::DisabledParameterAccess));
    m_shpEnableParameterAccess->setFillColor(open ? KeypadLamp::green() : KeypadLamp::off());
    m_shpDisableParameterAccess->setFillColor(open ? KeypadLamp::off() : KeypadLamp::red());
}

void frmHMIYBN::showEnableState(double value)
{
    // Values other than 0, 1 and 2 leave the state as the previous poll showed it.
    const int state = int(value);
    // The way to int and back rejects fractions: 1.5 becomes 1, and 1.0 is not 1.5. The range test
    // then keeps state a valid index into statusText.
    if (double(state) != value || state < 0 || state > 2)
        return;
    m_shpDisable->setFillColor(state == 0 ? KeypadLamp::red() : KeypadLamp::off());
    m_shpEnable->setFillColor(state == 1 ? KeypadLamp::green() : KeypadLamp::off());
    m_shpEnableDoNotSave->setFillColor(state == 2 ? KeypadLamp::green() : KeypadLamp::off());
    static const int statusText[] = {texts::Disabled, texts::Enabled, texts::EnabledDoesNotSave};
    m_lblStatus->setText(languageText(statusText[state]));
}

// Compares the mode with that of the previous poll and rewrites the blnShown flags only on a
// change, so the sound and the pass over the table do not come five times a second.
void frmHMIYBN::ShowHideParametersYBN()
{
    const ybn::ServoModel *servo = ybn::servoModel(model());
    if (!servo)
        return;
    const int mode = modeOf(Parameter_Receive(gintDriveAddress, servo->modeParameter));
    int &last = servo->hasParameterAccess ? intLastP028 : intLastP202;
    if (mode != last) {
        showHourglass();
        RunWaveFileIfPossible(QStringLiteral("NewItem.wav"), true);
        if (servo->hasParameterAccess)
            ShowHideZtl01Parameters(mode == servo->boardMode);
        else
            ShowHideZtl02Parameters(mode == servo->boardMode);
        showDefaultPointer();
    }
    last = mode;
}

void frmHMIYBN::ShowHideZtl01Parameters(bool blnShown)
{
    tParameter &parameters = table();
    for (int n = 100; n <= 999; ++n) {
        if (parameters.blnExists[std::size_t(n)])
            parameters.blnShown[std::size_t(n)] = blnShown;
    }
}

// The block of this model is narrower, P750 to P899, 150 numbers with both ends; parameters around
// it keep their flags.
void frmHMIYBN::ShowHideZtl02Parameters(bool blnShown)
{
    tParameter &parameters = table();
    for (int n = 750; n <= 899; ++n) {
        if (parameters.blnExists[std::size_t(n)])
            parameters.blnShown[std::size_t(n)] = blnShown;
    }
}

// After this the next mode read differs from the stored one, so the flags are set afresh.
// SetOnOffLine calls it on going offline, as the drive may come back in another mode.
void frmHMIYBN::InitYBNVars()
{
    intLastP028 = kNoMode;
    intLastP202 = kNoMode;
}

QList<QWidget *> frmHMIYBN::onlineControls() const
{
    QList<QWidget *> controls{m_cmdProg, m_lblMessage, m_cmdEnableDoNotSave, m_cmdEnable,
        m_cmdDisable, m_cmdEnableParameterAccess, m_cmdDisableParameterAccess, m_lblStatus,
        m_rtfError, m_rtfNote, m_rtfAdjustableRange, m_rtfFactorySetting};
    for (QLabel *label : m_lblPxxxMsg)
        controls << label;
    return controls;
}

QList<KeypadLamp *> frmHMIYBN::offlineLamps() const
{
    return {m_shpYBNon, m_shpYBNFault, m_shpEnableParameterAccess, m_shpDisableParameterAccess,
        m_shpEnable, m_shpEnableDoNotSave, m_shpDisable, m_shpProg, m_shpUp, m_shpDown};
}

void frmHMIYBN::SetOnOffLine(bool blnOnline)
{
    // The look is kept in the PROG key: enabled online, disabled offline.
    if (blnOnline) {
        if (!m_cmdProg->isEnabled()) {
            RunWaveFileIfPossible(QStringLiteral("Online.wav"), true);
            for (QWidget *control : onlineControls())
                control->setEnabled(true);
            m_cmdUp->setEnabled(true);
            m_cmdDown->setEnabled(true);
        }
        // Comes before EnableDisabletxtContent, which takes a disabled number box as a reason to
        // lock the value box.
        m_txtParameter->setEnabled(true);
        m_sbIndicators->setPanelText(QStringLiteral("OnOffLine"), QStringLiteral("Online"));
        m_shpYBNon->setFillColor(KeypadLamp::green());
        EnableDisabletxtContent();
        return;
    }
    if (!m_cmdProg->isEnabled())
        return;
    RunWaveFileIfPossible(QStringLiteral("Clear.wav"), true);
    m_sbIndicators->setPanelText(QStringLiteral("OnOffLine"), QStringLiteral("Offline"));
    // A timer left running would make tmrReset_Timer show the reset label again after it is hidden
    // below.
    resetTimer()->stop();
    for (QWidget *control : onlineControls())
        control->setEnabled(false);
    // Up, Down and their arrows stay as they are: browsing works offline, without values.
    m_txtParameter->show();
    m_txtParameter->setEnabled(false);
    m_txtContent->setEnabled(false);
    m_lblMessage->clear();
    m_lblStatus->clear();
    m_rtfError->clear();
    for (QLabel *label : m_lblPxxx)
        label->clear();
    KeyedPanel *access = m_sbStatusBar2->panel(QStringLiteral("EnableParameterAccess"));
    access->setPicture(QPixmap());
    access->setToolTip(languageText(texts::ParameterAccessState));
    access->setText(QString());
    m_lblStatus->setToolTip(languageText(texts::GeneralDriveEnableStatus));
    m_cmdEnter->hide();
    m_cmdEsc->hide();
    m_lblReference->setEnabled(false);
    m_lblReference->clear();
    m_rtfNote->clear();
    m_rtfAdjustableRange->clear();
    m_rtfFactorySetting->clear();
    m_lblReset->hide();
    for (KeypadLamp *lamp : offlineLamps())
        lamp->setFillColor(KeypadLamp::off());
    InitYBNVars();
}

void frmHMIYBN::FaultCodeIntoFaultText()
{
    tYBNStatus &status = guYBNStatus;
    if (!status.blnFault)
        return;
    // A code without a text shows none: the text of an earlier fault would name the wrong one.
    const int id = ybn::faultTextId(model(), status.intFaultCode);
    status.strFaultText = id ? languageText(id) : QString();
}

void frmHMIYBN::ShowFaultStatus()
{
    const tYBNStatus &status = guYBNStatus;
    const bool blinking = status.blnFault && status.blnResetFault;
    // With a fault of code 5 the line reads E05, a dash and the text; a code without a text still
    // shows its number, with nothing after the dash.
    showText(m_rtfError,
        status.blnFault
            ? u'E' + FormatXX(status.intFaultCode) + QStringLiteral(" - ") + status.strFaultText
            : status.strFaultText);
    // Calling start() on a running QTimer begins its interval anew, so doing it on each 200 ms
    // poll could keep it from ever firing.
    if (blinking && !resetTimer()->isActive())
        resetTimer()->start();
    else if (!blinking)
        resetTimer()->stop();
    m_shpYBNFault->setFillColor(blinking ? KeypadLamp::red() : KeypadLamp::off());
    m_lblReset->hide();
}

// Flips between two states: 1 shows the label and leaves 2, 2 hides it and leaves 1. Another value
// is taken as 1.
void frmHMIYBN::tmrReset_Timer()
{
    if (intBlinkState != 1 && intBlinkState != 2)
        intBlinkState = 1;
    m_lblReset->setVisible(intBlinkState == 1);
    intBlinkState = intBlinkState == 1 ? 2 : 1;
}

void frmHMIYBN::ShowEnterEsc(QWidget *control)
{
    EnterEscVisible(control, m_cmdEnter, m_cmdEsc);
}

void frmHMIYBN::HideEnterEsc()
{
    if (m_cmdEnter->isHidden())
        return;
    m_cmdEnter->hide();
    m_cmdEsc->hide();
}

void frmHMIYBN::lblReference_Click()
{
    HideEnterEsc();
    ExchangeControl(m_lblReference, m_txtReference);
    // Without the keyboard the box gets no focus event; its buttons belong under it all the same.
    if (!m_txtReference->hasFocus())
        ShowEnterEsc(m_txtReference);
}

void frmHMIYBN::txtReference_KeyPress(int keyAscii)
{
    if (keyAscii != kKeyEnter && keyAscii != kKeyEsc)
        return;
    // Enter writes and shows the value read back; a refusal is not reported, the next poll
    // shows the drive's value.
    TextBox_KeyPress(keyAscii, gintDriveAddress, m_lblReference, m_txtReference, m_cmdEnter,
        m_cmdEsc, true, intReferenceParameter, 0);
}

void frmHMIYBN::txtParameter_Change()
{
    if (!ValidateNumeric(m_txtParameter->text()))
        m_txtParameter->clear();
    EnableDisabletxtContent();
}

// Enter works as PROG only if the number names a present, shown parameter and the value box is
// open for entry; otherwise it just settles the boxes below.
void frmHMIYBN::txtParameter_KeyPress(int keyAscii)
{
    HideEnterEsc();
    if (keyAscii == kKeyEnter && selectedParameter() && m_txtContent->isEnabled())
        cmdProg_Click();
    EnableDisabletxtContent();
}

// Locks or opens the value box for the number now typed, and shows its arrows only for an editable
// parameter with a step other than 0. Text that is no number changes nothing.
void frmHMIYBN::EnableDisabletxtContent()
{
    const QString text = m_txtParameter->text().trimmed();
    if (!isNumeric(text))
        return;
    const std::optional<int> n = parameterNumber(text);
    const tParameter &parameters = table();
    // The optional is tested first: && stops there when the text names no parameter, so the table
    // is not indexed with an empty optional. The step test below relies on the same order through
    // editable.
    const bool editable
        = n && m_txtParameter->isEnabled() && parameters.blnEditable[std::size_t(*n)];
    m_txtContent->setEnabled(editable);
    const bool steps = editable && parameters.sngStep[std::size_t(*n)] != 0;
    m_cmdContentUp->setVisible(steps);
    m_cmdContentDown->setVisible(steps);
}

// Fills the box with a fresh reading and tells m_content which parameter it belongs to. If the
// read fails, text and owner both stay as they were.
void frmHMIYBN::txtContent_GotFocus()
{
    HideEnterEsc();
    const std::optional<int> n = selectedParameter();
    if (!n)
        return;
    const tCommResult present = Parameter_Receive(gintDriveAddress, *n);
    if (present.blnError)
        return;
    m_txtContent->setText(present.strValue);
    m_content.filledFor(*n);
    if (m_txtContent->isEnabled())
        m_txtContent->selectAll();
}

// QLabel has no click signal, so the release of the left button stands in for it. The type is
// tested before the cast, which is valid only for mouse events.
bool frmHMIYBN::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_lblReference && m_lblReference->isEnabled())
            lblReference_Click();
        else if (watched == m_txtContent)
            txtContent_GotFocus();
    }
    return KeypadWindow::eventFilter(watched, event);
}
