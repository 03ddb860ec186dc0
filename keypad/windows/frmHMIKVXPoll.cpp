// The inverter keypad's poll, its status painters, its online look and its entry fields.
#include "InverterRules.h"
#include "KeypadLogging.h"
#include "KeypadModule.h"
#include "common/DriveModels.h"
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
#include "frmHMIKVX.h"
#include "keypad/TextIds.h"
#include "platform/Clock.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Runs one poll cycle of an inverter or DC drive keypad and paints what it reads. tmrHMI_Timer
// reads the status word first, because its success decides between the online and the offline
// look, and a failed read ends the cycle there. The decoded status sits in guKVXStatus or
// guDQVStatus; the fault text is filled in next and then the painter runs, so those three steps
// must keep their order. The reference, the input and output lamps, the monitored values and the
// selected parameter follow, with exits between them for a window that is going away. The entry
// handlers at the end share the same link and parameter table.
constexpr int kStatusWord = 2;
constexpr int kReferenceVariable = 4;
constexpr int kDirectUnit = 7;

// Grey leaves the switch and meets the final return, which also covers a value outside the
// enumeration. With no default label, a compiler can warn when a new Lamp value is not handled.
QColor lampColour(kvx::Lamp lamp)
{
    switch (lamp) {
    case kvx::Lamp::Green:
        return KeypadLamp::green();
    case kvx::Lamp::Red:
        return KeypadLamp::red();
    case kvx::Lamp::Grey:
        break;
    }
    return KeypadLamp::grey();
}

QString faultLine(const QString &letter, int code, const QString &text)
{
    return letter + FormatXX(code) + QStringLiteral(" - ") + text;
}

} // namespace

// An empty result means the read failed, so a caller can tell that apart from a drive value of 0.
// Callers that don't care use value_or(0).
std::optional<double> frmHMIKVX::readParameterValue(int n)
{
    const tCommResult read = Parameter_Receive(gintDriveAddress, n);
    if (read.blnError)
        return std::nullopt;
    return read.dblValue;
}

void frmHMIKVX::tmrHMI_Timer()
{
    const QString drive = model();
    const kvx::Family kind = kvx::family(drive);

    // 1. The scan time: from the start of the previous cycle to this one.
    const qint64 start = platform::tickCount();
    // The first cycle has no predecessor and shows 0. After that, a start at 5000 following one at
    // 4200 shows 800, which includes the idle time between the two cycles.
    setStatusBar2(QStringLiteral("ScanTime"), texts::ScanTime,
        m_previousCycleStart == 0 ? 0 : start - m_previousCycleStart);
    // Stored before the first exit, so a cycle that stops early still counts as the predecessor of
    // the next one.
    m_previousCycleStart = start;
    if (yieldEnds())
        return;

    // 2. A KVX-09 left in a commissioning mode goes through its wizard first; the timer
    // rests while a wizard is up, and the link is the one the check leaves in gobjPellor.
    if (!gblnModemSession && m_operatingModeCheck) {
        // The check gets this local copy, so MyProject.intSelectedDrive cannot change through the
        // argument.
        int address = MyProject.intSelectedDrive;
        bool ready = true;
        {
            // The inner braces end the pause as soon as the check returns, before CloseWindow or
            // the rest of the cycle runs.
            PollPause pause(this);
            ready = m_operatingModeCheck(address);
        }
        if (!ready) {
            CloseWindow();
            return;
        }
        // The check may have left no link. Everything below talks to the drive, so the cycle stops
        // here.
        if (!gobjPellor)
            return;
    }

    // 3.
    m_sbIndicatorsKVX->setPanelText(QStringLiteral("Refresh"), languageText(texts::Refreshing));
    // repaint() draws at once, whereas update() would wait for the event loop, which does not run
    // while this method is busy reading the drive.
    m_sbIndicatorsKVX->repaint();
    if (yieldEnds())
        return;

    // 4. The status word.
    const std::uint32_t t0 = platform::tickCount();
    // Only this read is timed. A failed one is reported as 0, so the time spent on a failure is
    // not shown as a reading time.
    const tCommResult status = BasicVariable_Receive(gintDriveAddress, kStatusWord, kDirectUnit);
    setStatusBar2(QStringLiteral("StatusReadingTime"), texts::StatusReadingTime,
        status.blnError ? 0 : qint64(platform::tickCount() - t0));
    WaitForEventsToFinish(1);

    // 5.
    SetOnOffLine(!status.blnError);
    // The offline look is painted before this exit, so a failed read still reaches the window. The
    // unload test comes after the wait above, during which the window may have been closed.
    if (status.blnError || isUnloaded())
        return;

    // 6.
    if (kind == kvx::Family::Inverter) {
        // FaultCodeIntoFaultTextKVX needs the decoded code and ShowStatusKVX needs the finished
        // text; swapped, the painter would show the text of an earlier cycle.
        AnalyseStatusKVX(status.dblValue);
        FaultCodeIntoFaultTextKVX();
        ShowStatusKVX();
    } else if (kind == kvx::Family::DcDrive) {
        AnalyseStatusDQV(status.dblValue);
        FaultCodeIntoFaultTextDQV();
        ShowStatusDQV();
    }
    if (yieldEnds())
        return;

    // 7.
    Update2ParametersSameNumber();
    if (yieldEnds())
        return;

    // 8 - 10.
    showReference();
    if (yieldEnds())
        return;

    // 11, 12.
    showInputsAndOutputs();
    if (yieldEnds())
        return;

    // 13, 14.
    for (std::size_t k = 0; k < m_txtPxxx.size(); ++k) {
        // The text of the number field goes in and the display value comes back. The unload test
        // follows each call, before the label is touched.
        const QString value = UpdatePXXX_01(m_txtPxxx[k]->text());
        if (isUnloaded())
            return;
        if (m_lblContent[k]->text() != value)
            m_lblContent[k]->setText(value);
    }
    UpdatePXXX();
}

