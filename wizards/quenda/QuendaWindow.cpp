/*
 * Leads through eight drive parameters, one per page, and then ends the power-up mode. Finish
 * hands its command to finishWithCommand, while onPoll watches the operating mode and closes the
 * wizard once that is no longer a commissioning mode.
 */
#include "QuendaWindow.h"

#include "common/Sounds.h"
#include "wizards/drivewizard/OperatingModes.h"
#include "wizards/quenda/TextIds.h"

namespace {

DriveWizardWindow::Setup setup()
{
    DriveWizardWindow::Setup setup;
    setup.stepCount = 8;
    setup.titleTextId = texts::WizardTitle;
    setup.ofTextId = texts::StepOf;
    setup.introductionTextId = texts::IntroductionText;
    setup.finishTextId = texts::FinishText;
    setup.helpContextId = 202;
    setup.timerName = QStringLiteral("tmrQuenda");
    setup.confirm.titleId = texts::ConfirmTitle;
    setup.confirm.textId = texts::ConfirmText;
    setup.confirm.helpContextId = 202;
    setup.confirm.clickSound = false;
    return setup;
}

} // namespace

QuendaWindow::QuendaWindow(QWidget *parent)
    : DriveWizardWindow(setup(), parent)
{
    addIntroductionPage();
    using namespace texts;
    for (const auto &[title, text] :
        {std::pair{Step1, KeypadLanguageP201}, {Step2, InverterRatedVoltageP296},
            {Step3, MotorRatedVoltageP400}, {Step4, MotorRatedCurrentP401},
            {Step5, MotorRatedFrequencyP403}, {Step6, MotorRatedSpeedP402},
            {Step7, MotorRatedPowerP404}, {Step8, MotorVentilationP406}})
        addParameterPage(title, text);
    addFinishPage();
    // Entry n belongs to page n, so the order must follow the pages above, not the parameter
    // numbers: page 5 is the frequency, 403, and page 6 the speed, 402.
    intStepParameter = {0, 201, 296, 400, 401, 403, 402, 404, 406};
    finishDriveWizardLoading();
}

void QuendaWindow::Finish()
{
    finishWithCommand(QStringLiteral("1"));
}

void QuendaWindow::onPoll()
{
    if (!canPoll())
        return;
    PollPause pause(this);
    const std::optional<int> mode
        = pollOperatingMode(texts::SerialCommunicationError, texts::ContinueEvenSo);
    if (!mode)
        return;
    // Another commissioning mode keeps the wizard open: it starts no other wizard.
    if (isCommissioningMode(*mode))
        return;
    // Polling ends before the window closes, so the sound and the confirmation that follow come
    // once only.
    stopPolling();
    closeWizard();
    RunWaveFileIfPossible(QStringLiteral("Complete.wav"), true);
    showConfirmation();
}
