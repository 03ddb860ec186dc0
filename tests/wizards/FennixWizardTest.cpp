// The vector-control wizard walked through headless against the simulator, with the
// nested self-tuning and initial power-up wizards it starts.
#include "DriveWizardFixture.h"
#include "wizards/fennix/FennixClass.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

namespace {

constexpr int kFinishPage = 15;

class FennixWizard : public DriveWizardFixture
{
protected:
    // Drive 1 waits in the vector-control set-up with the given control type and motor
    // model; self-tuning, once started through P408, takes `selfTuningMs`.
    void startDrive(std::uint16_t p202, std::uint16_t p409 = 100, int selfTuningMs = 400)
    {
        sim::Drive drive = kvx09(2)
                               .set(sim::parameter(202), p202)
                               .set(sim::parameter(400), 380)
                               .set(sim::parameter(403), 60)
                               .set(sim::parameter(402), 1750)
                               .set(sim::parameter(405), 1024)
                               .set(sim::parameter(409), p409)
                               .set(sim::parameter(410), 40)
                               .set(sim::parameter(411), 800)
                               .set(sim::parameter(412), 500)
                               .set(sim::parameter(413), 100);
        startSimulator(drive);
        settings.address = kAddress;
        settings.selfTuningMs = selfTuningMs;
        simulator->addRule(std::make_shared<sim::Kvx09Commissioning>(settings));
    }

    // `walk` plays the user at the vector-control wizard; `nested` at the wizards it
    // starts (told apart by their titles).
    void run(std::function<void(QWidget *)> walk, std::function<void(QWidget *)> nested = {})
    {
        script->on(
            QStringLiteral("frmWizard"),
            [walk, nested](QWidget *wizard) {
                if (wizard->windowTitle().startsWith(QStringLiteral("Vector Control")))
                    walk(wizard);
                else if (nested)
                    nested(wizard);
            },
            3);
        script->on(
            QStringLiteral("frmConfirm"),
            [this](QWidget *confirm) {
                confirmations << confirm->windowTitle();
                EXPECT_TRUE(clickButton(confirm, QStringLiteral("cmdOK")));
            },
            3);
        ClassVars_Write();
        auto wizard = std::make_unique<FennixClass>();
        wizard->FennixWizard(kAddress);
        wizard.reset();
    }

    static void next(QWidget *wizard, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(clickButton(wizard, nav(Next)));
    }
    // Next until the page is shown.
    static void nextTo(QWidget *wizard, int page)
    {
        for (int i = 0; i < 20 && shownPage(wizard) < page; ++i)
            ASSERT_TRUE(clickButton(wizard, nav(Next)));
        ASSERT_EQ(shownPage(wizard), page);
    }
    static void back(QWidget *wizard, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(clickButton(wizard, nav(Back)));
    }

