// The keypad library's class: what each method opens, the link around a keypad window, the
// modem flag, and the module's control word and indicator routines.
#include "keypad/HMIClass.h"

#include "KeypadFixture.h"
#include "common/MousePointer.h"
#include "keypad/windows/KeypadModule.h"
#include "keypad/windows/frmHMIKVX.h"
#include "keypad/windows/frmHMIYBN.h"
#include "keypad/windows/frmHMIZRT.h"
#include "tests/support/FolderSnapshot.h"
#include "wizards/modecheck/OperatingMode.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Despite its name, the constant also serves as the address of the servo and inverter drives in
// the missing-driver test. Captions and messages print it with two digits, as "05".
constexpr int kSoftStarterAddress = 5;

class HMIClassTest : public KeypadFixture
{
};

TEST_F(HMIClassTest, aSoftStarterKeypadOpensWithItsCaptionAndPanelsInsideTheLink)
{
    addDrive(kSoftStarterAddress, QStringLiteral("ZRT-04"), QStringLiteral("1.30"));
    serve(kSoftStarterAddress, softStarter(kZRT04));
    // The handler's checks run only if the window opens. Without this flag a keypad that never
    // appeared would leave them all skipped and the test green.
    bool seen = false;
    // The handler has to be in place before ShowfrmHMIZRT is called, because that call comes back
    // only after the keypad has been shown and closed.
    script->on(QStringLiteral("frmHMIZRT"), [&](QWidget *keypad) {
        seen = true;
        EXPECT_EQ(keypad->windowTitle(), QStringLiteral("HMI"));
        auto *bar = keypad->findChild<KeyedPanelBar *>(QStringLiteral("sbIndicatorsZRT"));
        // ASSERT_TRUE returns from this lambda alone, so the test body still goes on to its own
        // checks.
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->panelText(QStringLiteral("Type")), QStringLiteral("ZRT-04 v1.30"));
        EXPECT_EQ(bar->panelText(QStringLiteral("DriveAddress")), QStringLiteral("Address 05"));
        EXPECT_EQ(bar->panelText(QStringLiteral("OnOffLine")), QStringLiteral("Online"));
        EXPECT_TRUE(keypad->findChild<QTimer *>(QStringLiteral("tmrHMI"))->isActive());
        EXPECT_TRUE(keypad->findChild<QTimer *>(QStringLiteral("tmrElapsedTime"))->isActive());
        EXPECT_TRUE(gobjPellor) << "the link is open while the keypad is";
        // Closing the keypad is what lets ShowfrmHMIZRT return and take the link down.
        keypad->close();
    });
    auto hmi = std::make_unique<HMIClass>();
    hmi->ShowfrmHMIZRT(kSoftStarterAddress);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(gobjPellor) << "the link is closed after the keypad";
    // The first poll ran while the window loaded, over the link opened before it.
    const QStringList asked = items(requests());
    // Only the first two requests are fixed. Whatever the keypad asks after BV1 and BV2 is left
    // open.
    ASSERT_GE(asked.size(), 2);
    EXPECT_EQ(asked.mid(0, 2), (QStringList{QStringLiteral("BV1"), QStringLiteral("BV2")}));
}

