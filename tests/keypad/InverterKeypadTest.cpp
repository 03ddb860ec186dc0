// The inverter keypad against simulated inverters and DC drives: the layout of each model,
// the poll's lamps, lines and reference, the keys as the drive receives them, the parameter
// display with the KVX-09's control-mode swap, and the entry fields.
#include "KeypadFixture.h"
#include "common/WindowHelpers.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/StatusDecoding.h"
#include "keypad/windows/KeypadModule.h"
#include "keypad/windows/frmHMIKVX.h"
#include "platform/SettingsStore.h"
#include "wizards/modecheck/CommissioningCheck.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTextStream>

namespace {

// A drive as the project records it (name and firmware) and as the simulator serves it (type id).
// The values must belong to the same model, because the keypad is laid out from the one and talks
// to the other.
struct Model
{
    const char *name;
    char typeId;
    const char *firmware;
};
const Model kKVX09{"KVX-09", '8', "2.60"};
const Model kKVX05{"KVX-05", '4', "1.20"};
const Model kKVX08{"KVX-08", '7', "3.00"};
const Model kXKA01{"XKA-01", ':', "1.10"};
const Model kDQV04{"DQV-04", '@', "1.20"};
const Model kDQVA03{"DQV-(A)03", '1', "1.10"};
const Model kKVX03{"KVX-03", '2', "1.00"};

// The drive's status, which serveKVX makes read-only as seen from the link; tests change it in the
// simulator directly.
const sim::ItemId kStatus = sim::basicVariable(2);
// In its words the high byte selects bits and the low byte gives their new state: 0x0101 sets bit
// 0 (run), 0x0100 clears it (stop).
const sim::ItemId kControlWord = sim::basicVariable(3);

class InverterKeypad : public KeypadFixture
{
protected:
    // The drive with every item, healthy and general enable on, served with the keypad
    // behaviour; the window loaded as its launcher loads it, polled once and shown.
    frmHMIKVX *openKVX(const Model &model, std::function<void(sim::Drive &)> prepare = {})
    {
        serveKVX(model, std::move(prepare));
        return load();
    }

    // The drive of openKVX served and recorded; no window yet.
    void serveKVX(const Model &model, std::function<void(sim::Drive &)> prepare = {})
    {
        // The earlier window goes first, so that its timer cannot poll a drive that is being
        // replaced.
        window.reset();
        addDrive(kAddress, QString::fromLatin1(model.name), QString::fromLatin1(model.firmware));
        MyProject.intSelectedDrive = kAddress;
        sim::Drive drive = fullDrive(model.typeId).setReadOnly(kStatus);
        const bool dc = model.typeId == kDQV04.typeId || model.typeId == kDQVA03.typeId;
        // Bit 9 (0x0200) is general enable in both words; the DC drives carry 0x1800 besides. The
        // caller's prepare runs after this line and may therefore replace the status.
        drive.set(kStatus, dc ? 0x1A00 : 0x0200);
        if (prepare)
            prepare(drive);
        sim::InverterSettings settings;
        // The behaviour must be given the address the drive is served at, or it would act on
        // another one.
        settings.address = kAddress;
        serve(kAddress, drive, std::make_shared<sim::InverterBehaviour>(settings));
    }

    // The window as its launcher loads it (it has polled once), then shown by the test.
    frmHMIKVX *load(bool showWindow = true)
    {
        // The window is destroyed before the port is closed, so nothing polls over a dead link.
        // The variables and the address must be set before the loader runs, because the window
        // polls while it loads.
        window.reset();
        SerialPortKill();
        ClassVars_Write();
        gintDriveAddress = kAddress;
        SerialPortInitialize();
        // The lambda reads the wizards member at each call, so a test may set a wizard before or
        // after loading. It holds the fixture's pointer, so the window must not outlive the
        // fixture.
        std::unique_ptr<frmHMIKVX> loaded = LoadfrmHMIKVX([this](int &address) {
            ++modeChecks;
            return OperatingModeKVX09(address, wizards);
        });
        // The raw pointer is taken before the move, which leaves loaded empty. The fixture's
        // window owns the keypad, and the pointer is good only until the next load or reset.
        frmHMIKVX *created = loaded.get();
        window = std::move(loaded);
        if (showWindow)
            window->show();
        return created;
    }
    // The cast is unchecked and relies on load() being what fills the window in this fixture.
    frmHMIKVX *kvx() const { return static_cast<frmHMIKVX *>(window.get()); }

