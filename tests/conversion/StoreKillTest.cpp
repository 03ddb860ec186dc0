// A converted project stored under the name of another project, stopped part-way: killed
// at many points of its work in a child process, refused room for a large file as on a full
// disk, and, on a small project, stopped at each of its changes to files and folders in
// turn (killed there, or that change failing). After a failure, and after a kill once the
// program starts again or the project is opened, the project it goes into holds its old
// files or the whole new project, never a mix, and its sub-folders stay. A start while
// another copy of the program stores leaves that store's folder alone.
#include "StoreRun.h"
#include "common/Files.h"
#include "common/SaveAsFolders.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "tests/support/FileChangeStops.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <map>
#include <poll.h>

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

TEST_F(StoreStopped, killedOverAnotherProject_leavesItAsItWasOrWholeAfterAStart)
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

    int during = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const int afterMs = int(whole * kill / kKills);
        SCOPED_TRACE(afterMs);
        writeTestFolder(target, old);
        store("Target", afterMs);
        // A kill before the store ended left its staged folder, or the target marked.
        if (isMarkedIncomplete(target)
            || !QDir(MyTarvenhold.strProjects)
                    .entryList({QStringLiteral(".saveas-*")}, QDir::Dirs | QDir::Hidden)
                    .isEmpty())
            ++during;
        removeLeftOverSaveAsFolders();
        expectNoStagingLeft();
        const auto now = folderSnapshot(target);
        EXPECT_TRUE(now == asBefore || now == stored) << "a mix of the two projects, or marked";
    }
    EXPECT_GT(during, 0) << "some kills came during the store (a whole store took " << whole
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

// A small project stored over another whose folder holds a sub-folder of the user's, the
// store run in this process and stopped at each of its changes in turn.
class StoreStoppedAtEachChange : public StoreStopped
{
protected:
    using Stop = FileChangeStops::Stop;

    void SetUp() override
    {
        StoreStopped::SetUp();
        MyTarvenhold.strDrivers = QStringLiteral(SHIPPED_DRIVERS);
        MyConf = defaultConf();
        gintLanguage = 1000;
        Files little{{"Project.qtp", "[GENERAL]\r\nVersion=5.60\r\n\r\n"},
            {"Application.app", "[APPLICATION]\r\nTitle=Line 5\r\n"},
            {"01.mot", "[MOTOR]\r\nPower=7.5 kW\r\n"}};
        for (int address : {1, 2}) {
            little[xx(address) + ".qtp"] = "[DRIVE]\r\nType=KVX-09\r\nFirmware Version=2.60\r\n";
            little[xx(address) + ".par"]
                = "[PARAMETERS]\r\nP100=" + QByteArray::number(address) + ".0\r\n";
        }
        writeTestFolder(folder("Little"), little);
        loadOpenProject(host, QStringLiteral("Little"));
        target = folder("Target");

        putOldProject();
        asBefore = folderSnapshot(target);
        stops.stopAt(0, Stop::None);
        EXPECT_EQ(storeLittle().result, ProjectStoreOutcome::Result::Stored);
        changes = stops.changes;
        stored = folderSnapshot(target);
        EXPECT_EQ(stored.count(QStringLiteral("Photos/line.jpg")), 1u);
        EXPECT_EQ(stored.count(QStringLiteral("99.qtp")), 0u) << "the old project's own files go";
        EXPECT_GT(changes.size(), 20);
    }

    // The project stored over: files of its own, names the new one shares, a sub-folder.
    void putOldProject()
    {
        writeTestFolder(target,
            {{"Project.qtp", "[GENERAL]\r\nVersion=5.60\r\n\r\n"},
                {"Application.app", "[APPLICATION]\r\nTitle=Old line\r\n"},
                {"01.qtp", "[DRIVE]\r\nType=YBN-05\r\n"}, {"01.par", "[PARAMETERS]\r\nP000=1\r\n"},
                {"99.qtp", "[DRIVE]\r\nType=ZRT-04\r\n"}, {"Notes.txt", "commissioning notes"}});
        QDir().mkpath(target + QStringLiteral("/Photos"));
        writeTestFile(target + QStringLiteral("/Photos/line.jpg"), "a photo of the line");
    }

    ProjectStoreOutcome storeLittle()
    {
        host.SetCurrentProject(QStringLiteral("Little"));
        return storeOpenProjectAs(host, QStringLiteral("Target"));
    }

    // The target holds the old project or the whole new one (its sub-folder in both).
    void expectOldOrNew(const char *when)
    {
        const auto now = folderSnapshot(target);
        EXPECT_TRUE(now == asBefore || now == stored) << when << ": a mix, or left marked";
    }

    // The number of the change that writes the target's mark, from 1.
    int markChange() const
    {
        return int(changes.indexOf(target + u'/' + QLatin1String(kIncompleteMark))) + 1;
    }

    StoreRunHost host;
    ScriptedMessageBoxes boxes;
    FileChangeStops stops;
    QString target;
    QStringList changes;
    std::map<QString, QByteArray> asBefore, stored;
};

