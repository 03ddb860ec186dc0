#pragma once

#include "sim/SimulatorProcess.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace bench {

// Writes the network file into the folder and starts tarvenhold-sim on it in a process of
// its own, sending at the line's real speed, with the program's port `port` mapped to it.
// False, after saying why, when it could not.
inline bool startPacedSimulator(sim::SimulatorProcess &simulator, const QTemporaryDir &folder,
    const QByteArray &networkText, int port)
{
    const QString network = folder.filePath(QStringLiteral("bench.net"));
    QFile file(network);
    if (!file.open(QIODevice::WriteOnly) || file.write(networkText) != networkText.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(network));
        return false;
    }
    file.close();
    QString error;
    if (!simulator.start(network, {QStringLiteral("--pace")}, &error)) {
        std::fprintf(stderr, "the simulator did not start: %s\n", qPrintable(error));
        return false;
    }
    simulator.mapToPort(port);
    return true;
}

} // namespace bench