// Without its driver file a keypad, or the modem window that opens one, would send numbers
// with no description behind them: one box names the files looked for, and nothing opens,
// talks to the drive or touches the project.
TEST_F(HMIClassTest, withoutItsDriverFileNoKeypadOrModemWindowOpens)
{
    struct Case
    {
        const char *model;
        const char *firmware;
        char typeId;
        // A plain function pointer is enough, since the lambdas in the table capture nothing and
        // get the object as an argument.
        void (*method)(HMIClass &, int);
        const char *window;
        const char *files; // as the box names them, after the Drivers folder
    };
    // The names show the rule: model without hyphen, V and the firmware without its dot, then E;
    // after it the same name with no version. YBN-05 with 1.10 gives YBN05V110E.wcd and then
    // YBN05E.wcd. The last two rows use the same drive, so the modem window must look for the same
    // files as the keypad it leads to.
    const Case cases[] = {
        {"ZRT-04", "2.10", kZRT04, [](HMIClass &hmi, int address) { hmi.ShowfrmHMIZRT(address); },
            "frmHMIZRT", "/ZRT04V210E.wcd, %1/ZRT04E.wcd"},
        {"YBN-05", "1.10", kYBN05, [](HMIClass &hmi, int address) { hmi.ShowfrmHMIYBN(address); },
            "frmHMIYBN", "/YBN05V110E.wcd, %1/YBN05E.wcd"},
        {"KVX-09", "2.60", '8', [](HMIClass &hmi, int address) { hmi.ShowfrmHMIKVX(address); },
            "frmHMIKVX", "/KVX09V260E.wcd, %1/KVX09E.wcd"},
        {"KVX-09", "2.60", '8', [](HMIClass &hmi, int address) { hmi.ShowfrmModem(address); },
            "frmModem", "/KVX09V260E.wcd, %1/KVX09E.wcd"},
    };
    const QString drivers = base + QStringLiteral("/Drivers"); // made empty
    MyTarvenhold.strDrivers = drivers;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        addDrive(
            kSoftStarterAddress, QString::fromLatin1(c.model), QString::fromLatin1(c.firmware));
        MyProject.intSelectedDrive = kSoftStarterAddress;
        // A drive that could answer is served on purpose: an empty request log then proves that
        // the keypad asked nothing, not that nobody was there.
        serve(kSoftStarterAddress, fullDrive(c.typeId));
        ClassVars_Write();
        // Taken after addDrive and ClassVars_Write, so that whatever the preparation changes in
        // the project is already in it and a difference can come only from the call under test.
        const auto projectBefore = folderSnapshot(MyProject.strFolder);
        const QString window = QString::fromLatin1(c.window);
        // Should a window open after all, it is closed and counted, so the test fails on the count
        // instead of waiting for someone to close it.
        script->on(window, [](QWidget *opened) { opened->close(); });
        boxes->clear();

        auto hmi = std::make_unique<HMIClass>();
        c.method(*hmi, kSoftStarterAddress);
        // Released before the checks, so that a box, a request or a project change made by the
        // destructor would be caught too.
        hmi.reset();

        // The first name gets its folder by joining, the second through %1. With the folder
        // /t/Drivers the ZRT-04 row reads "/t/Drivers/ZRT04V210E.wcd, /t/Drivers/ZRT04E.wcd".
        EXPECT_EQ(boxes->texts(),
            QStringList{QStringLiteral("No communication driver was loaded for address 05. "
                                       "File looked for: ")
                + drivers + QString::fromLatin1(c.files).arg(drivers)});
        EXPECT_EQ(script->handled(window), 0);
        // The early way out must also put the normal mouse pointer back.
        EXPECT_FALSE(isHourglassShown());
        EXPECT_TRUE(requests().empty());
        EXPECT_FALSE(gobjPellor);
        EXPECT_EQ(folderSnapshot(MyProject.strFolder), projectBefore);
    }
}

TEST_F(HMIClassTest, eachCreationEndsTheModemSessionOfAnEarlierCommand)
{
    gblnModemSession = true;
    auto first = std::make_unique<HMIClass>();
    EXPECT_FALSE(gblnModemSession);
    gblnModemSession = true;
    // The flag was raised again just before, so a destructor that cleared it would show here.
    first.reset();
    EXPECT_TRUE(gblnModemSession) << "the release leaves it";
    auto second = std::make_unique<HMIClass>();
    EXPECT_FALSE(gblnModemSession);
}

