// The self-tuning wizard walked through headless against the simulator.
#include "DriveWizardFixture.h"
#include "wizards/ostiva/OstivaClass.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// Puts drive 1 into self-tuning and opens the wizard on it, while a walk passed to run() plays the
// user in the window. The checks inside a walk see the open wizard, and those after run() see what
// it left in the drive, the log and the message boxes.
class OstivaWizard : public DriveWizardFixture
{
protected:
    // Drive 1 runs its self-tuning for `ms` and leaves results P409..P413.
    void startDrive(int ms, bool refusesAbort = false)
    {
        startSimulator(kvx09(kModeSelfTuningValue));
        sim::CommissioningSettings settings;
        settings.address = kAddress;
        settings.selfTuningMs = ms;
        settings.refusesAbort = refusesAbort;
        // Raw values as the drive holds them, without decimal places; the wizard's labels show
        // them scaled.
        settings.results = {{409, 150}, {410, 42}, {411, 870}, {412, 560}, {413, 120}};
        simulator->addRule(std::make_shared<sim::Kvx09Commissioning>(settings));
    }

    void run(std::function<void(QWidget *)> walk)
    {
        // The temporary object lives until the end of the full expression, so it outlasts the
        // whole call to OstivaWizard.
        runWizard([] { std::make_unique<OstivaClass>()->OstivaWizard(kAddress); }, std::move(walk));
    }

    static constexpr std::uint16_t kModeSelfTuningValue = 4;
};

TEST_F(OstivaWizard, waitsWhileSelfTuningRunsThenShowsTheEstimatedParameters)
{
    // Long enough for a poll to find self-tuning still running before it ends. With too short a
    // time the progress message might never appear.
    startDrive(700);
    QStringList values;
    QString firstLook;
    run([&](QWidget *wizard) {
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Self-Tuning Wizard - Introduction"));
        hurryPoll(wizard, "tmrOstiva", 60);
        auto *message = wizard->findChild<QLabel *>(QStringLiteral("lblMsg"));
        // The first poll that finds self-tuning running turns the label to black on yellow.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !message->text().isEmpty(); }, 2000));
        firstLook = message->styleSheet();
        EXPECT_EQ(message->text(), QStringLiteral("Self-Tuning in progress ... wait ..."));
        // The end of self-tuning moves on by itself, from the introduction to page 2.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownPage(wizard) == 2; }, 3000));
        EXPECT_TRUE(played(QStringLiteral("Complete.wav")));
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Self-Tuning Wizard - Step 2 of 6"));
        EXPECT_FALSE(navEnabled(wizard, Back)) << "no way back to the waiting page";
        values << textOf(wizard, QStringLiteral("lblPxxx_2"));
        // Five clicks lead from page 2 to page 7. Pages 3 to 6 each add a value to the one taken
        // on page 2, and page 7 is the finish page without a value.
        for (int page = 3; page <= 7; ++page) {
            ASSERT_TRUE(clickButton(wizard, nav(Next)));
            if (page <= 6)
                values << textOf(wizard, QStringLiteral("lblPxxx_%1").arg(page));
        }
        EXPECT_TRUE(navEnabled(wizard, Finish));
        EXPECT_FALSE(navEnabled(wizard, Next));
        ASSERT_TRUE(clickButton(wizard, nav(Back)));
        EXPECT_FALSE(navEnabled(wizard, Finish)) << "Back from the end disables Finish";
        ASSERT_TRUE(clickButton(wizard, nav(Next)));
        ASSERT_TRUE(clickButton(wizard, nav(Finish)));
    });
    EXPECT_TRUE(firstLook.contains(QStringLiteral("#ffff00"))) << firstLook.toStdString();
    // The number of decimals belongs to the parameter: raw 150 shows as 0.150, 42 as 4.2 and 870
    // as 8.70.
    EXPECT_EQ(values, QStringList({"0.150", "4.2", "8.70", "0.560", "1.20"}));
    // A page reads its parameter whenever it is entered. P413 appears twice because Back from page
    // 7 returned to page 6.
    EXPECT_EQ(parameterReads(), QStringList({"P409", "P410", "P411", "P412", "P413", "P413"}));
    EXPECT_TRUE(writes().isEmpty()) << "the self-tuning wizard writes nothing by itself";
    EXPECT_EQ(confirmTitle, QStringLiteral("Self-Tuning Finished"));
}

