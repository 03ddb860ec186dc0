// The soft-starter keypad against a simulated ZRT-03 .. ZRT-06: keys and control words,
// the parameter display and entry, the poll with its status display, and the reset.
#include "KeypadFixture.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/StatusDecoding.h"
#include "keypad/windows/frmHMIZRT.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>

namespace {

// Commands are judged by what arrives in this variable: written(kControlWord) lists the values in
// order since the last clearLog(), so a test clears the log before its clicks.
const sim::ItemId kControlWord = sim::basicVariable(3);

// A test opens the window with openZRT, changes the simulated drive, calls poll() to make the
// window read it, and then looks at the widgets by their object names. Changing the simulator
// alone moves nothing in the window.
class SoftStarterKeypad : public KeypadFixture
{
protected:
    // The default status 0x4002 has general enable (0x0002) on; a test that needs it off passes
    // 0x4000. Some tests call this again with the same kAddress, to change the model or to reopen
    // the window.
    frmHMIZRT *openZRT(const QString &model, char typeId, std::uint16_t status = 0x4002)
    {
        addDrive(kAddress, model, QStringLiteral("1.30"));
        serve(kAddress, softStarter(typeId, status),
            std::make_shared<sim::SoftStarterBehaviour>(sim::SoftStarterSettings{kAddress, 0, {}}));
        return open<frmHMIZRT>(kAddress);
    }

    // Status goes to basic variable 1 and the fault codes to basic variable 2. The window knows
    // nothing of them until it reads the drive, so a poll() or a key that reads must follow.
    void setWords(std::uint16_t status, std::uint16_t fault)
    {
        simulator->setValue(kAddress, sim::basicVariable(1), status);
        simulator->setValue(kAddress, sim::basicVariable(2), fault);
    }

