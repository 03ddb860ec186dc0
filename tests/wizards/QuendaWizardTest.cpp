// The initial power-up wizard walked through headless against the simulator.
#include "DriveWizardFixture.h"
#include "wizards/quenda/QuendaClass.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace {

// Puts drive 1 into the initial power-up with known settings and opens the wizard on it. As in the
// other wizard tests, the walk acts and checks while the window is open, and the checks after
// run() look at the drive, the writes and the confirmation.
class QuendaWizard : public DriveWizardFixture
{
protected:
    // Drive 1 waits in the initial power-up with recognisable settings.
    void startDrive(std::uint16_t mode = 1, sim::CommissioningSettings settings = {})
    {
        // The values differ from each other, so a step showing the wrong parameter is noticed. The
        // limit of 690 on P400 lets a test type a value that the drive itself refuses.
        sim::Drive drive = kvx09(mode)
                               .set(sim::parameter(201), 1)
                               .set(sim::parameter(296), 3)
                               .set(sim::parameter(400), 380)
                               .set(sim::parameter(401), 136)
                               .set(sim::parameter(403), 60)
                               .set(sim::parameter(402), 1750)
                               .set(sim::parameter(404), 5)
                               .set(sim::parameter(406), 0)
                               .setRange(sim::parameter(400), 0, 690);
        startSimulator(drive);
        // Set here for every test, so callers pass only the settings that matter to them.
        settings.address = kAddress;
        simulator->addRule(std::make_shared<sim::Kvx09Commissioning>(settings));
    }

    void run(std::function<void(QWidget *)> walk)
    {
        // The wizard object is a temporary that lives until QuendaWizard returns.
        runWizard([] { std::make_unique<QuendaClass>()->QuendaWizard(kAddress); }, std::move(walk));
    }

    // Types a value into the box of the step shown and presses Enter.
    static void enter(QWidget *wizard, int step, const QString &text)
    {
        auto *label = wizard->findChild<QLabel *>(QStringLiteral("lblPxxx_%1").arg(step));
        // A failed ASSERT leaves only this helper and not the walk that called it, so the walk
        // goes on with its next line.
        ASSERT_TRUE(label);
        QTest::mouseClick(label, Qt::LeftButton);
        auto *box = wizard->findChild<QLineEdit *>(QStringLiteral("txtPxxx_%1").arg(step));
        ASSERT_TRUE(box && box->isVisible());
        // While the box is open the buttons are hidden, so a step cannot be left with a half-typed
        // value.
        EXPECT_FALSE(wizard->findChild<QWidget *>(nav(Next))->isVisible()) << "navigation hidden";
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        // The outcome is left to the caller: the wizard may take the value, refuse it and close
        // the box, or keep the box open.
        QTest::keyClick(box, Qt::Key_Return);
    }
};

