// The servo keypad against a simulated YBN-04 and YBN-05: layout by model, enable and access
// keys, operating modes with the positioning-board parameters, the reference and its entry,
// the fault display, and a drive that falls silent.
#include "KeypadFixture.h"
#include "drivecomm/ParameterTable.h"
#include "keypad/windows/frmHMIYBN.h"
#include "platform/SettingsStore.h"
#include "sim/ParameterAccess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>

namespace {

// What sets the two servo models apart for these tests, so that one test body can run on both.
struct Model
{
    const char *name;
    char typeId;
    int enable; // the enable parameter
    int mode; // the operating-mode parameter
};
// P007 enables the YBN-04 and P028 holds its operating mode; the YBN-05 uses P099 and P202 for the
// same purposes.
const Model kServo04{"YBN-04", '=', 7, 28};
const Model kServo05{"YBN-05", 'A', 99, 202};

// openYBN puts a simulated drive behind a servo keypad. From then on set() and setStatus() change
// the drive, poll() lets the window notice it, and the small readers below look at what the window
// shows. Without a poll in between, a changed drive value is not yet on the display.
class ServoKeypad : public KeypadFixture
{
protected:
    // The model's drive in operating mode `mode`, with access open on a YBN-04 unless the
    // drive is to check it.
    frmHMIYBN *openYBN(const Model &model, int mode, sim::ServoSettings settings = {})
    {
        addDrive(kAddress, QString::fromLatin1(model.name), QStringLiteral("1.10"));
        // The mode is stored before the window opens, so the first poll already finds it.
        sim::Drive drive = servo(model.typeId).set(sim::parameter(model.mode), std::uint16_t(mode));
        // Overwrites whatever address the caller's settings carry, so the behaviour and the served
        // drive agree.
        settings.address = kAddress;
        serve(kAddress, drive, std::make_shared<sim::ServoBehaviour>(settings));
        return open<frmHMIYBN>(kAddress);
    }
    frmHMIYBN *ybn() const { return static_cast<frmHMIYBN *>(window.get()); }

