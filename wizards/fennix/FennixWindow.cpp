/*
 * Leads the user through fourteen motor and control parameters while following the drive's
 * commissioning mode. The constructor builds the pages and starts the poll; afterNavigation then
 * skips steps by pressing the same navigation button again. Each tick of onPoll either leaves the
 * wizard alone, hands over to a nested wizard or closes the window. Nested wizards need the port
 * for themselves, so it is released before they start and opened again when they return.
 */
#include "FennixWindow.h"

#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/Records.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/StatusDecoding.h"
#include "platform/MessageBox.h"
#include "wizards/drivewizard/OperatingModes.h"
#include "wizards/fennix/TextIds.h"
#include "wizards/modecheck/NestedWizards.h"

#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A page index, not a parameter number: entry 7 of intStepParameter is P405. It has to move along
// if steps are added or reordered before it.
constexpr int kEncoderStep = 7;
constexpr int kControlType = 202;
constexpr int kSelfTuningChoice = 408;
// Values of P202 in the user's notation, compared after conversion.
constexpr int kVectorWithEncoder = 4;
constexpr int kVectorSensorless = 3;

// A free function because its result is passed to the base class before this window's own members
// exist. stepCount must match the number of entries in the constructor's steps table.
DriveWizardWindow::Setup setup()
{
    DriveWizardWindow::Setup setup;
    setup.stepCount = 14;
    setup.titleTextId = texts::WizardTitle;
    setup.ofTextId = texts::StepOf;
    setup.introductionTextId = texts::IntroductionText;
    setup.finishTextId = texts::FinishText;
    setup.helpContextId = 203;
    setup.timerName = QStringLiteral("tmrFennix");
    setup.confirm.titleId = texts::ConfirmTitle;
    setup.confirm.textId = texts::ConfirmText;
    setup.confirm.helpContextId = 203;
    return setup;
}

// The look of the finish page's status label.
void paint(QLabel *label, const QString &background, const QString &text)
{
    label->setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(background, text));
}

// Text that does not parse equals no number. The exact comparison suits its uses here, which are
// zero and small whole codes.
bool numberIs(const QString &text, double value)
{
    const std::optional<double> number = parseNumber(text);
    return number && *number == value;
}

} // namespace

FennixWindow::FennixWindow(QWidget *parent)
    : DriveWizardWindow(setup(), parent)
{
    addIntroductionPage();
    using namespace texts;
    const std::pair<int, int> steps[] = {{Step1, ControlTypeP202}, {Step2, MotorRatedVoltageP400},
        {Step3, MotorRatedCurrentP401}, {Step4, MotorRatedFrequencyP403},
        {Step5, MotorRatedSpeedP402}, {Step6, MotorRatedPowerP404}, {Step7, EncoderPulsesP405},
        {Step8, MotorVentilationP406}, {Step9, SelfTuningTypeP408}, {Step10, StatorResistanceP409},
        {Step11, MagnetizingCurrentP410}, {Step12, LeakageInductanceP411},
        {Step13, RotorTimeConstantP412}, {Step14, MechanicalTimeConstantP413}};
    for (const auto &[title, text] : steps) {
        QVBoxLayout *page = addParameterPage(title, text);
        // The page just added has index 13, the step for P412, which alone gets the extra note.
        if (pageCount() - 1 == 13) {
            auto *note = new QLabel(QString::number(texts::RotorTimeConstantNote), this);
            note->setObjectName(QStringLiteral("lblP412"));
            note->setWordWrap(true);
            page->addWidget(note);
        }
    }
    QVBoxLayout *finish = addFinishPage();
    rtbP409P413 = new QTextEdit(this);
    rtbP409P413->setObjectName(QStringLiteral("rtbP409P413"));
    rtbP409P413->setReadOnly(true);
    // The page's text sits at index 0, so the list goes in at 1 and the status label at 2, both
    // above the save-settings box.
    finish->insertWidget(1, rtbP409P413);
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setProperty("tag", QString());
    lblMsg->setWordWrap(true);
    finish->insertWidget(2, lblMsg);

    // Must follow the order of the steps table, which is not numeric: step 4 is P403 and step 5 is
    // P402. The leading 0 stands for the introduction; the finish page, index 15, lies past the
    // end and so has parameter 0.
    intStepParameter = {0, 202, 400, 401, 403, 402, 404, 405, 406, 408, 409, 410, 411, 412, 413};
    blnFirstNext = true;
    finishDriveWizardLoading();
}

QString FennixWindow::controlType()
{
    // Without a description P202 has no value in the user's notation: the encoder step
    // stays.
    if (!hasDescription())
        return {};
    // Read afresh on each call, because the user may have changed P202 on step 1 in the meantime.
    const tCommResult read = Parameter_Receive(gintDriveAddress, kControlType);
    return read.blnError ? QString() : ConvertToUserValue(kControlType, read.strValue, model());
}