    // Changes the simulated drive itself and not through the link, so it reaches the read-only
    // status too. The keypad learns of it at the next poll.
    void set(sim::ItemId item, std::uint16_t value) { simulator->setValue(kAddress, item, value); }
    void set(int parameter, std::uint16_t value) { set(sim::parameter(parameter), value); }
    QString label(const QString &name) const { return child<QLabel>(name)->text(); }
    QString pane(const QString &name) const { return child<QTextEdit>(name)->toPlainText(); }
    QLineEdit *field(const QString &name) const { return child<QLineEdit>(name); }
    QColor fill(const QString &name) const { return child<KeypadLamp>(name)->fillColor(); }
    QList<int> controlWords() const { return written(kControlWord); }
    // The writes of the drive's parameters, "P220=5", in order.
    QStringList parameterWrites() const
    {
        // Lists what the keypad sent, not what the drive took: the outcome is not looked at, so a
        // refused write is in the list too.
        QStringList writes;
        for (const sim::LoggedRequest &request : requests()) {
            // Only the first attempt counts, so a write that was repeated appears once. The item
            // is tested before it is used, since a request may have met none.
            if (request.isWrite() && request.attempt == 1 && request.item
                && request.item->kind == sim::ItemKind::Parameter)
                writes << QStringLiteral("%1=%2").arg(request.item->toString()).arg(request.value);
        }
        return writes;
    }

    CommissioningWizards wizards;
    // Counts over the whole test; loading another window does not set it back.
    int modeChecks = 0;
};

// Each control as the layout shows it: visible, enabled, position and size in twips.
QString layoutOf(QWidget *window)
{
    QStringList lines;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // findChildren goes down through all levels, so the parent test keeps just the controls
        // placed on the window itself. Unnamed ones are left out, since a line could not be tied
        // to them.
        if (control->objectName().isEmpty() || control->parentWidget() != window)
            continue;
        const QRect r = control->geometry();
        // The state and " disabled" are joined without a space of their own, so a line reads like
        // "cmdJog shown disabled 120 240 600 375", or "cmdJog shown 120 240 600 375" when enabled.
        lines << QStringLiteral("%1 %2%3 %4 %5 %6 %7")
                     .arg(control->objectName(),
                         control->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"),
                         control->isEnabled() ? QString() : QStringLiteral(" disabled"))
                     .arg(qRound(pixelsToTwips(r.x())))
                     .arg(qRound(pixelsToTwips(r.y(), Qt::Vertical)))
                     .arg(qRound(pixelsToTwips(r.width())))
                     .arg(qRound(pixelsToTwips(r.height(), Qt::Vertical)));
    }
    // Sorting makes the text independent of the order in which the window creates its controls.
    lines.sort();
    return lines.join(u'\n') + u'\n';
}

TEST_F(InverterKeypad, eachModelOpensInItsOwnLayout)
{
    for (const Model &model : {kDQV04, kDQVA03, kKVX05, kKVX08, kKVX09, kXKA01}) {
        SCOPED_TRACE(model.name);
        openKVX(model);
        // The status font is added by hand, since layoutOf records places and sizes but no fonts,
        // and this one differs between models.
        const QString dump = layoutOf(window.get())
            + QStringLiteral("lblStatus font %1\n")
                  .arg(child<QLabel>(QStringLiteral("lblStatus"))->font().pointSize());
        // Parentheses are dropped from the file name: DQV-(A)03 is compared with
        // kvx-layout-DQV-A03.txt.
        const QString golden = QStringLiteral(KEYPAD_TEST_DATA "/kvx-layout-%1.txt")
                                   .arg(QString::fromLatin1(model.name).remove(u'(').remove(u')'));
        // With this variable set, the present layout becomes the expected one and is then compared
        // with itself. Use it only after a wanted layout change, and read the difference in the
        // written files.
        if (qEnvironmentVariableIsSet("TARVENHOLD_WRITE_GOLDENS")) {
            // The file lives in this block alone, so it is flushed and closed before it is opened
            // again for reading.
            QFile out(golden);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(dump.toUtf8());
        }
        QFile in(golden);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << qPrintable(golden);
        EXPECT_EQ(dump.toStdString(), QString::fromUtf8(in.readAll()).toStdString());
    }

    // What the goldens hold, said outright.
    openKVX(kDQV04);
    // On this model the minus jog key takes the place of the local/remote key.
    EXPECT_EQ(
        child(QStringLiteral("cmdJogMinus"))->pos(), child(QStringLiteral("cmdLocRem"))->pos());
    EXPECT_FALSE(shown(QStringLiteral("cmdEnableVirtualKeypadRemote")));
    EXPECT_EQ(label(QStringLiteral("lblVirtualKeypadLocal")), QStringLiteral("Virtual Keypad"));
    EXPECT_FALSE(child(QStringLiteral("cmdJog"))->isEnabled());
    EXPECT_FALSE(child(QStringLiteral("cmdLocRem"))->isEnabled());
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblStatus"))->font().pointSize(), 8);
    EXPECT_TRUE(shown(QStringLiteral("cmdSaveParameters")));
    EXPECT_TRUE(shown(QStringLiteral("lblDI")));
    EXPECT_EQ(
        label(QStringLiteral("lblSerialReferenceMsg")), QStringLiteral("Serial reference (%)"));
    EXPECT_EQ(field(QStringLiteral("txtParameter"))->text(), QStringLiteral("000"));

    openKVX(kKVX09);
    for (const char *hidden :
        {"cmdJogPlus", "shpJogPlus", "cmdJogMinus", "shpJogMinus", "cmdSaveParameters", "lblDI"})
        EXPECT_FALSE(shown(QString::fromLatin1(hidden))) << hidden;
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblStatus"))->font().pointSize(), 18);
    // The KVX-09 draws its inputs from right to left, and the captions must move along with the
    // lamps.
    EXPECT_GT(child(QStringLiteral("lblDI1"))->x(), child(QStringLiteral("lblDI8"))->x())
        << "DI1 is drawn where DI8 was";
    EXPECT_EQ(child(QStringLiteral("lblDI1Msg1"))->x(), child(QStringLiteral("lblDI1"))->x());
    EXPECT_EQ(field(QStringLiteral("txtParameter"))->text(), QStringLiteral("002"));

    openKVX(kKVX05);
    EXPECT_FALSE(shown(QStringLiteral("lblDI1")));
    EXPECT_EQ(
        label(QStringLiteral("lblSerialReferenceMsg")), QStringLiteral("Serial reference (Hz)"));
}

