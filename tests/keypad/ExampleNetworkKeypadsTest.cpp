// The simulator's example network as the README offers it for the keypads: each drive opened
// in its family's keypad (inverter, soft-starter, servo, DC drive) comes online and shows its
// status, every item the window polls is answered, and the DC drive takes its keys.
#include "KeypadFixture.h"
#include "keypad/windows/KeypadModule.h"
#include "keypad/windows/frmHMIKVX.h"
#include "keypad/windows/frmHMIYBN.h"
#include "keypad/windows/frmHMIZRT.h"
#include "wizards/modecheck/OperatingMode.h"

#include <QLabel>
#include <QLineEdit>

namespace {

class ExampleNetworkKeypads : public KeypadFixture
{
protected:
    // The inverter family's keypad as its launcher loads it, with the operating-mode check.
    void openInverterKeypad(int address)
    {
        window.reset();
        SerialPortKill();
        gintDriveAddress = address;
        MyProject.intSelectedDrive = address;
        ClassVars_Write();
        SerialPortInitialize();
        window = LoadfrmHMIKVX([](int &drive) { return OperatingModeKVX09(drive); });
        ASSERT_TRUE(window);
        window->show();
    }

    // The requests to the address that met no item of the drive.
    QStringList unanswered(int address) const
    {
        QStringList items;
        for (const sim::LoggedRequest &request : requests()) {
            if (request.address == address && request.outcome != sim::Outcome::Answered
                && request.outcome != sim::Outcome::Acknowledged)
                items << (request.item ? request.item->toString() : QStringLiteral("?"));
        }
        return items;
    }
};

TEST_F(ExampleNetworkKeypads, everyDriveComesOnlineInItsKeypadAndShowsItsStatus)
{
    sim::NetworkDescription network;
    simulator = serveNetworkFile(QStringLiteral(SIM_EXAMPLE_NETWORK), kPort, &network);
    ASSERT_TRUE(simulator);

    QStringList families;
    for (const auto &[address, drive] : network.drives) {
        const std::optional<ReportedDrive> reported = reportedDrive(drive);
        ASSERT_TRUE(reported) << address;
        const QString &name = reported->model;
        SCOPED_TRACE(qPrintable(name));
        addDrive(address, name, reported->firmware);
        simulator->clearLog();

        QString bar;
        QString status;
        if (name.startsWith(QLatin1String("ZRT"))) {
            open<frmHMIZRT>(address);
            poll();
            bar = QStringLiteral("sbIndicatorsZRT");
            // The soft-starter shows its state in panels: the power supply at least.
            if (!child<KeyedPanelBar>(QStringLiteral("sbStatusZRT"))
                     ->panel(QStringLiteral("PowerSupply"))
                     ->isHidden())
                status = QStringLiteral("power supply");
            families << QStringLiteral("soft-starter");
        } else if (name.startsWith(QLatin1String("YBN"))) {
            open<frmHMIYBN>(address);
            poll();
            bar = QStringLiteral("sbIndicators");
            status = child<QLabel>(QStringLiteral("lblStatus"))->text();
            families << QStringLiteral("servo");
        } else {
            openInverterKeypad(address);
            poll();
            bar = QStringLiteral("sbIndicatorsKVX");
            if (name.startsWith(QLatin1String("DQV"))) {
                // A DQV-(A)03's keypad shows no drive state: its display is what it shows.
                status = child<QLabel>(QStringLiteral("lblMessage"))->text();
                EXPECT_FALSE(child<QLineEdit>(QStringLiteral("txtContent"))->text().isEmpty());
                families << QStringLiteral("DC drive");
            } else {
                status = child<QLabel>(QStringLiteral("lblStatus"))->text();
                families << QStringLiteral("inverter");
            }
        }
        EXPECT_EQ(panelText(bar, QStringLiteral("OnOffLine")), QStringLiteral("Online"));
        EXPECT_FALSE(status.isEmpty());
        EXPECT_EQ(unanswered(address), QStringList());
        EXPECT_TRUE(boxes->texts().isEmpty()) << qPrintable(boxes->texts().join(u'\n'));
    }
    families.removeDuplicates();
    EXPECT_EQ(families.size(), 4) << qPrintable(families.join(u' '));
}

// The DC drive takes its keypad's words: I runs it once general enable is on, O stops it;
// the simulator's status word follows them.
TEST_F(ExampleNetworkKeypads, theDcDriveTakesItsKeypadsKeys)
{
    sim::NetworkDescription network;
    simulator = serveNetworkFile(QStringLiteral(SIM_EXAMPLE_NETWORK), kPort, &network);
    ASSERT_TRUE(simulator);
    constexpr int kDcDrive = 7;
    ASSERT_EQ(network.drives.at(kDcDrive).typeId(), '1') << "a DQV-(A)03";
    addDrive(kDcDrive, QStringLiteral("DQV-(A)03"), QStringLiteral("1.10"));
    openInverterKeypad(kDcDrive);
    const auto status
        = [this] { return simulator->value(kDcDrive, sim::basicVariable(2)).value_or(0); };
    click(QStringLiteral("cmdGeneralEnableOn"));
    click(QStringLiteral("cmdI"));
    EXPECT_TRUE(status() & (1 << 8)) << "running";
    click(QStringLiteral("cmdO"));
    EXPECT_FALSE(status() & (1 << 8)) << "stopped";
    click(QStringLiteral("cmdGeneralEnableOff"));
    EXPECT_FALSE(status() & (1 << 9)) << "general enable off";
    EXPECT_EQ(written(sim::basicVariable(3)), QList<int>({0x0202, 0x0101, 0x0100, 0x0200}));
    EXPECT_EQ(unanswered(kDcDrive), QStringList());
    EXPECT_TRUE(boxes->texts().isEmpty()) << qPrintable(boxes->texts().join(u'\n'));
}

} // namespace