    static void enter(QWidget *wizard, int step, const QString &text)
    {
        QTest::mouseClick(
            wizard->findChild<QLabel *>(QStringLiteral("lblPxxx_%1").arg(step)), Qt::LeftButton);
        auto *box = wizard->findChild<QLineEdit *>(QStringLiteral("txtPxxx_%1").arg(step));
        ASSERT_TRUE(box && box->isVisible());
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    sim::CommissioningSettings settings;
    QStringList confirmations;
};

TEST_F(FennixWizard, theFirstNextPassesStepOneAndBackReachesIt)
{
    startDrive(4);
    QList<int> pages;
    run([&](QWidget *wizard) {
        next(wizard);
        pages << shownPage(wizard);
        back(wizard);
        pages << shownPage(wizard);
        back(wizard);
        pages << shownPage(wizard);
        next(wizard);
        pages << shownPage(wizard);
        ASSERT_TRUE(clickButton(wizard, nav(Cancel)));
    });
    EXPECT_EQ(pages, QList<int>({2, 1, 0, 1}));
    EXPECT_EQ(parameterReads(), QStringList({"P202", "P400", "P202", "P202"}));
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_TRUE(confirmations.isEmpty());
}

TEST_F(FennixWizard, walksToTheEndPassingTheEncoderForSensorlessVectorAndFinishEndsTheSetUp)
{
    startDrive(3);
    QString lastStepTitle;
    QString finishText;
    QString motorModel;
    run([&](QWidget *wizard) {
        next(wizard, 5); // to step 6
        ASSERT_EQ(shownPage(wizard), 6);
        next(wizard);
        EXPECT_EQ(shownPage(wizard), 8) << "P405 is passed over with P202 = 3";
        back(wizard);
        EXPECT_EQ(shownPage(wizard), 6);
        next(wizard, 7); // 8 .. 14
        ASSERT_EQ(shownPage(wizard), 14);
        lastStepTitle = wizard->windowTitle();
        EXPECT_FALSE(navEnabled(wizard, Finish));
        next(wizard);
        ASSERT_EQ(shownPage(wizard), kFinishPage);
        finishText = textOf(wizard, QStringLiteral("lblMsg"));
        motorModel = wizard->findChild<QTextEdit *>(QStringLiteral("rtbP409P413"))->toPlainText();
        EXPECT_TRUE(navEnabled(wizard, Finish));
        back(wizard);
        EXPECT_FALSE(navEnabled(wizard, Finish)) << "Back to step 14 disables Finish";
        next(wizard);
        ASSERT_TRUE(clickButton(wizard, nav(Finish)));
    });
    EXPECT_EQ(lastStepTitle, QStringLiteral("Vector Control Setting Wizard - Step 14 of 14"));
    EXPECT_EQ(finishText, QStringLiteral("Click Finish to exit this programming mode."));
    EXPECT_EQ(motorModel,
        QStringLiteral("P409 = 0.100\nP410 = 4.0\nP411 = 8.00\nP412 = 0.500\nP413 = 1.00\n"));
    const QStringList motor{"P409", "P410", "P411", "P412", "P413"};
    EXPECT_EQ(parameterReads(),
        QStringList({"P202", "P400", "P401", "P403", "P402", "P404", "P405", "P202", "P406", "P405",
            "P202", "P404", "P405", "P202", "P406", "P408"})
            + motor + motor + QStringList({"P413"}) + motor);
    EXPECT_EQ(writes(), QList<QByteArray>({writeFrame(kAddress, "00807", 2)}));
    EXPECT_EQ(mode(), 0);
    EXPECT_EQ(confirmations, QStringList({"Vector Control Setting Finished"}));
}

TEST_F(FennixWizard, withAnEncoderItsStepIsShownBothWays)
{
    for (const std::uint16_t p202 : {4, 0, 2}) {
        SCOPED_TRACE(p202);
        startDrive(p202);
        script = std::make_unique<ModalScript>();
        QList<int> pages;
        run([&](QWidget *wizard) {
            next(wizard, 6);
            pages << shownPage(wizard);
            next(wizard);
            back(wizard);
            pages << shownPage(wizard);
            ASSERT_TRUE(clickButton(wizard, nav(Cancel)));
        });
        EXPECT_EQ(pages, QList<int>({7, 7}));
        simulator.reset();
    }
}

TEST_F(FennixWizard, selfTuningWithoutAnEncoderIsRefusedUnlessP202Is4)
{
    startDrive(3);
    run([&](QWidget *wizard) {
        nextTo(wizard, 9);
        enter(wizard, 9, QStringLiteral("3"));
        EXPECT_TRUE(wizard->findChild<QLineEdit *>(QStringLiteral("txtPxxx_9"))->isVisible())
            << "the box stays open";
        QTest::keyClick(
            wizard->findChild<QLineEdit *>(QStringLiteral("txtPxxx_9")), Qt::Key_Escape);
        enter(wizard, 9, QStringLiteral("4"));
        QTest::keyClick(
            wizard->findChild<QLineEdit *>(QStringLiteral("txtPxxx_9")), Qt::Key_Escape);
        simulator->clearLog();
        settings.p408StartsSelfTuning = false;
        enter(wizard, 9, QStringLiteral("2"));
        ASSERT_TRUE(clickButton(wizard, nav(Cancel)));
    });
    ASSERT_EQ(boxes->boxes().size(), 2);
    EXPECT_EQ(boxes->boxes()[0].text,
        QStringLiteral(
            "P408=3 only for P202=4 (Vector with Encoder)\r\n\r\nCurrent value of P202=3"));
    EXPECT_EQ(boxes->boxes()[1].text,
        QStringLiteral(
            "P408=4 only for P202=4 (Vector with Encoder)\r\n\r\nCurrent value of P202=3"));
    EXPECT_EQ(boxes->boxes()[0].helpContext, 203);
    // 1 and 2 are written without asking P202.
    EXPECT_EQ(items(requests()).first(), QStringLiteral("WP408"));
    EXPECT_EQ(simulator->value(kAddress, sim::parameter(408)), 2);
}

TEST_F(FennixWizard, aZeroMotorParameterKeepsFinishDisabledUntilItIsSet)
{
    useShortTimeout(); // reads that get no answer
    startDrive(4, 0);
    QStringList messages;
    QList<bool> finish;
    run([&](QWidget *wizard) {
        nextTo(wizard, kFinishPage);
        messages << textOf(wizard, QStringLiteral("lblMsg"));
        finish << navEnabled(wizard, Finish);
        EXPECT_TRUE(wizard->findChild<QLabel *>(QStringLiteral("lblMsg"))
                        ->styleSheet()
                        .contains(QStringLiteral("#ff0000")));
        back(wizard, 5);
        ASSERT_EQ(shownPage(wizard), 10);
        enter(wizard, 10, QStringLiteral("0.25"));
        next(wizard, 5);
        messages << textOf(wizard, QStringLiteral("lblMsg"));
        finish << navEnabled(wizard, Finish);
        // A motor parameter that cannot be read is reported as a link failure.
        simulator->addFault(sim::Fault(sim::FaultKind::Silence).on(sim::parameter(411)));
        back(wizard);
        next(wizard);
        messages << textOf(wizard, QStringLiteral("lblMsg"));
        finish << navEnabled(wizard, Finish);
        ASSERT_TRUE(clickButton(wizard, nav(Cancel)));
    });
    EXPECT_EQ(messages,
        QStringList(
            {"Parameters P409...P413 cannot be zero. Click Back and update these parameters.",
                "Click Finish to exit this programming mode.",
                "Serial communication error ! Press Back and try again or click Cancel to exit."}));
    EXPECT_EQ(finish, QList<bool>({false, true, false}));
    EXPECT_EQ(simulator->value(kAddress, sim::parameter(409)), 250);
}

// Without the drive's description the steps take no value and the finish page shows none,
// yet a motor model of zeros still keeps Finish back, and a sound one lets it end the set-up.
TEST_F(FennixWizard, withoutItsDescriptionItSaysSoOnceAndFinishStillWorksOnTheDrivesOwnNumbers)
{
    const QString noDescription = withoutDescriptions();
    startDrive(3, 0);
    QStringList toldBeforeWindow;
    QStringList messages;
    QList<bool> finish;
    QString motorModel;
    run([&](QWidget *wizard) {
        toldBeforeWindow = boxes->texts();
        nextTo(wizard, 9);
        auto *label = wizard->findChild<QLabel *>(QStringLiteral("lblPxxx_9"));
        EXPECT_EQ(label->text(), QString());
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_FALSE(wizard->findChild<QLineEdit *>(QStringLiteral("txtPxxx_9"))->isVisible());
        nextTo(wizard, kFinishPage);
        messages << textOf(wizard, QStringLiteral("lblMsg"));
        finish << navEnabled(wizard, Finish);
        motorModel = wizard->findChild<QTextEdit *>(QStringLiteral("rtbP409P413"))->toPlainText();
        simulator->setValue(kAddress, sim::parameter(409), 100);
        back(wizard);
        next(wizard);
        messages << textOf(wizard, QStringLiteral("lblMsg"));
        finish << navEnabled(wizard, Finish);
        ASSERT_TRUE(clickButton(wizard, nav(Finish)));
    });
    EXPECT_EQ(toldBeforeWindow, QStringList({noDescription}));
    EXPECT_EQ(boxes->texts(), QStringList({noDescription}));
    EXPECT_EQ(messages,
        QStringList(
            {"Parameters P409...P413 cannot be zero. Click Back and update these parameters.",
                "Click Finish to exit this programming mode."}));
    EXPECT_EQ(finish, QList<bool>({false, true}));
    EXPECT_EQ(motorModel, QStringLiteral("P409 = \nP410 = \nP411 = \nP412 = \nP413 = \n"));
    EXPECT_EQ(writes(), QList<QByteArray>({writeFrame(kAddress, "00807", 2)}));
    EXPECT_EQ(mode(), 0);
    EXPECT_EQ(confirmations, QStringList({"Vector Control Setting Finished"}));
}

TEST_F(FennixWizard, selfTuningStartedOnStep9RunsItsWizardAndTheStepsGoOnWithItsResults)
{
    startDrive(4, 100, 300);
    QString foundP409;
    bool nestedWhileHidden = false;
    run(
        [&](QWidget *wizard) {
            next(wizard, 8);
            ASSERT_EQ(shownPage(wizard), 9);
            hurryPoll(wizard, "tmrFennix");
            enter(wizard, 9, QStringLiteral("1")); // the drive starts self-tuning
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return wizard->isVisible() && shownPage(wizard) == 10; }, 5000));
            foundP409 = textOf(wizard, QStringLiteral("lblPxxx_10"));
            ASSERT_TRUE(clickButton(wizard, nav(Cancel)));
        },
        [&](QWidget *selfTuning) {
            nestedWhileHidden = !QApplication::topLevelWidgets().isEmpty();
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (widget->windowTitle().startsWith(QStringLiteral("Vector Control"))
                    && widget->isVisible())
                    nestedWhileHidden = false;
            }
            hurryPoll(selfTuning, "tmrOstiva");
            ASSERT_TRUE(QTest::qWaitFor([&] { return shownPage(selfTuning) == 2; }, 3000));
            next(selfTuning, 5);
            ASSERT_TRUE(clickButton(selfTuning, nav(Finish)));
        });
    EXPECT_TRUE(nestedWhileHidden) << "the vector-control wizard hides meanwhile";
    EXPECT_EQ(foundP409, QStringLiteral("0.150")) << "the value the self-tuning found";
    EXPECT_EQ(confirmations, QStringList({"Self-Tuning Finished"}));
    EXPECT_EQ(mode(), 2);
}

TEST_F(FennixWizard, theDriveLeavingCommissioningOrTurningToPowerUpEndsTheWizard)
{
    startDrive(4);
    run([&](QWidget *wizard) {
        hurryPoll(wizard, "tmrFennix");
        setMode(0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !confirmations.isEmpty(); }, 3000));
    });
    EXPECT_EQ(confirmations, QStringList({"Vector Control Setting Finished"}));

    // Initial power-up: its wizard runs, and the vector-control wizard closes after it
    // without a confirmation of its own.
    confirmations.clear();
    script = std::make_unique<ModalScript>();
    setMode(2);
    run(
        [&](QWidget *wizard) {
            hurryPoll(wizard, "tmrFennix");
            setMode(1);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !wizard->isVisible() && mode() == 0; }, 5000));
        },
        [&](QWidget *powerUp) {
            EXPECT_EQ(
                powerUp->windowTitle(), QStringLiteral("Initial Power-up Wizard - Introduction"));
            next(powerUp, 9);
            ASSERT_TRUE(clickButton(powerUp, nav(Finish)));
        });
    EXPECT_EQ(confirmations, QStringList({"Initial Power-up Finished"}));
    EXPECT_EQ(writes().last(), writeFrame(kAddress, "00807", 1));
}

} // namespace
