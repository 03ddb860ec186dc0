/*
 * Runs a wizard as a stack of pages above one row of buttons. A click enters clickNav(), which
 * calls ShowStep() for Back and Next or Finish() for Finish, and then afterNavigation() unless the
 * window has closed meanwhile. ShowStep() lets preparePage() do its work before the page is
 * switched, and intCurrentStep moves on only late, in UpdateNavButtons(). Closing ends in done(),
 * whose m_closed flag makes the closing steps run once and tells the callers further up to stop.
 */
#include "WizardWindow.h"

#include "FrameworkLogging.h"
#include "WizardTemplate.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "wizards/framework/TextIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kWindowName = QStringLiteral("frmWizard");
constexpr int kHelpFailureContext = 81;
// The captions of the navigation buttons, by NavButton.
constexpr int kNavTexts[] = {texts::HelpButton, texts::CancelButton, texts::BackButton,
    texts::NextButton, texts::FinishButton};

} // namespace

WizardWindow::WizardWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(kWindowName);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(640, 440);

    auto *layout = new QVBoxLayout(this);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack, 1);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto *picNav = new QWidget(this);
    picNav->setObjectName(QStringLiteral("picNav"));
    auto *navLayout = new QHBoxLayout(picNav);
    navLayout->setContentsMargins(0, 0, 0, 0);
    // Runs through the NavButton values in order, so a button's place in m_nav and its caption in
    // kNavTexts both match its enum value.
    for (int index = NavHelp; index <= NavFinish; ++index) {
        auto *button = new QPushButton(QString::number(kNavTexts[index]), picNav);
        button->setObjectName(QStringLiteral("cmdNav_%1").arg(index));
        // Enter belongs to the value boxes of the pages, never to a default button.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, index] { clickNav(index); });
        m_nav.append(button);
        navLayout->addWidget(button);
        if (index == NavHelp)
            navLayout->addStretch(1);
    }
    layout->addWidget(picNav);
}

WizardWindow::~WizardWindow() = default;

QVBoxLayout *WizardWindow::addPage(int titleId)
{
    // Taken before the page is appended, so the first page is 0 and the page, its picture and its
    // place in the stack share one index.
    const int index = int(m_pages.size());
    auto *page = new QFrame(m_stack);
    page->setObjectName(QStringLiteral("fraStep_%1").arg(index));
    page->setProperty("tag", QString::number(titleId));
    auto *row = new QHBoxLayout(page);
    auto *picture = new QLabel(page);
    picture->setObjectName(QStringLiteral("imgStep_%1").arg(index));
    picture->setProperty("tag", QString());
    picture->setFixedWidth(150);
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    row->addWidget(picture);
    auto *content = new QVBoxLayout;
    row->addLayout(content, 1);
    m_stack->addWidget(page);
    m_pages.append(page);
    m_pictures.append(picture);
    return content;
}

QFrame *WizardWindow::fraStep(int page) const
{
    // An index out of range gives a null pointer, which callers have to expect.
    return m_pages.value(page);
}

QLabel *WizardWindow::imgStep(int page) const
{
    return m_pictures.value(page);
}

void WizardWindow::setNavVisible(bool visible)
{
    for (QPushButton *button : m_nav)
        button->setVisible(visible);
}

QCheckBox *WizardWindow::addShowIntro(QVBoxLayout *page)
{
    auto *check = new QCheckBox(QString::number(texts::SkipThisScreen), this);
    check->setObjectName(QStringLiteral("chkShowIntro"));
    // Uses clicked and not toggled, so setting the box from code records nothing.
    connect(check, &QCheckBox::clicked, this, [](bool ticked) { saveIntroductionScreen(ticked); });
    page->addStretch(1);
    page->addWidget(check);
    return check;
}

QCheckBox *WizardWindow::addSaveSettings(QVBoxLayout *page, int textId)
{
    auto *check = new QCheckBox(QString::number(textId), this);
    check->setObjectName(QStringLiteral("chkSaveSettings"));
    page->addStretch(1);
    page->addWidget(check);
    return check;
}

void WizardWindow::finishLoading()
{
    LoadResStrings(this);
    LoadFormIcon(this);
    // Set before ShowStep(), which passes this flag on to the Finish button.
    blnFinishAllowed = false;
    intCurrentStep = 0;
    // Comes after the texts are loaded, so what preparePage() writes into the page is not touched
    // by that pass. Without any page the call returns at once.
    ShowStep(0, Direction::Load);
    restoreWindowPlacement(this, kWindowName);
    Cursor_Initialize();
    for (QPushButton *button : m_nav)
        Cursor_SetCommandButton(button);
    showDefaultPointer();
}

void WizardWindow::runModal()
{
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Connected to finished, which QDialog::done() emits; merely hiding the window does not emit
    // it, so the loop goes on.
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    // The window may already have closed during show(). Its finished signal has then passed, and a
    // loop started now would have nothing left to end it.
    if (!m_closed)
        loop.exec(QEventLoop::DialogExec);
}