TEST_F(HMIClassTest, anAddressOutsideTheNetworkOpensNeitherPortNorWindow)
{
    serve(kSoftStarterAddress, softStarter(kZRT04));
    script->on(
        QStringLiteral("frmHMIZRT"), [](QWidget *keypad) { keypad->close(); }, 10);
    script->on(
        QStringLiteral("frmHMIYBN"), [](QWidget *keypad) { keypad->close(); }, 10);
    auto hmi = std::make_unique<HMIClass>();
    // 0 and -1 lie below the valid addresses, 31 and 32767 above them; 32767 is the largest signed
    // 16-bit number.
    for (int address : {0, -1, 31, 32767}) {
        hmi->ShowfrmHMIZRT(address);
        hmi->ShowfrmHMIYBN(address);
        hmi->ShowfrmHMIKVX(address);
        hmi->ShowfrmModem(address);
        hmi->ShowfrmBasicApplication(address);
        hmi->ShowfrmAlwaysRemoteCommand(address);
        hmi->ShowfrmAlwaysLocalCommand(address);
        hmi->ShowfrmMultispeed(address);
        hmi->ShowfrmLocalRemoteCommand(address);
        hmi->ShowfrmLocalCommand(address);
        // Checked after each address, so a link left open is reported with the address that caused
        // it.
        EXPECT_FALSE(gobjPellor) << address;
    }
    EXPECT_EQ(script->handled(QStringLiteral("frmHMIZRT")), 0);
    EXPECT_EQ(script->handled(QStringLiteral("frmHMIYBN")), 0);
    // The refusal is silent: a bad address brings up no message either.
    EXPECT_TRUE(boxes->boxes().isEmpty());
    EXPECT_TRUE(requests().empty());
}