TEST_F(InverterKeypad, thePollShowsFaultsUndervoltageAndTheInputAndOutputLamps)
{
    openKVX(kKVX09);
    EXPECT_EQ(panelText(QStringLiteral("sbIndicatorsKVX"), QStringLiteral("OnOffLine")),
        QStringLiteral("Online"));
    EXPECT_EQ(label(QStringLiteral("lblStatus")), QStringLiteral("READY"));

    set(kStatus, 0x8000 | 0x0200 | 5);
    // The word is 0x8205: bit 15 says fault, bit 9 keeps general enable on, and the 5 in the low
    // bits is the code shown as E05.
    poll();
    EXPECT_EQ(label(QStringLiteral("lblStatus")), QStringLiteral("E05"));
    EXPECT_EQ(
        label(QStringLiteral("lblError")), QStringLiteral("E05 - Output Overload (Ixt Function)"));
    EXPECT_EQ(child(QStringLiteral("cmdO"))->property("picture"), QStringLiteral("imgReset"));
    EXPECT_TRUE(shown(QStringLiteral("lblReset")));
    click(QStringLiteral("cmdO"));
    // With a fault shown, O sends the reset word 0x8080, where it would otherwise send the stop
    // word 0x0100.
    EXPECT_EQ(controlWords().last(), 0x8080);
    poll();
    EXPECT_EQ(label(QStringLiteral("lblStatus")), QStringLiteral("READY"))
        << "the drive took the reset";
    EXPECT_EQ(child(QStringLiteral("cmdO"))->property("picture"), QStringLiteral("imgO"));

    set(kStatus, 0x2000 | 0x0200);
    // Bit 13 stands for undervoltage. It has no code, so the status reads SUB where a fault would
    // show its number.
    poll();
    EXPECT_EQ(label(QStringLiteral("lblStatus")), QStringLiteral("SUB"));
    EXPECT_EQ(label(QStringLiteral("lblError")), QStringLiteral("UnderVoltage"));

    struct Case
    {
        // The highest of eight bits belongs to DI1: 128 is bit 7, so DI1 is green and DI2 to DI8
        // are red. 256 does not fit in eight bits, and all lamps turn grey.
        std::uint16_t inputs;
        // Counted down from bit 7: DO1, DO2, RL1, RL2, RL3. 0x80, 0x20 and 0x08 together light
        // DO1, RL1 and RL3 and leave DO2 and RL2 red.
        std::uint16_t outputs;
        QList<QColor> di; // DI1 .. DI8
        QList<QColor> out; // DO1, DO2, RL1, RL2, RL3
    };
    const QColor g = KeypadLamp::green();
    const QColor r = KeypadLamp::red();
    const QColor x = KeypadLamp::grey();
    const Case cases[] = {
        {128, 0x80 | 0x20 | 0x08, {g, r, r, r, r, r, r, r}, {g, r, g, r, g}},
        {256, 256, {x, x, x, x, x, x, x, x}, {x, x, x, x, x}},
    };
    for (const Case &c : cases) {
        set(12, c.inputs);
        set(13, c.outputs);
        poll();
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(fill(QStringLiteral("lblDI%1").arg(k + 1)), c.di[k]) << "DI" << k + 1;
        const QStringList outputs{QStringLiteral("lblDO1"), QStringLiteral("lblDO2"),
            QStringLiteral("lblRL1"), QStringLiteral("lblRL2"), QStringLiteral("lblRL3")};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(fill(outputs[k]), c.out[k]) << outputs[k].toStdString();
    }

    openKVX(kDQV04, [](sim::Drive &drive) { drive.set(sim::parameter(98), 128); });
    // The DC drive counts the other way: the same 128, here in P098, lights DI8. No poll is
    // needed, since the value was set before the window loaded.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(fill(QStringLiteral("lblDI%1").arg(k + 1)), k == 7 ? g : r) << "DI" << k + 1;
}