TEST_F(QuendaWizard, walksThroughEveryStepInOrderAndFinishEndsThePowerUp)
{
    startDrive();
    QStringList titles;
    QStringList values;
    run([&](QWidget *wizard) {
        titles << wizard->windowTitle();
        EXPECT_FALSE(navEnabled(wizard, Back));
        // Pages 1 to 8 hold one parameter each and page 9 is the finish page. With the
        // introduction at index 0, the titles are indexed by page number.
        for (int step = 1; step <= 9; ++step) {
            ASSERT_TRUE(clickButton(wizard, nav(Next)));
            ASSERT_EQ(shownPage(wizard), step);
            titles << wizard->windowTitle();
            if (step <= 8)
                values << textOf(wizard, QStringLiteral("lblPxxx_%1").arg(step));
            // Finish must be off on every page before the last, not just on for the last.
            EXPECT_EQ(navEnabled(wizard, Finish), step == 9) << step;
        }
        // Each step shows its parameter's description and range from the driver.
        EXPECT_EQ(wizard->findChild<QGroupBox *>(QStringLiteral("fraPxxx_3"))->title(),
            QStringLiteral("P400 - Motor rated voltage"));
        EXPECT_EQ(wizard->findChild<QTextEdit *>(QStringLiteral("rtfPxxx_3"))->toPlainText(),
            QStringLiteral("0 ... 690"));
        EXPECT_FALSE(navEnabled(wizard, Next));
        ASSERT_TRUE(clickButton(wizard, nav(Finish)));
    });

    // The reads follow the order of the steps, which is not numeric: P403 comes before P402. Going
    // forward only, each parameter is read once.
    EXPECT_EQ(parameterReads(),
        QStringList({"P201", "P296", "P400", "P401", "P403", "P402", "P404", "P406"}));
    // P401 has one decimal, so raw 136 shows as 13.6. The others appear just as they were set.
    EXPECT_EQ(values, QStringList({"1", "3", "380", "13.6", "60", "1750", "5", "0"}));
    EXPECT_EQ(titles.value(0), QStringLiteral("Initial Power-up Wizard - Introduction"));
    EXPECT_EQ(titles.value(3), QStringLiteral("Initial Power-up Wizard - Step 3 of 8"));
    EXPECT_EQ(titles.value(9), QStringLiteral("Initial Power-up Wizard - Finished !"));
    // Walking through the steps writes nothing. The one frame comes from Finish and carries 1, the
    // number of the mode being left.
    EXPECT_EQ(writes(), QList<QByteArray>({writeFrame(kAddress, "00807", 1)}));
    EXPECT_EQ(mode(), 0);
    EXPECT_EQ(confirmTitle, QStringLiteral("Initial Power-up Finished"));
    EXPECT_TRUE(played(QStringLiteral("Alert.wav")));
    EXPECT_TRUE(played(QStringLiteral("Complete.wav")));
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'\n').toStdString();
}

TEST_F(QuendaWizard, aValueBoxWritesAtOnceAndRefusesWhatTheDriveCannotTake)
{
    startDrive();
    run([&](QWidget *wizard) {
        for (int step = 1; step <= 3; ++step)
            ASSERT_TRUE(clickButton(wizard, nav(Next)));
        // Step 3 is P400: an empty entry is refused and the box stays open.
        enter(wizard, 3, QString());
        EXPECT_EQ(boxes->texts(), QStringList({"Content not allowed"}));
        // The box stayed open after the refusal, so the next keys go straight into it without
        // another click on the label.
        auto *box = wizard->findChild<QLineEdit *>(QStringLiteral("txtPxxx_3"));
        EXPECT_TRUE(box->isVisible());
        // Letters never stay in the box.
        QTest::keyClicks(box, QStringLiteral("ab"));
        EXPECT_EQ(box->text(), QString());
        // A value the drive refuses (above its limit) is told and not written.
        QTest::keyClicks(box, QStringLiteral("700"));
        QTest::keyClick(box, Qt::Key_Return);
        // 700 is above the limit of 690 set in startDrive. The wizard sends it, the drive refuses,
        // and the label keeps the old 380.
        EXPECT_EQ(boxes->texts().value(1),
            QStringLiteral("It was not possible to write in parameter 400"));
        EXPECT_EQ(textOf(wizard, QStringLiteral("lblPxxx_3")), QStringLiteral("380"));
        EXPECT_TRUE(wizard->findChild<QWidget *>(nav(Next))->isVisible()) << "navigation back";
        // A value out of the link's range is not even sent.
        enter(wizard, 3, QStringLiteral("70000"));
        EXPECT_EQ(boxes->texts().value(2), QStringLiteral("Parameter value out of range"));
        // An accepted value is written and read back.
        enter(wizard, 3, QStringLiteral("440"));
        EXPECT_EQ(textOf(wizard, QStringLiteral("lblPxxx_3")), QStringLiteral("440"));
        // Still the three refusals from before: an accepted value raises no box.
        EXPECT_EQ(boxes->texts().size(), 3);
        // Esc abandons an entry.
        QTest::mouseClick(wizard->findChild<QLabel *>(QStringLiteral("lblPxxx_3")), Qt::LeftButton);
        QTest::keyClicks(box, QStringLiteral("500"));
        QTest::keyClick(box, Qt::Key_Escape);
        // Esc closes the box without a message and brings back the last accepted value, not the
        // typed 500.
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(textOf(wizard, QStringLiteral("lblPxxx_3")), QStringLiteral("440"));
        ASSERT_TRUE(clickButton(wizard, nav(Cancel)));
    });
    EXPECT_EQ(simulator->value(kAddress, sim::parameter(400)), 440);
    // The refused 700 did reach the link and so has a frame. 70000 was stopped before sending and
    // has none, nor do the empty entry and the one left with Esc.
    EXPECT_EQ(writes(),
        QList<QByteArray>({writeFrame(kAddress, "05800", 700), writeFrame(kAddress, "05800", 440)}))
        << "Cancel writes nothing more";
    // Cancel leaves the drive where it was, still waiting in its initial power-up.
    EXPECT_EQ(mode(), 1);
    EXPECT_TRUE(confirmTitle.isEmpty());
}

