// The drive side of the keypads: soft-starters fold the control words into their status
// and fault words, servo drives follow their enable and access writes, and scripts raise
// faults and change values from the first request on.
#include "sim/KeypadDrives.h"

#include "sim/DriveNetwork.h"
#include "tests/support/Wire.h"

#include <gtest/gtest.h>

using sim::basicVariable;
using sim::parameter;

namespace {

// The network's clock counts nanoseconds, so one millisecond is 1000000 ticks.
constexpr std::int64_t kMs = 1000000;
constexpr int kSoftStarter = 3;
constexpr int kServo = 5;

// A network of one drive with the keypad rule, driven frame by frame with a clock of our own.
class KeypadDrive : public ::testing::Test
{
protected:
    // Replaces the network with one holding a single soft-starter at address 3. Basic variable 1
    // starts as the given status word and basic variable 2 as an empty fault word. Both are
    // read-only, while basic variable 3 stays writable for the control words. The address in the
    // settings is overwritten, so a test need not set it. The clock keeps running across calls.
    void startSoftStarter(char typeId, std::uint16_t status, sim::SoftStarterSettings settings = {})
    {
        sim::NetworkDescription description;
        description.drives.emplace(kSoftStarter,
            sim::Drive(typeId)
                .set(basicVariable(1), status)
                .setReadOnly(basicVariable(1))
                .set(basicVariable(2), 0)
                .setReadOnly(basicVariable(2))
                .set(basicVariable(3), 0));
        settings.address = kSoftStarter;
        description.rules.push_back(std::make_shared<sim::SoftStarterBehaviour>(settings));
        m_typeId = typeId;
        m_address = kSoftStarter;
        network = std::make_unique<sim::DriveNetwork>(description);
    }

    // Replaces the network with one servo at address 5 whose parameters P000 to P999 all start at
    // 0. The read-only parameter depends on the type: P000 for '=' and P006 for any other.
    void startServo(char typeId, sim::ServoSettings settings = {})
    {
        sim::Drive drive(typeId);
        drive.fill(sim::ItemKind::Parameter, 0, 999, 0)
            .set(basicVariable(2), 0)
            .setReadOnly(basicVariable(2))
            .setReadOnly(parameter(typeId == '=' ? 0 : 6));
        sim::NetworkDescription description;
        description.drives.emplace(kServo, drive);
        settings.address = kServo;
        description.rules.push_back(std::make_shared<sim::ServoBehaviour>(settings));
        m_typeId = typeId;
        m_address = kServo;
        network = std::make_unique<sim::DriveNetwork>(description);
    }

    // True when the drive acknowledged the write.
    bool write(sim::ItemId item, std::uint16_t value)
    {
        const QByteArray code = sim::itemCode(item, m_typeId);
        const sim::Reply reply
            = network->handleFrame(wire::writeRequest(m_address, code.constData(), value), m_now);
        // An acknowledgement is exactly two bytes with ACK second, so a refusal and silence both
        // count as false.
        return reply.bytes.size() == 2 && reply.bytes[1] == wire::ACK;
    }
    void read(sim::ItemId item)
    {
        const QByteArray code = sim::itemCode(item, m_typeId);
        network->handleFrame(wire::readRequest(m_address, code.constData()), m_now);
    }
    // Moves the test's own clock in one jump and then runs what has fallen due, so ramps and
    // scripts are tested without sleeping.
    void advance(int ms)
    {
        m_now += ms * kMs;
        network->runDueActions(m_now);
    }
    std::uint16_t value(sim::ItemId item) const
    {
        // A missing item reads as 0xFFFF, with every bit set, so an expectation that a bit or the
        // whole word is 0 fails instead of passing by accident. The drive itself must exist,
        // because the pointer is dereferenced unchecked.
        return network->drive(m_address)->value(item).value_or(0xFFFF);
    }
    std::uint16_t status() const { return value(basicVariable(1)); }