TEST_F(HMIClassTest, aControlWordTravelsAsBasicVariableThreeInTheDirectUnit)
{
    addDrive(kSoftStarterAddress, QStringLiteral("ZRT-04"), QStringLiteral("1.30"));
    serve(kSoftStarterAddress, softStarter(kZRT04));
    // No keypad window is loaded here, so the test itself must store the project variables, open
    // the port and choose the address before a word can be sent.
    ClassVars_Write();
    SerialPortInitialize();
    gintDriveAddress = kSoftStarterAddress;
    // 1028 is 0x0404 and 1024 is 0x0400: the high byte selects bit 2 and the low byte gives its
    // new state, so the pair sets the bit and then clears it.
    SendControlWord(1028);
    SendControlWord(1024);
    // The code of an item on the wire depends on the drive type, hence the type id beside the
    // variable number.
    const QByteArray code = sim::itemCode(sim::basicVariable(3), kZRT04);
    EXPECT_EQ(writes(),
        (QList<QByteArray>{wire::writeRequest(kSoftStarterAddress, code.constData(), 0x0404),
            wire::writeRequest(kSoftStarterAddress, code.constData(), 0x0400)}));

    // A drive that refuses the word: no message, nothing else.
    simulator->addFault(sim::Fault(sim::FaultKind::Nak));
    SendControlWord(0x0101);
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(HMIClassTest, anIndicatorShowsItsValueOrNothing)
{
    QLabel indicator(QStringLiteral("old"));
    SetIndicatorLabel(&indicator, true, QStringLiteral("1750"));
    EXPECT_TRUE(indicator.isEnabled());
    EXPECT_EQ(indicator.text(), QStringLiteral("1750"));
    // The same text is passed again, so the empty label shows that a disabled indicator drops the
    // value it is given.
    SetIndicatorLabel(&indicator, false, QStringLiteral("1750"));
    EXPECT_FALSE(indicator.isEnabled());
    EXPECT_EQ(indicator.text(), QString());
}

// What a user finds in the simulator's example network: an inverter, a soft-starter and two
// servo drives that take their keypads' commands.
TEST_F(HMIClassTest, theExampleNetworkCanBeOperatedFromItsKeypads)
{
    QString error;
    const auto network = sim::NetworkDescription::load(QStringLiteral(SIM_EXAMPLE_NETWORK), &error);
    ASSERT_TRUE(network) << qPrintable(error);
    simulator = startSimulatorOnPort(*network, kPort);
    ASSERT_TRUE(simulator);

    addDrive(3, QStringLiteral("ZRT-03"), QStringLiteral("1.30"));
    open<frmHMIZRT>(3);
    click(QStringLiteral("cmdI")); // general enable is off: I switches it on as well
    // Lamps and panels follow the status the drive reports, so a poll must come between a key and
    // its check.
    poll();
    EXPECT_FALSE(child(QStringLiteral("shpI"))->isHidden()) << "running";
    EXPECT_FALSE(child<KeyedPanelBar>(QStringLiteral("sbStatusZRT"))
                     ->panel(QStringLiteral("Acceleration"))
                     ->isHidden());
    click(QStringLiteral("cmdO"));
    poll();
    EXPECT_TRUE(child(QStringLiteral("shpI"))->isHidden()) << "stopped";

    addDrive(5, QStringLiteral("YBN-05"), QStringLiteral("1.10"));
    open<frmHMIYBN>(5);
    click(QStringLiteral("cmdEnable"));
    poll();
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblStatus"))->text(), QStringLiteral("Enabled"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblReferenceMsg"))->text(),
        QStringLiteral("Speed reference"));

    addDrive(6, QStringLiteral("YBN-04"), QStringLiteral("1.20"));
    open<frmHMIYBN>(6);
    click(QStringLiteral("cmdEnableParameterAccess"));
    poll();
    EXPECT_EQ(panelText(QStringLiteral("sbStatusBar2"), QStringLiteral("EnableParameterAccess")),
        QStringLiteral("Enabled parameter access"));
    // Clicking the label opens the entry box, and Return sends what was typed. The result is read
    // from the simulator, so it shows what the drive holds and not what the window displays.
    QTest::mouseClick(child<QLabel>(QStringLiteral("lblReference")), Qt::LeftButton);
    auto *box = child<QLineEdit>(QStringLiteral("txtReference"));
    box->setText(QStringLiteral("1200"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(simulator->value(6, sim::parameter(15)), 1200) << "the speed reference took";
    EXPECT_TRUE(boxes->boxes().isEmpty());

    // The KVX-09: run, stop, reset a fault, and command by serial link on and off.
    window.reset();
    // The inverter's loader takes no address, so the global address and the project's selected
    // drive are both set by hand before it runs.
    gintDriveAddress = 1;
    MyProject.intSelectedDrive = 1;
    ClassVars_Write();
    window = LoadfrmHMIKVX([](int &address) { return OperatingModeKVX09(address); });
    window->show();
    const auto status = [this] { return child<QLabel>(QStringLiteral("lblStatus"))->text(); };
    // No poll is needed here, because the window has already polled once while loading.
    EXPECT_EQ(status(), QStringLiteral("READY"));
    click(QStringLiteral("cmdI"));
    poll();
    EXPECT_EQ(status(), QStringLiteral("RUN"));
    click(QStringLiteral("cmdO"));
    poll();
    EXPECT_EQ(status(), QStringLiteral("READY"));
    simulator->change([](sim::DriveNetwork &drives) {
        sim::RuleContext context(drives, 0);
        // The arguments are the drive address 1 and the fault code 5, which the keypad shows as
        // E05.
        sim::InverterBehaviour::raiseFault(context, 1, 5);
    });
    poll();
    EXPECT_EQ(status(), QStringLiteral("E05"));
    // With a fault present the O key sends a reset instead of a stop.
    click(QStringLiteral("cmdO"));
    poll();
    EXPECT_EQ(status(), QStringLiteral("READY")) << "the fault was reset";
    // The answer is queued before the click, since the question comes up during it. 6 accepts.
    boxes->answerNext(6);
    click(QStringLiteral("cmdEnableVirtualKeypadLocal"));
    poll();
    EXPECT_EQ(simulator->value(1, sim::parameter(221)), 9);
    EXPECT_TRUE(child(QStringLiteral("lblSerialReference"))->isEnabled());
    boxes->answerNext(6);
    click(QStringLiteral("cmdDisableVirtualKeypadLocal"));
    poll();
    EXPECT_EQ(simulator->value(1, sim::parameter(221)), 0);
    EXPECT_FALSE(child(QStringLiteral("lblSerialReference"))->isEnabled());
    // Counts every box since the test began, so a refused write would make it three.
    EXPECT_EQ(boxes->boxes().size(), 2) << "two questions, no refusal";
}

} // namespace