// Decides whether the speed reference comes over the serial link and shows it, enabled or greyed
// to match. The inverter branch relies on guKVXStatus.blnLocRem, so the status must already be
// decoded in this cycle.
void frmHMIKVX::showReference()
{
    const QString drive = model();
    const kvx::Family kind = kvx::family(drive);
    if (kind == kvx::Family::Inverter) {
        // A failed read counts as 0 here, so the source code is then compared with 0.
        const double p221 = readParameterValue(221).value_or(0);
        const double p222 = readParameterValue(222).value_or(0);
        QString reference;
        if (drive == model::KVX09) {
            const std::optional<double> p208 = readParameterValue(208);
            if (p208 && gobjPellor) {
                // On this model the content of P208 is handed to the link before the reference is
                // read with unit 67. If P208 cannot be read or there is no link, the reference
                // stays empty.
                gobjPellor->WriteP208Content(int(*p208));
                reference
                    = BasicVariable_Receive(gintDriveAddress, kReferenceVariable, 67).strValue;
            }
        } else {
            reference = BasicVariable_Receive(gintDriveAddress, kReferenceVariable, 20).strValue;
        }
        const int code = kvx::serialReferenceCode(drive);
        // In remote mode P222 names the reference source, in local mode P221. With blnLocRem set
        // and a serial code of 5, for instance, P222 = 5 enables the label whatever P221 holds.
        const bool bySerial = guKVXStatus.blnLocRem ? int(p222) == code : int(p221) == code;
        SetIndicatorLabel(m_lblSerialReference, bySerial, reference);
        m_lblSerialReferenceMsg->setEnabled(bySerial);
    } else if (kind == kvx::Family::DcDrive) {
        const double p019 = readParameterValue(19).value_or(0);
        const double p024 = readParameterValue(24).value_or(0);
        const tCommResult p056 = Parameter_Receive(gintDriveAddress, 56);
        // Both conditions must hold: P019 = 1 and P024 = 4. If either read fails its value becomes
        // 0, and the reference counts as not serial for this cycle.
        const bool bySerial = int(p019) == 1 && int(p024) == 4;
        SetIndicatorLabel(m_lblSerialReference, bySerial, p056.strValue);
        m_lblSerialReferenceMsg->setEnabled(bySerial);
        tParameter &parameters = table();
        // This changes the shared parameter table, not just the display. txtContent_GotFocus looks
        // at the same flags and locks the content box for 56 and 57 while the reference is not
        // serial.
        parameters.blnEditable[56] = bySerial;
        parameters.blnEditable[57] = bySerial;
    }
}