TEST_F(QuendaWizard, aRefusedFinishIsOfferedAgain)
{
    startDrive();
    int finishes = 0;
    run([&](QWidget *wizard) {
        for (int step = 1; step <= 9; ++step)
            ASSERT_TRUE(clickButton(wizard, nav(Next)));
        // The change comes only on the last page, so the walk up to it runs in mode 1 and just the
        // write of Finish meets a drive that refuses.
        setMode(2); // the drive no longer takes "1"
        boxes->answerNext(platform::MessageAnswer::Ok);
        boxes->answerNext(platform::MessageAnswer::Yes);
        ASSERT_TRUE(clickButton(wizard, nav(Finish)));
        ++finishes;
        EXPECT_EQ(shownPage(wizard), 9) << "Yes keeps the finish page";
        EXPECT_TRUE(wizard->isVisible());
        // With the mode restored, the same button on the same page succeeds.
        setMode(1);
        ASSERT_TRUE(clickButton(wizard, nav(Finish)));
    });
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(boxes->texts(),
        QStringList({"It was not possible to write in basic variable 7", "Try again ?"}));
    // One write for each click on Finish. Yes only returns to the page and does not send again by
    // itself.
    EXPECT_EQ(writes().size(), 2);
    EXPECT_EQ(mode(), 0);
    EXPECT_EQ(confirmTitle, QStringLiteral("Initial Power-up Finished"));

    // No closes the window without the confirmation.
    confirmTitle.clear();
    boxes->clear();
    // A new script starts without the entries and counts of the first run, so only the second walk
    // plays this window.
    script = std::make_unique<ModalScript>();
    // Set before the window opens this time. The nine pages can still be walked through in mode 2;
    // only Finish fails.
    setMode(2);
    run([&](QWidget *wizard) {
        for (int step = 1; step <= 9; ++step)
            ASSERT_TRUE(clickButton(wizard, nav(Next)));
        boxes->answerNext(platform::MessageAnswer::Ok);
        boxes->answerNext(platform::MessageAnswer::No);
        ASSERT_TRUE(clickButton(wizard, nav(Finish)));
    });
    EXPECT_TRUE(confirmTitle.isEmpty());
}

// Without the drive's description nothing read converts and nothing typed can be written,
// yet the drive must still be led out of its power-up.
TEST_F(QuendaWizard, withoutItsDescriptionItSaysSoOnceTakesNoValueAndFinishStillEndsThePowerUp)
{
    // The returned text is the message the wizard is expected to show, and it is compared with the
    // boxes below.
    const QString noDescription = withoutDescriptions();
    startDrive();
    QStringList toldBeforeWindow;
    run([&](QWidget *wizard) {
        // Copied as the walk begins, which separates what was told by then from anything the steps
        // might add.
        toldBeforeWindow = boxes->texts();
        for (int step = 1; step <= 8; ++step) {
            ASSERT_TRUE(clickButton(wizard, nav(Next)));
            ASSERT_EQ(shownPage(wizard), step);
            auto *label = wizard->findChild<QLabel *>(QStringLiteral("lblPxxx_%1").arg(step));
            EXPECT_EQ(label->text(), QString()) << step;
            // A click on the value opens no box to type into.
            QTest::mouseClick(label, Qt::LeftButton);
            EXPECT_FALSE(
                wizard->findChild<QLineEdit *>(QStringLiteral("txtPxxx_%1").arg(step))->isVisible())
                << step;
            EXPECT_TRUE(wizard->findChild<QWidget *>(nav(Next))->isVisible()) << step;
        }
        // Only the number is left; with the description the same title reads "P400 - Motor rated
        // voltage".
        EXPECT_EQ(wizard->findChild<QGroupBox *>(QStringLiteral("fraPxxx_3"))->title(),
            QStringLiteral("P400"));
        // Back leads from page 8 to 7, so two Next clicks are needed to reach the finish page 9.
        ASSERT_TRUE(clickButton(wizard, nav(Back)));
        EXPECT_EQ(shownPage(wizard), 7);
        ASSERT_TRUE(clickButton(wizard, nav(Next)));
        ASSERT_TRUE(clickButton(wizard, nav(Next)));
        ASSERT_TRUE(navEnabled(wizard, Finish));
        ASSERT_TRUE(clickButton(wizard, nav(Finish)));
    });
    EXPECT_EQ(toldBeforeWindow, QStringList({noDescription}));
    // The same single message as at the start of the walk, so neither the eight steps nor Finish
    // repeated it.
    EXPECT_EQ(boxes->texts(), QStringList({noDescription}));
    // The steps do not even ask the drive for values they could not convert.
    EXPECT_TRUE(parameterReads().isEmpty());
    EXPECT_EQ(writes(), QList<QByteArray>({writeFrame(kAddress, "00807", 1)}));
    EXPECT_EQ(mode(), 0);
    EXPECT_EQ(confirmTitle, QStringLiteral("Initial Power-up Finished"));
}

