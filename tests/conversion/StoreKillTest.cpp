// A converted project stored under the name of another project, stopped part-way in a
// child process: killed at many points of its work, or refused room for a large file as
// on a full disk. The project it goes into is then as it was, the whole new project, or
// marked incomplete (so it does not open); never an unmarked mix of the two.
#include "common/Files.h"
#include "common/SaveAsFolders.h"
#include "common/Settings.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr int kDrives = 30;
constexpr int kKills = 12;
constexpr qsizetype kMotorFileSize = 64 * 1024;

using Files = std::map<QString, QByteArray>;

QString xx(int address)
{
    return QStringLiteral("%1").arg(address, 2, 10, QChar(u'0'));
}

class StoreStopped : public ::testing::Test
{
protected:
    void SetUp() override
    {
        base = makeTestBaseFolder(QStringLiteral("store-stopped"));
        // The open project: thirty KVX-09 drives, each with its parameter file and a large
        // motor file that the store copies.
        Files source{{"Project.qtp", "[GENERAL]\r\nVersion=5.60\r\n\r\n"},
            {"Application.app", "[APPLICATION]\r\nTitle=Line 4\r\n"}};
        for (int address = 1; address <= kDrives; ++address) {
            source[xx(address) + ".qtp"] = "[DRIVE]\r\nType=KVX-09\r\nFirmware Version=2.60\r\n";
            source[xx(address) + ".par"]
                = "[PARAMETERS]\r\nP100=" + QByteArray::number(address) + ".0\r\n";
            source[xx(address) + ".mot"] = QByteArray(kMotorFileSize, char('a' + address % 26));
        }
        writeTestFolder(folder("Source"), source);
        // The project stored over: names of its own, and some the new one shares.
        old = {{"Project.qtp", "[GENERAL]\r\nVersion=5.60\r\n\r\n"},
            {"Application.app", "[APPLICATION]\r\nTitle=Old line\r\n"},
            {"99.qtp", "[DRIVE]\r\nType=ZRT-04\r\n"}};
        for (int address = 1; address <= kDrives; address += 4) {
            old[xx(address) + ".qtp"] = "[DRIVE]\r\nType=YBN-05\r\n";
            old[xx(address) + ".par"] = "[PARAMETERS]\r\nP000=1\r\n";
        }
    }

    QString folder(const char *name) const
    {
        return MyTarvenhold.strProjects + u'/' + QLatin1String(name);
    }

    // Runs the store into `target`, killed `afterMs` after it began (-1: not killed); its
    // exit code, or -1 when it was killed.
    int store(const char *target, int afterMs, qint64 largestFile = 0, qint64 *ranMs = nullptr)
    {
        QProcess child;
        QStringList arguments{
            base, QStringLiteral(SHIPPED_DRIVERS), QStringLiteral("Source"), QLatin1String(target)};
        if (largestFile > 0)
            arguments << QString::number(largestFile);
        child.start(QStringLiteral(STORE_CHILD), arguments);
        EXPECT_TRUE(child.waitForReadyRead(30000));
        QElapsedTimer clock;
        clock.start();
        if (afterMs >= 0) {
            QThread::msleep(afterMs);
            child.kill();
        }
        EXPECT_TRUE(child.waitForFinished(60000));
        if (ranMs)
            *ranMs = clock.elapsed();
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    }

    void expectNoStagingLeft() const
    {
        EXPECT_TRUE(QDir(MyTarvenhold.strProjects)
                        .entryList({QStringLiteral(".saveas-*")}, QDir::AllEntries | QDir::Hidden)
                        .isEmpty());
    }

    QString base;
    Files old;
};

TEST_F(StoreStopped, killedOverAnotherProject_leavesItAsItWasWholeOrMarked)
{
    const QString target = folder("Target");
    writeTestFolder(target, old);
    qint64 whole = 0;
    ASSERT_EQ(store("Target", -1, 0, &whole), 0);
    const auto stored = folderSnapshot(target);
    ASSERT_EQ(stored.count(QStringLiteral("99.qtp")), 0u) << "the old project's own files go";
    ASSERT_EQ(readTestFile(target + QStringLiteral("/30.mot")),
        QByteArray(kMotorFileSize, char('a' + 30 % 26)));
    writeTestFolder(target, old);
    const auto asBefore = folderSnapshot(target);

    int asItWas = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const int afterMs = int(whole * kill / kKills);
        SCOPED_TRACE(afterMs);
        writeTestFolder(target, old);
        store("Target", afterMs);
        removeLeftOverSaveAsFolders();
        expectNoStagingLeft();
        const auto now = folderSnapshot(target);
        if (isMarkedIncomplete(target))
            continue; // it does not open, whatever it holds
        if (now == asBefore)
            ++asItWas;
        else
            EXPECT_TRUE(now == stored) << "an unmarked mix of the two projects";
    }
    EXPECT_GT(asItWas, 0) << "some kills came during the store (a whole store took " << whole
                          << " ms)";
}

// Out of room for the motor files: nothing of the new project reaches the target, a new
// one does not appear, and the staging folder goes with the store.
TEST_F(StoreStopped, outOfRoomPartWay_leavesTheTargetAsItWas)
{
    for (bool existing : {true, false}) {
        SCOPED_TRACE(existing);
        const QString target = folder("Target");
        QDir(target).removeRecursively();
        if (existing)
            writeTestFolder(target, old);
        const auto asBefore = folderSnapshot(target);
        EXPECT_EQ(store("Target", -1, kMotorFileSize / 2), 1);
        if (existing) {
            EXPECT_EQ(folderSnapshot(target), asBefore);
            EXPECT_FALSE(isMarkedIncomplete(target));
        } else {
            EXPECT_FALSE(QFileInfo::exists(target));
        }
        expectNoStagingLeft();
    }
}

} // namespace
