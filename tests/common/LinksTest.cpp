// Links in and around a project folder: whatever they point to lies outside the project
// and no write or deletion of the common library may reach it.
#include "CommonFixture.h"
#include "common/Files.h"
#include "common/Paths.h"
#include "common/TextFile.h"
#include "tests/support/FolderSnapshot.h"

#include <QSaveFile>
#include <map>

namespace {

// The tests lay links to the canary files inside Projects, run the library's functions on them,
// and compare a new snapshot of the canary with the one taken in SetUp. An equal snapshot means
// that nothing was reached through a link.
class Links : public CommonTest
{
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        base = makeBaseFolder("links");
        // The canary: a folder outside the base folder that nothing may change.
        canary = TestEnvironment::instance().makeFolder(QStringLiteral("links-canary-")
            + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Each file's content begins with "canary", so a test can also tell when such content
        // turns up inside a project.
        for (const char *name : {"01.qtp", "01.par", "01.mot", "Project.qtp", "Application.app",
                 "Customer.app", "EndUser.app", "User1.par", "TarvenholdConversionLog.log"})
            writeTestFile(canary + u'/' + QLatin1String(name), QByteArray("canary ") + name);
        // Taken once all canary files are written; a file added later would show up as a
        // difference.
        before = folderSnapshot(canary);
    }

    void linkToCanary(const QString &name, const QString &folder)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, though the test is
        // still marked as failed.
        ASSERT_TRUE(QFile::link(canary + u'/' + name, folder + u'/' + name)) << qPrintable(name);
    }

    QString base;
    QString canary;
    std::map<QString, QByteArray> before;
};

TEST_F(Links, aLinkLeadsOutsideItsFolderWhereverItStandsOnThePath)
{
    const QString folder = MyTarvenhold.strProjects;
    QDir().mkpath(folder + "/Real");
    ASSERT_TRUE(QFile::link(canary, folder + "/Escape"));
    ASSERT_TRUE(QFile::link(folder + "/Real", folder + "/Alias"));
    // The target does not exist. A check that looked only at existing files would miss that a
    // write through this link creates one there.
    ASSERT_TRUE(QFile::link(canary + "/not-yet", folder + "/Real/Dangling"));
    // A relative target counts from the folder that holds the link, so "../.." in Real leads to
    // the parent of Projects.
    ASSERT_TRUE(QFile::link("../..", folder + "/Real/Up"));
    // The two links point at each other and never reach an entry. followedPath then returns an
    // empty text, and a path through them counts as outside.
    ASSERT_TRUE(QFile::link(folder + "/Loop1", folder + "/Loop2"));
    ASSERT_TRUE(QFile::link(folder + "/Loop2", folder + "/Loop1"));

    EXPECT_TRUE(isInsideFolder(folder + "/Real/01.qtp", folder));
    EXPECT_TRUE(isInsideFolder(folder + "/Alias/01.qtp", folder)) << "a link that stays inside";
    EXPECT_FALSE(isInsideFolder(folder + "/Escape", folder));
    EXPECT_FALSE(isInsideFolder(folder + "/Escape/01.qtp", folder));
    EXPECT_FALSE(isInsideFolder(folder + "/Real/Dangling", folder))
        << "writing through it would create the file outside";
    EXPECT_FALSE(isInsideFolder(folder + "/Real/Up/x", folder));
    EXPECT_FALSE(isInsideFolder(folder + "/Loop1/x", folder));
    EXPECT_EQ(followedPath(folder + "/Loop1"), QString());
    // The canary's own path is followed too, so the comparison holds even when the folder above it
    // is reached through a link. The missing last part is kept as it stands.
    EXPECT_EQ(followedPath(folder + "/Real/Dangling"), followedPath(canary) + "/not-yet");
    EXPECT_TRUE(isInsideFolder(canary + "/01.qtp", folder + "/Escape"))
        << "a folder is followed the same way";
}

TEST_F(Links, aProjectFolderIsARealFolderDirectlyInProjects)
{
    const QString projects = MyTarvenhold.strProjects;
    QDir().mkpath(projects + "/Real");
    ASSERT_TRUE(QFile::link(canary, projects + "/Escape"));
    ASSERT_TRUE(QFile::link(projects + "/Real", projects + "/Alias"));
    ASSERT_TRUE(QFile::link(canary + "/gone", projects + "/Dangling"));
    writeTestFile(projects + "/AFile", "x");

    EXPECT_TRUE(isProjectFolder(projects + "/Real"));
    EXPECT_TRUE(isProjectFolder(projects + "/New")) << "a folder not made yet";
    // Alias is refused although it leads to a real project in Projects: being a link is enough. A
    // plain file under the name is refused as well.
    for (const char *name : {"Escape", "Alias", "Dangling", "AFile"})
        EXPECT_FALSE(isProjectFolder(projects + u'/' + QLatin1String(name))) << name;
}

