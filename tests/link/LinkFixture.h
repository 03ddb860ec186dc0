#pragma once

#include "link/PellorClass.h"
#include "sim/SimulatedNetwork.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/Wire.h"

#include <QLocale>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// Lines the link writes to its log category while it lives, debug lines included: the
// reason of each rejected answer.
class LinkLog
{
public:
    LinkLog();
    ~LinkLog();
    QStringList lines() const { return m_lines; }
    void clear() { m_lines.clear(); }
    // The reasons named by "rejected (...)" lines, in order.
    QStringList rejections() const;

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

// A link test publishes the options the link objects load (port 7, few attempts, a
// time-out far above a loaded machine's delays, so an answer is never taken for silence)
// and can start the drive simulator on that port. A test of answers that do not come (or
// come late) publishes the short time-out, so the silence costs little.
class LinkTest : public ::testing::Test
{
protected:
    static constexpr int kPort = 7;
    static constexpr int kTrials = 3;
    static constexpr int kTimeoutMs = 2000;
    static constexpr int kShortTimeoutMs = 120;

    void SetUp() override;
    void TearDown() override;

    // The options a link object created from now on loads.
    static void publishOptions(int trials = kTrials, int timeoutMs = kTimeoutMs,
        int modemDelayMs = 5000, int serialPort = kPort);

    // Drive 1 a KVX-09 (id "8"), drive 2 a KVX-06 (id "5"), drive 3 a KVX-08 (id "7").
    static sim::NetworkDescription testNetwork();
    void startSimulator(const sim::NetworkDescription &network = testNetwork());
    // A new link object with its port open on the simulator.
    std::unique_ptr<PellorClass> openLink();

    // Every request sent so far, once at least `count` have come (the test fails when
    // they do not); a request too many shows.
    sim::RequestLog requests(std::size_t count);
    // Waits until the late answers still on their way have arrived, so the next exchange
    // starts from a quiet line.
    static void letLateAnswersArrive(int ms = 250);

    std::unique_ptr<sim::SimulatedNetwork> simulator;
    ScriptedMessageBoxes boxes;
};

// A link test with the simulator serving testNetwork() and a link object open on it.
class OnlineLinkTest : public LinkTest
{
protected:
    void SetUp() override;
    // The link object made again with the short time-out.
    void useShortTimeout();

    std::unique_ptr<PellorClass> link;
};

// A fault in the simulator's text form, e.g. "bad-check address=1 item=P100 first=1".
sim::Fault faultFrom(const QString &text);

// The two decimal separators every conversion is checked under.
inline const QLocale kPointLocale{QLocale::English, QLocale::UnitedStates};
inline const QLocale kCommaLocale{QLocale::Portuguese, QLocale::Brazil};