void frmHMIKVX::showInputsAndOutputs()
{
    const QString drive = model();
    if (drive == model::KVX09 || drive == model::DQV04) {
        // The two models keep their inputs in different parameters, 12 and 98; other models are
        // not asked and their lamps stay as they are. A failed read is passed on empty, so
        // inputLamp chooses the colour for it.
        const std::optional<double> inputs = readParameterValue(drive == model::KVX09 ? 12 : 98);
        for (std::size_t k = 0; k < m_lblDI.size(); ++k)
            m_lblDI[k]->setFillColor(lampColour(kvx::inputLamp(drive, inputs, int(k))));
    }
    if (drive == model::KVX09) {
        const std::optional<double> outputs = readParameterValue(13);
        for (std::size_t k = 0; k < m_outputs.size(); ++k)
            m_outputs[k]->setFillColor(lampColour(kvx::outputLamp(outputs, int(k))));
    }
}

void frmHMIKVX::FaultCodeIntoFaultTextKVX()
{
    tKVXStatus &status = guKVXStatus;
    // Codes outside 0 to 70 keep the text they came with, and so does a code inside the range
    // whose text id is 0.
    if (!status.blnFault || status.intFaultCode < 0 || status.intFaultCode > 70)
        return;
    if (const int id = kvx::inverterFaultTextId(status.intFaultCode))
        status.strFaultText = languageText(id);
}

void frmHMIKVX::FaultCodeIntoFaultTextDQV()
{
    tDQVStatus &status = guDQVStatus;
    // Three outcomes: a negative id empties the text, 0 gives the unknown-fault text and a
    // positive id is looked up in the current language. Unlike the inverter version, this one
    // replaces the text on each call.
    const int id = kvx::dcDriveFaultTextId(status.blnError, status.blnFault, status.intFaultCode);
    status.strFaultText = id < 0 ? QString()
        : id == 0                ? QString::fromLatin1(kvx::kUnknownFault)
                                 : languageText(id);
}