TEST_F(InverterKeypad, theSerialReferenceFollowsTheReferenceSource)
{
    // Local mode takes its reference from P221 and remote mode from P222. Only the value 9 means
    // the serial link, so just one of the two modes shows the reference. With P208 at 8191 the
    // word 1500 reads as 1500.
    openKVX(kKVX09, [](sim::Drive &drive) {
        drive.set(sim::parameter(221), 9)
            .set(sim::parameter(222), 1)
            .set(sim::parameter(208), 8191)
            .set(sim::basicVariable(4), 1500);
    });
    auto *reference = child<QLabel>(QStringLiteral("lblSerialReference"));
    EXPECT_TRUE(reference->isEnabled()) << "local, P221 = 9";
    EXPECT_EQ(reference->text(), QStringLiteral("1500"));
    click(QStringLiteral("cmdLocRem")); // to remote, where P222 is not 9
    poll();
    EXPECT_FALSE(reference->isEnabled());
    EXPECT_EQ(reference->text(), QString());
    EXPECT_FALSE(child(QStringLiteral("lblSerialReferenceMsg"))->isEnabled());

    openKVX(kDQV04, [](sim::Drive &drive) {
        drive.set(sim::parameter(19), 1).set(sim::parameter(24), 4).set(sim::parameter(56), 125);
    });
    // P056 holds tenths of a percent, so 125 is shown as 12.5.
    EXPECT_EQ(label(QStringLiteral("lblSerialReference")), QStringLiteral("12.5"));
    // The poll also decides whether the two reference parameters may be edited: they may while
    // P024 is 4, and no longer once it is 0.
    EXPECT_TRUE(guParameter[kAddress].blnEditable[56]);
    EXPECT_TRUE(guParameter[kAddress].blnEditable[57]);
    set(24, 0);
    poll();
    EXPECT_FALSE(guParameter[kAddress].blnEditable[56]);
    EXPECT_FALSE(guParameter[kAddress].blnEditable[57]);
    EXPECT_FALSE(child(QStringLiteral("lblSerialReference"))->isEnabled());
}

TEST_F(InverterKeypad, theOperatingModeCheckRunsOnlyOutsideAModemSession)
{
    bool wizardRan = false;
    wizards.vectorControl = [&] {
        wizardRan = true; // leaves the drive where it was: still in vector-control set-up
    };
    // Must be set before the window loads, because the first poll already runs during loading and
    // would call the check.
    gblnModemSession = true;
    // Basic variable 6 at 2 is a drive waiting in vector-control set-up, which the check answers
    // by running that wizard.
    openKVX(kKVX09, [](sim::Drive &drive) { drive.set(sim::basicVariable(6), 2); });
    poll();
    EXPECT_EQ(modeChecks, 0);
    // Not even the request for the operating mode may go out during a modem session.
    EXPECT_FALSE(items(requests()).contains(QStringLiteral("BV6")));
    EXPECT_FALSE(kvx()->isHidden());

    // The window stays the same; the flag is read at each poll, so the next one makes the check.
    gblnModemSession = false;
    poll();
    EXPECT_TRUE(wizardRan);
    EXPECT_TRUE(kvx()->isHidden()) << "a drive still in commissioning closes the keypad";
    EXPECT_TRUE(gobjPellor) << "the keypad goes on with the link the check opened";
}

// The first poll's check refuses the drive (the user cancelled its wizard): the window closes
// while it loads, and its launcher never shows it, so nothing is left to command that drive.
TEST_F(InverterKeypad, aKeypadTheCheckClosedWhileLoadingIsNeverShown)
{
    wizards.vectorControl = [] {}; // cancelled: the drive still waits in vector-control set-up
    gblnModemSession = false;
    // The drive is served without a window, since openKVX would show the keypad itself and hide
    // what is tested here.
    serveKVX(kKVX09, [](sim::Drive &drive) { drive.set(sim::basicVariable(6), 2); });
    script->on(QStringLiteral("frmHMIKVX"), [](QWidget *keypad) { keypad->close(); });
    // Closing a keypad could store its position. This saved value must survive, as a window that
    // was never shown has no place worth keeping.
    platform::SettingsStore().save(
        QStringLiteral("frmHMIKVXAdvanced"), QStringLiteral("Left"), QStringLiteral("1500"));
    // Loaded but not shown, so that showFromLauncher below makes the decision as it does for a
    // real launcher.
    frmHMIKVX *keypad = load(false);
    ASSERT_TRUE(keypad);
    EXPECT_EQ(modeChecks, 1);
    EXPECT_EQ(
        platform::SettingsStore().get(QStringLiteral("frmHMIKVXAdvanced"), QStringLiteral("Left")),
        QStringLiteral("1500"))
        << "the place the user left it at";
    // Drops the requests of the loading poll, so the list below holds only what comes after the
    // window was refused.
    simulator->clearLog();

    keypad->showFromLauncher();
    EXPECT_EQ(script->handled(QStringLiteral("frmHMIKVX")), 0);
    EXPECT_FALSE(keypad->isVisible());
    EXPECT_FALSE(keypad->pollTimer()->isActive());
    EXPECT_EQ(items(requests()), QStringList());
}

