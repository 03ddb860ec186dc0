#pragma once

#include "sim/SimulatedNetwork.h"
#include "tests/support/RecordedSleeps.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SimulatedDrives.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolders.h"

#include <QLocale>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    QByteArray shown = bytes;
    shown.replace("\r", "\\r").replace("\n", "\\n");
    *out << '"' << shown.toStdString() << '"';
}

// A test of the communication library: empty settings, English, a fresh base folder with
// the shipped Drivers folder, an open project "Plant", sounds and closing effects off, and
// the options a link object loads published (the simulator's port, one attempt, a short
// time-out, so a silent parameter costs little). Fixed waits are recorded, not spent.
class ParametersTest : public ::testing::Test
{
protected:
    static constexpr int kPort = 9;
    // Link objects wait this long for an answer: far above a loaded machine's delays, so a
    // drive that answers is never taken for a silent one. A test of a drive (or item) that
    // stays silent calls useShortTimeout first, so the silence costs little.
    static constexpr int kTimeoutMs = 2000;
    static constexpr int kShortTimeoutMs = 150;

    void SetUp() override;
    void TearDown() override;

    // The options, folders and project the objects created from now on load.
    static void publishSettings();
    // Link objects, the open one too, wait kShortTimeoutMs for an answer from now on.
    static void useShortTimeout();
    // A drive record of the project, and its description loaded from the shipped drivers.
    static void loadDrive(int address, const QString &model, const QString &firmware);
    // Every described parameter's content set to "0", then the ones given.
    static void setContents(int address, const std::map<int, QString> &contents = {});

    void startSimulator(const sim::NetworkDescription &network);
    // The requests the simulator received, once `count` have come (or a moment passed).
    sim::RequestLog requests(std::size_t count = 0) const;
    // "P210", "BV0" ... of the requests of one address (all with -1), in order.
    static QStringList items(const sim::RequestLog &log, int address = -1);
    // "P133=90" ... of the writes, with their raw values, in order.
    static QStringList writes(const sim::RequestLog &log);

    QString projectFile(const QString &name) const { return project + u'/' + name; }

    QString base;
    QString project;
    std::unique_ptr<sim::SimulatedNetwork> simulator;
    ScriptedMessageBoxes boxes;
    RecordedSleeps sleeps;
};

inline const QLocale kPointLocale{QLocale::English, QLocale::UnitedStates};
inline const QLocale kCommaLocale{QLocale::Portuguese, QLocale::Brazil};
