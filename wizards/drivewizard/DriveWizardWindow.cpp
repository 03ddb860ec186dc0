/*
 * Builds the pages of a wizard around one drive and carries values between those pages and the
 * link. A derived constructor adds the introduction, the steps and the finish page in that order,
 * fills intStepParameter and then calls finishDriveWizardLoading, which starts the poll. Showing a
 * step goes through preparePage to RunStep, which reads the drive; a typed value comes back
 * through enterValue, which writes it and reads it again. The poll hangs on two things, the timer
 * and m_polling: PollPause halts only the timer for a while, whereas stopPolling also clears the
 * flag.
 */
#include "DriveWizardWindow.h"

#include "common/DriveModels.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/StatusDecoding.h"
#include "drivecomm/ValueEntry.h"
#include "platform/MessageBox.h"
#include "wizards/drivewizard/TextIds.h"
#include "wizards/framework/FrameworkLogging.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kPollIntervalMs = 1000;
constexpr int kOperatingMode = 6;
// Both this variable number and the unit code below are 7, but they are separate arguments:
// finishWithCommand passes one as the second and the other as the fourth.
constexpr int kCommissioningCommand = 7;
constexpr int kUnitDirect = 7;
constexpr int kRowHeight = 26;
constexpr int kValueWidth = 170;

const QString kCrLf = QStringLiteral("\r\n");

// The button starts hidden, as it belongs to an entry in progress. Qt makes push buttons in a
// dialog auto-default, which would let the Enter key press one of them unasked, so that is turned
// off.
QPushButton *entryButton(QWidget *parent, const QString &name, int textId, int tipId)
{
    auto *button = new QPushButton(QString::number(textId), parent);
    button->setObjectName(name);
    button->setToolTip(QString::number(tipId));
    button->setAutoDefault(false);
    button->hide();
    return button;
}

} // namespace

// m_described is settled once, here, from gintDriveAddress. The address must therefore be set and
// the description loaded before the window is constructed, which is the order runDriveWizard
// keeps. The address is checked first so that isDescriptionLoaded is asked about a drive address
// only.
DriveWizardWindow::DriveWizardWindow(const Setup &setup, QWidget *parent)
    : WizardWindow(parent)
    , m_setup(setup)
    , m_described(isDriveAddress(gintDriveAddress) && isDescriptionLoaded(gintDriveAddress))
{
    // An id of 0 means the concrete wizard named no text of its own. The defaults go into the
    // member copy, so the caller's setup stays as it was.
    if (!m_setup.confirm.checkId)
        m_setup.confirm.checkId = texts::DontShowConfirmationAgain;
    if (!m_setup.confirm.okId)
        m_setup.confirm.okId = texts::ConfirmOk;
    m_timer = new QTimer(this);
    m_timer->setObjectName(setup.timerName);
    m_timer->setInterval(kPollIntervalMs);
    // The flag and the closed state are checked again at the tick, so a timeout arriving after the
    // poll was stopped or the window closed does nothing.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_polling && !isClosed())
            onPoll();
    });
}

DriveWizardWindow::~DriveWizardWindow() = default;

// Names the label after the newest page, so the page must already have been added: right after the
// first addPage the count is 1 and the name is lblStep_0.
QVBoxLayout *DriveWizardWindow::addStepText(QVBoxLayout *page, int textId)
{
    auto *text = new QLabel(QString::number(textId), this);
    text->setObjectName(QStringLiteral("lblStep_%1").arg(pageCount() - 1));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    page->addWidget(text);
    return page;
}

// Must be the first page added: isCountedStep and intStepParameter both take page 0 as the one
// that is no step.
QVBoxLayout *DriveWizardWindow::addIntroductionPage()
{
    QVBoxLayout *page = addStepText(addPage(texts::IntroductionTitle), m_setup.introductionTextId);
    addShowIntro(page);
    return page;
}

QVBoxLayout *DriveWizardWindow::addTextPage(int titleId, int textId)
{
    return addStepText(addPage(titleId), textId);
}