TEST_F(InverterKeypad, theKeysSendTheirControlWords)
{
    struct Case
    {
        Model model;
        std::uint16_t status; // before the keys
        QList<int> words;
    };
    // I (with general enable off), O, direction twice from a forward status, JOG.
    const Case cases[] = {
        {kKVX09, 0x0000, {0x0101, 0x0202, 0x0100, 0x0404, 0x0400, 0x0808, 0x0800}},
        {kKVX05, 0x8000 | 0x0200 | 2, {0x0101, 0x8080, 0x0404, 0x0400, 0x0808, 0x0800}},
        {kDQV04, 0x1800, {0x0101, 0x0202, 0x0100, 0x0404, 0x0400}},
        {kKVX03, 0x0000, {0x0101, 0x0100, 0x0404, 0x0400, 0x0808, 0x0800}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model.name);
        openKVX(c.model, [&](sim::Drive &drive) { drive.set(kStatus, c.status); });
        // The keys act on the status the window's first poll decoded; without it they would
        // act on the one the previous case left.
        ASSERT_EQ(panelText(QStringLiteral("sbIndicatorsKVX"), QStringLiteral("OnOffLine")),
            QStringLiteral("Online"));
        simulator->clearLog();
        sounds->played.clear();
        click(QStringLiteral("cmdI"));
        click(QStringLiteral("cmdO"));
        click(QStringLiteral("cmdDirection"));
        click(QStringLiteral("cmdDirection"));
        // The DQV-04's JOG key is disabled, which is why its row ends with the direction words.
        if (!child(QStringLiteral("cmdJog"))->isHidden()
            && child(QStringLiteral("cmdJog"))->isEnabled())
            click(QStringLiteral("cmdJog"));
        EXPECT_EQ(controlWords(), c.words);
    }

    // J released on the keyboard ends a jog whether or not one ran; J pressed only clicks.
    openKVX(kKVX09);
    simulator->clearLog();
    QTest::keyPress(window.get(), Qt::Key_J);
    QTest::keyRelease(window.get(), Qt::Key_J);
    EXPECT_EQ(controlWords(), QList<int>{0x0800});
}

