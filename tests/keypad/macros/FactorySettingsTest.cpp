// The factory-settings window: what it sends when, the pause after P204, and what it leaves
// to the operating-mode check.
#include "MacroFixture.h"
#include "drivecomm/DriverReader.h"
#include "keypad/macros/SetupServices.h"
#include "keypad/macros/frmSetParameter.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The waits, each with how many requests the drive had received when it began.
class WatchedSleeps : public platform::SleepHook
{
public:
    // Installs this object as the sleep hook from construction on. It keeps only a reference to
    // the simulator, so the simulator has to be started first and has to outlive it.
    explicit WatchedSleeps(const sim::SimulatedNetwork &simulator)
        : m_simulator(simulator)
    {
        platform::installSleepHook(this);
    }
    // Leaves no hook installed rather than putting an earlier one back, so waits are to be read
    // from this object while it is still in scope.
    ~WatchedSleeps() override { platform::installSleepHook(nullptr); }
    void sleep(int milliseconds) override
    {
        // The log size is taken at the moment the wait begins, which places the pause among the
        // requests: a count of 3 means that three requests came before it and any others came
        // after.
        waits.append(std::pair<int, std::size_t>(milliseconds, m_simulator.log().size()));
    }
    QList<std::pair<int, std::size_t>> waits;

private:
    const sim::SimulatedNetwork &m_simulator;
};

class FactorySettingsTest : public MacroFixture
{
protected:
    // Opens the window, types `value` and presses Send.
    void sendP204(const QString &value)
    {
        ClassVars_Write();
        ReadFile_Driver(kAddress); // as the set-up window's launcher loaded it
        // The handler has to be registered before the window is shown, because it does the typing,
        // the click and the closing. The count checked after ShowfrmSetParameter proves that it
        // really ran, so a window that never opened cannot pass unnoticed.
        script->on(QStringLiteral("frmSetParameter"), [value](QWidget *window) {
            auto *box = child<QLineEdit>(window, QStringLiteral("txtP204Value"));
            typeInto(box, value);
            child<QPushButton>(window, QStringLiteral("cmdSendP204"))->click();
            EXPECT_EQ(box->text(), value) << "the value stays after the write";
            window->close();
        });
        ShowfrmSetParameter(wizards);
        EXPECT_EQ(script->handled(QStringLiteral("frmSetParameter")), 1);
    }
};

TEST_F(FactorySettingsTest, theWindowOpensWithSendOffAndTheTwoValuesExplained)
{
    startSimulator(basicDrive());
    script->on(QStringLiteral("frmSetParameter"), [](QWidget *window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Factory Default Function"));
        EXPECT_EQ(child<QLabel>(window, QStringLiteral("lblMsg"))->text(),
            QStringLiteral("P204=5  => Loads Factory Default - 60 Hz\r\n\r\n"
                           "P204=6  => Loads Factory Default - 50 Hz, available only in some "
                           "versions"));
        auto *send = child<QPushButton>(window, QStringLiteral("cmdSendP204"));
        auto *box = child<QLineEdit>(window, QStringLiteral("txtP204Value"));
        EXPECT_FALSE(send->isEnabled());
        typeInto(box, QStringLiteral("5"));
        EXPECT_TRUE(send->isEnabled());
        // Typing replaces the earlier 5, and the letter is dropped, so the box ends up empty and
        // Send goes off again.
        typeInto(box, QStringLiteral("x"));
        EXPECT_EQ(box->text(), QString());
        EXPECT_FALSE(send->isEnabled());
        // A minus alone is let through as the start of a negative number, so Send is on although
        // the text is not yet a number. That case is caught only on sending.
        typeInto(box, QStringLiteral("-"));
        EXPECT_TRUE(send->isEnabled());
        window->close();
    });
    ShowfrmSetParameter(wizards);
    EXPECT_TRUE(requests().empty()) << "no link while the window waits";
}