// After each kill the program starts and the target is opened; every other kill the
// target is opened first, so that either finishes what the store left.
TEST_F(StoreStoppedAtEachChange, killedAtAnyChange_aStartAndAnOpenLeaveTheOldProjectOrTheNew)
{
    ASSERT_GT(markChange(), 0);
    int old = 0, finishedByStart = 0, finishedByOpen = 0;
    for (int change = 1; change <= int(changes.size()); ++change) {
        const bool openFirst = change % 2 == 0;
        SCOPED_TRACE(testing::Message()
            << "killed at change " << change << " (" << qPrintable(changes[change - 1]) << ")"
            << (openFirst ? ", then opened and started" : ", then started and opened"));
        putOldProject();
        ASSERT_TRUE(runInChild([&] {
            stops.stopAt(change, Stop::Kill);
            storeLittle();
        }));
        const bool marked = isMarkedIncomplete(target);
        for (int step = 0; step < 2; ++step) {
            if ((step == 0) == openFirst) {
                EXPECT_TRUE(finishStoreInto(target)) << "the project opens";
            } else {
                removeLeftOverSaveAsFolders();
                expectNoStagingLeft();
            }
            expectOldOrNew(step == 0 ? "after the first" : "after both");
        }
        if (folderSnapshot(target) == asBefore)
            ++old;
        else if (marked)
            ++(openFirst ? finishedByOpen : finishedByStart);
    }
    EXPECT_GT(old, 0);
    EXPECT_GT(finishedByStart, 0) << "a start finishes a replacement that was killed";
    EXPECT_GT(finishedByOpen, 0) << "an open finishes a replacement that was killed";
}

TEST_F(StoreStoppedAtEachChange, aFailingChange_leavesTheOldProjectOrTheNewBeforeItsBox)
{
    using Result = ProjectStoreOutcome::Result;
    int failed = 0;
    for (int change = 1; change <= int(changes.size()); ++change) {
        SCOPED_TRACE(testing::Message()
            << "change " << change << " (" << qPrintable(changes[change - 1]) << ") failed");
        putOldProject();
        stops.stopAt(change, Stop::Refuse);
        const ProjectStoreOutcome outcome = storeLittle();
        stops.stopAt(0, Stop::None);
        EXPECT_FALSE(outcome.targetMarked);
        EXPECT_TRUE(
            folderSnapshot(target) == (outcome.result == Result::Stored ? stored : asBefore))
            << "the old project is back before the caller's box";
        if (outcome.result != Result::Stored)
            ++failed;
        EXPECT_TRUE(finishStoreInto(target));
        removeLeftOverSaveAsFolders();
        expectNoStagingLeft();
        expectOldOrNew("started");
    }
    EXPECT_GT(failed, markChange()) << "failures in the replacement too";
}

// Every change fails from one on, so that the old files cannot go back either: the target
// is left marked, and the next open, or start, with the disk well again, finishes the store.
TEST_F(StoreStoppedAtEachChange, everyChangeFailingFromOneOn_isFinishedOrUndoneAtTheNextOpen)
{
    for (int change = 1; change <= int(changes.size()); ++change) {
        SCOPED_TRACE(testing::Message() << "every change from " << change << " ("
                                        << qPrintable(changes[change - 1]) << ") failed");
        putOldProject();
        stops.stopAt(change, Stop::RefuseFrom);
        const ProjectStoreOutcome outcome = storeLittle();
        stops.stopAt(0, Stop::None);
        EXPECT_EQ(outcome.targetMarked, isMarkedIncomplete(target));
        if (!outcome.targetMarked)
            expectOldOrNew("failed");
        EXPECT_TRUE(finishStoreInto(target));
        expectOldOrNew("opened");
        removeLeftOverSaveAsFolders();
        expectNoStagingLeft();
        expectOldOrNew("started");
    }
}

// Another copy of the program stores into the target from a Projects folder it shares,
// paused while it fills its staged folder and again while it replaces the target's files:
// a start and an open here leave its folder and the target alone, and its store ends whole.
TEST_F(StoreStoppedAtEachChange, aStartWhileAnotherCopyStores_leavesItsFolderAlone)
{
    for (const int pauseAt : {4, markChange() + 3}) {
        SCOPED_TRACE(pauseAt);
        putOldProject();
        int paused[2], resume[2];
        ASSERT_EQ(::pipe(paused), 0);
        ASSERT_EQ(::pipe(resume), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            stops.stopAt(0, Stop::None); // counts from here
            stops.onChange = [&](int number, const QString &) {
                if (number != pauseAt)
                    return;
                char byte = 'p';
                (void)!::write(paused[1], &byte, 1);
                (void)!::read(resume[0], &byte, 1);
            };
            ::_exit(storeLittle().result == ProjectStoreOutcome::Result::Stored ? 0 : 1);
        }
        pollfd wait{paused[0], POLLIN, 0};
        ASSERT_EQ(::poll(&wait, 1, 30000), 1) << "the other store paused";
        const QStringList staging = QDir(MyTarvenhold.strProjects)
                                        .entryList({QStringLiteral(".saveas-*")},
                                            QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        ASSERT_EQ(staging.size(), 1);
        const QString stagedFolder = MyTarvenhold.strProjects + u'/' + staging.first();
        const auto stagedBefore = folderSnapshot(stagedFolder);
        const auto targetBefore = folderSnapshot(target);

        removeLeftOverSaveAsFolders();
        EXPECT_EQ(finishStoreInto(target), !isMarkedIncomplete(target));
        EXPECT_TRUE(folderSnapshot(stagedFolder) == stagedBefore) << "its folder was touched";
        EXPECT_TRUE(folderSnapshot(target) == targetBefore) << "the target was touched";

        char byte = 'r';
        ASSERT_EQ(::write(resume[1], &byte, 1), 1);
        int status = -1;
        ::waitpid(child, &status, 0);
        for (int fd : {paused[0], paused[1], resume[0], resume[1]})
            ::close(fd);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_TRUE(folderSnapshot(target) == stored);
        expectNoStagingLeft();
    }
}

} // namespace