    QString text(const QString &name) const { return child<QTextEdit>(name)->toPlainText(); }
    QString number() const { return child<QLineEdit>(QStringLiteral("mebParameter"))->text(); }
    QLineEdit *content() const { return child<QLineEdit>(QStringLiteral("txtContent")); }
    // isHidden() tells whether the box itself was hidden, whereas isVisible() would also turn
    // false when a parent is not on screen.
    bool editing() const { return !content()->isHidden(); }
};

TEST_F(SoftStarterKeypad, eachModelOpensOnItsParameterWithItsKeysAndGeneralEnableWords)
{
    struct Case
    {
        const char *model;
        char typeId;
        const char *first;
        int enableOn;
        int enableOff;
        bool jogAndDirection;
    };
    // In a control word the high byte names the bit to change and the low byte gives its new
    // state. For bit 0x02, 0x0202 sets it and 0x0200 clears it. ZRT-03 and ZRT-04 take the cleared
    // bit as enabled, ZRT-05 and ZRT-06 the set one, so the same two keys send opposite words.
    const Case cases[] = {
        {"ZRT-03", kZRT03, "P072", 0x0200, 0x0202, true},
        {"ZRT-04", kZRT04, "P072", 0x0200, 0x0202, true},
        {"ZRT-05", kZRT05, "P002", 0x0202, 0x0200, false},
        {"ZRT-06", kZRT06, "P000", 0x0202, 0x0200, true}, // its lowest parameter
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        openZRT(QString::fromLatin1(c.model), c.typeId);
        EXPECT_EQ(number(), QString::fromLatin1(c.first));
        EXPECT_EQ(
            child<QGroupBox>(QStringLiteral("fraPxxx"))->title(), QString::fromLatin1(c.first));
        EXPECT_EQ(shown(QStringLiteral("cmdJog")), c.jogAndDirection);
        EXPECT_EQ(shown(QStringLiteral("cmdClockwise")), c.jogAndDirection);
        EXPECT_EQ(shown(QStringLiteral("cmdCounterClockwise")), c.jogAndDirection);
        // Without this the list below could also hold control words written before the two clicks.
        simulator->clearLog();
        click(QStringLiteral("cmdGeneralEnableOn"));
        click(QStringLiteral("cmdGeneralEnableOff"));
        EXPECT_EQ(written(kControlWord), (QList<int>{c.enableOn, c.enableOff}));
        if (!c.jogAndDirection) {
            // The status display switches the direction and JOG lamps; they never reach the
            // window, not even while the drive reports a jog.
            setWords(0x0800 | 0x0004, 0);
            poll();
            for (const char *lamp : {"shpClockwise", "shpCounterClockwise", "shpJog"}) {
                // The check is on the place and not on visibility, because the status display may
                // still show the lamp. Its rectangle must lie wholly outside the window's own.
                QWidget *shape = child(QString::fromLatin1(lamp));
                EXPECT_FALSE(shape->geometry().intersects(window->rect())) << lamp;
            }
        }
    }
}

// The order of the clicks is the order of the expected words, so a key that sends one word too
// many shifts the whole list and fails the test.
TEST_F(SoftStarterKeypad, theCommandKeysSendTheirControlWords)
{
    openZRT(QStringLiteral("ZRT-03"), kZRT03, 0x4000); // general enable off
    simulator->clearLog();
    click(QStringLiteral("cmdClockwise"));
    click(QStringLiteral("cmdCounterClockwise"));
    // JOG acts on both edges: the press sends 0x0404 and the release 0x0400. Press and release are
    // sent as separate events to go through both.
    QTest::mousePress(child<QAbstractButton>(QStringLiteral("cmdJog")), Qt::LeftButton);
    QTest::mouseRelease(child<QAbstractButton>(QStringLiteral("cmdJog")), Qt::LeftButton);
    click(QStringLiteral("cmdI")); // general enable is off: it is switched on as well
    click(QStringLiteral("cmdO"));
    // The seven words come from six actions: two directions (0x0800, 0x0808), JOG down and up,
    // then 0x0101 with 0x0200 for cmdI, and 0x0100 for cmdO. On this model 0x0200 is the word that
    // switches general enable on.
    EXPECT_EQ(written(kControlWord),
        (QList<int>{0x0800, 0x0808, 0x0404, 0x0400, 0x0101, 0x0200, 0x0100}));
    // Four clicks: cmdClockwise, cmdCounterClockwise, cmdI and cmdO.
    EXPECT_EQ(plays(QStringLiteral("NIMClick.wav")), 4) << "every key but JOG clicks";
}

TEST_F(SoftStarterKeypad, thePollPaintsTheDrivesStatusWords)
{
    openZRT(QStringLiteral("ZRT-04"), kZRT04);
    // 0x0001 lights the running lamp, 0x0002 general enable and 0x0800 the counter-clockwise lamp.
    // The other two bits, 0x4000 and 0x0020, account for the PowerSupply and FullVoltage panels.
    // The fault word is 0, so the error text must stay empty.
    setWords(0x4000 | 0x0800 | 0x0020 | 0x0002 | 0x0001, 0);
    poll();
    EXPECT_TRUE(shown(QStringLiteral("shpI")));
    EXPECT_FALSE(shown(QStringLiteral("shpO")));
    EXPECT_TRUE(shown(QStringLiteral("shpGeneralEnableOn")));
    EXPECT_TRUE(shown(QStringLiteral("shpCounterClockwise")));
    EXPECT_FALSE(shown(QStringLiteral("shpClockwise")));
    auto *states = child<KeyedPanelBar>(QStringLiteral("sbStatusZRT"));
    EXPECT_FALSE(states->panel(QStringLiteral("FullVoltage"))->isHidden());
    EXPECT_EQ(states->panelText(QStringLiteral("FullVoltage")), QStringLiteral("In full voltage"));
    EXPECT_FALSE(states->panel(QStringLiteral("PowerSupply"))->isHidden());
    // A state whose bit is not set has its panel hidden, so the bar shows just the states that
    // hold.
    EXPECT_TRUE(states->panel(QStringLiteral("Acceleration"))->isHidden());
    EXPECT_EQ(text(QStringLiteral("rtfHwError")), QString());

    struct Case
    {
        const char *model;
        char typeId;
        std::uint16_t faultWord;
        const char *hardware;
        const char *serial;
    };
    // The fault word carries two codes: the low byte is the hardware error, the high byte the
    // serial one. (29 << 8) | 75 is 7499, which splits back into 29 and 75. Code 29 reads
    // differently on ZRT-05 and ZRT-03, so the text depends on the model. Code 9 on ZRT-04 has no
    // text and leaves "E09 - ", with the number padded to two digits; a serial code of 0 shows
    // nothing.
    const Case cases[] = {
        {"ZRT-05", kZRT05, (29 << 8) | 75, "E75 - Frequency out of tolerance range",
            "E29 - Fieldbus connection inactive / serial watchdog overflow"},
        {"ZRT-03", kZRT03, (29 << 8) | 4, "E04 - Overload on motor",
            "E29 - Error of interrupted ciclical communication"},
        {"ZRT-04", kZRT04, 9, "E09 - ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        openZRT(QString::fromLatin1(c.model), c.typeId);
        // 0x8000 on top of 0x4000 is the bit that reports a fault; the codes come from the second
        // word.
        setWords(0xC000, c.faultWord);
        poll();
        EXPECT_EQ(text(QStringLiteral("rtfHwError")), QString::fromLatin1(c.hardware));
        EXPECT_EQ(text(QStringLiteral("rtfSwError")), QString::fromLatin1(c.serial));
    }
}

// Fault code 4 is one that the drive can reset, and the poll that finds it starts the blinking.
TEST_F(SoftStarterKeypad, aResettableFaultBlinksItsHintUntilAPollShowsNone)
{
    openZRT(QStringLiteral("ZRT-04"), kZRT04);
    setWords(0xC000, 4);
    poll();
    auto *blink = child<QTimer>(QStringLiteral("tmrReset"));
    EXPECT_TRUE(blink->isActive());
    EXPECT_EQ(blink->interval(), 300);
    // The handler is called directly, so the test need not wait for the 300 ms timer. The first
    // tick shows imgReset1, the second swaps it for imgReset2.
    window->tmrReset_Timer();
    EXPECT_TRUE(shown(QStringLiteral("imgReset1")));
    EXPECT_FALSE(shown(QStringLiteral("imgReset2")));
    window->tmrReset_Timer();
    EXPECT_FALSE(shown(QStringLiteral("imgReset1")));
    EXPECT_TRUE(shown(QStringLiteral("imgReset2")));
    // Both pictures must lie on the same spot, or the hint would jump instead of blink.
    EXPECT_EQ(child(QStringLiteral("imgReset1"))->geometry(),
        child(QStringLiteral("imgReset2"))->geometry());
    // imgReset2 is lit at this moment. The poll must stop the timer and also hide the picture,
    // since no later tick would do it.
    setWords(0x4000, 0);
    poll();
    EXPECT_FALSE(blink->isActive());
    EXPECT_FALSE(shown(QStringLiteral("imgReset1")));
    EXPECT_FALSE(shown(QStringLiteral("imgReset2")));
}

// The two sounds mark the changes of state, so counting them shows whether a change was handled
// once or again at each poll.
TEST_F(SoftStarterKeypad, aLostLinkTurnsTheWindowOfflineOnceAndBackOnlineOnce)
{
    useShortTimeout(); // reads that get no answer
    openZRT(QStringLiteral("ZRT-03"), kZRT03);
    EXPECT_EQ(plays(QStringLiteral("Clear.wav")), 1) << "the window loads offline";
    EXPECT_EQ(plays(QStringLiteral("Online.wav")), 1) << "and its first poll reaches the drive";
    // From here the drive answers nothing. Two polls follow: the first turns the window offline
    // and the second must not do so again, so Clear.wav goes from 1 to 2 and not to 3.
    simulator->addFault(sim::Fault(sim::FaultKind::Silence));
    poll();
    poll();
    EXPECT_EQ(plays(QStringLiteral("Clear.wav")), 2);
    EXPECT_EQ(panelText(QStringLiteral("sbIndicatorsZRT"), QStringLiteral("OnOffLine")),
        QStringLiteral("Offline"));
    EXPECT_FALSE(child(QStringLiteral("cmdUp"))->isEnabled());
    EXPECT_FALSE(child(QStringLiteral("mebParameter"))->isEnabled());
    // Going offline empties the description and the message as well, so values from a drive that
    // no longer answers do not stay on screen.
    EXPECT_EQ(child<QGroupBox>(QStringLiteral("fraPxxx"))->title(), QString());
    EXPECT_EQ(text(QStringLiteral("rtfMessage")), QString());
    simulator->clearFaults();
    // Again two polls, now for the way back: Online.wav rises from 1 to 2 with the first and stays
    // there with the second.
    poll();
    poll();
    EXPECT_EQ(plays(QStringLiteral("Online.wav")), 2);
    EXPECT_EQ(plays(QStringLiteral("Clear.wav")), 2);
    EXPECT_EQ(child<QGroupBox>(QStringLiteral("fraPxxx"))->title(), QStringLiteral("P072"))
        << "the description comes back";
    EXPECT_TRUE(text(QStringLiteral("rtfMessage")).contains(QStringLiteral("P072 = 0")));
}

// On a drive in fault, cmdO sends the reset word 0x8080 in place of the stop word 0x0100.
TEST_F(SoftStarterKeypad, theResetWordReturnsToTheFirstParameterOnlyWhenTheFaultCannotBeReset)
{
    struct Case
    {
        int faultCode;
        bool cleared;
        const char *after;
    };
    // A fault the drive clears leaves blnResetFault as it was (True), so the display stays.
    const Case cases[] = {{4, true, "P074"}, {9, false, "P072"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.faultCode);
        openZRT(QStringLiteral("ZRT-04"), kZRT04);
        setWords(0xC000, std::uint16_t(c.faultCode));
        poll();
        // Two steps lead from P072 to P074, away from the first parameter. Otherwise a display
        // that stays and one that returns would look the same.
        click(QStringLiteral("cmdUp"));
        click(QStringLiteral("cmdUp"));
        ASSERT_EQ(number(), QStringLiteral("P074"));
        simulator->clearLog();
        // Waits recorded during opening and polling are dropped, so the list holds those of the
        // reset alone.
        sleeps->waits.clear();
        click(QStringLiteral("cmdO"));
        EXPECT_EQ(sleeps->waits, QList<int>{1000});
        // The reset writes the control word and then reads status and fault again; this fresh
        // reading decides whether the fault is gone. The log has no parameter reads, as the
        // display itself does not query the drive here.
        EXPECT_EQ(items(requests()),
            (QStringList{QStringLiteral("WBV3"), QStringLiteral("BV1"), QStringLiteral("BV2")}));
        EXPECT_EQ(written(kControlWord), QList<int>{0x8080});
        EXPECT_EQ(guZRTStatus.blnFault, !c.cleared);
        EXPECT_EQ(number(), QString::fromLatin1(c.after));
    }
}

// The search steps through the numbers that the parameter table holds, skipping gaps, and goes on
// from the other end when it runs out.
TEST_F(SoftStarterKeypad, upAndDownVisitThePresentParametersAndWrapAround)
{
    openZRT(QStringLiteral("ZRT-03"), kZRT03);
    auto *box = child<QLineEdit>(QStringLiteral("mebParameter"));
    // P999 lies above the table's last number, P085, so the search upwards wraps to P000. The step
    // down from there wraps the other way.
    box->setText(QStringLiteral("P999"));
    click(QStringLiteral("cmdUp"));
    EXPECT_EQ(number(), QStringLiteral("P000"));
    click(QStringLiteral("cmdDown"));
    EXPECT_EQ(number(), QStringLiteral("P085")) << "the highest";
    click(QStringLiteral("cmdDown"));
    EXPECT_EQ(number(), QStringLiteral("P084"));
    // The message holds the parameter's description on its first line and the value on the second.
    EXPECT_TRUE(
        text(QStringLiteral("rtfMessage")).startsWith(QStringLiteral("Fourth fault\nP084 = ")));

    // Without a driver the search gives up after one pass and leaves the display alone.
    MyTarvenhold.strDrivers = base + QStringLiteral("/NoDrivers");
    openZRT(QStringLiteral("ZRT-03"), kZRT03);
    // The window still opens on P072 without a parameter table, because the first number comes
    // from the model. The checks below would prove nothing from another start.
    ASSERT_EQ(number(), QStringLiteral("P072"));
    click(QStringLiteral("cmdUp"));
    click(QStringLiteral("cmdDown"));
    EXPECT_EQ(number(), QStringLiteral("P072"));
    EXPECT_EQ(text(QStringLiteral("rtfMessage")), QString());
}

// A number box that names no parameter empties the description; the same parameter coming
// back fills it again.
TEST_F(SoftStarterKeypad, theDescriptionComesBackWithTheParameterAfterABoxThatNamedNone)
{
    openZRT(QStringLiteral("ZRT-03"), kZRT03);
    // Taken after openZRT has loaded the table, as a reference to the global entry. The texts
    // below are compared with what the driver files gave and not with literals.
    const tParameter &table = guParameter[kAddress];
    auto *box = child<QLineEdit>(QStringLiteral("mebParameter"));
    auto *frame = child<QGroupBox>(QStringLiteral("fraPxxx"));
    ASSERT_EQ(frame->title(), QStringLiteral("P072"));
    for (const char *none : {"P", "P500"}) { // no number; a number the table lacks
        SCOPED_TRACE(none);
        box->setText(QString::fromLatin1(none));
        // Setting the text does not refresh the description by itself; the poll notices the
        // changed number. A window that remembered just the last parameter shown would take the
        // returning P072 as already on display and leave the frame empty.
        poll();
        EXPECT_EQ(frame->title(), QString());
        EXPECT_EQ(text(QStringLiteral("rtfAdjustableRange")), QString());
        box->setText(QStringLiteral("P072"));
        poll();
        EXPECT_EQ(frame->title(), QStringLiteral("P072"));
        EXPECT_EQ(text(QStringLiteral("rtfAdjustableRange")), table.strRange[72]);
        EXPECT_EQ(text(QStringLiteral("rtfFactorySetting")), table.strFactory[72]);
    }
}

// PROG is a toggle: the first press reads the value and opens the box, the second compares, writes
// if needed and closes it. While the box is open, cmdUp and cmdDown step the value and not the
// parameter number.
TEST_F(SoftStarterKeypad, progEditsAValueAndWritesItOnlyWhenItDiffersFromTheDrive)
{
    openZRT(QStringLiteral("ZRT-03"), kZRT03);
    simulator->setValue(kAddress, sim::parameter(2), 20);
    child<QLineEdit>(QStringLiteral("mebParameter"))->setText(QStringLiteral("P002"));
    click(QStringLiteral("cmdProg"));
    ASSERT_TRUE(editing());
    EXPECT_TRUE(content()->isEnabled());
    EXPECT_EQ(content()->text(), QStringLiteral("20"))
        << "the drive's value, ready to be typed over";
    click(QStringLiteral("cmdProg"));
    EXPECT_FALSE(editing());
    EXPECT_TRUE(written(sim::parameter(2)).isEmpty()) << "the same value is not written";

    click(QStringLiteral("cmdProg"));
    // One below the maximum: the first step gives 240, the second is refused with a beep and
    // leaves 240 in the box.
    content()->setText(QStringLiteral("239"));
    click(QStringLiteral("cmdUp"));
    EXPECT_EQ(content()->text(), QStringLiteral("240")) << "the maximum itself is taken";
    click(QStringLiteral("cmdUp"));
    EXPECT_EQ(content()->text(), QStringLiteral("240"));
    EXPECT_EQ(sounds->beeps, 1);
    EXPECT_TRUE(written(sim::parameter(2)).isEmpty()) << "the step keys write nothing";
    // Now the box holds 240 against the drive's 20, so this press does write, and once.
    click(QStringLiteral("cmdProg"));
    EXPECT_EQ(written(sim::parameter(2)), QList<int>{240});
    EXPECT_EQ(simulator->value(kAddress, sim::parameter(2)), 240);
}

TEST_F(SoftStarterKeypad, enterInTheValueBoxWritesAtOnceAndAFailureIsTold)
{
    openZRT(QStringLiteral("ZRT-03"), kZRT03);
    child<QLineEdit>(QStringLiteral("mebParameter"))->setText(QStringLiteral("P002"));
    click(QStringLiteral("cmdProg"));
    content()->setText(QStringLiteral("35"));
    // Unlike the second press of PROG, Enter writes without leaving the entry.
    QTest::keyClick(content(), Qt::Key_Return);
    EXPECT_EQ(written(sim::parameter(2)), QList<int>{35});
    EXPECT_TRUE(editing()) << "the box stays open";
    EXPECT_TRUE(window->isVisible()) << "Enter presses no button of the window";

    // Writes alone are refused. Reads still succeed, so the window stays online and the failure is
    // the write's own.
    simulator->addFault(sim::Fault(sim::FaultKind::Nak).onlyFor(sim::RequestKind::Write));
    bool pollStopped = false;
    // The callback runs while the message box is up, the one moment at which the stopped timer can
    // be seen.
    boxes->onBox = [&](const platform::MessageBoxRequest &) {
        pollStopped = !window->pollTimer()->isActive();
    };
    // The timer must run beforehand, or finding it stopped under the box would prove nothing.
    window->pollTimer()->start();
    content()->setText(QStringLiteral("36"));
    QTest::keyClick(content(), Qt::Key_Return);
    ASSERT_EQ(
        boxes->texts(), QStringList{QStringLiteral("It was not possible to write in parameter 2")});
    EXPECT_TRUE(pollStopped) << "no poll runs under the box";
    EXPECT_TRUE(window->pollTimer()->isActive()) << "and it goes on after it";
}

TEST_F(SoftStarterKeypad, theValueBoxTakesOnlyWhatMayBecomeANumber)
{
    openZRT(QStringLiteral("ZRT-03"), kZRT03);
    child<QLineEdit>(QStringLiteral("mebParameter"))->setText(QStringLiteral("P002"));
    click(QStringLiteral("cmdProg"));
    content()->clear();
    // A lone minus may still grow into a negative number and stays. The "x" after it can lead to
    // no number, and then the whole box is emptied, not just the last character dropped.
    QTest::keyClicks(content(), QStringLiteral("-"));
    EXPECT_EQ(content()->text(), QStringLiteral("-"));
    QTest::keyClicks(content(), QStringLiteral("x"));
    EXPECT_EQ(content()->text(), QString());

    // A parameter that cannot be changed shows its value in a closed box.
    content()->setText(QStringLiteral("0"));
    // This press ends the entry of P002, so the next one opens P072 afresh.
    click(QStringLiteral("cmdProg"));
    child<QLineEdit>(QStringLiteral("mebParameter"))->setText(QStringLiteral("P072"));
    simulator->setValue(kAddress, sim::parameter(72), 87);
    click(QStringLiteral("cmdProg"));
    EXPECT_FALSE(content()->isEnabled());
    EXPECT_EQ(content()->text(), QStringLiteral("87"));
}

TEST_F(SoftStarterKeypad, theWindowSeesTheKeysBeforeItsBoxesAndEscCannotCloseIt)
{
    openZRT(QStringLiteral("ZRT-03"), kZRT03);
    auto *box = child<QLineEdit>(QStringLiteral("mebParameter"));
    // With the focus in the number box, "+", "I" or "P" would be typed into it if the window did
    // not take the keys first.
    box->setFocus();
    simulator->clearLog();
    QTest::keyClick(box, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(number(), QStringLiteral("P073"));
    QTest::keyClick(box, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(number(), QStringLiteral("P072"));
    QTest::keyClick(box, Qt::Key_I);
    EXPECT_EQ(written(kControlWord), QList<int>{0x0101});
    QTest::keyClick(box, Qt::Key_P);
    EXPECT_TRUE(editing()) << "P is PROG";
    // Esc goes once to the value box and once to the window, since either way could close a
    // dialog. Return to the window could in the same way press a default button.
    QTest::keyClick(content(), Qt::Key_Escape);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(written(kControlWord), QList<int>{0x0101}) << "Enter pressed no key";
    const int clicks = plays(QStringLiteral("NIMClick.wav"));
    // focusWidget() is null when no child has the focus; the key then goes to the window itself.
    QWidget *focus = window->focusWidget() ? window->focusWidget() : window.get();
    QTest::keyClick(focus, Qt::Key_F5);
    EXPECT_EQ(plays(QStringLiteral("NIMClick.wav")), clicks + 1) << "any other key clicks";
}

TEST_F(SoftStarterKeypad, closingStoresThePlaceWhereTheWindowOpensNextTime)
{
    // The closing sound depends on this setting, and ir_end.wav below counts on it.
    MyConf.strSoundClosingWindow = QStringLiteral("Yes");
    openZRT(QStringLiteral("ZRT-03"), kZRT03);
    window->move(123, 87);
    // The place is read back because the window system may not put the window exactly at 123, 87.
    // What was really stored is compared, with one pixel of tolerance.
    const QPoint place = window->pos();
    window->close();
    EXPECT_FALSE(window->pollTimer()->isActive());
    EXPECT_EQ(plays(QStringLiteral("ir_end.wav")), 1);
    openZRT(QStringLiteral("ZRT-03"), kZRT03);
    EXPECT_NEAR(window->x(), place.x(), 1);
    EXPECT_NEAR(window->y(), place.y(), 1);
}

} // namespace