TEST_F(FactorySettingsTest, aDriveAtRestTakesP204ThenWaitsTwoSecondsBeforeTheSecondCheck)
{
    startSimulator(basicDrive(0).set(sim::parameter(204), 0));
    sim::FactoryResetSettings reset;
    // These are the values the drive takes on when it reloads. Finding 200 in P100 afterwards
    // shows that the write had its effect, not merely that it was sent.
    reset.factory = {{100, 200}, {134, 1800}};
    simulator->addRule(std::make_shared<sim::FactoryReset>(reset));
    WatchedSleeps watched(*simulator);
    sendP204(QStringLiteral("5"));

    const sim::RequestLog log = requests();
    // The mode, BV6, is read twice before the write and once after it. The pause is expected at
    // count 3, which is two reads plus the write.
    EXPECT_EQ(items(log), QStringList({"BV6", "BV6", "WP204", "BV6"}));
    // Stops the test here if no wait was recorded, since first() must not be called on an empty
    // list.
    ASSERT_EQ(watched.waits.size(), 1);
    EXPECT_EQ(watched.waits.first().first, 2000);
    EXPECT_EQ(watched.waits.first().second, 3u) << "the wait comes between the write and the check";
    EXPECT_EQ(simulator->value(kAddress, sim::parameter(100)), 200) << "the drive reloaded";
    // P204 began at 0 as well, so this shows only that the 5 does not remain; the request log is
    // what proves the write.
    EXPECT_EQ(simulator->value(kAddress, sim::parameter(204)), 0);
    EXPECT_TRUE(boxes->boxes().isEmpty())
        << "success shows nothing: " << boxes->texts().join(u'/').toStdString();
    EXPECT_FALSE(gobjPellor);
    EXPECT_FALSE(isHourglassShown());
}

TEST_F(FactorySettingsTest, aDriveInItsInitialPowerUpGoesThroughTheWizardAndIsNotWritten)
{
    startSimulator(basicDrive(1));
    // Set before sending, because it runs during the power-up step. It moves the drive out of mode
    // 1, so P204 stays unwritten even though the drive ends up at mode 0.
    afterPowerUp = [this] { setMode(0); };
    sendP204(QStringLiteral("5"));
    EXPECT_EQ(powerUps, 1);
    EXPECT_TRUE(writtenItems().isEmpty());
    EXPECT_TRUE(boxes->boxes().isEmpty());
    EXPECT_TRUE(sleeps->waits.isEmpty());
    EXPECT_FALSE(gobjPellor);
}

TEST_F(FactorySettingsTest, aSilentOperatingModeStillLetsP204Go)
{
    useShortTimeout(); // reads that get no answer
    startSimulator(basicDrive(0));
    // Only the mode variable goes unanswered, so the P204 write itself can still succeed. A mode
    // that cannot be read does not block the write or the pause after it.
    simulator->addFault(sim::Fault(sim::FaultKind::Silence).at(kAddress).on(sim::basicVariable(6)));
    sendP204(QStringLiteral("6"));
    EXPECT_EQ(writtenItems(), QStringList({"P204=6"}));
    EXPECT_EQ(sleeps->waits, QList<int>({2000}));
}

TEST_F(FactorySettingsTest, aLoneMinusIsReportedAsNotNumericAndTheSecondCheckStillRuns)
{
    startSimulator(basicDrive(0));
    sendP204(QStringLiteral("-"));
    EXPECT_TRUE(writtenItems().isEmpty());
    EXPECT_EQ(boxes->texts(), QStringList({"It is not a numerical value !"}));
    EXPECT_EQ(sleeps->waits, QList<int>({2000}));
    // The same sequence as a good send with the write missing: two mode reads, the message and the
    // pause, then the third read.
    EXPECT_EQ(items(requests()), QStringList({"BV6", "BV6", "BV6"}));
}

TEST_F(FactorySettingsTest, declinedSendTouchesNothing)
{
    startSimulator(basicDrive(0));
    // With this setting the send asks first. The answer is queued before the click, and No ends
    // the send before even the operating mode is read, hence the empty request log.
    MyConf.strConfirmAction = QStringLiteral("Yes");
    boxes->answerNext(platform::MessageAnswer::No);
    sendP204(QStringLiteral("5"));
    EXPECT_EQ(boxes->texts(), QStringList({"Send to drive ?"}));
    EXPECT_TRUE(requests().empty());
}

} // namespace
