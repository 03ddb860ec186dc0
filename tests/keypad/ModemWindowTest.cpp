// The modem window on the serial layer's in-memory port (a pseudo-terminal carries no modem
// lines): the dial and hang-up text, DTR and RTS, the lamps from the lines, its place, and
// the keypad that Start Monitoring opens over the call.
#include "KeypadFixture.h"
#include "common/WindowHelpers.h"
#include "keypad/HMIClass.h"
#include "keypad/windows/KeypadModule.h"
#include "keypad/windows/frmModem.h"
#include "platform/SettingsStore.h"
#include "tests/support/MemorySerialPort.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Each test gets an open in-memory port and a shown modem window whose three launchers only count
// their calls. A test acts through the window's controls, then looks at the bytes sent, the lines,
// the lamps or the counts.
class ModemWindow : public KeypadFixture
{
protected:
    static constexpr int kAddress = 7;

    void SetUp() override
    {
        KeypadFixture::SetUp();
        // Made before SerialPortInitialize, so that the port opened there is the in-memory one
        // that port() returns.
        ports = std::make_unique<MemorySerialPorts>();
        addDrive(kAddress, QStringLiteral("DQV-04"), QStringLiteral("1.20"));
        MyProject.intSelectedDrive = kAddress;
        ClassVars_Write();
        gintDriveAddress = kAddress;
        SerialPortInitialize();
        // The launchers go in the order inverter, soft-starter, servo. They capture nothing, which
        // works because the counter is static.
        modem = std::make_unique<frmModem>(frmModem::Launchers{[] { ++launched["inverter"]; },
            [] { ++launched["soft-starter"]; }, [] { ++launched["servo"]; }});
        modem->show();
    }
    void TearDown() override
    {
        // The window goes first, while its port still exists, and the in-memory ports go last,
        // after the link is closed.
        modem.reset();
        SerialPortKill();
        ports.reset();
        // The counter is static and outlives the fixture, so counts left here would show up in the
        // next test.
        launched.clear();
        KeypadFixture::TearDown();
    }