TEST_F(OstivaWizard, onTheWaitingPageTheEndOfSelfTuningIsOneStepOn)
{
    startDrive(500);
    run([&](QWidget *wizard) {
        // Here the walk goes to the waiting page by hand, so the end of self-tuning moves it from
        // page 1 to 2 and not from the introduction.
        ASSERT_TRUE(clickButton(wizard, nav(Next)));
        EXPECT_EQ(shownPage(wizard), 1);
        EXPECT_FALSE(navEnabled(wizard, Next)) << "only the poll leaves the waiting page";
        hurryPoll(wizard, "tmrOstiva", 60);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownPage(wizard) == 2; }, 3000));
        // A value may be adjusted there.
        QTest::mouseClick(wizard->findChild<QLabel *>(QStringLiteral("lblPxxx_2")), Qt::LeftButton);
        // The click on the label opens this box. Select-all and Backspace empty it, and Return
        // hands over the entry.
        auto *box = wizard->findChild<QLineEdit *>(QStringLiteral("txtPxxx_2"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("0.2"));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(textOf(wizard, QStringLiteral("lblPxxx_2")), QStringLiteral("0.200"));
        ASSERT_TRUE(clickButton(wizard, nav(Cancel)));
    });
    // P409 has three decimals, so the typed 0.2 is stored as 200. It was written on Return, and
    // Cancel does not take it back.
    EXPECT_EQ(simulator->value(kAddress, sim::parameter(409)), 200);
    EXPECT_TRUE(confirmTitle.isEmpty());
}

TEST_F(OstivaWizard, anAcknowledgedAbortIsToldAndClosesTheWizard)
{
    // A minute of self-tuning cannot end during the walk, so only the abort can close the window.
    startDrive(60000);
    run([&](QWidget *wizard) {
        ASSERT_TRUE(clickButton(wizard, nav(Next)));
        ASSERT_TRUE(clickButton(wizard, QStringLiteral("cmdCancelOstiva")));
    });
    // The abort is a single write of 4, the number of the mode being left.
    EXPECT_EQ(writes(), QList<QByteArray>({writeFrame(kAddress, "00807", 4)}));
    EXPECT_EQ(boxes->texts(), QStringList({"Self-Tuning was aborted !"}));
    // After the abort the drive is back at the vector-control set-up, not in normal operation.
    EXPECT_EQ(mode(), 2);
    EXPECT_TRUE(confirmTitle.isEmpty());
}

TEST_F(OstivaWizard, anAbortTheDriveRefusesIsToldAndTheWizardKeepsWaiting)
{
    // Self-tuning must outlast the two refused attempts, because the walk still expects the
    // waiting page after them.
    startDrive(900, true);
    run([&](QWidget *wizard) {
        ASSERT_TRUE(clickButton(wizard, nav(Next)));
        // The answers are queued before the click, in the order the boxes appear: notice,
        // question, notice, question.
        boxes->answerNext(platform::MessageAnswer::Ok);
        boxes->answerNext(platform::MessageAnswer::Yes); // try again: refused again
        boxes->answerNext(platform::MessageAnswer::Ok);
        boxes->answerNext(platform::MessageAnswer::No);
        ASSERT_TRUE(clickButton(wizard, QStringLiteral("cmdCancelOstiva")));
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_EQ(shownPage(wizard), 1);
        // Self-tuning goes on; its end still moves the wizard on.
        hurryPoll(wizard, "tmrOstiva", 60);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownPage(wizard) == 2; }, 3000));
        ASSERT_TRUE(clickButton(wizard, nav(Cancel)));
    });
    EXPECT_EQ(boxes->texts(),
        QStringList({"It was not possible to write in basic variable 7", "Try again ?",
            "It was not possible to write in basic variable 7", "Try again ?"}));
    // One write for the first attempt and one for the Yes; the No sends nothing.
    EXPECT_EQ(writes().size(), 2);
    EXPECT_EQ(simulator->value(kAddress, sim::parameter(409)), 150);
}

TEST_F(OstivaWizard, aDriveRecordOfAnotherModelIsNeverPolled)
{
    // Only the record says KVX-08, while the simulated drive is still a KVX-09 that would answer.
    // The silence on the link therefore comes from the record.
    addDrive(kAddress, QStringLiteral("KVX-08"), QStringLiteral("2.90"));
    startDrive(100);
    run([&](QWidget *wizard) {
        hurryPoll(wizard, "tmrOstiva", 20);
        // Ticks of the poll go by (the drive's self-tuning ends meanwhile), and not one asks.
        int ticks = 0;
        // Qt runs slots in the order they were connected, so a counted tick means that a slot the
        // wizard connected earlier has already had its turn.
        QObject::connect(wizard->findChild<QTimer *>(QStringLiteral("tmrOstiva")), &QTimer::timeout,
            wizard, [&] { ++ticks; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 10; }, 5000)) << ticks;
        EXPECT_TRUE(simulator->log().empty());
        EXPECT_EQ(shownPage(wizard), 0);
        ASSERT_TRUE(clickButton(wizard, nav(Cancel)));
    });
    // Checked again after the window has closed, so that Cancel is covered as well.
    EXPECT_TRUE(requests().empty());
}

} // namespace