// The index of the page just added becomes the step number. It keys m_parameters, ends the control
// names (lblPxxx_3 on step 3) and is captured by the enter check, so pages cannot be reordered
// afterwards.
QVBoxLayout *DriveWizardWindow::addParameterPage(int titleId, int textId)
{
    QVBoxLayout *page = addTextPage(titleId, textId);
    const int step = pageCount() - 1;
    const auto name = [step](const char *control) {
        return QStringLiteral("%1_%2").arg(QLatin1String(control)).arg(step);
    };
    ParameterControls controls;
    controls.fraPxxx = new QGroupBox(this);
    controls.fraPxxx->setObjectName(name("fraPxxx"));
    controls.fraPxxx->setProperty("tag", QString());
    auto *row = new QHBoxLayout(controls.fraPxxx);

    // The value, and the box laid over it while a value is typed, with Enter and Esc
    // under the box.
    auto *valueArea = new QWidget(controls.fraPxxx);
    // Three rows of 26 give 78 pixels, kept even while the box and its buttons are hidden, so the
    // page does not shift when an entry starts. The area has no layout, hence the label's explicit
    // geometry.
    valueArea->setFixedSize(kValueWidth, 3 * kRowHeight);
    controls.lblPxxx = new QLabel(valueArea);
    controls.lblPxxx->setObjectName(name("lblPxxx"));
    controls.lblPxxx->setProperty("tag", QString());
    controls.lblPxxx->setFrameShape(QFrame::Panel);
    controls.lblPxxx->setFrameShadow(QFrame::Sunken);
    controls.lblPxxx->setGeometry(0, 0, kValueWidth, kRowHeight);
    controls.txtPxxx = new ValueEntryEdit(valueArea);
    controls.txtPxxx->setObjectName(name("txtPxxx"));
    controls.txtPxxx->hide();
    controls.cmdEnter
        = entryButton(valueArea, name("cmdEnter"), texts::EnterButton, texts::EnterButtonTip);
    controls.cmdEsc = entryButton(valueArea, name("cmdEsc"), texts::EscButton, texts::EscButtonTip);
    row->addWidget(valueArea, 0, Qt::AlignTop);

    controls.rtfPxxx = new QTextEdit(controls.fraPxxx);
    controls.rtfPxxx->setObjectName(name("rtfPxxx"));
    controls.rtfPxxx->setReadOnly(true);
    controls.rtfPxxx->setAcceptRichText(false);
    row->addWidget(controls.rtfPxxx, 1);
    page->addWidget(controls.fraPxxx, 1);

    // The target is empty at first; RunStep supplies the address and parameter when the page is
    // shown.
    controls.field = new ValueEntryField(controls.lblPxxx, controls.txtPxxx, controls.cmdEnter,
        controls.cmdEsc, ValueEntryField::Target{}, this);
    controls.field->setEnterCheck(
        [this, step](const QString &text) { return enterValue(step, text); });
    // Navigation is hidden during an entry, so the user cannot leave the step with a value half
    // typed.
    connect(controls.field, &ValueEntryField::started, this, [this] { setNavVisible(false); });
    connect(controls.field, &ValueEntryField::finished, this, [this] { setNavVisible(true); });
    const auto click = [] { RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true); };
    connect(controls.txtPxxx, &ValueEntryEdit::keyPressed, this, click);
    connect(controls.cmdEnter, &QPushButton::clicked, this, click);
    connect(controls.cmdEsc, &QPushButton::clicked, this, click);
    // Text that fails the numeric check empties the whole box, not just the last character. The
    // empty box is then turned down by enterValue if it is entered.
    connect(controls.txtPxxx, &QLineEdit::textChanged, this,
        [edit = controls.txtPxxx](const QString &text) {
            if (!ValidateNumeric(text))
                edit->clear();
        });
    Cursor_SetLabel(controls.lblPxxx);
    // The map stores a copy of bare pointers; the widgets themselves belong to their Qt parents.
    // From here on isParameterPage is true for this step.
    m_parameters.insert(step, controls);
    return page;
}

// Must be the last page added, because finishPage and lastStep are worked out from the page count.
// With 16 pages they are 15 and 14.
QVBoxLayout *DriveWizardWindow::addFinishPage(bool saveSettings)
{
    QVBoxLayout *page = addTextPage(texts::FinishedTitle, m_setup.finishTextId);
    if (saveSettings)
        addSaveSettings(page, texts::SaveSettingsAsDefault);
    return page;
}

