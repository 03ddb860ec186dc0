#include "DriveLine.h"

#include <chrono>

using namespace wire;
using sim::basicVariable;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

namespace {

using Pacing = DriveLine;

TEST_F(Pacing, answersComeAtTheLinesSpeedAfterTheRequestWouldHaveArrived)
{
    // 9600 baud, 10 bits a character: 8 request characters and 14 answer characters
    // take about 23 ms on the line. Only loose bounds: the test runs on a busy machine.
    sim::Pacing pacing;
    pacing.enabled = true;
    simulator->setPacing(pacing);
    const QByteArray request = readRequest(1, "00803");
    port->discardBuffers();
    const auto start = steady_clock::now();
    ASSERT_TRUE(port->write(request));
    ASSERT_TRUE(port->waitForBytes(1, 1000));
    const auto first = steady_clock::now() - start;
    ASSERT_TRUE(port->waitForBytes(14, 1000));
    const auto whole = steady_clock::now() - start;
    EXPECT_EQ(port->readAll(), frame("A<STX>00803=0007<ETX><STX>"));
    EXPECT_GE(first, milliseconds(8)) << "the first character arrives after the request's 8";
    EXPECT_GE(whole, milliseconds(21));
    EXPECT_LT(whole, milliseconds(500));

    // A slower line stretches the same exchange: at 1200 baud 22 characters take 183 ms.
    pacing.baud = 1200;
    simulator->setPacing(pacing);
    const auto slowStart = steady_clock::now();
    EXPECT_EQ(exchange(request, 14, 2000), frame("A<STX>00803=0007<ETX><STX>"));
    EXPECT_GE(steady_clock::now() - slowStart, milliseconds(170));

    // Off again, the answer is there at once.
    simulator->setPacing({});
    const auto fastStart = steady_clock::now();
    EXPECT_EQ(exchange(request), frame("A<STX>00803=0007<ETX><STX>"));
    EXPECT_LT(steady_clock::now() - fastStart, milliseconds(150));
}

using Rules = DriveLine;

TEST_F(Rules, aWriteToBasicVariable7SetsBasicVariable6Later)
{
    simulator->addRule(
        std::make_shared<sim::WriteSetsItemLater>(1, basicVariable(7), basicVariable(6), 200));
    const QByteArray readMode = readRequest(1, "00806");
    EXPECT_EQ(exchange(writeRequest(1, "00807", 2), 2), writeAnswer(1, ACK));
    EXPECT_EQ(exchange(readMode), frame("A<STX>00806=0000<ETX><00>")) << "not yet";
    platform::sleepMs(350);
    EXPECT_EQ(exchange(readMode), frame("A<STX>00806=0002<ETX><STX>"));

    // A refused write sets nothing off.
    EXPECT_EQ(exchange(writeRequest(1, "00807", 9), 2), writeAnswer(1, NAK));
    platform::sleepMs(350);
    EXPECT_EQ(simulator->value(1, basicVariable(6)), 2);
}

// A rule of a test's own: the drive refuses writes to P100 while basic variable 6 is
// not 0, and every read of basic variable 3 counts up.
class LockAndCount : public sim::Rule
{
public:
    bool allowsWrite(sim::RuleContext &context, const sim::Request &request) override
    {
        return request.item != sim::parameter(100)
            || context.value(request.address, basicVariable(6)) == 0;
    }
    void onRead(sim::RuleContext &context, const sim::Request &request) override
    {
        if (request.item == basicVariable(3))
            context.setValue(request.address, request.item,
                quint16(context.value(request.address, request.item).value_or(0) + 1));
    }
};

TEST_F(Rules, aRuleMayRefuseWritesAndChangeWhatIsRead)
{
    simulator->addRule(std::make_shared<LockAndCount>());
    EXPECT_EQ(exchange(writeRequest(1, "02800", 1), 2), writeAnswer(1, ACK));
    simulator->setValue(1, basicVariable(6), 1);
    EXPECT_EQ(exchange(writeRequest(1, "02800", 2), 2), writeAnswer(1, NAK));
    EXPECT_EQ(simulator->value(1, sim::parameter(100)), 1);
    EXPECT_EQ(simulator->log().back().outcome, sim::Outcome::Refused);
    EXPECT_EQ(exchange(readRequest(1, "00803")).mid(8, 4), "0008");
    EXPECT_EQ(exchange(readRequest(1, "00803")).mid(8, 4), "0009");
}

} // namespace