void WizardWindow::clickNav(int index)
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
    // Kept because ShowStep() changes intCurrentStep. Next on page 2 normally hands
    // afterNavigation() a stepBefore of 2 while intCurrentStep is 3; on the last page both stay
    // equal, as no step is taken.
    const int stepBefore = intCurrentStep;
    switch (index) {
    case NavHelp:
        showHelp();
        return; // a page's work never starts again from Help
    case NavCancel:
        closeWizard();
        return;
    case NavBack:
    case NavNext:
        showHourglass();
        ShowStep(intCurrentStep + (index == NavNext ? 1 : -1),
            index == NavNext ? Direction::Next : Direction::Back);
        showDefaultPointer();
        break;
    case NavFinish:
        Finish();
        break;
    default:
        return;
    }
    // Finish() or the work of a page may have closed the window; the wizard's own rules must not
    // run on it then.
    if (!m_closed)
        afterNavigation(index, stepBefore);
}

void WizardWindow::ShowStep(int intStep, Direction direction)
{
    // clickNav() also works for a disabled button, so Back on page 0 asks for step -1 and Next on
    // the last page for one too many; both leave the page as it is.
    if (intStep < 0 || intStep >= pageCount())
        return;
    preparePage(intStep, direction);
    // preparePage() can end the wizard; the old page then stays and nothing more is updated.
    if (m_closed)
        return;
    // intCurrentStep still names the old page here. Disabling must come before enabling: on
    // loading, both are page 0, and the reverse order would leave it disabled.
    fraStep(intCurrentStep)->setEnabled(false);
    m_stack->setCurrentIndex(intStep);
    fraStep(intStep)->setEnabled(true);
    UpdateTitle(intStep);
    UpdateNavButtons(intStep);
    SetGraphic(intStep);
}

void WizardWindow::preparePage(int, Direction) { }

QString WizardWindow::pageTitleText(int intStep) const
{
    const QFrame *page = fraStep(intStep);
    return page ? languageText(page->property("tag").toString().toInt()) : QString();
}

// The hook for a wizard that alters its titles; pageTitleText() still gives the plain one to build
// on.
QString WizardWindow::titleOf(int intStep) const
{
    return pageTitleText(intStep);
}

void WizardWindow::UpdateTitle(int intStep)
{
    setWindowTitle(titleOf(intStep));
}

void WizardWindow::UpdateNavButtons(int intStep)
{
    // ShowStep() relies on this assignment to move the current step, so an override has to call
    // this version or set the step itself.
    intCurrentStep = intStep;
    const int last = pageCount() - 1;
    cmdNav(NavBack)->setEnabled(intStep != 0);
    cmdNav(NavNext)->setEnabled(intStep != last);
    cmdNav(NavFinish)->setEnabled(blnFinishAllowed);
    cmdNav(NavHelp)->setEnabled(true);
    cmdNav(NavCancel)->setEnabled(true);
}

void WizardWindow::SetGraphic(int intStep)
{
    QLabel *picture = imgStep(intStep);
    if (!picture)
        return;
    const QString path = MyTarvenhold.strGraphics + QStringLiteral("/Bmp/") + pictureOf(intStep);
    const QPixmap pixmap(path);
    // A picture that cannot be loaded leaves the label empty and is only logged; the step goes on.
    if (pixmap.isNull())
        qCDebug(lcWizards) << "no picture" << path;
    picture->setPixmap(pixmap);
}

void WizardWindow::afterNavigation(int, int) { }

void WizardWindow::showHelp()
{
    // The wizard's Help opens the help file's contents; the wizard tells a failure itself.
    const QString helpFile = currentHelpFile();
    if (!platform::showHelpContents(helpFile, platform::MissingHelp::Return)) {
        QDMsg(languageText(texts::HelpNotOpened) + helpFile, platform::MessageStyle::Exclamation,
            helpFile, kHelpFailureContext);
    }
}

void WizardWindow::closeWizard()
{
    // QWidget::close() ends a dialog only while it is shown.
    done(QDialog::Rejected);
}

void WizardWindow::done(int result)
{
    // A repeated call stops before QDialog::done(), so finished is not emitted a second time.
    if (m_closed)
        return;
    // Set before beforeClose(), so that a close requested from within it does not start the steps
    // again.
    m_closed = true;
    beforeClose();
    // Runs before the base class emits finished, which lets runModal() return to its caller.
    unloadWindow(this, kWindowName);
    QDialog::done(result);
}

void WizardWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        showHelp();
        return;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only the buttons close a wizard; Enter and Esc belong to the value boxes.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void WizardWindow::closeEvent(QCloseEvent *event)
{
    // canClose() is asked only here, for a close request to the window. Cancel goes through
    // closeWizard() straight to done() and is not held back by it.
    if (!m_closed && !canClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
