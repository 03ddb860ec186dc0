#pragma once

#include "sim/SimulatedNetwork.h"

#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

// What tests that talk to drives through the simulator share; link `sim` with them.

// A drive of the simulator holding every parameter and basic variable, 0 unless given.
inline sim::Drive fullDrive(char typeId)
{
    return sim::Drive(typeId)
        .fill(sim::ItemKind::Parameter, 0, 999, 0)
        .fill(sim::ItemKind::BasicVariable, 1, 9, 0);
}

// The simulator serving `network`, with the program's port `port` mapped to it; the test
// fails (and nothing is returned) when it cannot start.
inline std::unique_ptr<sim::SimulatedNetwork> startSimulatorOnPort(
    const sim::NetworkDescription &network, int port)
{
    auto simulator = std::make_unique<sim::SimulatedNetwork>(network);
    QString error;
    if (!simulator->start(&error)) {
        ADD_FAILURE() << "the simulator did not start: " << qPrintable(error);
        return nullptr;
    }
    simulator->mapToPort(port);
    return simulator;
}

// The requests the simulator received once `count` have come (or a second passed), after
// a moment more for one still on its way.
inline sim::RequestLog requestsAfter(const sim::SimulatedNetwork &simulator, std::size_t count)
{
    simulator.waitForRequests(count, 1000);
    QThread::msleep(20);
    return simulator.log();
}

// "P210", "BV0" ... of the requests of one address (all with -1), in the order they came.
inline QStringList requestedItems(const sim::RequestLog &log, int address = -1)
{
    QStringList names;
    for (const sim::LoggedRequest &request : log) {
        if (address < 0 || request.address == address)
            names << (request.item ? request.item->toString() : QStringLiteral("?"));
    }
    return names;
}