    // Changes the value inside the simulated drive, as if the drive had done it. It does not count
    // as a write by the keypad, so written() stays empty.
    void set(int parameter, std::uint16_t value)
    {
        simulator->setValue(kAddress, sim::parameter(parameter), value);
    }
    // The status word from which the YBN-04 keypad takes a fault: 0x8000 marks the fault and the
    // low bits carry its code, so 0x8005 is fault 5 and 0 is no fault.
    void setStatus(std::uint16_t value)
    {
        simulator->setValue(kAddress, sim::basicVariable(2), value);
    }
    QString label(const QString &name) const { return child<QLabel>(name)->text(); }
    QString error() const { return child<QTextEdit>(QStringLiteral("rtfError"))->toPlainText(); }
    QLineEdit *number() const { return child<QLineEdit>(QStringLiteral("txtParameter")); }
    QColor lamp(const QString &name) const { return child<KeypadLamp>(name)->fillColor(); }
    // Selects parameter `text` in the number box and goes up once.
    QString upFrom(const QString &text)
    {
        // Puts the text in without Enter; the Up key takes its starting point from the box as it
        // stands.
        number()->setText(text);
        click(QStringLiteral("cmdUp"));
        return number()->text();
    }
};

TEST_F(ServoKeypad, eachModelNamesItsMonitoredParametersAndOnlyTheYBN04HasParameterAccess)
{
    openYBN(kServo05, 2);
    const QStringList ybn05{QStringLiteral("P002 - Motor speed"),
        QStringLiteral("P050 - Motor torque"), QStringLiteral("P003 - Motor current"),
        QStringLiteral("P432 - Following error"), QStringLiteral("P202 - Operating mode")};
    // The labels are numbered from 1 and the list from 0, hence k + 1.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(label(QStringLiteral("lblPxxx%1Msg").arg(k + 1)), ybn05[k]);
    // The YBN-05 has no parameter access, so the keys, lamps and label for it must all be hidden,
    // and so must the panel in the status bar.
    for (const char *control : {"cmdEnableParameterAccess", "cmdDisableParameterAccess",
             "shpParameterAccess", "shpEnableParameterAccess", "lblParameterAccess"})
        EXPECT_FALSE(shown(QString::fromLatin1(control))) << control;
    EXPECT_TRUE(child<KeyedPanelBar>(QStringLiteral("sbStatusBar2"))
                    ->panel(QStringLiteral("EnableParameterAccess"))
                    ->isHidden());
    set(2, 1500);
    set(50, 42);
    set(3, 37);
    set(432, 12);
    poll();
    EXPECT_EQ(label(QStringLiteral("lblPxxx1")), QStringLiteral("1500"));
    EXPECT_EQ(label(QStringLiteral("lblPxxx2")), QStringLiteral("42"));
    // The current is kept in tenths: the raw 37 is shown as 3.7, while the other values appear as
    // they are.
    EXPECT_EQ(label(QStringLiteral("lblPxxx3")), QStringLiteral("3.7"));
    EXPECT_EQ(label(QStringLiteral("lblPxxx4")), QStringLiteral("12"));
    // The fifth value is the operating mode given to openYBN above.
    EXPECT_EQ(label(QStringLiteral("lblPxxx5")), QStringLiteral("2"));

    openYBN(kServo04, 1);
    const QStringList ybn04{QStringLiteral("P002 - Motor speed"),
        QStringLiteral("P003 - Motor current"), QStringLiteral("P008 - Shaft position"),
        QStringLiteral("P009 - Motor torque"), QStringLiteral("P028 - Operating mode")};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(label(QStringLiteral("lblPxxx%1Msg").arg(k + 1)), ybn04[k]);
    EXPECT_TRUE(shown(QStringLiteral("cmdEnableParameterAccess")));
    // Nothing has stored another access value in this test, so the tooltip names 5.
    EXPECT_EQ(child(QStringLiteral("cmdEnableParameterAccess"))->toolTip(),
        QStringLiteral("Enables parameter access (P006=5)"));
    EXPECT_EQ(child(QStringLiteral("cmdDisableParameterAccess"))->toolTip(),
        QStringLiteral("Disables parameter access (P006=0)"));
}

TEST_F(ServoKeypad, theEnableKeysWriteTheModelsEnableParameterAndReportARefusal)
{
    for (const Model &model : {kServo04, kServo05}) {
        SCOPED_TRACE(model.name);
        openYBN(model, 1);
        click(QStringLiteral("cmdEnable"));
        click(QStringLiteral("cmdEnableDoNotSave"));
        click(QStringLiteral("cmdDisable"));
        // written() keeps the order of the writes: enable sends 1, enable without saving sends 2
        // and disable sends 0.
        EXPECT_EQ(written(sim::parameter(model.enable)), (QList<int>{1, 2, 0}));

        set(model.enable, 1);
        poll();
        EXPECT_EQ(lamp(QStringLiteral("shpEnable")), KeypadLamp::green());
        EXPECT_EQ(lamp(QStringLiteral("shpDisable")), KeypadLamp::off());
        EXPECT_EQ(label(QStringLiteral("lblStatus")), QStringLiteral("Enabled"));
        set(model.enable, 3); // no such state: the display keeps what it showed
        poll();
        EXPECT_EQ(label(QStringLiteral("lblStatus")), QStringLiteral("Enabled"));
        set(model.enable, 0);
        poll();
        EXPECT_EQ(lamp(QStringLiteral("shpDisable")), KeypadLamp::red());
        EXPECT_EQ(label(QStringLiteral("lblStatus")), QStringLiteral("Disabled"));

        // From here the drive refuses writes to the enable parameter, which leads to the message
        // box.
        simulator->change([&](sim::DriveNetwork &network) {
            network.drive(kAddress)->setReadOnly(sim::parameter(model.enable));
        });
        // Boxes from earlier steps must not mix with the single one expected below.
        boxes->clear();
        bool pollStopped = false;
        // The timer is looked at while the box is open, the only moment that matters: ticks behind
        // an open box could bring up more of them.
        boxes->onBox = [&](const platform::MessageBoxRequest &) {
            pollStopped = !window->pollTimer()->isActive();
        };
        // The timer must be running before the click, otherwise finding it stopped would prove
        // nothing.
        window->pollTimer()->start();
        click(QStringLiteral("cmdEnable"));
        EXPECT_EQ(boxes->texts(),
            QStringList{
                QStringLiteral("It was not possible to write in parameter %1").arg(model.enable)});
        EXPECT_TRUE(pollStopped);
        // The handler refers to pollStopped, which ends with this round of the loop, so it must
        // not stay registered.
        boxes->onBox = nullptr;
    }
}

TEST_F(ServoKeypad, theAccessKeysWriteTheInstallationsAccessValueAndTheDisplayFollowsP006)
{
    // Stored before the window opens, since the tooltip names this value as soon as the keypad is
    // there.
    platform::SettingsStore().save(
        QStringLiteral("DriveAccess"), QStringLiteral("YBN04ParameterAccess"), QStringLiteral("3"));
    openYBN(kServo04, 1);
    sim::ParameterAccessSettings access;
    access.address = kAddress;
    // The drive has to expect the same value the keypad will send. With another one the key would
    // write P006 but leave access closed.
    access.accessValue = 3;
    simulator->addRule(std::make_shared<sim::ServoParameterAccess>(access));
    EXPECT_EQ(child(QStringLiteral("cmdEnableParameterAccess"))->toolTip(),
        QStringLiteral("Enables parameter access (P006=3)"));
    auto *panel = child<KeyedPanelBar>(QStringLiteral("sbStatusBar2"))
                      ->panel(QStringLiteral("EnableParameterAccess"));
    // The rule was just added and nothing has been written to P006, so access starts closed.
    EXPECT_EQ(panel->text(), QStringLiteral("Disabled parameter access"));
    EXPECT_EQ(lamp(QStringLiteral("shpDisableParameterAccess")), KeypadLamp::red());

    click(QStringLiteral("cmdEnableParameterAccess"));
    EXPECT_EQ(written(sim::parameter(6)), QList<int>{3});
    // The write alone is not checked against the display: panel and lamps are looked at after a
    // poll has read P006 back.
    poll();
    EXPECT_EQ(panel->text(), QStringLiteral("Enabled parameter access"));
    EXPECT_TRUE(panel->hasPicture());
    EXPECT_EQ(lamp(QStringLiteral("shpEnableParameterAccess")), KeypadLamp::green());
    EXPECT_EQ(lamp(QStringLiteral("shpDisableParameterAccess")), KeypadLamp::off());

    click(QStringLiteral("cmdEnable"));
    EXPECT_EQ(written(sim::parameter(7)), QList<int>{1}) << "the drive takes it with access open";

    click(QStringLiteral("cmdDisableParameterAccess"));
    poll();
    EXPECT_EQ(written(sim::parameter(6)), (QList<int>{3, 0}));
    EXPECT_EQ(panel->text(), QStringLiteral("Disabled parameter access"));
    // Checked before the next click, which is meant to bring up a box.
    EXPECT_TRUE(boxes->boxes().isEmpty()) << "the access keys report nothing";
    click(QStringLiteral("cmdEnable"));
    EXPECT_EQ(
        boxes->texts(), QStringList{QStringLiteral("It was not possible to write in parameter 7")})
        << "and refuses it with access closed";
}

TEST_F(ServoKeypad, theBoardModeShowsThePositioningParametersWhichUpThenVisits)
{
    useShortTimeout(); // reads that get no answer
    openYBN(kServo05, 2);
    EXPECT_EQ(plays(QStringLiteral("NewItem.wav")), 1) << "the first good poll applies the mode";
    // With the board hidden, P432 is the last parameter shown, so Up wraps to the start. That is
    // 001 and not 000, because the YBN-05 has no P000.
    EXPECT_EQ(upFrom(QStringLiteral("432")), QStringLiteral("001")) << "the board is hidden";
    set(202, 4);
    poll();
    EXPECT_EQ(plays(QStringLiteral("NewItem.wav")), 2);
    // Mode 4 shows the positioning parameters, and 750 is the first of them after 432.
    EXPECT_EQ(upFrom(QStringLiteral("432")), QStringLiteral("750"));
    poll();
    EXPECT_EQ(plays(QStringLiteral("NewItem.wav")), 2) << "an unchanged mode does nothing";
    set(202, 2);
    poll();
    // The count runs over the whole test: it grows by one each time a mode is applied and stays
    // put when the mode is the same.
    EXPECT_EQ(plays(QStringLiteral("NewItem.wav")), 3);
    EXPECT_EQ(upFrom(QStringLiteral("432")), QStringLiteral("001"));

    // After the link was lost the mode is applied again, unchanged as it is.
    simulator->addFault(sim::Fault(sim::FaultKind::Silence));
    // This poll gets no answer, and with the link gone the keypad no longer counts the mode as
    // applied.
    poll();
    simulator->clearFaults();
    // The mode is still 2, yet it is applied again and the count goes from 3 to 4.
    poll();
    EXPECT_EQ(plays(QStringLiteral("NewItem.wav")), 4);

    openYBN(kServo04, 0);
    // The YBN-04 does have a P000, so here the wrap ends on 000. It does so from 999 as well, a
    // number the drive does not have.
    EXPECT_EQ(upFrom(QStringLiteral("093")), QStringLiteral("000"));
    EXPECT_EQ(upFrom(QStringLiteral("999")), QStringLiteral("000"));
    // The box holds 000 from the step before, so Down wraps to the top and falls to the last
    // parameter shown.
    click(QStringLiteral("cmdDown"));
    EXPECT_EQ(number()->text(), QStringLiteral("093")) << "the highest shown";
    set(28, 3);
    poll();
    // Mode 3 brings the board into view on this model. P100 is absent, so Up passes it and stops
    // at 101.
    EXPECT_EQ(upFrom(QStringLiteral("093")), QStringLiteral("101"));
    EXPECT_TRUE(guParameter[kAddress].blnShown[101]);
    EXPECT_FALSE(guParameter[kAddress].blnShown[100]) << "absent parameters keep their flag";
}

TEST_F(ServoKeypad, theReferenceFollowsTheOperatingMode)
{
    // One operating mode and what the reference field must show for it. Where the mode has no
    // reference, `parameter` is the mode parameter itself.
    struct Case
    {
        Model model;
        int mode;
        int parameter;
        std::uint16_t value;
        const char *caption;
        bool enabled;
    };
    // The two rows with "P028" and "P202" have no reference to offer: the field then shows the
    // mode's own number and value, and both labels are greyed.
    const Case cases[] = {
        {kServo04, 0, 14, 50, "Torque reference", true},
        {kServo04, 2, 16, 1234, "Positioning reference", true},
        {kServo04, 5, 28, 5, "P028", false},
        {kServo05, 1, 119, 60, "Torque reference", true},
        {kServo05, 2, 121, 1500, "Speed reference", true},
        {kServo05, 3, 117, 800, "Positioning reference", true},
        {kServo05, 4, 202, 4, "P202", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model.name) + " mode " + std::to_string(c.mode));
        openYBN(c.model, c.mode);
        set(c.parameter, c.value);
        poll();
        EXPECT_EQ(label(QStringLiteral("lblReferenceMsg")), QString::fromLatin1(c.caption));
        // The reference is shown as the plain integer the drive holds, without decimals.
        EXPECT_EQ(label(QStringLiteral("lblReference")), QString::number(c.value));
        EXPECT_EQ(child(QStringLiteral("lblReference"))->isEnabled(), c.enabled);
        EXPECT_EQ(child(QStringLiteral("lblReferenceMsg"))->isEnabled(), c.enabled);
    }
}

