// The operating-mode check as the main program, the keypad and the communication library
// link it: with the three drive wizards, against the simulator.
#include "DriveWizardFixture.h"
#include "wizards/modecheck/OperatingMode.h"

#include <QTest>

namespace {

// Next until the last page, then Finish.
void finish(QWidget *wizard)
{
    for (int i = 0; i < 20 && navEnabled(wizard, Next); ++i)
        ASSERT_TRUE(clickButton(wizard, nav(Next)));
    ASSERT_TRUE(clickButton(wizard, nav(Finish)))
        << wizard->windowTitle().toStdString() << " page " << shownPage(wizard);
}

class OperatingModeWizards : public DriveWizardFixture
{
protected:
    // Plays the user at each wizard the check runs: waits for self-tuning to end, then
    // goes to the end and finishes, or cancels.
    void SetUp() override
    {
        DriveWizardFixture::SetUp();
        script->on(
            QStringLiteral("frmWizard"),
            [this](QWidget *wizard) {
                titles << wizard->windowTitle()
                              .section(QStringLiteral(" Wizard"), 0, 0)
                              .section(QStringLiteral(" Setting"), 0, 0);
                if (titles.last() == QStringLiteral("Self-Tuning")) {
                    hurryPoll(wizard, "tmrOstiva");
                    ASSERT_TRUE(QTest::qWaitFor([&] { return shownPage(wizard) == 2; }, 3000));
                }
                if (cancel)
                    ASSERT_TRUE(clickButton(wizard, nav(Cancel)));
                else
                    finish(wizard);
            },
            5);
        script->on(
            QStringLiteral("frmConfirm"),
            [](QWidget *confirm) { EXPECT_TRUE(clickButton(confirm, QStringLiteral("cmdOK"))); },
            5);
    }

    void startDrive(std::uint16_t mode, const sim::CommissioningSettings &settings)
    {
        startSimulator(kvx09(mode)
                           .set(sim::parameter(409), 100)
                           .set(sim::parameter(410), 40)
                           .set(sim::parameter(411), 800)
                           .set(sim::parameter(412), 500)
                           .set(sim::parameter(413), 100)
                           .set(sim::parameter(202), 4));
        simulator->addRule(std::make_shared<sim::Kvx09Commissioning>(settings));
    }

    bool check()
    {
        ClassVars_Write();
        SerialPortInitialize();
        int address = MyProject.intSelectedDrive;
        const bool ready = OperatingModeKVX09(address);
        if (!gobjPellor) {
            ADD_FAILURE() << "the caller holds a link afterwards";
            return ready;
        }
        EXPECT_EQ(gobjPellor->ReadBasicVariable(kAddress, QStringLiteral("8"), 6, 7),
            PellorClass::kReadOk)
            << "and its port is open";
        SerialPortKill();
        return ready;
    }

    QStringList titles;
    bool cancel = false;
};

TEST_F(OperatingModeWizards, theWizardOfTheModeRunsAndTheCheckTellsWhetherTheDriveIsReady)
{
    sim::CommissioningSettings settings;
    settings.address = kAddress;
    startDrive(2, settings);
    EXPECT_TRUE(check()) << "the vector-control set-up was finished";
    EXPECT_EQ(titles, QStringList({"Vector Control"}));
    EXPECT_EQ(mode(), 0);

    // The initial power-up leads on to the vector-control set-up: not ready yet, and the
    // next check runs the vector-control wizard.
    titles.clear();
    settings.afterPowerUp = 2;
    startDrive(1, settings);
    EXPECT_FALSE(check());
    EXPECT_EQ(titles, QStringList({"Initial Power-up"}));
    cancel = true;
    EXPECT_FALSE(check()) << "cancelled: the drive still waits";
    EXPECT_EQ(titles, QStringList({"Initial Power-up", "Vector Control"}));

    // Self-tuning returns to the vector-control set-up.
    titles.clear();
    cancel = false;
    settings.selfTuningMs = 200;
    startDrive(4, settings);
    EXPECT_FALSE(check());
    EXPECT_EQ(titles, QStringList({"Self-Tuning"}));
    EXPECT_EQ(mode(), 2);
}

} // namespace