namespace {

// Leaves an unchanged label alone, since the painters call this again on each poll with mostly the
// same text.
void setText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

// Motion and local/remote lamps are painted in all cases. A resettable fault or an undervoltage
// then returns early, so the enable lamps keep their last colours and the RUN/READY text is not
// written over the fault.
void frmHMIKVX::ShowStatusKVX()
{
    const tKVXStatus &status = guKVXStatus;
    m_shpClockwise->setFillColor(status.blnDirection ? KeypadLamp::green() : KeypadLamp::off());
    m_shpCounterclockwise->setFillColor(
        status.blnDirection ? KeypadLamp::off() : KeypadLamp::red());
    m_shpDirection->setFillColor(status.blnDirection ? KeypadLamp::green() : KeypadLamp::red());
    m_shpJog->setFillColor(status.blnJog ? KeypadLamp::green() : KeypadLamp::off());
    m_shpI->setFillColor(status.blnRunning ? KeypadLamp::green() : KeypadLamp::off());
    m_shpO->setFillColor(status.blnRunning ? KeypadLamp::off() : KeypadLamp::red());
    m_shpLocal->setFillColor(status.blnLocRem ? KeypadLamp::off() : KeypadLamp::green());
    m_shpRemote->setFillColor(status.blnLocRem ? KeypadLamp::red() : KeypadLamp::off());
    m_shpLocRem->setFillColor(status.blnLocRem ? KeypadLamp::red() : KeypadLamp::green());
    if (status.blnFault) {
        setText(
            m_lblError, faultLine(QStringLiteral("E"), status.intFaultCode, status.strFaultText));
        if (status.blnResetFault) {
            CmdResetVisible();
            setText(m_lblStatus, u'E' + FormatXX(status.intFaultCode));
            return;
        }
        CmdResetInvisible();
    } else if (!status.blnUndervoltage) {
        setText(m_lblError, status.strFaultText);
        CmdResetInvisible();
    }
    // Tested after the fault branch, so with both present and no reset possible, the undervoltage
    // text replaces the fault line.
    if (status.blnUndervoltage) {
        setText(m_lblStatus, QStringLiteral("SUB"));
        setText(m_lblError, languageText(texts::UnderVoltage));
        return;
    }
    m_shpGeneralEnableOn->setFillColor(
        status.blnGeneralEnable ? KeypadLamp::green() : KeypadLamp::off());
    m_shpGeneralEnableOff->setFillColor(
        status.blnGeneralEnable ? KeypadLamp::off() : KeypadLamp::red());
    // RUN needs the general enable plus running or jog. Enabled and jogging gives RUN; running
    // without the enable gives READY.
    setText(m_lblStatus,
        status.blnGeneralEnable && (status.blnRunning || status.blnJog) ? QStringLiteral("RUN")
                                                                        : QStringLiteral("READY"));
}

void frmHMIKVX::ShowStatusDQV()
{
    const tDQVStatus &status = guDQVStatus;
    m_shpClockwise->setFillColor(status.blnDirection ? KeypadLamp::green() : KeypadLamp::off());
    m_shpCounterclockwise->setFillColor(
        status.blnDirection ? KeypadLamp::off() : KeypadLamp::red());
    m_shpDirection->setFillColor(status.blnDirection ? KeypadLamp::green() : KeypadLamp::red());
    m_shpJogPlus->setFillColor(status.blnJogPlus ? KeypadLamp::green() : KeypadLamp::red());
    m_shpJogMinus->setFillColor(status.blnJogMinus ? KeypadLamp::green() : KeypadLamp::red());
    m_shpI->setFillColor(status.blnRunning ? KeypadLamp::green() : KeypadLamp::off());
    m_shpO->setFillColor(status.blnRunning ? KeypadLamp::off() : KeypadLamp::red());
    m_shpGeneralEnableOn->setFillColor(
        status.blnGeneralEnable ? KeypadLamp::green() : KeypadLamp::off());
    m_shpGeneralEnableOff->setFillColor(
        status.blnGeneralEnable ? KeypadLamp::off() : KeypadLamp::red());
    // With neither flag set a code may still be present: code 0 shows the plain text, any other
    // code shows an E line while the status label shows the normal state.
    if (!status.blnError && !status.blnFault) {
        CmdResetInvisible();
        setText(m_lblStatus, status.strState);
        setText(m_lblError,
            status.intFaultCode == 0
                ? status.strFaultText
                : faultLine(QStringLiteral("E"), status.intFaultCode, status.strFaultText));
        return;
    }
    // Error wins over fault, so with both flags set the line starts with E.
    setText(m_lblError,
        faultLine(status.blnError ? QStringLiteral("E") : QStringLiteral("F"), status.intFaultCode,
            status.strFaultText));
    if (status.blnResetFault)
        CmdResetVisible();
    else
        CmdResetInvisible();
}

// Lists what SetOnOffLine enables together. m_cmdUp must stay in it, because its state tells
// SetOnOffLine whether the list has been enabled already.
QList<QWidget *> frmHMIKVX::onlineControls() const
{
    return {m_cmdUp, m_cmdDown, m_cmdProg, m_cmdJog, m_cmdI, m_cmdO, m_cmdDirection, m_cmdLocRem,
        m_lblMessage, m_cmdGeneralEnableOn, m_cmdGeneralEnableOff, m_cmdEnableVirtualKeypadLocal,
        m_cmdEnableVirtualKeypadRemote, m_cmdDisableVirtualKeypadLocal,
        m_cmdDisableVirtualKeypadRemote, m_lblSerialReferenceMsg, m_lblStatus, m_rtfNote,
        m_rtfAdjustableRange, m_rtfFactorySetting};
}

void frmHMIKVX::SetOnOffLine(bool blnOnline)
{
    // Read before the panel is rewritten, so the sounds mark a change only. Online.wav plays when
    // the old text was anything but Online, Clear.wav only when it was Online; repeated failed
    // polls are silent.
    const QString before = m_sbIndicatorsKVX->panelText(QStringLiteral("OnOffLine"));
    if (blnOnline) {
        if (!m_cmdUp->isEnabled()) {
            for (QWidget *control : onlineControls())
                control->setEnabled(true);
        }
        m_txtParameter->setEnabled(true);
        m_sbIndicatorsKVX->setPanelText(QStringLiteral("OnOffLine"), QStringLiteral("Online"));
        if (before != u"Online")
            RunWaveFileIfPossible(QStringLiteral("Online.wav"), true);
        return;
    }
    m_sbIndicatorsKVX->setPanelText(QStringLiteral("OnOffLine"), QStringLiteral("Offline"));
    if (before == u"Online")
        RunWaveFileIfPossible(QStringLiteral("Clear.wav"), true);
    m_shpGeneralEnableOn->setFillColor(KeypadLamp::off());
    m_shpGeneralEnableOff->setFillColor(KeypadLamp::off());
    CmdResetInvisible();
    // Holds the jog lamps of both drive families and uses them without a null test, so each must
    // exist whichever model is connected.
    for (KeypadLamp *lamp :
        {m_shpLocal, m_shpRemote, m_shpLocRem, m_shpClockwise, m_shpCounterclockwise,
            m_shpDirection, m_shpI, m_shpO, m_shpJog, m_shpJogPlus, m_shpJogMinus})
        lamp->setFillColor(KeypadLamp::off());
    m_lblStatus->clear();
    m_lblError->clear();
    m_lblSerialReference->clear();
    InitKVXVars();
}

void frmHMIKVX::lblSerialReference_Click()
{
    HideEnterEsc();
    ExchangeControl(m_lblSerialReference, m_txtSerialReference);
    // Without the keyboard the box gets no focus event; its buttons belong beside it all the
    // same.
    if (!m_txtSerialReference->hasFocus())
        EnterEscVisible(m_txtSerialReference, m_cmdEnter, m_cmdEsc);
}

void frmHMIKVX::txtSerialReference_KeyPress(int keyAscii)
{
    // Other keys return at once and remain ordinary typing; only Enter and Esc can finish the
    // entry.
    if (keyAscii != kKeyEnter && keyAscii != kKeyEsc)
        return;
    const std::optional<kvx::ReferenceTarget> target = kvx::referenceTarget(model());
    if (!target)
        return;
    TextBox_KeyPress(keyAscii, gintDriveAddress, m_lblSerialReference, m_txtSerialReference,
        m_cmdEnter, m_cmdEsc, target->blnParameter, target->number, target->intUnit);
    // TextBox_KeyPress ends the entry: the box goes, the label comes back.
    if (m_cmdEnter->isHidden())
        m_txtSerialReference->hide();
}

void frmHMIKVX::txtParameter_KeyPress(int keyAscii)
{
    // Runs for each key, as does the last call, so the content box is brought into line with the
    // number while it is being typed.
    HideEnterEsc();
    if (keyAscii == kKeyEnter) {
        // A number outside the table, or one the table does not show, does nothing.
        const std::optional<int> n = parameterInField();
        if (n && isPresent(*n))
            cmdProg_Click();
    }
    EnableDisabletxtContent();
}

void frmHMIKVX::txtContent_GotFocus()
{
    HideEnterEsc();
    const std::optional<int> n = parameterInField();
    if (!n || !isPresent(*n))
        return;
    const std::size_t i = std::size_t(*n);
    if (!table().blnEditable[i]) {
        m_txtContent->setEnabled(false);
        m_txtContent->clear();
        // Marks the emptied box as belonging to this parameter already, in case the read below
        // fails. A locked box still gets the drive's value when the read succeeds.
        m_content.filledFor(*n);
    } else {
        m_txtContent->setEnabled(true);
        m_txtContent->setFocus();
    }
    const tCommResult read = Parameter_Receive(gintDriveAddress, *n);
    if (read.blnError)
        return;
    constexpr double kNoFault = 13107;
    // For parameters 14 to 17, a reading of 13107 or more shows as two dashes and 13106 shows as
    // it is. Text that is not a number counts as 0 and is shown unchanged.
    const bool faultHistory = *n >= 14 && *n <= 17;
    m_txtContent->setText(faultHistory && parseNumber(read.strValue).value_or(0) >= kNoFault
            ? QStringLiteral("--")
            : read.strValue);
    m_content.filledFor(*n);
    // Selecting the whole value lets the first typed character replace it.
    if (m_txtContent->isEnabled())
        m_txtContent->setSelection(0, int(m_txtContent->text().size()));
}

void frmHMIKVX::txtContent_KeyPress(int keyAscii)
{
    if (keyAscii == kKeyEnter)
        cmdProg_Click();
}
