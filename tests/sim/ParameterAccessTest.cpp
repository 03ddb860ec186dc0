// A DC drive's operating state and EEPROM store, a servo drive's parameter access and a
// KVX-09 loading its factory settings, as rules of the drive on the line and as sections of
// a network file.
#include "sim/ParameterAccess.h"

#include "DriveLine.h"
#include "sim/FactoryReset.h"

#include <map>

using namespace wire;
using sim::parameter;

namespace {

constexpr int kDcDrive = 7;
constexpr int kServo = 4;

class ParameterAccess : public DriveLine
{
protected:
    // Overrides the base fixture's set-up with nothing, so each test has to call start() with its
    // own settings before it uses the line.
    void SetUp() override { }

    // Puts a DC drive and a servo on the line, each with its own rule. P004 of the DC drive starts
    // at 1, so it begins in its operating state. The address in the settings is replaced by the
    // servo's.
    void start(sim::ParameterAccessSettings access = {})
    {
        sim::NetworkDescription network;
        network.drives.emplace(kDcDrive,
            sim::Drive('@').fill(sim::ItemKind::Parameter, 0, 99, 0).set(parameter(4), 1));
        network.drives.emplace(kServo,
            sim::Drive('=')
                .fill(sim::ItemKind::Parameter, 0, 199, 0)
                .set(sim::basicVariable(3), 0));
        // The test keeps a share of this rule so that it can ask later which EEPROM stores it
        // recorded.
        dcDrive = std::make_shared<sim::DcDriveState>(kDcDrive);
        network.rules.push_back(dcDrive);
        access.address = kServo;
        network.rules.push_back(std::make_shared<sim::ServoParameterAccess>(access));
        startWith(network);
    }

    // Writes a raw value and tells whether the drive took it (ACK) or refused it (NAK).
    char write(int address, const char *code, quint16 value)
    {
        // An item code is a two-digit group, the drive's type character and the last two digits of
        // the number. Group 00 holds the basic variables, 01 the parameters below P100 and 02
        // those from P100, so "02=00" is P100.
        const QByteArray answer = exchange(writeRequest(address, code, value), 2);
        // Anything but a two-byte answer becomes '?', which matches neither ACK nor NAK and so
        // fails either expectation.
        return answer.size() == 2 ? answer[1] : '?';
    }
    int value(int address, int n) { return simulator->value(address, parameter(n)).value_or(-1); }

    std::shared_ptr<sim::DcDriveState> dcDrive;
};

TEST_F(ParameterAccess, dcDriveLeavesItsStateByP013EntersItByP004AndStoresByP000)
{
    start();
    EXPECT_EQ(write(kDcDrive, "01@13", 1), ACK);
    EXPECT_EQ(value(kDcDrive, 4), 0);
    EXPECT_EQ(write(kDcDrive, "01@13", 0), ACK); // only "1" leaves the state
    EXPECT_EQ(value(kDcDrive, 4), 0);
    EXPECT_EQ(write(kDcDrive, "01@04", 1), ACK);
    EXPECT_EQ(value(kDcDrive, 4), 1);
    EXPECT_TRUE(dcDrive->eepromStores().empty());
    EXPECT_EQ(write(kDcDrive, "01@00", 1), ACK);
    EXPECT_EQ(write(kDcDrive, "01@00", 3), ACK);
    // Each write to P000 is recorded with its value, in order. The earlier writes to P013 and P004
    // left no entry.
    EXPECT_EQ(dcDrive->eepromStores(), (std::vector<std::uint16_t>{1, 3}));
}

TEST_F(ParameterAccess, servoRefusesParameterWritesUntilP006HoldsTheAccessValue)
{
    start();
    EXPECT_EQ(write(kServo, "02=00", 10), NAK); // P100
    EXPECT_EQ(value(kServo, 100), 0);
    EXPECT_EQ(write(kServo, "00=03", 0x0404), ACK); // a control word is never refused
    // P006 accepts writes while the access is closed, since otherwise nothing could open it.
    // Setting it back to 0 further down closes the access again.
    EXPECT_EQ(write(kServo, "01=06", 5), ACK);
    EXPECT_EQ(write(kServo, "01=67", 2312), ACK);
    EXPECT_EQ(write(kServo, "02=00", 10), ACK);
    EXPECT_EQ(value(kServo, 100), 10);
    // P067 takes the access code or 0 and refuses other codes even while the access is open.
    EXPECT_EQ(write(kServo, "01=67", 1234), NAK); // another code
    EXPECT_EQ(write(kServo, "01=67", 0), ACK);
    EXPECT_EQ(write(kServo, "01=06", 0), ACK);
    EXPECT_EQ(write(kServo, "02=00", 11), NAK);

    // A refused write is logged with the value it tried to set, although the item never took it.
    const sim::RequestLog log = simulator->log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().outcome, sim::Outcome::Refused);
    EXPECT_EQ(log.back().value, 11);
}