// Every writer of the common library replaces a link by a file of its own.
TEST_F(Links, writesIntoAProjectReplaceItsLinksAndLeaveWhatTheyPointTo)
{
    const QString folder = openProject("Plant");
    // One link for each file that the calls below write, so every writer meets a link where its
    // target should be.
    for (const char *name : {"01.qtp", "01.par", "01.mot", "Project.qtp", "Application.app",
             "Customer.app", "EndUser.app", "TarvenholdConversionLog.log"})
        linkToCanary(QLatin1String(name), folder);

    tDrive drive;
    drive.strAddress = "01";
    drive.strType = "KVX-09";
    EXPECT_TRUE(File_WriteDrive(drive));
    EXPECT_TRUE(File_WriteMotor(1, "WEG", "W22", "", "", "", "", "", ""));
    EXPECT_TRUE(File_WriteApplication("Line 4", "", "", "", ""));
    EXPECT_TRUE(File_WriteCustomer(tCustomer{}));
    EXPECT_TRUE(File_WriteEndUser(tCustomer{}));
    EXPECT_TRUE(writeTextFileLines(folder + "/01.par", {"[PARAMETERS]"}));
    EXPECT_TRUE(writeTextFileLines(folder + "/Project.qtp", {"[GENERAL]", "Version=5.60", ""}));
    EXPECT_TRUE(appendTextFile(folder + "/TarvenholdConversionLog.log", "converted\r\n"));

    // Compared before the project is looked at: the writes may have changed nothing behind the
    // links.
    EXPECT_EQ(folderSnapshot(canary), before);
    // QDir::System is needed because Qt lists broken links only with it; without it such a link
    // left in the folder would go unnoticed.
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::System)) {
        EXPECT_FALSE(entry.isSymLink()) << qPrintable(entry.fileName());
        // Catches a writer that turned the link into a file but carried the canary's content over.
        EXPECT_FALSE(readTestFile(entry.absoluteFilePath()).startsWith("canary"))
            << qPrintable(entry.fileName());
    }
    // Reads the record back, which shows that the file now in the link's place holds what was
    // written.
    File_ReadDrive(1);
    EXPECT_EQ(guDrive[1].strType, "KVX-09");
    // An append normally keeps the earlier content. Here the log holds the new line alone, so the
    // text behind the link was not taken as its beginning.
    EXPECT_EQ(readTestFile(folder + "/TarvenholdConversionLog.log"), "converted\r\n");
}

TEST_F(Links, deletingAnAddressesFilesRemovesLinksAndNeverReachesThroughAFolderLink)
{
    const QString folder = openProject("Plant");
    // User1.par is among the files removed for address 1, beside those named after the address
    // itself.
    for (const char *name : {"01.qtp", "01.par", "User1.par"})
        linkToCanary(QLatin1String(name), folder);
    EXPECT_TRUE(KillAllDriveFiles(1));
    EXPECT_TRUE(
        QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(folderSnapshot(canary), before);

    // A project folder that is a link is no project folder, whether it leads out of
    // Projects or to another project.
    ASSERT_TRUE(QFile::link(canary, MyTarvenhold.strProjects + "/Escape"));
    // KillAllDriveFiles works on the folder in MyProject, so changing strFolder is enough to aim
    // it at the link. The canary has a 01.qtp of its own that a deletion through the link would
    // remove.
    MyProject.strFolder = MyTarvenhold.strProjects + "/Escape";
    EXPECT_FALSE(KillAllDriveFiles(1));
    EXPECT_EQ(folderSnapshot(canary), before);
    // The first deletion emptied the project, so it needs a new file whose survival can be
    // checked.
    writeTestFile(folder + "/01.qtp", "kept");
    ASSERT_TRUE(QFile::link(folder, MyTarvenhold.strProjects + "/Alias"));
    MyProject.strFolder = MyTarvenhold.strProjects + "/Alias";
    EXPECT_FALSE(KillAllDriveFiles(1));
    EXPECT_EQ(readTestFile(folder + "/01.qtp"), "kept");
}

// Where the file system cannot make a nameless temporary file, a whole-file write that
// never finishes leaves its temporary file under a name of this form.
TEST_F(Links, aWholeFileWriteLeavesOnlyItsTemporaryFileWhenItNeverFinishes)
{
    const QString folder = openProject("Plant");
    {
        // QSaveFile writes to a temporary file and puts it in place only on commit. It goes out of
        // scope here without one, so Project.qtp must not appear, and the temporary file has to be
        // looked for before the block ends.
        QSaveFile unfinished;
        ASSERT_TRUE(openWholeFile(unfinished, folder + "/Project.qtp"));
        unfinished.write("[GENERAL]\r\n");
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(isLeftOverSaveFile(name)) << qPrintable(name);
    }
    // The form is a name, one of the program's extensions in either letter case, and a suffix of
    // exactly six characters.
    for (const char *name : {"Project.qtp.Xa3bQz", "01.par.ABCDEF", "user1.PAR.a1b2c3"})
        EXPECT_TRUE(isLeftOverSaveFile(QLatin1String(name))) << name;
    // Each name misses one part of that form: "01.par.abcdefg" has seven characters at the end and
    // "01.par.bak" three, ".qtp.abcdef" has no name before the extension, "photo.jpg.abcdef" has a
    // foreign extension, and "Notes.backup" has six characters but no extension before them.
    // Accepting one of these would make a user's own file count as a left-over.
    for (const char *name : {"Project.qtp", "01.par", "Notes.backup", "01.par.bak",
             "01.par.abcdefg", ".qtp.abcdef", "photo.jpg.abcdef"})
        EXPECT_FALSE(isLeftOverSaveFile(QLatin1String(name))) << name;
}

} // namespace