    std::unique_ptr<sim::DriveNetwork> network;
    char m_typeId = 0;
    int m_address = 0;
    std::int64_t m_now = 1000 * kMs;
};

// The result is the old status with the selected bits replaced by those of the low byte. For
// 0x0012 and 0x0303 the high byte selects bits 0 and 1: clearing them leaves 0x0010, and setting
// both gives 0x0013.
TEST(ControlWord, theHighByteSelectsTheBitsTheLowByteSets)
{
    EXPECT_EQ(sim::foldControlWord(0x0000, 0x0404), 0x0004);
    EXPECT_EQ(sim::foldControlWord(0x00FF, 0x0400), 0x00FB);
    EXPECT_EQ(sim::foldControlWord(0x0012, 0x0303), 0x0013);
    EXPECT_EQ(sim::foldControlWord(0x0012, 0x0000), 0x0012); // nothing selected
}

// Status bit 1 reads 1 for an enabled drive on each of these models; only the control word's sense
// differs. With bit 1 selected, a low bit of 0 enables ';', whereas '>' needs a 1.
TEST_F(KeypadDrive, generalEnableIsBitOneInvertedOnTheFirstModelPair)
{
    struct Case
    {
        char typeId;
        std::uint16_t word;
        bool enabled;
    };
    const Case cases[] = {
        {';', 0x0200, true},
        {';', 0x0202, false},
        {'<', 0x0202, false},
        {'>', 0x0202, true},
        {'?', 0x0200, false},
    };
    for (const Case &c : cases) {
        // The drive starts in the opposite state, so a write that changed nothing would fail the
        // check.
        startSoftStarter(c.typeId, c.enabled ? 0 : 0x0002);
        EXPECT_TRUE(write(basicVariable(3), c.word));
        EXPECT_EQ((status() & 0x0002) != 0, c.enabled) << c.typeId << " " << c.word;
    }
}

// Follows one motor through start, ramp, stop, fault and general disable. Each step builds on the
// status left by the one before, so the order of the writes matters.
TEST_F(KeypadDrive, aSoftStarterRunsOnlyWithGeneralEnableAndWithoutAFault)
{
    sim::SoftStarterSettings settings;
    settings.rampMs = 500;
    startSoftStarter('>', 0x4000, settings); // ZRT-05, power supply, general enable off
    // The start is acknowledged in no status bit yet, but it is kept: the next write carries only
    // general enable and still sets the motor running.
    write(basicVariable(3), 0x0101);
    EXPECT_EQ(status() & 0x0001, 0) << "no general enable";
    write(basicVariable(3), 0x0202);
    EXPECT_EQ(status(), 0x4000 | 0x0002 | 0x0001 | 0x0008)
        << "the start runs once general enable comes: running, accelerating";
    advance(500);
    // When the 500 ms ramp is over, bit 3 gives way to bit 5, and the status goes from 0x400B to
    // 0x4023.
    EXPECT_EQ(status(), 0x4000 | 0x0002 | 0x0001 | 0x0020) << "at full voltage";
    // Control bit 3 shows up as status bit 11, because status bit 3 already means accelerating.
    write(basicVariable(3), 0x0808);
    EXPECT_TRUE(status() & 0x0800) << "counterclockwise";
    write(basicVariable(3), 0x0100);
    // The mask 0x00A1 covers running, full voltage and decelerating. Only the last may be left
    // right after the stop, and it goes too once another 500 ms have passed.
    EXPECT_EQ(status() & 0x00A1, 0x0080) << "stopped, decelerating";
    advance(500);
    EXPECT_EQ(status() & 0x00A9, 0);

    sim::RuleContext context(*network, m_now);
    sim::SoftStarterBehaviour::raiseFault(context, kSoftStarter, 75, 29);
    EXPECT_TRUE(status() & 0x8000);
    // The serial error goes in the high byte and the fault code in the low one: 29 and 75 make
    // 0x1D4B.
    EXPECT_EQ(value(basicVariable(2)), (29 << 8) | 75);
    write(basicVariable(3), 0x0404);
    EXPECT_EQ(status() & 0x0004, 0) << "no jog in a fault";
    // Selects bit 2 with a low bit of 0, which takes the jog request back before the fault is
    // reset.
    write(basicVariable(3), 0x0400);
    write(basicVariable(3), 0x8080);
    EXPECT_EQ(status() & 0x8001, 0) << "the reset clears code 75 and does not start the motor";
    write(basicVariable(3), 0x0101);
    EXPECT_TRUE(status() & 0x0001);
    // On this model a 0 in bit 1 is the general disable, and it clears the running bit in the same
    // write.
    write(basicVariable(3), 0x0200);
    EXPECT_EQ(status() & 0x0003, 0) << "a general disable stops it";
    // Unlike the first enable of this test, this one finds no start waiting: the disable dropped
    // it, so the motor needs a new start command.
    write(basicVariable(3), 0x0202);
    EXPECT_EQ(status() & 0x0001, 0) << "and forgets the start";
}

// Code 4 can be reset on '<' but not on '>', so the answer depends on the model as well as on the
// code.
TEST_F(KeypadDrive, theResetWordClearsOnlyAFaultTheModelMayReset)
{
    struct Case
    {
        char typeId;
        int code;
        bool cleared;
    };
    const Case cases[] = {{'<', 4, true}, {'<', 9, false}, {'>', 75, true}, {'>', 4, false}};
    for (const Case &c : cases) {
        // A fresh network for each case keeps a fault that could not be reset from reaching the
        // next one.
        startSoftStarter(c.typeId, 0x0002);
        sim::RuleContext context(*network, m_now);
        sim::SoftStarterBehaviour::raiseFault(context, kSoftStarter, c.code);
        write(basicVariable(3), 0x8080);
        EXPECT_EQ((status() & 0x8000) == 0, c.cleared) << c.typeId << " code " << c.code;
        // The fault word goes together with the fault bit: it is 0 after an accepted reset and
        // keeps its code otherwise.
        EXPECT_EQ(value(basicVariable(2)) == 0, c.cleared);
    }
}

// On this type P099 is the enable and P006 the status: 0 disabled, 1 enabled, 2 in a fault. P014
// holds the fault code.
TEST_F(KeypadDrive, aServoCannotBeEnabledInAFaultAndADisableResetsWhatMayBeReset)
{
    startServo('A'); // YBN-05
    EXPECT_TRUE(write(parameter(99), 1));
    EXPECT_EQ(value(parameter(6)), 1) << "the status follows the enable";
    sim::RuleContext context(*network, m_now);
    sim::ServoBehaviour::raiseFault(context, kServo, 5);
    EXPECT_EQ(value(parameter(6)), 2);
    EXPECT_EQ(value(parameter(14)), 5);
    EXPECT_FALSE(write(parameter(99), 1)) << "refused in a fault";
    EXPECT_TRUE(write(parameter(99), 0));
    EXPECT_EQ(value(parameter(6)), 0) << "code 5 is reset";

    sim::ServoBehaviour::raiseFault(context, kServo, 28);
    // The disable is acknowledged even though it cannot reset code 28, so an ACK alone does not
    // tell that the fault is gone.
    EXPECT_TRUE(write(parameter(99), 0));
    EXPECT_EQ(value(parameter(6)), 2) << "code 28 stays";
}

// This type is enabled through P007 and packs its fault into one word, with bit 15 set over the
// code: code 5 reads 0x8005. During the fault a nonzero enable is refused, while 0 is accepted and
// empties the word.
TEST_F(KeypadDrive, aYbn04ReportsItsFaultInBasicVariableTwo)
{
    startServo('='); // YBN-04
    EXPECT_TRUE(write(parameter(7), 1));
    sim::RuleContext context(*network, m_now);
    sim::ServoBehaviour::raiseFault(context, kServo, 5);
    EXPECT_EQ(value(basicVariable(2)), 0x8005);
    EXPECT_EQ(value(parameter(7)), 0) << "a fault disables the drive";
    EXPECT_FALSE(write(parameter(7), 2));
    EXPECT_TRUE(write(parameter(7), 0));
    EXPECT_EQ(value(basicVariable(2)), 0);
}

TEST_F(KeypadDrive, aScriptRunsFromTheDrivesFirstRequest)
{
    sim::ServoSettings settings;
    // A step is a time in milliseconds, an item with its value, then a fault code with its serial
    // error. The first step sets P202 to 4, and the second, having no item, raises fault 30.
    settings.script = {{200, parameter(202), 4, std::nullopt, 0}, {500, std::nullopt, 0, 30, 0}};
    startServo('A', settings);
    // This is later than both step times, so it shows that they do not count from the start of the
    // network.
    advance(1000);
    EXPECT_EQ(value(parameter(202)), 0) << "nothing before the first request";
    // The first request arrives at 2000 ms on the test's clock, which puts the steps at 2200 and
    // 2500 ms.
    read(parameter(2));
    advance(200);
    EXPECT_EQ(value(parameter(202)), 4);
    advance(300);
    EXPECT_EQ(value(parameter(6)), 2);
    EXPECT_EQ(value(parameter(14)), 30);
}

TEST(KeypadDriveFile, aNetworkFileGivesSoftStartersAndServosTheirBehaviour)
{
    QString error;
    const auto network = sim::NetworkDescription::parse(
        QStringLiteral("[drive 3]\nmodel = ZRT-05\nBV1 = 0x4000 ro\nBV2 = 0 ro\nBV3 = 0\n"
                       "[soft-starter 3]\nramp-ms = 1500\nscript = 4000 fault 75 serial 29\n"
                       "[drive 5]\nmodel = YBN-04\nP006-P028 = 0\n"
                       "[servo 5]\nscript = 100 P028 3\n"),
        &error);
    ASSERT_TRUE(network) << error.toStdString();
    ASSERT_EQ(network->rules.size(), 2u);
    // Rules stand in the order of their sections, and the cast tells which behaviour a section
    // produced.
    const auto *softStarter
        = dynamic_cast<const sim::SoftStarterBehaviour *>(network->rules[0].get());
    ASSERT_TRUE(softStarter);
    EXPECT_EQ(softStarter->settings().address, 3);
    EXPECT_EQ(softStarter->settings().rampMs, 1500);
    ASSERT_EQ(softStarter->settings().script.size(), 1u);
    EXPECT_EQ(softStarter->settings().script[0].atMs, 4000);
    EXPECT_EQ(softStarter->settings().script[0].faultCode, 75);
    EXPECT_EQ(softStarter->settings().script[0].serialError, 29);
    const auto *servo = dynamic_cast<const sim::ServoBehaviour *>(network->rules[1].get());
    ASSERT_TRUE(servo);
    ASSERT_EQ(servo->settings().script.size(), 1u);
    EXPECT_EQ(servo->settings().script[0].item, parameter(28));
    EXPECT_EQ(servo->settings().script[0].value, 3);

    // A setting that belongs to neither section is rejected under that section's own name, and the
    // reported line is the one with the mistake, not the section header.
    const std::pair<const char *, const char *> mistakes[] = {
        {"[servo 31]", "line 1: drive addresses are 1 to 30"},
        {"[soft-starter 2]\naccess = 3", "line 2: unknown soft-starter setting \"access\""},
        {"[servo 2]\naccess = 5", "line 2: unknown servo setting \"access\""},
        {"[soft-starter 2]\nramp-ms = slow", "line 2: ramp-ms must be milliseconds, 0 to 600000"},
        {"[servo 2]\nscript = soon fault 5",
            "line 2: script must be \"<ms> fault <code> [serial <code>]\" or \"<ms> <item> "
            "<value>\""},
    };
    for (const auto &[text, message] : mistakes) {
        EXPECT_FALSE(sim::NetworkDescription::parse(QString::fromLatin1(text), &error)) << text;
        EXPECT_EQ(error, QString::fromLatin1(message)) << text;
    }
}

} // namespace
