#pragma once

#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "sim/SimulatedNetwork.h"
#include "tests/support/Wire.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>

// A test that plays the program's part: it opens the port the program would open,
// through the settings mapping, with the simulator on the other side.
class DriveLine : public ::testing::Test
{
protected:
    static constexpr int kPort = 6;

    // Drive 1 a KVX-09 (id "8"), drive 2 a YBN-05 (id "A"), drive 3 an XKA-01 (id ":"),
    // no drive elsewhere.
    static sim::NetworkDescription testNetwork();

    void SetUp() override { startWith(testNetwork()); }
    void startWith(const sim::NetworkDescription &network);
    void openPort();

    // Sends the request on an emptied line and returns what came back: waits up to
    // `timeoutMs` for `expected` bytes, then a moment more for anything that trails them.
    QByteArray exchange(const QByteArray &request, int expected = 14, int timeoutMs = 1000);
    // What arrives within `ms` after the request (for answers that must not come).
    QByteArray silenceAfter(const QByteArray &request, int ms = 250)
    {
        return exchange(request, 1, ms);
    }

    std::unique_ptr<sim::SimulatedNetwork> simulator;
    std::unique_ptr<platform::SerialPort> port;
};
