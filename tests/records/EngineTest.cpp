// The rules of the data library that need no window: saving a drive record whose files
// go first, comparing with the stored record, and the paths of the pictures.
#include "common/Lists.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "records/DriveRecordFiles.h"
#include "records/Pictures.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// The fixture gives each test a project folder on disk and resets the globals that the record
// functions work on. A test calls one of those functions, then judges it by the folder's file
// list, by a file's content or by reading the record back into guDrive.
class Engine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // MyConf, MyProject and guDrive are globals that outlive a test, so what an earlier test
        // left in them has to go before the project is opened.
        TestEnvironment::instance().clearSettings();
        MyConf = defaultConf();
        MyProject = tProject{};
        Reset_guDrive();
        const QString name
            = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder carries the name of the running test, which keeps the files of different
        // tests apart.
        makeTestBaseFolder(QStringLiteral("engine-") + name);
        folder = openTestProject(QStringLiteral("Line"));
        // Each file holds its own name as content, so an untouched file can be told from a
        // rewritten one. 010.par and 02.qtp are near misses: they belong to other addresses and
        // must survive a deletion at address 1.
        for (const char *file :
            {"01.qtp", "01.par", "01.MOT", "01.hmi", "user1.par", "User2.par", "010.par", "02.qtp"})
            writeTestFile(folder + u'/' + QLatin1String(file), file);
    }

    QStringList files() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    QString folder;
};

const tDrive kRecord{"01", "KVX-07", "2.10", "380-480V", "13", "Conveyor", "", ""};

TEST_F(Engine, savingWithoutDeletingRewritesTheRecordOnly)
{
    ASSERT_TRUE(saveDriveRecord(kRecord, false));
    EXPECT_EQ(files(),
        QStringList({"01.MOT", "01.hmi", "01.par", "01.qtp", "010.par", "02.qtp", "User2.par",
            "user1.par"}));
    // The file list is the same before and after this save, so only reading the record back shows
    // that 01.qtp was rewritten.
    File_ReadDrive(1);
    EXPECT_EQ(guDrive[1].strType, "KVX-07");
}

TEST_F(Engine, savingWithDeletionLeavesTheNewRecordAloneAtTheAddress)
{
    ASSERT_TRUE(saveDriveRecord(kRecord, true));
    // Of the eight files five go: the three others of address 01 and both user files, whatever
    // their letter case.
    EXPECT_EQ(files(), QStringList({"01.qtp", "010.par", "02.qtp"}));
    File_ReadDrive(1);
    EXPECT_EQ(guDrive[1].strTag, "Conveyor");

    // The record file in another letter case is replaced, not doubled.
    QFile::rename(folder + "/01.qtp", folder + "/01.QTP");
    // Where the file system tells letter cases apart, simply writing 01.qtp would leave 01.QTP
    // beside it, and the list would have four entries.
    ASSERT_TRUE(saveDriveRecord(kRecord, true));
    EXPECT_EQ(files(), QStringList({"01.qtp", "010.par", "02.qtp"}));
}

TEST_F(Engine, aRecordThatCannotBeWrittenDeletesNothing)
{
    // A folder at this name makes the save fail. files() lists files only, so the folder shows up
    // in neither of the two lists compared.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("~01.qtp")));
    const QStringList before = files();
    EXPECT_FALSE(saveDriveRecord(kRecord, true));
    EXPECT_EQ(files(), before);
    // The content is still the file's own name from SetUp, so the old record was not touched
    // either.
    EXPECT_EQ(readTestFile(folder + "/01.qtp"), "01.qtp");

    // Without a project folder there is nowhere to save, and both ways of saving have to report
    // that.
    MyProject.strFolder.clear();
    EXPECT_FALSE(saveDriveRecord(kRecord, true));
    EXPECT_FALSE(saveDriveRecord(kRecord, false));
}

TEST_F(Engine, theStoredRecordIsComparedExactlyAndAloneReloaded)
{
    writeTestFile(folder + "/01.qtp", "[DRIVE]\r\nType=KVX-09\r\nFirmware Version=2.60\r\n");
    // This value exists in memory only. That it is gone after the comparison shows that the
    // entries of other addresses don't survive the call.
    guDrive[2].strType = "dropped";
    EXPECT_EQ(compareWithStoredRecord(1, "KVX-09", "2.60"), IdentityChange::None);
    EXPECT_EQ(guDrive[2].strType, "");
    EXPECT_EQ(compareWithStoredRecord(1, "KVX-09", "2.61"), IdentityChange::Firmware);
    // Letter case counts, so kvx-09 is another model than KVX-09. When model and firmware both
    // differ, as in the next check, the model decides the answer.
    EXPECT_EQ(compareWithStoredRecord(1, "kvx-09", "2.60"), IdentityChange::Model);
    EXPECT_EQ(compareWithStoredRecord(1, "KVX-08", "2.61"), IdentityChange::Model);
    EXPECT_TRUE(driveRecordExists(1));
    EXPECT_FALSE(driveRecordExists(3));
    EXPECT_FALSE(driveRecordExists(0));
}

TEST_F(Engine, picturePathsComeOnlyFromTheModelList)
{
    for (const QString &model : driveModelList())
        EXPECT_EQ(drivePicturePath(model), MyTarvenhold.strGraphics + "/Jpg/" + model + ".jpg");
    // Text that is not exactly a listed model gives an empty path. This keeps a type read from a
    // record from leading out of the picture folder.
    for (const char *stray : {"", "KVX-02", "DQV-(A)03", "kvx-09", "../../etc/passwd", "KVX-09/.."})
        EXPECT_EQ(drivePicturePath(QLatin1String(stray)), "") << stray;
    EXPECT_EQ(motorPicturePath(false), MyTarvenhold.strGraphics + "/Jpg/Motor.jpg");
    EXPECT_EQ(motorPicturePath(true), MyTarvenhold.strGraphics + "/Jpg/Servomotor.jpg");
    EXPECT_TRUE(drivesServomotor("YBN-04"));
    EXPECT_TRUE(drivesServomotor("YBN-05"));
    for (const char *model : {"", "KVX-09", "ybn-05", "YBN-06"})
        EXPECT_FALSE(drivesServomotor(QLatin1String(model))) << model;
}

TEST(ShippedPictures, everyModelOfTheListAndBothMotorsHaveAJpegPicture)
{
    QStringList names;
    for (const QString &model : driveModelList())
        names << model + ".jpg";
    names << "Motor.jpg"
          << "Servomotor.jpg";
    for (const QString &name : names) {
        QImageReader reader(QStringLiteral(SHIPPED_GRAPHICS "/Jpg/") + name);
        EXPECT_EQ(reader.format(), "jpeg") << qPrintable(name);
        const QImage picture = reader.read();
        // At 15 twips a pixel, 128 pixels are 1920 twips. A picture that can't be read has width 0
        // and fails here too.
        EXPECT_GE(picture.width(), 128) << qPrintable(name) << " narrower than 1920 twips";
        EXPECT_LE(picture.width(), 600) << qPrintable(name);
    }
}

} // namespace
