/*
 * Runs the wizard that watches a drive tune itself. The constructor builds the pages in order:
 * introduction, waiting page, five parameter pages and finish page. While the mode read by onPoll
 * is kModeSelfTuning, the label blinks; another mode stops the polling and turns the pages on to
 * the first estimated value. The cancel button takes the other way out: it stops the polling,
 * sends the abort and closes the window, or resumes polling when the user gives up.
 * UpdateNavButtons records the current page, which onPoll needs to know how far to go.
 */
#include "OstivaWindow.h"

#include "common/Messages.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "drivecomm/LinkAccess.h"
#include "platform/MessageBox.h"
#include "wizards/drivewizard/OperatingModes.h"
#include "wizards/drivewizard/TextIds.h"
#include "wizards/ostiva/TextIds.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kCommissioningCommand = 7;
constexpr int kUnitDirect = 7;
const QString kAbort = QStringLiteral("4");

// The progress label's two looks: white on red, black on yellow.
void paint(QLabel *label, bool red)
{
    label->setStyleSheet(red ? QStringLiteral("background-color: #ff0000; color: #ffffff;")
                             : QStringLiteral("background-color: #ffff00; color: #000000;"));
}

DriveWizardWindow::Setup setup()
{
    DriveWizardWindow::Setup setup;
    setup.stepCount = 6;
    setup.titleTextId = texts::WizardTitle;
    setup.ofTextId = texts::StepOf;
    setup.introductionTextId = texts::IntroductionText;
    setup.finishTextId = texts::FinishText;
    setup.helpContextId = 204;
    setup.timerName = QStringLiteral("tmrOstiva");
    setup.confirm.titleId = texts::ConfirmTitle;
    setup.confirm.textId = texts::ConfirmText;
    setup.confirm.helpContextId = 204;
    return setup;
}

} // namespace

OstivaWindow::OstivaWindow(QWidget *parent)
    : DriveWizardWindow(setup(), parent)
{
    addIntroductionPage();

    QVBoxLayout *waiting = addTextPage(texts::Step1, texts::SelfTuningInProgressP408);
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setProperty("tag", QString());
    lblMsg->setAlignment(Qt::AlignCenter);
    // Keeps the coloured bar visible while the label has no text; onPoll fills it in at the first
    // poll that finds self-tuning running.
    lblMsg->setMinimumHeight(28);
    paint(lblMsg, true);
    waiting->addWidget(lblMsg);
    auto *imgWait = new QLabel(this);
    imgWait->setObjectName(QStringLiteral("imgWait"));
    imgWait->setProperty("tag", QString());
    imgWait->setPixmap(QPixmap(MyTarvenhold.strGraphics + QStringLiteral("/Bmp/Wait.svg")));
    waiting->addWidget(imgWait);
    cmdCancelOstiva = new QPushButton(QString::number(texts::CancelSelfTuning), this);
    cmdCancelOstiva->setObjectName(QStringLiteral("cmdCancelOstiva"));
    cmdCancelOstiva->setToolTip(QString::number(texts::CancelSelfTuningTip));
    // In a dialog, Enter can press an auto-default button; this keeps a stray Enter from aborting
    // the self-tuning.
    cmdCancelOstiva->setAutoDefault(false);
    connect(cmdCancelOstiva, &QPushButton::clicked, this, &OstivaWindow::cancelSelfTuning);
    waiting->addWidget(cmdCancelOstiva, 0, Qt::AlignLeft);
    waiting->addStretch(1);

    using namespace texts;
    // The order here sets the page numbers 2 to 6, so it must agree with intStepParameter below.
    for (const auto &[title, text] : {std::pair{Step2, EstimatedAtP409}, {Step3, PressNextAtP410},
             {Step4, PressNextAtP411}, {Step5, PressNextAtP412}, {Step6, PressNextAtP413}})
        addParameterPage(title, text);
    addFinishPage(false);
    // Indexed by page number, with 0 for a page without a parameter: page 4 shows Step4 and takes
    // entry 4, which is 411.
    intStepParameter = {0, 0, 409, 410, 411, 412, 413};
    finishDriveWizardLoading();
    Cursor_SetCommandButton(cmdCancelOstiva);
}

void OstivaWindow::preparePage(int intStep, Direction direction)
{
    // UpdateNavButtons takes the state of the Finish button from this flag, so Finish stays off
    // while the drive is tuning.
    if (intStep == 1)
        blnFinishAllowed = false;
    DriveWizardWindow::preparePage(intStep, direction);
}

void OstivaWindow::UpdateNavButtons(int intStep)
{
    intCurrentStep = intStep;
    // Only the poll leaves the waiting page forward; nothing returns to it.
    cmdNav(NavBack)->setEnabled(intStep != 0 && intStep != 2);
    cmdNav(NavNext)->setEnabled(intStep != 1 && intStep != finishPage());
    cmdNav(NavFinish)->setEnabled(blnFinishAllowed);
    cmdNav(NavHelp)->setEnabled(true);
    cmdNav(NavCancel)->setEnabled(true);
}

void OstivaWindow::blink()
{
    // The flag starts true to match the red set in the constructor, so the first blink turns the
    // label yellow.
    m_messageRed = !m_messageRed;
    paint(lblMsg, m_messageRed);
}

void OstivaWindow::onPoll()
{
    if (!canPoll())
        return;
    PollPause pause(this);
    const std::optional<int> mode
        = pollOperatingMode(texts::SerialCommunicationError, texts::ContinueEvenSo);
    // Without a mode nothing is known about the drive, so the page stays as it is.
    if (!mode)
        return;
    if (*mode == kModeSelfTuning) {
        lblMsg->setText(languageText(texts::SelfTuningInProgressWait));
        blnFinishAllowed = false;
        blink();
        return;
    }
    // Self-tuning has ended: on to the estimated values.
    stopPolling();
    // From the introduction two steps are needed, 0 to 1 and 1 to 2; from the waiting page the
    // second click alone reaches page 2.
    if (intCurrentStep == 0)
        clickNav(NavNext);
    clickNav(NavNext);
    RunWaveFileIfPossible(QStringLiteral("Complete.wav"), true);
}

void OstivaWindow::cancelSelfTuning()
{
    // Stopped first, so that the poll cannot turn the page while the command and the message boxes
    // are running.
    stopPolling();
    using namespace platform::MessageStyle;
    for (;;) {
        const int code
            = BasicVariable_Send(gintDriveAddress, kCommissioningCommand, kAbort, kUnitDirect);
        if (code == PellorClass::kWritten) {
            BasicVariable_Receive(gintDriveAddress, kCommissioningCommand, kUnitDirect);
            QDMsg(languageText(texts::SelfTuningAborted), Exclamation, currentHelpFile());
            closeWizard();
            return;
        }
        // The drive did not take the abort: self-tuning goes on, so the window stays.
        CommBasicVariableError(code, kCommissioningCommand);
        if (QDMsg(languageText(texts::TryAgain), YesNo | Question, currentHelpFile())
            != platform::MessageAnswer::Yes)
            break;
    }
    // Reached only when the abort failed and the user declined another try; after a successful
    // abort the window closes with polling off.
    startPolling();
}

void OstivaWindow::Finish()
{
    RunWaveFileIfPossible(QStringLiteral("Complete.wav"), true);
    closeWizard();
    showConfirmation();
}
