// An address's record and parameter file replaced as a pair, stopped at each of its steps in
// turn: a step refused (the program goes on), or the program killed there and the project
// opened again. The address then holds the old pair or the new one, never one of each, and
// no parameter file where it had none.
#include "common/DriveFilePair.h"

#include "CommonFixture.h"
#include "common/Files.h"
#include "tests/support/FileChangeStops.h"

#include <QDir>

namespace {

using Stop = FileChangeStops::Stop;

class DriveFilePair : public CommonTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        makeBaseFolder("drive-file-pair");
        folder = openProject("Plant");
        record = folder + QStringLiteral("/05.qtp");
        parameters = folder + QStringLiteral("/05.par");
    }

    bool hadParameters() const { return GetParam(); }

    // The old pair (no parameter file unless the parameter says so), another file of the
    // address, and the new pair written under its pending names.
    void prepare()
    {
        writeTestFolder(folder, {{"05.qtp", "old record"}, {"05.wer", "P100 = refused"}});
        if (hadParameters())
            writeTestFile(parameters, "old set");
        writeTestFile(pendingDriveFile(record), "new record");
        writeTestFile(pendingDriveFile(parameters), "new set");
    }

    QByteArrayList pair() const { return {readTestFile(record), readTestFile(parameters)}; }
    QByteArrayList oldPair() const
    {
        return {"old record", hadParameters() ? "old set" : "<missing>"};
    }
    static QByteArrayList newPair() { return {"new record", "new set"}; }

    // What an open makes of the folder: the pair settled, the left-overs cleared.
    QStringList openedFolder() const
    {
        settleDriveFilePairs(folder);
        QStringList names;
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            if (!isLeftOverSaveFile(name))
                names << name;
        }
        return names;
    }
    QStringList pairFiles(bool withParameters) const
    {
        return withParameters ? QStringList{"05.par", "05.qtp", "05.wer"}
                              : QStringList{"05.qtp", "05.wer"};
    }

    // The number of changes a placement that nothing stops makes.
    int changesOfAWholePlacement()
    {
        prepare();
        stops.stopAt(0, Stop::None);
        EXPECT_EQ(placePendingDriveFiles(record, parameters), QString());
        EXPECT_EQ(pair(), newPair());
        return int(stops.changes.size());
    }

    QString folder, record, parameters;
    FileChangeStops stops;
};

TEST_P(DriveFilePair, aRefusedStep_leavesTheOldPairOrTheNew)
{
    const int changes = changesOfAWholePlacement();
    ASSERT_GE(changes, 3);
    int keptOld = 0;
    for (int step = 1; step <= changes; ++step) {
        SCOPED_TRACE(step);
        prepare();
        stops.stopAt(step, Stop::Refuse);
        const QString failed = placePendingDriveFiles(record, parameters);
        if (failed.isEmpty()) {
            EXPECT_EQ(pair(), newPair());
            EXPECT_EQ(openedFolder(), pairFiles(true));
        } else {
            ++keptOld;
            EXPECT_TRUE(failed == record || failed == parameters) << qPrintable(failed);
            EXPECT_EQ(pair(), oldPair()) << "a rename failed: the old pair is back at once";
            EXPECT_EQ(openedFolder(), pairFiles(hadParameters()));
        }
        EXPECT_EQ(pair(), failed.isEmpty() ? newPair() : oldPair()) << "the open changed nothing";
    }
    EXPECT_GE(keptOld, 3) << "each rename was refused once";
}

TEST_P(DriveFilePair, killedAtAnyStep_theNextOpenLeavesTheOldPairOrTheNew)
{
    const int changes = changesOfAWholePlacement();
    int old = 0;
    for (int step = 1; step <= changes; ++step) {
        SCOPED_TRACE(step);
        prepare();
        ASSERT_TRUE(runInChild([&] {
            stops.stopAt(step, Stop::Kill);
            placePendingDriveFiles(record, parameters);
        }));
        const QStringList files = openedFolder();
        if (pair() == oldPair()) {
            ++old;
            EXPECT_EQ(files, pairFiles(hadParameters()));
        } else {
            EXPECT_EQ(pair(), newPair());
            EXPECT_EQ(files, pairFiles(true));
        }
    }
    EXPECT_GE(old, 3) << "the kills between the renames put the old pair back";
}

INSTANTIATE_TEST_SUITE_P(DriveFilePair, DriveFilePair, ::testing::Bool(),
    [](const auto &info) { return info.param ? "withAnOldParameterFile" : "withoutOne"; });

} // namespace