TEST_F(ServoKeypad, theReferenceIsTypedInPlace)
{
    // In mode 1 the reference of the YBN-04 is P015, which is why the writes below are looked for
    // there.
    openYBN(kServo04, 1);
    set(15, 100);
    poll();
    auto *reference = child<QLabel>(QStringLiteral("lblReference"));
    auto *box = child<QLineEdit>(QStringLiteral("txtReference"));
    QTest::mouseClick(reference, Qt::LeftButton);
    ASSERT_TRUE(shown(QStringLiteral("txtReference")));
    EXPECT_FALSE(shown(QStringLiteral("lblReference")));
    EXPECT_TRUE(shown(QStringLiteral("cmdEnter")));
    // The box opens with the value shown, so a small correction does not mean typing everything
    // again.
    EXPECT_EQ(box->text(), QStringLiteral("100"));
    box->clear();
    // "1" and "12" are accepted; the "a" makes the text impossible as a number, and then the whole
    // text goes, not just the last letter.
    QTest::keyClicks(box, QStringLiteral("12a"));
    EXPECT_EQ(box->text(), QString()) << "a text that cannot become a number is removed";
    QTest::keyClicks(box, QStringLiteral("120"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(written(sim::parameter(15)), QList<int>{120});
    // The label changes without a poll, because the entry itself reads the parameter back after
    // writing it.
    EXPECT_EQ(reference->text(), QStringLiteral("120")) << "the value read back";
    EXPECT_FALSE(shown(QStringLiteral("txtReference")));
    EXPECT_TRUE(shown(QStringLiteral("lblReference")));
    EXPECT_TRUE(window->isVisible());

    QTest::mouseClick(reference, Qt::LeftButton);
    box->setText(QStringLiteral("7"));
    QTest::keyClick(box, Qt::Key_Escape);
    // The list is compared as a whole, so the earlier 120 must still be the only write.
    EXPECT_EQ(written(sim::parameter(15)), QList<int>{120}) << "Esc writes nothing";
    EXPECT_FALSE(shown(QStringLiteral("txtReference")));
    EXPECT_TRUE(window->isVisible()) << "nor closes the window";

    QTest::mouseClick(reference, Qt::LeftButton);
    box->setText(QStringLiteral("9"));
    // The Enter button on the keypad must do the same as the Return key in the box.
    click(QStringLiteral("cmdEnter"));
    EXPECT_EQ(written(sim::parameter(15)), (QList<int>{120, 9}));

    set(28, 5); // a mode without a reference: the greyed label takes no entry
    // The window learns of the new mode only by this poll; before it the label would still accept
    // a click.
    poll();
    QTest::mouseClick(reference, Qt::LeftButton);
    EXPECT_FALSE(shown(QStringLiteral("txtReference")));
}

TEST_F(ServoKeypad, faultsShowTheirOwnTextsAndOnlyResettableOnesBlink)
{
    // A fault code on one model, the text it must show and whether the keypad offers a reset for
    // it.
    struct Case
    {
        Model model;
        int code;
        const char *text;
        bool blinks;
    };
    // Code 28 is listed for both models because its meaning differs between them. Code 0 is a real
    // fault on both, so a code of 0 must not be taken for "no fault".
    const Case cases[] = {
        {kServo04, 5, "E05 - Output Overload (Ixt Function)", true},
        {kServo04, 28, "E28 - Writing trial without password activation", false},
        {kServo04, 0,
            "E00 - Overtemperature/short-circuit at the output/overtemperature at the "
            "heatsink/phase-ground short-circuit at the output",
            true},
        {kServo05, 28, "E28 - Serial Interface Watchdog Timeout Error", false},
        {kServo05, 0, "E00 - Output Overcurrent/Short-Circuit", true},
        {kServo05, 61, "E61 - Bus off", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model.name) + " code " + std::to_string(c.code));
        openYBN(c.model, 1);
        // The two models report a fault in different ways, and the enable parameter serves to tell
        // them apart here.
        if (c.model.enable == kServo04.enable) {
            // For code 28 this gives 0x801C. For code 0 only the fault mark is left, and it alone
            // must be enough to show E00.
            setStatus(std::uint16_t(0x8000 | c.code));
        } else {
            set(6, 2);
            set(14, std::uint16_t(c.code));
        }
        poll();
        EXPECT_EQ(error(), QString::fromLatin1(c.text));
        EXPECT_EQ(window->resetTimer()->isActive(), c.blinks);
        EXPECT_EQ(
            lamp(QStringLiteral("shpYBNFault")), c.blinks ? KeypadLamp::red() : KeypadLamp::off());
        // The reset hint starts hidden, whether the fault can be reset or not; the first tick of
        // the reset timer is what shows it.
        EXPECT_FALSE(shown(QStringLiteral("lblReset")));
        if (c.blinks) {
            // Calling the tick by hand gives both halves of the blinking without waiting: the
            // first call shows the hint and the second hides it.
            window->tmrReset_Timer();
            EXPECT_TRUE(shown(QStringLiteral("lblReset")));
            EXPECT_EQ(label(QStringLiteral("lblReset")), QStringLiteral("Press Off/Reset key"));
            window->tmrReset_Timer();
            EXPECT_FALSE(shown(QStringLiteral("lblReset")));
        }
    }
    // The window still open is the YBN-05 of the last case, for which P006 going back to 0 ends
    // the fault.
    setStatus(0);
    set(6, 0);
    poll();
    EXPECT_EQ(error(), QString());
    EXPECT_FALSE(window->resetTimer()->isActive());
}

TEST_F(ServoKeypad, aFaultWithoutATextDoesNotBorrowTheTextOfTheFaultBefore)
{
    openYBN(kServo04, 1);
    setStatus(0x8005);
    poll();
    ASSERT_EQ(error(), QStringLiteral("E05 - Output Overload (Ixt Function)"));
    // Code 7 has no text on this model, so the number stands alone with nothing after the dash.
    // The text of E05 must not be left behind it.
    setStatus(0x8007);
    poll();
    EXPECT_EQ(error(), QStringLiteral("E07 - "));
    // 0x1C is 28, a code with a text again, which shows that the fault without one did not block
    // the next.
    setStatus(0x801C);
    poll();
    EXPECT_EQ(error(), QStringLiteral("E28 - Writing trial without password activation"));
}

TEST_F(ServoKeypad, progAndTheContentKeysWorkOnTheSelectedParameter)
{
    openYBN(kServo04, 1);
    set(7, 2);
    // The number is chosen before the poll, so that the poll fetches P007 for the content box.
    number()->setText(QStringLiteral("007"));
    poll();
    auto *content = child<QLineEdit>(QStringLiteral("txtContent"));
    EXPECT_EQ(content->text(), QStringLiteral("2"));
    EXPECT_TRUE(content->isEnabled());
    EXPECT_TRUE(shown(QStringLiteral("cmdContentUp")));
    // P007 goes from 0 to 2 and stands at 2, so this step is refused with a beep and the text
    // stays.
    click(QStringLiteral("cmdContentUp"));
    EXPECT_EQ(content->text(), QStringLiteral("2")) << "at the maximum";
    EXPECT_EQ(sounds->beeps, 1);
    // Two steps take the box from 2 over 1 to 0 without a beep.
    click(QStringLiteral("cmdContentDown"));
    click(QStringLiteral("cmdContentDown"));
    EXPECT_EQ(content->text(), QStringLiteral("0"));
    click(QStringLiteral("cmdContentDown"));
    EXPECT_EQ(sounds->beeps, 2) << "a minimum of 0 is a limit";
    // The drive still holds 2. As that value has not changed since the last poll, the poll must
    // not write it over the 0 in the box.
    poll();
    EXPECT_EQ(content->text(), QStringLiteral("0"))
        << "typed text stays while the drive's value holds";
    // The step keys change just the text in the box; the drive hears of it when PROG is pressed.
    EXPECT_TRUE(written(sim::parameter(7)).isEmpty());
    click(QStringLiteral("cmdProg"));
    EXPECT_EQ(written(sim::parameter(7)), QList<int>{0});

    // A parameter the user cannot change: the box is closed, its step keys hidden, and PROG
    // sends nothing: the box still holds P007's value, and the user cannot change P002's.
    number()->setText(QStringLiteral("002"));
    EXPECT_FALSE(content->isEnabled());
    EXPECT_FALSE(shown(QStringLiteral("cmdContentUp")));
    simulator->clearLog();
    // PROG is tried before and after a poll, since the box holds the old parameter's value the
    // first time and P002's own the second.
    click(QStringLiteral("cmdProg"));
    poll();
    click(QStringLiteral("cmdProg"));
    EXPECT_TRUE(written(sim::parameter(2)).isEmpty());
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

// "0", "1", "8", Enter at once, as anyone types it: the content box still holds P017's value,
// which must not land in P018. What the user types into the box goes to its own parameter.
TEST_F(ServoKeypad, aNumberEnteredBeforeThePollWritesNothingAndTypedContentOnlyItsOwnParameter)
{
    openYBN(kServo04, 1);
    set(17, 120);
    set(18, 80);
    // Keyboard focus works only in the active window, and the test moves the focus between the two
    // boxes.
    QApplication::setActiveWindow(window.get());
    auto *content = child<QLineEdit>(QStringLiteral("txtContent"));
    number()->setText(QStringLiteral("017"));
    poll();
    ASSERT_EQ(content->text(), QStringLiteral("120"));
    simulator->clearLog();

    number()->setFocus();
    // The digits typed next replace the old number; without the selection they would be added to
    // it.
    number()->selectAll();
    QTest::keyClicks(number(), QStringLiteral("018"));
    QTest::keyClick(number(), Qt::Key_Return);
    // Enter and the PROG key are both tried in the moment when the number already says 018 and the
    // content still belongs to P017.
    click(QStringLiteral("cmdProg"));
    EXPECT_TRUE(written(sim::parameter(18)).isEmpty());
    poll();
    EXPECT_EQ(content->text(), QStringLiteral("80")) << "the display caught up";
    // Now the content does belong to P018, but it equals the drive's value, so Enter has nothing
    // to send.
    QTest::keyClick(number(), Qt::Key_Return);
    EXPECT_TRUE(written(sim::parameter(18)).isEmpty()) << "the box holds what the drive holds";

    QTest::mouseClick(content, Qt::LeftButton);
    content->selectAll();
    QTest::keyClicks(content, QStringLiteral("95"));
    QTest::keyClick(content, Qt::Key_Return);
    // After real typing into the box the value goes out, and to the parameter it was typed for.
    EXPECT_EQ(written(sim::parameter(18)), QList<int>{95});

    // Typed for P018, then P017 chosen and entered: P017 keeps its value.
    content->selectAll();
    QTest::keyClicks(content, QStringLiteral("60"));
    number()->setFocus();
    number()->selectAll();
    QTest::keyClicks(number(), QStringLiteral("017"));
    QTest::keyClick(number(), Qt::Key_Return);
    click(QStringLiteral("cmdProg"));
    EXPECT_TRUE(written(sim::parameter(17)).isEmpty());
    // The 60 is dropped altogether: it reaches neither P017, which was entered, nor P018, for
    // which it was typed.
    EXPECT_EQ(written(sim::parameter(18)), QList<int>{95});
    EXPECT_EQ(simulator->value(kAddress, sim::parameter(17)), 120);
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(ServoKeypad, aSilentDriveNeitherStacksBoxesNorRunsTicksTogetherNorCatchesUpAfter)
{
    // With one attempt for each telegram, every entry in the request log is an exchange of its own
    // and the counting below holds.
    MyConf.intTrials = 1;
    MyConf.intTelegramTimeout = 60; // a silent tick costs little
    openYBN(kServo05, 2);
    // Every request the drive received: with one attempt each is an exchange of its own (the
    // simulator counts a frame sent again after a silence as a repeat).
    const auto asked = [this] {
        QStringList names;
        for (const sim::LoggedRequest &request : requests())
            names << request.item->toString();
        return names;
    };
    // The pattern of one tick: the status, the mode, the reference, the six parameters (the
    // selected P000 is no YBN-05 parameter).
    const QStringList tick{QStringLiteral("P006"), QStringLiteral("P202"), QStringLiteral("P121"),
        QStringLiteral("P002"), QStringLiteral("P003"), QStringLiteral("P050"),
        QStringLiteral("P099"), QStringLiteral("P432"), QStringLiteral("P202")};

    simulator->addFault(sim::Fault(sim::FaultKind::Silence));
    simulator->clearLog();
    window->pollTimer()->start();
    // Two requests under silence mean two ticks, as each gives up after the status. One tick would
    // not show whether boxes pile up.
    QTRY_VERIFY_WITH_TIMEOUT(asked().size() >= 2, kEventWaitMs);
    EXPECT_TRUE(boxes->boxes().isEmpty());
    EXPECT_EQ(panelText(QStringLiteral("sbIndicators"), QStringLiteral("OnOffLine")),
        QStringLiteral("Offline"));
    EXPECT_GE(asked().size(), 2);
    for (const QString &item : asked())
        EXPECT_EQ(item, QStringLiteral("P006")) << "a silent tick asks only the status";

    // The drive answers again, and the link (made again between two ticks, the timer
    // running on) never takes a late answer for silence, so every tick is whole.
    useTelegramTimeout(kTimeoutMs);
    simulator->clearFaults();
    // Cleared while no events are being handled, so the log starts with the first request of a new
    // tick.
    simulator->clearLog();
    QElapsedTimer answering;
    answering.start();
    QTRY_VERIFY_WITH_TIMEOUT(asked().count(QStringLiteral("P006")) >= 3, kEventWaitMs);
    // Stopped before the log is read, so that no further tick starts while it is being compared.
    window->pollTimer()->stop();
    const qint64 spanMs = answering.elapsed();
    const QStringList after = asked();
    // P006 is asked once in each tick, so counting it counts the ticks, the last unfinished one
    // included.
    const int ticks = int(after.count(QStringLiteral("P006")));
    // The 2 leaves room for the ticks at both ends of the span: 450 ms allow 2 + 2 = 4 ticks.
    // Ticks missed during the silence and made up afterwards would exceed this.
    EXPECT_LE(ticks, spanMs / 200 + 2) << "at most one tick each 200 ms, no catching up";
    // The log is cut into pieces of one tick, nine requests long. The last piece may be shorter
    // and is compared with the start of the pattern: 20 requests give 9, 9 and 2. A tick started
    // inside another would break the order within a piece.
    for (qsizetype at = 0; at < after.size(); at += tick.size())
        EXPECT_EQ(after.mid(at, tick.size()), tick.mid(0, after.size() - at))
            << "ticks run one after the other, never inside each other";
}

} // namespace