TEST_F(InverterKeypad, theKeypadControlKeysWriteTheirListsAndReportWhatTheDriveRefused)
{
    struct Case
    {
        Model model;
        const char *key;
        // The order matters as much as the values: the keypad must send the list in this sequence,
        // as with the DC drive's P024, which comes after P065.
        QStringList writes;
    };
    const Case cases[] = {
        {kKVX09, "cmdEnableVirtualKeypadLocal", {"P220=5", "P221=9", "P223=5", "P224=2", "P225=3"}},
        {kKVX09, "cmdDisableVirtualKeypadRemote",
            {"P220=2", "P222=1", "P226=4", "P227=1", "P228=2"}},
        {kKVX08, "cmdEnableVirtualKeypadRemote", {"P220=6", "P222=5", "P230=2", "P231=2"}},
        {kXKA01, "cmdDisableVirtualKeypadLocal",
            {"P220=4", "P221=0", "P223=3", "P224=0", "P225=2"}},
        {kDQV04, "cmdEnableVirtualKeypadLocal",
            {"P019=1", "P020=1", "P021=1", "P022=1", "P065=1", "P024=4"}},
        {kKVX03, "cmdEnableVirtualKeypadLocal", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        openKVX(c.model);
        simulator->clearLog();
        sounds->played.clear();
        // 6 accepts the question. It is queued first because the question appears while the click
        // is being handled.
        boxes->answerNext(6);
        click(QString::fromLatin1(c.key));
        EXPECT_EQ(parameterWrites(), c.writes);
        // The sound confirms a list that went through without a refusal. It is also played for the
        // KVX-03, whose list is empty.
        EXPECT_EQ(plays(QStringLiteral("NewItem.wav")), 1);
    }

    // Declined: nothing written, the poll goes on; that question has a help button.
    openKVX(kKVX09);
    // Started by hand, so that the check at the end can tell whether a declined question leaves
    // the poll running.
    kvx()->pollTimer()->start();
    simulator->clearLog();
    boxes->clear();
    boxes->answerNext(7);
    click(QStringLiteral("cmdDisableVirtualKeypadLocal"));
    EXPECT_EQ(parameterWrites(), QStringList());
    ASSERT_EQ(boxes->boxes().size(), 1);
    EXPECT_EQ(boxes->boxes()[0].text,
        QStringLiteral("Disable commands via serial - local.\r\nAre you sure ?"));
    EXPECT_EQ(boxes->boxes()[0].helpContext, 66);
    EXPECT_TRUE(kvx()->pollTimer()->isActive());

    // The drive refuses the second row: it is reported, the rest are still written, and the
    // list is not confirmed.
    openKVX(kKVX09, [](sim::Drive &drive) { drive.setRange(sim::parameter(221), 0, 4); });
    simulator->clearLog();
    sounds->played.clear();
    boxes->clear();
    boxes->answerNext(6);
    click(QStringLiteral("cmdEnableVirtualKeypadLocal"));
    EXPECT_EQ(parameterWrites(), (QStringList{"P220=5", "P221=9", "P223=5", "P224=2", "P225=3"}));
    // The question and a single refusal: the rows after the refused one bring no further box.
    ASSERT_EQ(boxes->boxes().size(), 2);
    EXPECT_EQ(
        boxes->boxes()[1].text, QStringLiteral("It was not possible to write in parameter 221"));
    EXPECT_EQ(plays(QStringLiteral("NewItem.wav")), 0);
}

TEST_F(InverterKeypad, theDisplayFollowsTheControlModeAndShowsNotesAndFaultTexts)
{
    openKVX(kKVX09, [](sim::Drive &drive) { drive.set(sim::parameter(202), 2); });
    // Both are references to the global tables. The keypad changes the first in place when the
    // control mode changes, while the backup keeps the texts as loaded, so expectations are taken
    // from there.
    tParameter &table = guParameter[kAddress];
    const tParameter &backup = guParameterBackup[kAddress];
    const QString vfFunction = backup.strFunction[136];
    field(QStringLiteral("txtParameter"))->setText(QStringLiteral("136"));
    poll();
    EXPECT_EQ(pane(QStringLiteral("rtfAdjustableRange")), backup.strRange[136]);

    set(202, 3);
    poll();
    // Entries 990 and 991 hold the vector-mode meanings of P136 and P169. In mode 3 they are
    // copied over the two, and the spare entries are kept hidden so that they cannot be reached as
    // parameters of their own.
    EXPECT_EQ(table.strFunction[136], backup.strFunction[990]);
    EXPECT_EQ(table.strFunction[169], backup.strFunction[991]);
    EXPECT_FALSE(table.blnShown[990]);
    EXPECT_FALSE(table.blnShown[991]);
    EXPECT_EQ(pane(QStringLiteral("rtfAdjustableRange")), backup.strRange[990])
        << "the panes take the other meaning at once";
    EXPECT_TRUE(label(QStringLiteral("lblMessage")).startsWith(backup.strFunction[990]));

    set(202, 2);
    poll();
    EXPECT_EQ(table.strFunction[136], vfFunction);
    EXPECT_EQ(pane(QStringLiteral("rtfAdjustableRange")), backup.strRange[136]);
    set(202, 5);
    poll();
    EXPECT_EQ(table.strFunction[136], vfFunction) << "mode 5 changes nothing";
    set(202, 3);
    // Mode 5 swaps nothing but still counts as the last mode seen, so going from 5 to 3 is a
    // change and brings the swap.
    poll();
    EXPECT_EQ(table.strFunction[136], backup.strFunction[990]) << "5 was remembered";

    // Footnotes (1) and (12), in that order, not (2).
    table.strNote[136] = QStringLiteral("(1)(12)");
    // "(12)" contains "2)" but not "(2)", so matching with the opening parenthesis keeps note 2
    // out.
    table.strNote12 = QStringLiteral("(12)=Twelve.");
    // Going to P100 and back changes the number shown, which makes the keypad look the notes up
    // again.
    field(QStringLiteral("txtParameter"))->setText(QStringLiteral("100"));
    poll();
    field(QStringLiteral("txtParameter"))->setText(QStringLiteral("136"));
    poll();
    EXPECT_EQ(pane(QStringLiteral("rtfNote")), table.strNote1 + u'\n' + table.strNote12);

    // A number that cannot be one of the table shows nothing and reads nothing.
    simulator->clearLog();
    // As an index -5 would lie before the table, so the number has to be rejected before any field
    // is read.
    field(QStringLiteral("txtParameter"))->setText(QStringLiteral("-5"));
    kvx()->UpdatePXXX();
    EXPECT_EQ(label(QStringLiteral("lblMessage")), QString());
    EXPECT_EQ(pane(QStringLiteral("rtfNote")), QString());
    EXPECT_EQ(items(requests()), QStringList());

    // The DC drive's fault texts.
    openKVX(kDQV04);
    // The flags and the code are set directly, since the routine works on the decoded status and
    // needs no drive. With both flags clear, code 23 gives only the placeholder.
    guDQVStatus.blnError = false;
    guDQVStatus.blnFault = false;
    guDQVStatus.intFaultCode = 23;
    kvx()->FaultCodeIntoFaultTextDQV();
    EXPECT_EQ(guDQVStatus.strFaultText, QStringLiteral("?????"));
    guDQVStatus.blnError = true;
    guDQVStatus.intFaultCode = 6;
    kvx()->FaultCodeIntoFaultTextDQV();
    EXPECT_EQ(guDQVStatus.strFaultText, QStringLiteral("Programming Error"));
}

TEST_F(InverterKeypad, anEntryCopiedWithinTheTableTakesEveryFieldOfItsSource)
{
    openKVX(kKVX09);
    tParameter &table = guParameter[kAddress];
    // P100 gets a content and a hidden flag of its own, so that a copy leaving out either field
    // would differ.
    table.strContent[100] = QStringLiteral("12.5");
    table.blnShown[100] = false;
    // Puts the fields of one entry into a tuple that can be compared whole. A field added to the
    // table must be added here too, or the test will not notice that the copy forgets it.
    const auto entry = [&](std::size_t n) {
        return std::make_tuple(table.blnExists[n], table.blnShown[n], table.blnEditable[n],
            table.intUnit[n], table.sngStep[n], table.sngMax[n], table.sngMin[n], table.strRange[n],
            table.strFactory[n], table.strNote[n], table.strField12[n], table.strField13[n],
            table.strFunction[n], table.strUnit[n], table.strContent[n]);
    };
    // The target must be empty beforehand, or the comparison could hold without any copy.
    ASSERT_FALSE(table.blnExists[998]);
    kvx()->ChangeParameterNrInguParameter(100, 998);
    EXPECT_EQ(entry(998), entry(100));
    EXPECT_EQ(table.strFunction[998], QStringLiteral("Acceleration time"));
    EXPECT_FALSE(guParameterBackup[kAddress].blnExists[998]) << "the backup keeps its own";
}

TEST_F(InverterKeypad, upAndDownStopAfterOnePassOverATableWithNothingToShow)
{
    openKVX(kKVX09);
    tParameter &table = guParameter[kAddress];
    // With nothing to show, a search that waits for a shown entry would never end. The key must
    // stop after one round and leave the number as it was.
    for (int n = 0; n < kParameterCount; ++n)
        table.blnShown[std::size_t(n)] = false;
    field(QStringLiteral("txtParameter"))->setText(QStringLiteral("002"));
    click(QStringLiteral("cmdUp"));
    EXPECT_EQ(field(QStringLiteral("txtParameter"))->text(), QStringLiteral("002"));
    // Down from 002 tries 001 and 000, goes on at 999 and counts down until it meets 005.
    table.blnShown[5] = true;
    click(QStringLiteral("cmdDown"));
    EXPECT_EQ(field(QStringLiteral("txtParameter"))->text(), QStringLiteral("005"))
        << "down from 002 wraps through 999 to the one shown";
}

TEST_F(InverterKeypad, theSerialReferenceIsWrittenWhereEachModelTakesIt)
{
    struct Case
    {
        Model model;
        std::function<void(sim::Drive &)> prepare;
        sim::ItemId target;
        // The scale depends on the model: 60 Hz is sent in hundredths as 6000, 60 percent in
        // tenths as 600, and the KVX-09 with P208 at 8191 takes 60 as it is.
        int value; // what the drive receives for the typed 60
        bool readsP208;
    };
    const Case cases[] = {
        {kKVX05, [](sim::Drive &d) { d.set(sim::parameter(221), 5); }, sim::basicVariable(4), 6000,
            false},
        {kKVX09,
            [](sim::Drive &d) { d.set(sim::parameter(221), 9).set(sim::parameter(208), 8191); },
            sim::basicVariable(4), 60, true},
        {kDQV04, [](sim::Drive &d) { d.set(sim::parameter(19), 1).set(sim::parameter(24), 4); },
            sim::parameter(56), 600, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model.name);
        openKVX(c.model, c.prepare);
        kvx()->lblSerialReference_Click();
        auto *box = field(QStringLiteral("txtSerialReference"));
        EXPECT_TRUE(shown(QStringLiteral("cmdEnter")));
        box->setText(QStringLiteral("60"));
        // Cleared after the box is open, so that only the requests made by Enter are looked at.
        simulator->clearLog();
        click(QStringLiteral("cmdEnter"));
        const QList<int> values = written(c.target);
        // The reference must be written once and no more; the check also guards the access to
        // values[0].
        ASSERT_EQ(values.size(), 1);
        EXPECT_EQ(values[0], c.value);
        // Only the KVX-09 needs P208 for its scale, and it reads it from the drive at the moment
        // of entry.
        EXPECT_EQ(items(requests()).contains(QStringLiteral("P208")), c.readsP208);
        EXPECT_FALSE(shown(QStringLiteral("txtSerialReference")));
        EXPECT_FALSE(shown(QStringLiteral("cmdEnter")));
    }
}

// "1", "0", "1", Enter at once, as anyone types it: the content box still holds P100's value,
// which must not land in P101, neither by Enter nor by PROG. What the user types into the box
// goes to its own parameter.
TEST_F(InverterKeypad, aNumberEnteredBeforeThePollWritesNothingAndTypedContentOnlyItsOwnParameter)
{
    openKVX(kKVX09, [](sim::Drive &drive) {
        // Both parameters have one decimal: 125 is shown as 12.5 and 50 as 5.0. The different
        // values make it plain whose content is in the box.
        drive.set(sim::parameter(100), 125).set(sim::parameter(101), 50);
    });
    // Qt gives the keyboard focus only to a widget of the active window, and the entry fields
    // depend on it.
    QApplication::setActiveWindow(window.get());
    QLineEdit *number = field(QStringLiteral("txtParameter"));
    QLineEdit *content = field(QStringLiteral("txtContent"));
    number->setText(QStringLiteral("100"));
    poll();
    ASSERT_EQ(content->text(), QStringLiteral("12.5"));
    simulator->clearLog();

    number->setFocus();
    // Everything is selected first, so the typed digits replace the old number instead of being
    // added to it.
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("101"));
    QTest::keyClick(number, Qt::Key_Return);
    click(QStringLiteral("cmdProg"));
    EXPECT_EQ(parameterWrites(), QStringList());
    poll();
    EXPECT_EQ(content->text(), QStringLiteral("5.0")) << "the display caught up";
    // The box has been filled by the poll and not by the user, so Enter has nothing to write.
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(parameterWrites(), QStringList()) << "the box holds what the drive holds";

    QTest::mouseClick(content, Qt::LeftButton);
    content->selectAll();
    QTest::keyClicks(content, QStringLiteral("7.5"));
    QTest::keyClick(content, Qt::Key_Return);
    // 7.5 goes out in tenths as 75, to the parameter that was on display while it was typed.
    EXPECT_EQ(parameterWrites(), QStringList{QStringLiteral("P101=75")});

    // Typed for P101, then P100 chosen and entered: P100 keeps its value.
    content->selectAll();
    QTest::keyClicks(content, QStringLiteral("9.5"));
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("100"));
    QTest::keyClick(number, Qt::Key_Return);
    click(QStringLiteral("cmdProg"));
    // The log has not been cleared since, so the one entry is still the earlier write: the 9.5
    // reached neither P100 nor P101.
    EXPECT_EQ(parameterWrites(), QStringList{QStringLiteral("P101=75")});
    EXPECT_EQ(simulator->value(kAddress, sim::parameter(100)), 125);

    // A value stepped with the content keys is the user's change too.
    poll();
    ASSERT_EQ(content->text(), QStringLiteral("12.5"));
    // One step is 0.1, so 12.5 becomes 12.6 and PROG writes 126. This shows that a stepped value
    // counts as changed although nothing was typed.
    click(QStringLiteral("cmdContentUp"));
    click(QStringLiteral("cmdProg"));
    EXPECT_EQ(parameterWrites().last(), QStringLiteral("P100=126"));
}

