/*
 * Parses network descriptions and compares the drives, policies, pacing and faults that come out
 * with what the text said. A good text yields a description whose drives are then asked for values
 * and for verdicts on writes. A bad one yields an empty result and a message in the error string,
 * which for a mistake in the text begins with the line number. Where a test goes on to use the
 * description, it asserts first that there is one, since reading an empty result would be
 * undefined.
 */
#include "sim/Models.h"
#include "sim/Network.h"

#include <gtest/gtest.h>
#include <set>

using sim::basicVariable;
using sim::NetworkDescription;
using sim::parameter;

namespace {

TEST(NetworkFile, describesDrivesItemsLimitsPoliciesAndFaults)
{
    // The text also covers the reader's finer rules: a comment may follow a setting, section names
    // ignore case, and a semicolon is an ordinary value rather than the start of a comment.
    const QString text = QStringLiteral(R"(# a test network
[network]
unknown-read = nak      # answer NAK to reads of missing items
unknown-write = silence
garbled-write = silence
pacing = on
baud = 19200
bits-per-character = 11

[drive 1]
model = KVX-09
firmware = 2.61
P000-P009 = 7
P005 = 0x8000 ro
P100 = -150 min=-1000 max=1000
BV7 = 0 min=0 max=4

[DRIVE 30]
type = ;
firmware = 1.4
P000-P099 = 1

[faults]
late=400 address=1 item=P100 first=2
unsolicited=0d0a request=write times=3
)");
    QString error;
    const auto network = NetworkDescription::parse(text, &error);
    ASSERT_TRUE(network.has_value()) << qPrintable(error);
    EXPECT_EQ(network->policies.unknownRead, sim::Refusal::Nak);
    EXPECT_EQ(network->policies.unknownWrite, sim::Refusal::Silence);
    EXPECT_EQ(network->policies.garbledWrite, sim::Refusal::Silence);
    EXPECT_TRUE(network->pacing.enabled);
    // The time of a character is cut to whole nanoseconds: 11 bits at 19200 baud take 572916.
    EXPECT_EQ(network->pacing.characterNs(), 11 * 1000000000LL / 19200);
    ASSERT_EQ(network->drives.size(), 2u);

    const sim::Drive &kvx = network->drives.at(1);
    EXPECT_EQ(kvx.typeId(), '8');
    EXPECT_EQ(kvx.value(basicVariable(0)), 8) << "basic variable 0 holds the type code";
    // Writing the value the item already holds is still refused, so read-only is judged without
    // looking at the value.
    EXPECT_EQ(kvx.judgeWrite(basicVariable(0), 8), sim::WriteVerdict::ReadOnly);
    // The version is stored in hundredths, so 2.61 becomes 261 and, further down, 1.4 becomes 140.
    EXPECT_EQ(kvx.value(parameter(23)), 261) << "the firmware goes to the model's firmware item";
    EXPECT_EQ(kvx.value(parameter(9)), 7);
    EXPECT_FALSE(kvx.has(parameter(10)));
    EXPECT_EQ(kvx.value(parameter(5)), 0x8000) << "a single item overrides the range";
    EXPECT_EQ(kvx.judgeWrite(parameter(5), 1), sim::WriteVerdict::ReadOnly);
    // Negative values are kept as 16-bit two's complement, so -150 is stored as 65386.
    EXPECT_EQ(kvx.value(parameter(100)), quint16(-150));
    EXPECT_EQ(kvx.judgeWrite(parameter(100), quint16(-1000)), sim::WriteVerdict::Accepted);
    // Limits that are negative are compared as signed numbers. Taken as unsigned, -1000 would be
    // 64536 and would lie above the maximum of 1000.
    EXPECT_EQ(kvx.judgeWrite(parameter(100), quint16(-1001)), sim::WriteVerdict::OutOfRange);
    EXPECT_EQ(kvx.judgeWrite(basicVariable(7), 5), sim::WriteVerdict::OutOfRange);
    EXPECT_EQ(kvx.judgeWrite(parameter(500), 0), sim::WriteVerdict::NoSuchItem);

    const sim::Drive &zrt = network->drives.at(30);
    EXPECT_EQ(zrt.typeId(), ';');
    // P071 lies inside P000-P099 = 1, yet the later range does not overwrite it, while P070 beside
    // it takes the 1.
    EXPECT_EQ(zrt.value(parameter(71)), 140) << "the range keeps the firmware given before it";
    EXPECT_EQ(zrt.value(parameter(70)), 1);

    ASSERT_EQ(network->faults.size(), 2u);
    EXPECT_EQ(network->faults[0].kind(), sim::FaultKind::Late);
    EXPECT_EQ(network->faults[0].delayMs(), 400);
    // The last argument is the number of the matching request: first=2 covers the first and second
    // but not the third.
    EXPECT_TRUE(network->faults[0].matches(1, parameter(100), sim::RequestKind::Read, 2));
    EXPECT_FALSE(network->faults[0].matches(1, parameter(100), sim::RequestKind::Read, 3));
    EXPECT_FALSE(network->faults[0].matches(2, parameter(100), sim::RequestKind::Read, 1));
    // A fault without an address or item applies to any drive and item. The ninth write still
    // matches, so times=3 does not limit how many requests are hit.
    EXPECT_TRUE(network->faults[1].matches(5, basicVariable(2), sim::RequestKind::Write, 9));
    EXPECT_FALSE(network->faults[1].matches(5, basicVariable(2), sim::RequestKind::Read, 1));
}

TEST(NetworkFile, aMistakeIsReportedWithItsLine)
{
    struct Case
    {
        const char *text;
        const char *message;
    };
    // A drive without a model or type is noticed only when the next section begins or the text
    // ends, so the message carries that later line. Values from -32768 to 65535 are accepted
    // because an item may be meant as signed or unsigned.
    const Case cases[] = {
        {"[drive 31]\ntype = 8", "line 1: drive addresses are 1 to 30"},
        {"[drive 1]\ntype = 8\n[drive 1]\ntype = 8", "line 3: drive 1 is given twice"},
        {"[drive 1]\nP100 = 5", "line 2: give the drive's model or type first"},
        {"[drive 1]\ntype = B", "line 2: type must be one of 0..9 : ; < = > ? @ A"},
        {"[drive 1]\nmodel = KVX-99", "line 2: unknown model \"KVX-99\""},
        {"[drive 1]\nmodel = KVX-02\nfirmware = 1.0",
            "line 3: this model keeps no firmware version"},
        {"[drive 1]\ntype = 8\nP100 = 70000", "line 3: P100 needs a value from -32768 to 65535"},
        {"[drive 1]\ntype = 8\nP1000 = 1", "line 3: unknown item \"P1000\""},
        {"[drive 1]\ntype = 8\nBV5-P7 = 1", "line 3: unknown item \"BV5-P7\""},
        {"[drive 1]\ntype = 8\nP1 = 1 max=x", "line 3: cannot read \"max=x\" (ro, min=N, max=N)"},
        {"[drive 1]\n\n[drive 2]\ntype = 8", "line 3: the drive above has no model or type"},
        {"[drive 2]\n# only a comment", "line 2: the drive above has no model or type"},
        {"[network]\nunknown-read = maybe", "line 2: unknown-read must be silence or nak"},
        {"[network]\ncolour = blue", "line 2: unknown network setting \"colour\""},
        {"[faults]\nlate=soon", "line 2: bad argument \"soon\" for late"},
        {"[faults]\nfumble", "line 2: unknown fault kind \"fumble\""},
        {"[faults]\nnak address=40",
            "line 2: cannot read \"address=40\" in fault \"nak address=40\""},
        {"type = 8", "line 1: this line belongs in a section"},
        {"[drives]", "line 1: unknown section [drives]"},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_FALSE(NetworkDescription::parse(QString::fromLatin1(c.text), &error)) << c.text;
        EXPECT_EQ(error, QString::fromLatin1(c.message)) << c.text;
    }
}

TEST(NetworkFile, theExampleNetworkServesDrivesOfSeveralModels)
{
    // The build must define SIM_EXAMPLE_NETWORK as a string literal, because QStringLiteral takes
    // nothing else.
    QString error;
    const auto network = NetworkDescription::load(QStringLiteral(SIM_EXAMPLE_NETWORK), &error);
    ASSERT_TRUE(network.has_value()) << qPrintable(error);
    std::set<QString> models;
    for (const auto &[address, drive] : network->drives) {
        const auto model = sim::modelOfTypeId(drive.typeId());
        ASSERT_TRUE(model.has_value()) << address;
        models.insert(QLatin1String(model->name));
        if (model->firmwareItem) {
            // A firmware item that the drive lacks counts as 0 and fails here. Models that keep no
            // firmware version are passed over.
            EXPECT_GT(drive.value(*model->firmwareItem).value_or(0), 0) << model->name;
        }
    }
    // The set holds each model once, so several drives of one model do not help to reach four.
    EXPECT_GE(models.size(), 4u);
    EXPECT_FALSE(network->pacing.enabled);
    EXPECT_TRUE(network->faults.empty());
}

TEST(NetworkFile, aMissingFileIsNamedInTheError)
{
    QString error;
    EXPECT_FALSE(NetworkDescription::load(QStringLiteral("/nonexistent/drives.net"), &error));
    EXPECT_TRUE(error.contains(QLatin1String("/nonexistent/drives.net"))) << qPrintable(error);
}

} // namespace