// To be called at the end of the concrete wizard's constructor: the loop reaches only the
// parameter pages that exist by then, and the poll it starts calls the derived onPoll.
void DriveWizardWindow::finishDriveWizardLoading()
{
    finishLoading();
    for (const ParameterControls &controls : std::as_const(m_parameters)) {
        Cursor_SetCommandButton(controls.cmdEnter);
        Cursor_SetCommandButton(controls.cmdEsc);
    }
    startPolling();
}

QString DriveWizardWindow::model() const
{
    return gintDriveAddress >= 0 && gintDriveAddress < kDriveTableSize
        ? guDrive[std::size_t(gintDriveAddress)].strType
        : QString();
}

// Null for a page without a parameter, since the map then yields a default entry.
QLabel *DriveWizardWindow::lblPxxx(int intStep) const
{
    return m_parameters.value(intStep).lblPxxx;
}

void DriveWizardWindow::RunStep(int intStep)
{
    const ParameterControls controls = m_parameters.value(intStep);
    const int parameter = stepParameter(intStep);
    // These checks come before guParameter is indexed by address and its arrays by parameter. They
    // also let a page without controls pass through harmlessly.
    if (!controls.lblPxxx || !isDriveAddress(gintDriveAddress) || !isParameterNumber(parameter))
        return;
    if (!m_described) {
        // Nothing read would convert (each read would bring up a conversion error) and
        // nothing typed could be written: the step names its parameter and offers no entry.
        controls.lblPxxx->clear();
        controls.lblPxxx->setEnabled(false);
        controls.fraPxxx->setTitle(QStringLiteral("P%1").arg(parameter));
        return;
    }
    const tCommResult read = Parameter_Receive(gintDriveAddress, parameter);
    controls.lblPxxx->setText(ConvertToUserValue(parameter, read.strValue, model()));
    const tParameter &table = guParameter[std::size_t(gintDriveAddress)];
    controls.fraPxxx->setTitle(
        QStringLiteral("P%1 - ").arg(parameter) + table.strFunction[std::size_t(parameter)]);
    controls.rtfPxxx->setPlainText(table.strRange[std::size_t(parameter)]);
    // Only a described drive gets this far, so without a description the field keeps its empty
    // target.
    controls.field->setTarget({gintDriveAddress, true, parameter, 0});
}

// Finish is switched off on the last step and decided anew on each showing of the finish page.
// Going Back and then Next therefore repeats the check with the drive's current values.
void DriveWizardWindow::preparePage(int intStep, Direction)
{
    if (isParameterPage(intStep))
        RunStep(intStep);
    if (intStep == lastStep())
        blnFinishAllowed = false;
    if (intStep == finishPage())
        blnFinishAllowed = finishPageAllowed();
}

bool DriveWizardWindow::isCountedStep(int intStep) const
{
    return intStep >= 1 && intStep <= lastStep();
}

QString DriveWizardWindow::titleOf(int intStep) const
{
    QString title
        = languageText(m_setup.titleTextId) + QStringLiteral(" - ") + pageTitleText(intStep);
    // The page's own title carries the step number and only the total is added here. stepCount is
    // not derived from the pages, so a wizard that gains or loses a step must change it too.
    if (isCountedStep(intStep))
        title += languageText(m_setup.ofTextId) + QString::number(m_setup.stepCount);
    return title;
}

QString DriveWizardWindow::pictureOf(int intStep) const
{
    return intStep == finishPage() ? QStringLiteral("FinishKVX09.svg")
                                   : QStringLiteral("WizardKVX09.svg");
}

// Clearing the flag here also keeps a PollPause still on the stack from restarting the timer when
// it ends.
void DriveWizardWindow::beforeClose()
{
    stopPolling();
}

bool DriveWizardWindow::refusesEntry(int, const QString &)
{
    return false;
}

// Returns false on every path, as the entry field is left nothing to write. An empty or refused
// text keeps the box open; a value that was sent, whether the drive took it or not, closes the box
// through Esc.
bool DriveWizardWindow::enterValue(int intStep, const QString &text)
{
    const ParameterControls controls = m_parameters.value(intStep);
    const int parameter = stepParameter(intStep);
    // The message boxes below run their own event loop, in which the timer could otherwise tick.
    PollPause pause(this);
    if (text.isEmpty()) {
        QDMsg(languageText(texts::ContentNotAllowed), platform::MessageStyle::Exclamation,
            currentHelpFile());
        return false;
    }
    if (refusesEntry(intStep, text))
        return false;
    // Written here rather than by the entry routine, so that a refusal can be told.
    const int code = Parameter_Send(gintDriveAddress, parameter, text);
    if (code == PellorClass::kWritten) {
        // The label shows what the drive holds after the write, not what was typed. After a failed
        // write it keeps the earlier value.
        const tCommResult readBack = Parameter_Receive(gintDriveAddress, parameter);
        controls.lblPxxx->setText(ConvertToUserValue(parameter, readBack.strValue, model()));
    } else {
        CommParameterError(code, parameter);
    }
    controls.field->press(kKeyEsc); // ends the entry; nothing more is written
    return false;
}