// Reads all five parameters even after one has failed, so the list on the page is complete; a
// failed one shows as P411 = with nothing behind it. The label tells the outcome and the result
// says whether Finish may be used.
bool FennixWindow::IsP409P413Ok()
{
    bool readFailed = false;
    bool zero = false;
    QString lines;
    for (int parameter = 409; parameter <= 413; ++parameter) {
        QString value;
        if (!hasDescription()) {
            // No value can be shown without a description, but zero is zero in any unit:
            // the drive's own numbers still keep Finish from a motor model of zeros.
            const std::optional<double> held = readDriveInteger(parameter);
            readFailed = readFailed || !held;
            zero = zero || (held && *held == 0);
        } else if (const tCommResult read = Parameter_Receive(gintDriveAddress, parameter);
                   read.blnError) {
            readFailed = true;
        } else {
            value = ConvertToUserValue(parameter, read.strValue, model());
            // A converted value that is not a number counts as zero, so it blocks Finish as well.
            zero = zero || !parseNumber(value) || numberIs(value, 0);
        }
        lines += QStringLiteral("P%1 = ").arg(parameter) + value + QStringLiteral("\r\n");
    }
    rtbP409P413->setPlainText(lines);
    // A failed read is reported ahead of a zero: if P409 is 0 and P411 cannot be read, the user is
    // told of the read.
    if (readFailed) {
        lblMsg->setText(languageText(texts::ReadFailedPressBack));
        paint(lblMsg, QStringLiteral("#ff0000"), QStringLiteral("#ffff00"));
        return false;
    }
    if (zero) {
        lblMsg->setText(languageText(texts::P409P413CannotBeZero));
        paint(lblMsg, QStringLiteral("#ff0000"), QStringLiteral("#ffff00"));
        return false;
    }
    lblMsg->setText(languageText(texts::FinishEndsProgrammingMode));
    paint(lblMsg, QStringLiteral("#000000"), QStringLiteral("#00ff00"));
    return true;
}

void FennixWindow::afterNavigation(int index, int stepBefore)
{
    // Happens once per window. After going Back to the introduction, Next stops at step 1 as
    // usual.
    if (index == NavNext && stepBefore == 0 && intCurrentStep == 1 && blnFirstNext) {
        // The first pass prepares step 1 (P202) on the way and shows step 2.
        blnFirstNext = false;
        clickNav(NavNext);
        return;
    }
    // Pressing the same button again keeps the direction: Next goes from 6 over 7 to 8, Back from
    // 8 over 7 to 6. If P202 cannot be read, step 7 stays in view.
    if ((index == NavNext || index == NavBack) && intCurrentStep == kEncoderStep) {
        // The encoder's pulses matter only with an encoder: sensorless vector passes over.
        if (numberIs(controlType(), kVectorSensorless))
            clickNav(index);
    }
}

bool FennixWindow::refusesEntry(int intStep, const QString &text)
{
    const std::optional<double> entered = parseNumber(text);
    if (stepParameter(intStep) != kSelfTuningChoice || !entered)
        return false;
    // The entry is judged by its nearest whole number, so 3.4 is checked as choice 3 and 3.6 as
    // choice 4.
    const double choice = std::nearbyint(*entered);
    if (choice != 3 && choice != 4)
        return false;
    const QString p202 = controlType();
    // The choices 3 and 4 pass only when the drive reports P202 as 4. A P202 that could not be
    // read therefore refuses them too.
    if (numberIs(p202, kVectorWithEncoder))
        return false;
    QDMsg(languageText(choice == 3 ? texts::P408Is3NeedsEncoder : texts::P408Is4NeedsEncoder)
            + QStringLiteral("\r\n\r\n") + languageText(texts::CurrentValueOf)
            + QStringLiteral("P202=") + p202,
        platform::MessageStyle::Exclamation, currentHelpFile(), helpContextId());
    return true;
}

void FennixWindow::Finish()
{
    finishWithCommand(QStringLiteral("2"));
}

void FennixWindow::onPoll()
{
    if (!canPoll())
        return;
    // Held until the tick is handled. If the drive is still in vector control the timer resumes on
    // return; the branches that call stopPolling decide for themselves whether polling goes on.
    PollPause pause(this);
    const std::optional<int> mode
        = pollOperatingMode(texts::SerialCommunicationError, texts::ContinueEvenSo);
    if (!mode)
        return;
    switch (*mode) {
    case kModeVectorControl:
        return;
    case kModeInitialPowerup:
        stopPolling();
        hide();
        RunWaveFileIfPossible(QStringLiteral("Complete.wav"), true);
        // Returns when the nested wizard is done; this window stays hidden and closes whatever
        // came of it.
        runNestedWizard(Wizard_InitialPowerup);
        closeWizard();
        return;
    case kModeSelfTuning:
        stopPolling();
        RunWaveFileIfPossible(QStringLiteral("Complete.wav"), true);
        hide();
        runNestedWizard(Wizard_Ostiva);
        afterSelfTuning();
        return;
    default:
        // The drive left the commissioning modes by itself.
        stopPolling();
        RunWaveFileIfPossible(QStringLiteral("Complete.wav"), true);
        closeWizard();
        showConfirmation();
        return;
    }
}

// The port is opened again even if this wizard is about to close, as FennixClass closes the link
// itself on release.
void FennixWindow::runNestedWizard(void (*launcher)())
{
    // The nested wizard's class opens the port itself.
    SerialPortKill();
    launcher();
    SerialPortInitialize();
}

void FennixWindow::afterSelfTuning()
{
    // Asked without the question a tick would raise. An optional without a value equals no mode,
    // so a silent drive ends in the last branch.
    const std::optional<int> mode = readOperatingMode();
    if (mode == kModeVectorControl) {
        // Show what the self-tuning found.
        if (intCurrentStep == finishPage()) {
            // Back and Next show the finish page anew, which makes preparePage repeat its check
            // with the tuned values.
            clickNav(NavBack);
            clickNav(NavNext);
        } else {
            // Moves on to the following step, which reads its parameter as it is shown: from step
            // 9 (P408) to step 10 (P409), the first of the values the finish page lists.
            clickNav(NavNext);
        }
        startPolling();
        show();
    } else if (mode == kModeInitialPowerup) {
        startPolling();
        show(); // the next poll starts the initial power-up wizard
    } else {
        stopPolling();
        RunWaveFileIfPossible(QStringLiteral("Complete.wav"), true);
        closeWizard();
    }
}
