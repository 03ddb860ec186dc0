#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The paged window every wizard is built on (window name "frmWizard"): one page shown at a
// time, a fixed row of navigation buttons (0 Help, 1 Cancel, 2 Back, 3 Next, 4 Finish)
// under a line, the page's picture, a remembered position shared by every wizard
// (section "frmWizard"), help on F1, and the closing steps. Runs on the GUI thread.
//
// A wizard adds its pages, then calls finishLoading(); it fills a page when it is shown
// (preparePage) and adds its own rules after each navigation click (afterNavigation).
class WizardWindow : public QDialog
{
    Q_OBJECT
public:
    enum NavButton { NavHelp = 0, NavCancel = 1, NavBack = 2, NavNext = 3, NavFinish = 4 };
    enum class Direction { Load = 0, Back = 1, Next = 2 };

    explicit WizardWindow(QWidget *parent = nullptr);
    ~WizardWindow() override;

    // Shows the window modally and returns when it has closed. Unlike exec(), hiding the
    // window while a nested wizard runs does not end it.
    void runModal();
    // The action of a navigation button, as a click runs it (click sound included),
    // whether or not the button is enabled.
    void clickNav(int index);
    bool isClosed() const { return m_closed; }
    // Closes the window with its closing steps, also while it is hidden.
    void closeWizard();

protected:
    // Adds the next page (fraStep_<n>); titleId is the text id of its title, kept in the
    // page's "tag". Returns the layout the wizard fills, right of the page's picture.
    QVBoxLayout *addPage(int titleId);
    QFrame *fraStep(int page) const;
    QLabel *imgStep(int page) const;
    int pageCount() const { return int(m_pages.size()); }
    QPushButton *cmdNav(int index) const { return m_nav.value(index); }
    void setNavVisible(bool visible);
    // chkShowIntro ("&Skip this screen in the future.") on the introduction
    // page; each click records the choice.
    QCheckBox *addShowIntro(QVBoxLayout *page);
    // chkSaveSettings on the finish page; nothing reads it.
    QCheckBox *addSaveSettings(QVBoxLayout *page, int textId);

    // Loads the texts and icon, shows page 0, places the window, puts the hand cursor on
    // the navigation buttons and sets the default pointer. Call once, after the pages.
    void finishLoading();

    // Changes the page: preparePage, then the page itself, title, buttons and picture.
    virtual void ShowStep(int intStep, Direction direction);
    virtual void preparePage(int intStep, Direction direction);
    virtual void UpdateTitle(int intStep);
    virtual void UpdateNavButtons(int intStep);
    virtual void SetGraphic(int intStep);

    virtual QString titleOf(int intStep) const;
    // The file under Graphics/Bmp shown on the page.
    virtual QString pictureOf(int intStep) const = 0;
    virtual int helpContextId() const = 0;
    virtual void Finish() = 0;
    // The wizard's own rules, after a navigation click has been handled.
    virtual void afterNavigation(int index, int stepBefore);
    // Whether the user may close the window now (false while a page's work runs).
    virtual bool canClose() const { return true; }
    // First closing step, before the position is stored.
    virtual void beforeClose() { }

    void showHelp();
    QString pageTitleText(int intStep) const;

    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    int intCurrentStep = 0;
    bool blnFinishAllowed = false;

private:
    QStackedWidget *m_stack = nullptr;
    QList<QFrame *> m_pages;
    QList<QLabel *> m_pictures;
    QList<QPushButton *> m_nav;
    bool m_closed = false;
};