    MemorySerialPort *port() const { return ports->last; }
    QColor lamp(const char *name) const
    {
        return modem->findChild<KeypadLamp *>(QString::fromLatin1(name))->fillColor();
    }
    bool dialingShown() const
    {
        // This asks for the label's own hidden flag, which does not depend on whether the window
        // around it is on screen.
        return !modem->findChild<QLabel *>(QStringLiteral("lblDialing"))->isHidden();
    }
    void type(const char *box, const QString &text)
    {
        // Replaces the whole text at once, without the key events that real typing would send.
        modem->findChild<QLineEdit *>(QString::fromLatin1(box))->setText(text);
    }
    void press(const char *button)
    {
        // A real click, so a disabled button would not react and the test would notice.
        QTest::mouseClick(
            modem->findChild<QAbstractButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    }

    // Declared before the window, because members are destroyed in reverse order and the window
    // must go before the ports.
    std::unique_ptr<MemorySerialPorts> ports;
    std::unique_ptr<frmModem> modem;
    static inline std::map<std::string, int> launched;
};

TEST_F(ModemWindow, dialWritesTheCommandTheNumberAndCrLfInOneWriteAndRaisesTheLines)
{
    // Stops the test here if no port was opened, since the lines below use the pointer unchecked.
    ASSERT_TRUE(port());
    EXPECT_EQ(modem->windowTitle(), QStringLiteral("Modem"));
    EXPECT_TRUE(modem->modemTimer()->isActive());
    EXPECT_EQ(modem->findChild<QLineEdit *>(QStringLiteral("txtModemCommand"))->text(),
        QStringLiteral("ATDT"));
    type("txtPhoneNumber", QStringLiteral("0471234567"));
    press("cmdDiscar");
    EXPECT_EQ(port()->sent(), QByteArray("ATDT0471234567\r\n"));
    EXPECT_TRUE(port()->dtr());
    EXPECT_TRUE(port()->rts());
    EXPECT_TRUE(dialingShown());
    // The tick is called directly instead of waiting for the timer. The lamps are set by the tick,
    // not by the press.
    modem->tmrModem_Timer();
    EXPECT_EQ(lamp("shpDTR"), KeypadLamp::green());
    EXPECT_EQ(lamp("shpRTS"), KeypadLamp::green());
    EXPECT_EQ(lamp("shpCD"), KeypadLamp::red());

    // The carrier comes: the lamps follow at the next tick and "Dialing ..." goes.
    port()->setCd(true);
    port()->setCts(true);
    // A changed line does nothing by itself; the text stays until the tick has read the carrier.
    EXPECT_TRUE(dialingShown());
    modem->tmrModem_Timer();
    EXPECT_EQ(lamp("shpCD"), KeypadLamp::green());
    EXPECT_EQ(lamp("shpCTS"), KeypadLamp::green());
    EXPECT_FALSE(dialingShown());
}

TEST_F(ModemWindow, anEmptyNumberBeepsAndWritesNothingButTheLinesAreOn)
{
    type("txtPhoneNumber", QString());
    press("cmdDiscar");
    EXPECT_EQ(port()->sent(), QByteArray());
    EXPECT_EQ(sounds->beeps, 1);
    // The lines are raised even though the number is refused, so they do not depend on the number
    // check.
    EXPECT_TRUE(port()->dtr());
    EXPECT_TRUE(port()->rts());
    EXPECT_FALSE(dialingShown());
}

TEST_F(ModemWindow, exitHangsUpLowersTheLinesClosesAndKeepsItsPlace)
{
    type("txtPhoneNumber", QStringLiteral("123"));
    press("cmdDiscar");
    modem->move(140, 90);
    press("cmdExit");
    // The sent bytes add up over the test, so the dial text still stands before the hang-up
    // command.
    EXPECT_EQ(port()->sent(), QByteArray("ATDT123\r\nATH0\r\n"));
    EXPECT_FALSE(port()->dtr());
    EXPECT_FALSE(port()->rts());
    EXPECT_TRUE(modem->isHidden());
    EXPECT_FALSE(modem->modemTimer()->isActive());
    // Only the presence of the two entries is checked, not the values 140 and 90.
    EXPECT_TRUE(
        platform::SettingsStore().contains(QStringLiteral("frmModem"), QStringLiteral("Left")));
    EXPECT_TRUE(
        platform::SettingsStore().contains(QStringLiteral("frmModem"), QStringLiteral("Top")));
}

// The window has no Cancel: Esc, in a box or on the window, neither ends the call nor closes.
TEST_F(ModemWindow, escNeitherClosesTheWindowNorEndsTheCall)
{
    type("txtPhoneNumber", QStringLiteral("123"));
    press("cmdDiscar");
    QTest::keyClick(
        modem->findChild<QLineEdit *>(QStringLiteral("txtPhoneNumber")), Qt::Key_Escape);
    QTest::keyClick(modem.get(), Qt::Key_Escape);
    EXPECT_TRUE(modem->isVisible());
    EXPECT_TRUE(modem->modemTimer()->isActive());
    EXPECT_EQ(port()->sent(), QByteArray("ATDT123\r\n"));
    EXPECT_TRUE(port()->dtr());
    EXPECT_TRUE(port()->rts());
}

TEST_F(ModemWindow, startMonitoringOpensTheKeypadOfTheSelectedDrivesFamily)
{
    struct Case
    {
        const char *model;
        const char *keypad; // "" none
    };
    // Two of the KVX models open no keypad while KVX-09 opens the inverter's, so the first letters
    // of the name do not decide alone.
    const Case cases[] = {{"DQV-04", "inverter"}, {"KVX-09", "inverter"}, {"KVX-03", ""},
        {"KVX-06", ""}, {"ZRT-05", "soft-starter"}, {"YBN-04", "servo"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        launched.clear();
        // The window stays open through all cases, so the model has to be looked up at each press
        // and not kept from the opening.
        guDrive[kAddress].strType = QString::fromLatin1(c.model);
        press("cmdStartMonitoring");
        // Comparing the whole map also catches a wrong keypad opened beside the right one; an
        // empty map means none was opened.
        std::map<std::string, int> expected;
        if (*c.keypad)
            expected[c.keypad] = 1;
        EXPECT_EQ(launched, expected);
    }
}

TEST_F(ModemWindow, theModemMethodOpensTheInverterKeypadOverItsLinkWithoutTheModeCheck)
{
    useShortTimeout(); // reads that get no answer
    // The fixture's own window and link are dropped first, because the method below makes its own.
    modem.reset();
    SerialPortKill();
    // The checks inside the handlers prove nothing if the handlers never run, so this flag records
    // that the keypad came up.
    bool keypadSeen = false;
    script->on(QStringLiteral("frmModem"), [&](QWidget *window) {
        // Registered before the click below, because the keypad can already appear while that
        // click is being handled.
        script->on(QStringLiteral("frmHMIKVX"), [&](QWidget *keypad) {
            keypadSeen = true;
            EXPECT_TRUE(gblnModemSession);
            keypad->close();
        });
        QTest::mouseClick(
            window->findChild<QAbstractButton *>(QStringLiteral("cmdStartMonitoring")),
            Qt::LeftButton);
        window->close();
    });
    auto hmi = std::make_unique<HMIClass>();
    hmi->ShowfrmModem(kAddress);
    EXPECT_TRUE(keypadSeen);
    EXPECT_FALSE(gobjPellor) << "the modem method closes its link";
    EXPECT_TRUE(gblnModemSession) << "until the next creation of the class";
}

} // namespace
