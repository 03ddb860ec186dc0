#pragma once

#include "sim/SimulatedNetwork.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SimulatedDrives.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolders.h"

#include <QLocale>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// A drive communication test starts from empty settings and records, in English, with a
// fresh base folder and the options a link object loads published: the simulator's port,
// few attempts and a short time-out, so a silent drive costs little.
class DriveCommTest : public ::testing::Test
{
protected:
    static constexpr int kPort = 9;
    static constexpr int kTrials = 2;
    // Link objects wait this long for an answer: far above a loaded machine's delays, so a
    // drive that answers is never taken for a silent one. A test of a drive (or item) that
    // stays silent calls useShortTimeout first, so the silence costs little.
    static constexpr int kTimeoutMs = 2000;
    static constexpr int kShortTimeoutMs = 150;

    void SetUp() override;
    void TearDown() override;

    // The options, folders and project the link objects created from now on load.
    static void publishSettings();
    // Link objects, the open one too, wait kShortTimeoutMs for an answer from now on.
    static void useShortTimeout();
    // The Drivers folder becomes the shipped one (read only), or a fresh empty one.
    static void useShippedDrivers();
    QString useEmptyDrivers();
    // Opens (creating its folder) a project the way the main program fills MyProject.
    QString openProject(const QString &name);
    // The project's record of a drive at an address.

    void startSimulator(const sim::NetworkDescription &network);
    // The requests the simulator received, once `count` have come (or a moment passed).
    sim::RequestLog requests(std::size_t count = 0) const;
    // "P210", "BV0" ... of the requests, in the order they came, of one address or all.
    static QStringList items(const sim::RequestLog &log, int address = -1);

    QString base;
    std::unique_ptr<sim::SimulatedNetwork> simulator;
    ScriptedMessageBoxes boxes;
};

// The styles the boxes carry: the icon, the buttons and the Help button of a context.
inline constexpr int kHelp = 16384;

inline const QLocale kPointLocale{QLocale::English, QLocale::UnitedStates};
inline const QLocale kCommaLocale{QLocale::Portuguese, QLocale::Brazil};
