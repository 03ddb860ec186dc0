#include "QuendaWindow.h"

#include "wizards/drivewizard/OperatingModes.h"
#include "common/Sounds.h"

namespace {

DriveWizardWindow::Setup setup()
{
    DriveWizardWindow::Setup setup;
    setup.stepCount = 8;
    setup.ofTextId = 1040;
    setup.helpContextId = 202;
    setup.timerName = QStringLiteral("tmrQuenda");
    setup.confirm.helpContextId = 202;
    setup.confirm.clickSound = false;
    return setup;
}

} // namespace

QuendaWindow::QuendaWindow(QWidget *parent)
    : DriveWizardWindow(setup(), parent)
{
    addIntroductionPage();
    for (const auto &[title, text] : {std::pair{1037, 1038}, {1014, 1015}, {1016, 1017},
             {1018, 1019}, {1020, 1021}, {1022, 1023}, {1024, 1025}, {1026, 1027}})
        addParameterPage(title, text);
    addFinishPage();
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
    const std::optional<int> mode = pollOperatingMode(1056, 1057);
    if (!mode)
        return;
    // Another commissioning mode keeps the wizard open: it starts no other wizard.
    if (isCommissioningMode(*mode))
        return;
    stopPolling();
    closeWizard();
    RunWaveFileIfPossible(QStringLiteral("Complete.wav"), true);
    showConfirmation();
}