TEST_F(InverterKeypad, theContentFieldShowsAFaultHistoryWithoutFaultAsDashes)
{
    // 13107 is the value the drive keeps in a fault history entry that holds no fault; the field
    // must not show it as a number.
    openKVX(kKVX09, [](sim::Drive &drive) { drive.set(sim::parameter(15), 13107); });
    field(QStringLiteral("txtParameter"))->setText(QStringLiteral("015"));
    // Called directly, so the test does not depend on which widget has the focus.
    kvx()->txtContent_GotFocus();
    EXPECT_EQ(field(QStringLiteral("txtContent"))->text(), QStringLiteral("--"));
    EXPECT_FALSE(field(QStringLiteral("txtContent"))->isEnabled()) << "P015 is read-only";
}

TEST_F(InverterKeypad, theDcDrivesSaveAndOperationModeKeysReportARefusal)
{
    // With the range narrowed to 0 the drive refuses any other value, so the save command fails.
    openKVX(kDQV04, [](sim::Drive &drive) { drive.setRange(sim::parameter(0), 0, 0); });
    simulator->clearLog();
    boxes->answerNext(6);
    click(QStringLiteral("cmdSaveParameters"));
    // The first box is the question, the second the refusal. The size is asserted because both are
    // read by index below.
    ASSERT_EQ(boxes->boxes().size(), 2);
    EXPECT_EQ(
        boxes->boxes()[0].text, QStringLiteral("Save parameters to EEPROM.\r\nAre you sure ?"));
    EXPECT_EQ(
        boxes->boxes()[1].text, QStringLiteral("It was not possible to write in parameter 0"));
    EXPECT_EQ(written(sim::parameter(0)).size(), 1);

    // A new drive is served, so P000 has its full range again and only P004 refuses.
    openKVX(kDQV04, [](sim::Drive &drive) { drive.setRange(sim::parameter(4), 0, 0); });
    // The boxes of the first half are dropped; otherwise the count below would include them.
    boxes->clear();
    boxes->answerNext(6);
    click(QStringLiteral("cmdDefinite"));
    ASSERT_EQ(boxes->boxes().size(), 2);
    EXPECT_EQ(boxes->boxes()[0].text,
        QStringLiteral("Set operation mode to definite state.\r\nAre you sure ?"));
    EXPECT_EQ(
        boxes->boxes()[1].text, QStringLiteral("It was not possible to write in parameter 4"));
}

} // namespace
