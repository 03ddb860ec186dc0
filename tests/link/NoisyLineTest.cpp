// A peer that floods the line or drips bytes onto it while a window keeps the port open:
// the port holds no more than its buffer, and an exchange that meets the noise fails as a
// bad answer, the line working again once the noise ends.
#include "LinkFixture.h"
#include "platform/SerialPort.h"
#include "tests/support/ResidentMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

constexpr int kDirect = 7;

// The event loop runs as it does under an open window between two exchanges.
void stayIdle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

using NoisyLine = OnlineLinkTest;

TEST_F(NoisyLine, aFloodFillsNoMoreThanThePortsBufferAndFailsTheExchange)
{
    ASSERT_EQ(link->ReadParameter(1, "8", 100, kDirect), PellorClass::kReadOk);
    simulator->addFault(faultFrom(QStringLiteral("flood")));
    const qint64 before = residentBytes();
    stayIdle(1500);
    // Unbounded, the port took in tens of megabytes in this time.
    EXPECT_LT(residentBytes() - before, 16 * 1024 * 1024);
    const QByteArray waiting = link->ReadInput();
    EXPECT_GT(waiting.size(), 0);
    EXPECT_LE(waiting.size(), platform::SerialPort::kReadBufferBytes);

    LinkLog log;
    EXPECT_EQ(link->ReadParameter(1, "8", 100, kDirect), PellorClass::kReadFailed);
    EXPECT_EQ(log.rejections().size(), kTrials) << log.lines().join(u'\n').toStdString();
    EXPECT_FALSE(log.rejections().contains(QStringLiteral("time-out")));

    simulator->clearFaults();
    letLateAnswersArrive();
    EXPECT_EQ(link->ReadParameter(1, "8", 100, kDirect), PellorClass::kReadOk);
}

TEST_F(NoisyLine, aDripIsHeldUntilTheNextExchangeClearsTheLine)
{
    simulator->addFault(faultFrom(QStringLiteral("drip=10")));
    stayIdle(600);
    const QByteArray waiting = link->ReadInput();
    EXPECT_GE(waiting.size(), 20);
    EXPECT_EQ(waiting, QByteArray(waiting.size(), '~'));

    simulator->clearFaults();
    stayIdle(50);
    EXPECT_EQ(link->ReadParameter(1, "8", 100, kDirect), PellorClass::kReadOk)
        << "what dripped in was discarded before the request";
}

} // namespace