TEST_F(QuendaWizard, thePollClosesWhenTheDriveLeavesCommissioningAndStaysForTheOtherModes)
{
    startDrive();
    run([&](QWidget *wizard) {
        hurryPoll(wizard, "tmrQuenda");
        int ticks = 0;
        QObject::connect(wizard->findChild<QTimer *>(QStringLiteral("tmrQuenda")), &QTimer::timeout,
            wizard, [&] { ++ticks; });
        setMode(2); // on to the vector-control set-up: the wizard stays
        // Marks the end of the log at the change of mode, so that reads made before it cannot
        // satisfy the check below.
        const std::size_t before = simulator->log().size();
        // A whole poll after the change, which read the new mode.
        ticks = 0;
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 1; }, 5000));
        // One copy is kept so that both iterators belong to the same container and later polls do
        // not alter it.
        const sim::RequestLog log = simulator->log();
        EXPECT_TRUE(std::any_of(log.begin() + std::ptrdiff_t(before), log.end(),
            [](const sim::LoggedRequest &read) { return read.item == sim::basicVariable(6); }));
        EXPECT_TRUE(wizard->isVisible());
        // Mode 0 means commissioning is over. The walk clicks nothing after this, so the
        // confirmation can come only from the poll.
        setMode(0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !confirmTitle.isEmpty(); }, 3000));
    });
    EXPECT_EQ(confirmTitle, QStringLiteral("Initial Power-up Finished"));
    // The drive left its power-up by itself, so the wizard had nothing to write even though the
    // confirmation appeared.
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(QuendaWizard, aSilentDriveIsAskedAboutOnceAtATimeAndNoClosesTheWizard)
{
    useShortTimeout(); // reads that get no answer
    startDrive();
    int asked = 0;
    run([&](QWidget *wizard) {
        hurryPoll(wizard, "tmrQuenda", 20);
        auto *poll = wizard->findChild<QTimer *>(QStringLiteral("tmrQuenda"));
        // Runs while a box is up, which is the only moment when the stopped timer can be observed.
        // It is set before the fault so that the first question is counted too.
        boxes->onBox = [&](const platform::MessageBoxRequest &box) {
            ++asked;
            EXPECT_FALSE(poll->isActive()) << "the poll waits while the question is up";
            EXPECT_EQ(
                box.text, QStringLiteral("Serial communication error !\r\nContinue even so ?"));
            EXPECT_EQ(box.helpContext, 195);
        };
        simulator->addFault(sim::Fault(sim::FaultKind::Silence));
        // After Yes the poll resumes, fails again and asks a second time; No then closes the
        // wizard.
        boxes->answerNext(platform::MessageAnswer::Yes);
        boxes->answerNext(platform::MessageAnswer::No);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !wizard->isVisible(); }, 3000));
    });
    // Exactly one question for each answer: none piled up behind an open box, and none followed
    // the No.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(confirmTitle.isEmpty());
}

} // namespace
