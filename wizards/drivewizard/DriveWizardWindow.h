#pragma once

#include "wizards/framework/ConfirmWindow.h"
#include "wizards/framework/WizardWindow.h"

#include <QMap>
#include <QVector>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;
class ValueEntryEdit;
class ValueEntryField;

// The window of a wizard that works on one drive (gintDriveAddress) through the
// deliverable's link (gobjPellor): an introduction page, steps that each show one
// parameter read from the drive with a value box that writes a new value at once, and a
// finish page; a timer polls the drive's operating mode once a second while the window
// is open. The concrete wizard gives the pages, the finish rule and what a poll does.
//
// The poll never runs inside itself: it is paused while a question or a nested wizard
// is up.
//
// Without the drive's description (its class told the user) no value would convert and none
// could be written: the steps read nothing and offer no value box, while Next, Back and
// Finish work as ever.
//
// Records: reads guDrive (the drive's model) and guParameter (a step's description and range).
class DriveWizardWindow : public WizardWindow
{
    Q_OBJECT
public:
    // What tells the wizard's window apart; text ids are those of the wizard library's table.
    struct Setup
    {
        int stepCount = 0; // the N of the title's "Step n of N"
        int titleTextId = 0; // the wizard's name, before each page's title
        int ofTextId = 0; // the library's " of "
        int introductionTextId = 0;
        int finishTextId = 0;
        int helpContextId = 0;
        QString timerName; // "tmrFennix", ...
        ConfirmTexts confirm; // the check box and OK default to the drive wizards' texts
    };

    explicit DriveWizardWindow(const Setup &setup, QWidget *parent = nullptr);
    ~DriveWizardWindow() override;

    // Reads the step's parameter from the drive and fills its page.
    void RunStep(int intStep);

protected:
    // Pages, in order: the introduction (its text and chkShowIntro), steps with a
    // parameter or only a text, and the finish page (its text and chkSaveSettings).
    QVBoxLayout *addIntroductionPage();
    QVBoxLayout *addParameterPage(int titleId, int textId);
    QVBoxLayout *addTextPage(int titleId, int textId);
    QVBoxLayout *addFinishPage(bool saveSettings = true);
    // Starts the poll; the window is loaded.
    void finishDriveWizardLoading();

    bool isParameterPage(int page) const { return m_parameters.contains(page); }
    int lastStep() const { return pageCount() - 2; }
    int finishPage() const { return pageCount() - 1; }

    void preparePage(int intStep, Direction direction) override;
    // Whether Finish may be used on the finish page (checked each time it is shown).
    virtual bool finishPageAllowed() { return true; }
    QString titleOf(int intStep) const override;
    // Whether the page's title counts it among the N steps.
    virtual bool isCountedStep(int intStep) const;
    QString pictureOf(int intStep) const override;
    int helpContextId() const override { return m_setup.helpContextId; }
    void beforeClose() override;

    // A refusal of the wizard's own for a value typed on a step (after the framework's
    // refusal of an empty box); true keeps the box open and writes nothing.
    virtual bool refusesEntry(int intStep, const QString &text);

    // The poll.
    virtual void onPoll() = 0;
    void startPolling();
    void stopPolling();
    QTimer *pollTimer() const { return m_timer; }

    // Stops the poll while it lives and starts it again afterwards, unless the poll was
    // stopped for good or the window closed meanwhile.
    class PollPause
    {
    public:
        explicit PollPause(DriveWizardWindow *window);
        ~PollPause();
        PollPause(const PollPause &) = delete;
        PollPause &operator=(const PollPause &) = delete;

    private:
        DriveWizardWindow *m_window;
        bool m_wasPolling;
    };

    // The drive's record is a KVX-09 and the link exists: the poll may ask the drive.
    bool canPoll() const;
    // Basic variable 6 of the drive through gobjPellor; nothing when it does not answer.
    std::optional<int> readOperatingMode() const;
    // One tick's reading of the operating mode. A drive that does not answer brings up
    // "serial communication error, continue?" with the wizard's texts; No stops the poll
    // and closes the wizard. Nothing when the tick has no mode to act on.
    std::optional<int> pollOperatingMode(int errorTextId, int questionTextId);
    // The framework's Finish: writes the commissioning command; on success plays the
    // completion sound, closes and confirms; on failure tells why and offers to try again.
    void finishWithCommand(const QString &value);
    void showConfirmation();

    // Whether the drive's description was loaded when the window was made.
    bool hasDescription() const { return m_described; }
    // A parameter as the drive holds it, with no unit applied (no description needed);
    // nothing when it does not answer.
    std::optional<double> readDriveInteger(int parameter) const;

    // The parameter shown on a step; 0 for a page without one.
    int stepParameter(int intStep) const { return intStepParameter.value(intStep); }
    QLabel *lblPxxx(int intStep) const;
    QString model() const;

    QVector<int> intStepParameter; // by step; entry 0 unused

private:
    struct ParameterControls
    {
        QGroupBox *fraPxxx = nullptr;
        QLabel *lblPxxx = nullptr;
        ValueEntryEdit *txtPxxx = nullptr;
        QPushButton *cmdEnter = nullptr;
        QPushButton *cmdEsc = nullptr;
        QTextEdit *rtfPxxx = nullptr;
        ValueEntryField *field = nullptr;
    };
    QVBoxLayout *addStepText(QVBoxLayout *page, int textId);
    bool enterValue(int intStep, const QString &text);

    Setup m_setup;
    QMap<int, ParameterControls> m_parameters;
    QTimer *m_timer = nullptr;
    bool m_polling = false;
    bool m_described = false;
};
