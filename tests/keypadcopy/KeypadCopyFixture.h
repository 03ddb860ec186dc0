#pragma once

#include "tests/support/RecordedSleeps.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolders.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// A test of the keypad copy: empty settings, English, a fresh base folder with the
// shipped Drivers folder, an open project "Plant" with a KVX-09 at firmware 2.60 at
// address 1, sounds and closing effects off, the keypad's port number published. Fixed
// waits are recorded, not spent.
class KeypadCopyTest : public ::testing::Test
{
protected:
    static constexpr int kPort = 11;
    static constexpr int kAddress = 1;

    void SetUp() override;
    void TearDown() override;

    // The records in memory published as the main program would (options, folders,
    // project and the drive records written to the project's files).
    static void publishSettings();
    // The drive at address 1 with another firmware version, published.
    static void setDriveFirmware(const QString &firmware);

    QString projectFile(const QString &name) const { return project + u'/' + name; }
    // A fixture file of tests/keypadcopy/data copied into the project under `name`.
    void copyFixture(const QString &fixture, const QString &name) const;
    static QByteArray fixture(const QString &name);
    // A parameter file's lines P<nnn>=<content> as a map (the header left out).
    static std::map<int, QString> parameterFile(const QString &path);

    QString base;
    QString project;
    ScriptedMessageBoxes boxes;
    RecordedSleeps sleeps;
};