void DriveWizardWindow::startPolling()
{
    m_polling = true;
    if (!isClosed())
        m_timer->start();
}

void DriveWizardWindow::stopPolling()
{
    m_polling = false;
    m_timer->stop();
}

// m_polling is remembered but left unchanged, so code running during the pause can still stop the
// poll for good by clearing it.
DriveWizardWindow::PollPause::PollPause(DriveWizardWindow *window)
    : m_window(window)
    , m_wasPolling(window->m_polling)
{
    m_window->m_timer->stop();
}

DriveWizardWindow::PollPause::~PollPause()
{
    // Starting the timer begins a full interval, so the next tick comes a second after the pause
    // ends.
    if (m_wasPolling && m_window->m_polling && !m_window->isClosed())
        m_window->m_timer->start();
}

bool DriveWizardWindow::canPoll() const
{
    return gobjPellor && model() == model::KVX09;
}

std::optional<int> DriveWizardWindow::readOperatingMode() const
{
    if (!gobjPellor)
        return std::nullopt;
    // The call returns only a status; the value is fetched from the same link object straight
    // after a good read, before another read can take its place.
    if (gobjPellor->ReadBasicVariable(
            gintDriveAddress, Convert_DriveNameToDriveId(model()), kOperatingMode, kUnitDirect)
        != PellorClass::kReadOk)
        return std::nullopt;
    return int(gobjPellor->ReaddblValue());
}

// Stays a double so that a small value is not mistaken for zero: 0.4 cut to an int would be 0.
std::optional<double> DriveWizardWindow::readDriveInteger(int parameter) const
{
    if (!gobjPellor)
        return std::nullopt;
    if (gobjPellor->ReadParameter(
            gintDriveAddress, Convert_DriveNameToDriveId(model()), parameter, kUnitDirect)
        != PellorClass::kReadOk)
        return std::nullopt;
    return gobjPellor->ReaddblValue();
}

std::optional<int> DriveWizardWindow::pollOperatingMode(int errorTextId, int questionTextId)
{
    const std::optional<int> mode = readOperatingMode();
    if (mode)
        return mode;
    using namespace platform::MessageStyle;
    // Both answers end the tick without a mode. After Yes the timer resumes and a drive still
    // silent brings the question up again; after No the cleared flag keeps this pause from
    // resuming it.
    PollPause pause(this);
    if (QDMsg(languageText(errorTextId) + kCrLf + languageText(questionTextId), YesNo | Question,
            currentHelpFile(), 195)
        != platform::MessageAnswer::Yes) {
        stopPolling();
        closeWizard();
    }
    return std::nullopt;
}

void DriveWizardWindow::finishWithCommand(const QString &value)
{
    showHourglass();
    const int code
        = BasicVariable_Send(gintDriveAddress, kCommissioningCommand, value, kUnitDirect);
    showDefaultPointer();
    if (code != PellorClass::kWritten) {
        using namespace platform::MessageStyle;
        PollPause pause(this);
        CommBasicVariableError(code, kCommissioningCommand);
        // Yes sends nothing by itself: the wizard stays open and the user presses Finish again.
        if (QDMsg(languageText(texts::TryAgain), YesNo | Question, currentHelpFile())
            != platform::MessageAnswer::Yes)
            closeWizard();
        return;
    }
    RunWaveFileIfPossible(QStringLiteral("Complete.wav"), true);
    // Closing comes before the modal confirmation, so that no tick can meanwhile find the drive
    // out of its commissioning mode and act on it.
    closeWizard();
    showConfirmation();
}

// Called once the wizard is closed. The window object still exists then, being a local of
// runDriveWizard, so its texts can be read.
void DriveWizardWindow::showConfirmation()
{
    ConfirmWindow::showModal(m_setup.confirm);
}
