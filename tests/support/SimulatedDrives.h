#pragma once

#include "sim/Models.h"
#include "sim/Network.h"
#include "sim/SimulatedNetwork.h"

#include <QStringList>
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

// How long a test waits for something that comes at once on an idle machine: far above
// what a loaded one delays it by, and spent only when it fails to come.
inline constexpr int kEventWaitMs = 10'000;

// Every request the program has sent so far, once at least `count` have come (the test
// fails when they do not). A request too many shows: the simulator has read everything
// written to its line before the log is taken.
inline sim::RequestLog requestsAfter(const sim::SimulatedNetwork &simulator, std::size_t count)
{
    EXPECT_TRUE(simulator.waitForRequests(count, kEventWaitMs))
        << "fewer than " << count << " requests came: " << simulator.log().size();
    EXPECT_TRUE(simulator.catchUp(kEventWaitMs)) << "the simulator did not read its line";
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

// A KVX-09 of the firmware version given ("2.41", "2.61", "3.10" ...), which its P023
// reports in hundredths as the identification reads it, with its rated voltage and
// current codes (P296, P295 of the rating tables). Every other item as fullDrive.
inline sim::Drive kvx09AtFirmware(double firmware, int voltageCode, int currentCode)
{
    return fullDrive('8')
        .set(sim::parameter(23), std::uint16_t(qRound(firmware * 100)))
        .set(sim::parameter(296), std::uint16_t(voltageCode))
        .set(sim::parameter(295), std::uint16_t(currentCode))
        .setReadOnly(sim::parameter(23));
}

// A simulated drive as its identification reports it: the model text and the firmware
// version ("2.61"; empty for a model that keeps none). Nothing for a type id of no model.
struct ReportedDrive
{
    QString model;
    QString firmware;
};
inline std::optional<ReportedDrive> reportedDrive(const sim::Drive &drive)
{
    const std::optional<sim::Model> model = sim::modelOfTypeId(drive.typeId());
    if (!model)
        return std::nullopt;
    ReportedDrive reported{QLatin1String(model->name), QString()};
    if (model->firmwareItem) {
        const int hundredths = drive.value(*model->firmwareItem).value_or(0);
        reported.firmware = QString::number(hundredths / 100.0, 'f', 2);
    }
    return reported;
}

// The network of a network file (sim/networks/example.net ...) served, with the program's
// port `port` mapped to it and its description in `network` when given; the test fails (and
// nothing is served) when the file does not load.
inline std::unique_ptr<sim::SimulatedNetwork> serveNetworkFile(
    const QString &path, int port, sim::NetworkDescription *network = nullptr)
{
    QString error;
    const std::optional<sim::NetworkDescription> loaded
        = sim::NetworkDescription::load(path, &error);
    if (!loaded) {
        ADD_FAILURE() << qPrintable(error);
        return nullptr;
    }
    if (network)
        *network = *loaded;
    return startSimulatorOnPort(*loaded, port);
}
