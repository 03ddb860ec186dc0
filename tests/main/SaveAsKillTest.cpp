// Save As killed part-way, at many points of its copy: the target is never a project
// made of files of two projects that opens as if it were whole.
#include "common/Files.h"
#include "main/ProjectFolders.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <map>

namespace {

// 30 files of 64 KiB make the copy long enough for a kill to land inside it.
constexpr int kFiles = 30;
constexpr int kKills = 10;

using Files = std::map<QString, QByteArray>;

// A project's files by name, without the left-overs an open clears.
Files filesOf(const QString &folder)
{
    // Hidden files are read too, so a stray hidden file in the target makes a comparison fail
    // unless it counts as a left-over.
    Files files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (!isLeftOverSaveFile(name))
            files[name] = readTestFile(folder + u'/' + name);
    }
    return files;
}

// Holds the expected contents in memory and runs each copy in a child process, because a kill must
// end the copying program without ending the test.
class SaveAsKilled : public ::testing::Test
{
protected:
    void SetUp() override
    {
        base = makeTestBaseFolder(QStringLiteral("saveas-killed"));
        source[QStringLiteral("Project.qtp")] = "[GENERAL]\r\nVersion=5.60\r\n\r\n";
        // Names run from 01.par to 30.par. Each is filled with one letter, 'b' for 1 and 'a' for
        // 26, so content from the old project cannot pass for it.
        for (int i = 1; i <= kFiles; ++i)
            source[QStringLiteral("%1.par").arg(i, 2, 10, QChar(u'0'))]
                = QByteArray(64 * 1024, char('a' + i % 26));
        writeTestFolder(folder(QStringLiteral("Source")), source);
        // The project saved over: some names shared, some its own.
        for (int i = 1; i <= kFiles; i += 3)
            old[QStringLiteral("%1.par").arg(i, 2, 10, QChar(u'0'))]
                = "old " + QByteArray::number(i);
        old[QStringLiteral("Project.qtp")] = "[GENERAL]\r\nVersion=5.60\r\n\r\n";
        old[QStringLiteral("99.qtp")] = "[DRIVE]\r\nType=KVX-09\r\n";
        // What a finished Save As over the old project must leave: the source wins for shared
        // names such as 01.par and 04.par, while 99.qtp, which the source lacks, stays.
        merged = old;
        for (const auto &[name, content] : source)
            merged[name] = content;
    }

    QString folder(const QString &name) const { return MyTarvenhold.strProjects + u'/' + name; }

    // Starts the copy and kills it `afterMs` after it began; -1 lets it finish. The time
    // the copy ran.
    qint64 copyKilledAfter(const QString &target, int afterMs)
    {
        QProcess child;
        child.start(QStringLiteral(SAVEAS_CHILD), {base, folder(QStringLiteral("Source")), target});
        // The child's first output marks the beginning of the copy, so the clock and the delay
        // leave out the time the process needs to start.
        EXPECT_TRUE(child.waitForReadyRead(10000));
        QElapsedTimer clock;
        clock.start();
        if (afterMs >= 0) {
            QThread::msleep(afterMs);
            child.kill();
        }
        // Waiting also after a kill makes sure the child no longer writes when the caller looks at
        // the folder.
        EXPECT_TRUE(child.waitForFinished(30000));
        return clock.elapsed();
    }

    QString base;
    Files source, old, merged;
};

TEST_F(SaveAsKilled, aNewTargetAppearsWholeOrNotAtAll)
{
    const QString target = folder(QStringLiteral("Copy"));
    // An undisturbed run first proves that the copy works and measures its length, from which the
    // kill times are derived.
    const qint64 whole = copyKilledAfter(QStringLiteral("Copy"), -1);
    ASSERT_EQ(filesOf(target), source);
    int absent = 0, complete = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // Each round needs a target that does not exist, or it would test saving over a project.
        QDir(target).removeRecursively();
        // The kills are spread from 0 to 90 % of the measured time: with 200 ms they come at 0,
        // 20, 40 and so on up to 180 ms.
        copyKilledAfter(QStringLiteral("Copy"), int(whole * kill / kKills));
        // Does the clearing of a program start, so that the check below sees what a user would
        // find afterwards.
        removeLeftOverSaveAsFolders();
        if (!QFileInfo::exists(target)) {
            ++absent;
        } else {
            ++complete;
            EXPECT_EQ(filesOf(target), source) << "killed after " << whole * kill / kKills << " ms";
        }
        EXPECT_TRUE(QDir(MyTarvenhold.strProjects)
                        .entryList({QStringLiteral(".saveas-*")}, QDir::AllEntries | QDir::Hidden)
                        .isEmpty())
            << "no temporary folder is left after a start";
    }
    // If no round left the target absent, the kills all came too late and the loop has proved
    // nothing about interruption.
    EXPECT_GT(absent, 0) << "some kills came during the copy (a whole copy took " << whole
                         << " ms)";
}

TEST_F(SaveAsKilled, anExistingTargetIsEitherAsItWasWholeOrMarked)
{
    const QString target = folder(QStringLiteral("Target"));
    writeTestFolder(target, old);
    const qint64 whole = copyKilledAfter(QStringLiteral("Target"), -1);
    ASSERT_EQ(filesOf(target), merged);
    const QString mark = QStringLiteral("SaveAs.incomplete");
    int marked = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // The old contents are written again, since the round before may have replaced some of
        // them.
        writeTestFolder(target, old);
        copyKilledAfter(QStringLiteral("Target"), int(whole * kill / kKills));
        Files now = filesOf(target);
        // Taking the mark out of the map tells in one step whether it was there; without it the
        // folder has to equal one of the two whole states.
        if (now.erase(mark) > 0) {
            ++marked;
            continue; // it does not open, whatever it holds
        }
        EXPECT_TRUE(now == old || now == merged)
            << "killed after " << whole * kill / kKills << " ms: a mixed project without its mark";
    }
    EXPECT_GT(marked, 0) << "some kills came during the copy (a whole copy took " << whole
                         << " ms)";
}

} // namespace