// P006 stays 0 throughout, so the write to P100 passes only because of the setting. The code 2312,
// accepted under the default settings, is now refused in favour of 1111.
TEST_F(ParameterAccess, servoThatTakesWritesWhileClosedStillChecksItsCode)
{
    sim::ParameterAccessSettings access;
    access.refusesWritesWhileClosed = false;
    access.accessCode = 1111;
    start(access);
    EXPECT_EQ(write(kServo, "02=00", 10), ACK);
    EXPECT_EQ(write(kServo, "01=67", 2312), NAK);
    EXPECT_EQ(write(kServo, "01=67", 1111), ACK);
}

TEST(ParameterAccessFile, sectionsSwitchTheRulesOnForTheirDrives)
{
    QString error;
    const auto network = sim::NetworkDescription::parse(QStringLiteral(R"(
[drive 7]
model = DQV-04
P000-P099 = 0
[dc-drive 7]
[drive 4]
model = YBN-04
P000-P099 = 0
[parameter-access 4]
access-value = 3
access-code = 0x0457
refuse-writes-while-closed = no
[drive 1]
model = KVX-09
P000-P999 = 0
[factory-reset 1]
delay-ms = 250
P100-P101 = 100
P133 = 0x5A
)"),
        &error);
    ASSERT_TRUE(network) << qPrintable(error);
    ASSERT_EQ(network->rules.size(), 3u);
    const auto *dc = dynamic_cast<const sim::DcDriveState *>(network->rules[0].get());
    ASSERT_TRUE(dc);
    EXPECT_EQ(dc->address(), 7);
    const auto *servo = dynamic_cast<const sim::ServoParameterAccess *>(network->rules[1].get());
    ASSERT_TRUE(servo);
    EXPECT_EQ(servo->settings().address, 4);
    EXPECT_EQ(servo->settings().accessValue, 3);
    EXPECT_EQ(servo->settings().accessCode, 0x457);
    EXPECT_FALSE(servo->settings().refusesWritesWhileClosed);
    const auto *reset = dynamic_cast<const sim::FactoryReset *>(network->rules[2].get());
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->settings().address, 1);
    EXPECT_EQ(reset->settings().delayMs, 250);
    // The range P100-P101 becomes one entry for each parameter, and the hexadecimal 0x5A is read
    // as 90.
    const std::map<int, std::uint16_t> factory{{100, 100}, {101, 100}, {133, 90}};
    EXPECT_EQ(reset->settings().factory, factory);

    // These cover an unknown setting, addresses on both sides of 1 to 30, numbers too large for 16
    // bits, a negative delay and a basic variable where only parameters may stand. Only the start
    // of the message is checked, not its wording.
    for (const char *wrong : {"[dc-drive 7]\nstate = 1\n", "[parameter-access 31]\n",
             "[parameter-access 4]\naccess-code = 70000\n", "[parameter-access 4]\nlock = yes\n",
             "[factory-reset 1]\ndelay-ms = -1\n", "[factory-reset 1]\nBV6 = 1\n",
             "[factory-reset 1]\nP100 = 70000\n", "[factory-reset 0]\n"}) {
        EXPECT_FALSE(sim::NetworkDescription::parse(QLatin1String(wrong), &error)) << wrong;
        EXPECT_TRUE(error.startsWith(QStringLiteral("line "))) << qPrintable(error);
    }
}

} // namespace
