// A project's files opened and checked without a main window: nothing here may need one,
// show a box or change the current folder.
#include "main/ProjectFiles.h"

#include "ProjectFixture.h"
#include "common/DriveModels.h"

namespace {

// Adds two checks to the folder fixture that hold for each test below: no main window may exist at
// the start, and by the end no message box may have come up and the current folder must be where
// it was.
class ProjectFiles : public ProjectFolderTest
{
protected:
    void SetUp() override
    {
        ProjectFolderTest::SetUp();
        // A failed ASSERT in SetUp makes the test framework skip the test body, so nothing runs
        // against a window left over from elsewhere.
        ASSERT_EQ(gfrmMain, nullptr);
        // Taken after the base SetUp, so a folder change made while preparing the fixture does not
        // count against the test.
        currentFolder = QDir::currentPath();
    }

    void TearDown() override
    {
        // Joins the box texts into the failure message, so an unexpected box can be recognised
        // from the log.
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(u'|').toStdString();
        EXPECT_EQ(QDir::currentPath(), currentFolder);
        ProjectFolderTest::TearDown();
    }

    QString mainFile(const QString &name) const
    {
        return projectFolder(name) + QStringLiteral("/Project.qtp");
    }

    QString currentFolder;
};

using Verdict = MainFileCheck::Verdict;

} // namespace

TEST_F(ProjectFiles, projectOpenedWithoutAWindow_givesItsVersionDrivesAndRememberedAddress)
{
    makeProject(QStringLiteral("Plant"), {{3, model::KVX05}, {7, model::KVX09}});
    // Stored as the two-digit item text under the project's name; ReadDriveList below turns "07"
    // into the number 7.
    saveSelectedAddress(QStringLiteral("Plant"), QStringLiteral("07"));

    SetCurrentProject(QStringLiteral("Plant"));
    EXPECT_EQ(MyProject.strFolder, projectFolder("Plant"));
    EXPECT_EQ(MyProject.strMainFile, mainFile("Plant"));
    // The path of address 30 is filled in although makeProject wrote only 03.qtp and 07.qtp, so a
    // path here does not mean that the file exists.
    EXPECT_EQ(MyProject.strDriveFile[kLastDriveAddress],
        projectFolder("Plant") + QStringLiteral("/30.qtp"));

    // Works on the project that SetCurrentProject put into MyProject, so it has to come after it.
    // The version it finds goes both into the result and into MyProject.
    const MainFileCheck check = CheckMainFile();
    EXPECT_EQ(check.verdict, Verdict::Current);
    EXPECT_EQ(check.version, QStringLiteral("5.60"));
    EXPECT_EQ(MyProject.strVersion, QStringLiteral("5.60"));

    const DriveList drives = ReadDriveList();
    EXPECT_EQ(drives.addresses, QList<int>({3, 7}));
    EXPECT_EQ(drives.remembered, 7);
    EXPECT_EQ(guDrive[3].strType, model::KVX05);
    // guDrive is indexed by the address itself and keeps it as two-digit text, while the list
    // above holds plain numbers. An address without a record, such as 5, keeps an empty text.
    EXPECT_EQ(guDrive[7].strAddress, QStringLiteral("07"));
    EXPECT_EQ(guDrive[7].strType, model::KVX09);
    EXPECT_TRUE(guDrive[5].strAddress.isEmpty());
    // Reading selects nothing: the window does.
    EXPECT_EQ(MyProject.intSelectedDrive, 0);
    EXPECT_EQ(selectedDrive(), 0);
}

TEST_F(ProjectFiles, mainFileVersions_areJudgedWithoutChangingTheFile)
{
    struct Case
    {
        const char *mainFile;
        Verdict verdict;
        const char *version;
    };
    // The version is matched as text: "5.60" is current but "5.6" is not. Blanks or other letters
    // before "Version=" do not hide the line. 4.50 and 4,0 count as older, while 3.90, 6.00, a
    // word or no version at all are incompatible.
    const Case cases[] = {
        {"[GENERAL]\r\nVersion=5.60\r\n\r\n", Verdict::Current, "5.60"},
        {"[GENERAL]\r\n   Version=5.60\r\n", Verdict::Current, "5.60"},
        {"[GENERAL]\nOldVersion=5.60\n", Verdict::Current, "5.60"},
        {"Version=3.00\r\nVersion=5.60\r\n", Verdict::Current, "5.60"}, // the last line counts
        {"[GENERAL]\r\nVersion=4.50\r\n", Verdict::Older, "4.50"},
        {"[GENERAL]\r\nVersion=4,0\r\n", Verdict::Older, "4,0"}, // either decimal separator
        {"[GENERAL]\r\nVersion=3.90\r\n", Verdict::Incompatible, "3.90"},
        {"[GENERAL]\r\nVersion=6.00\r\n", Verdict::Incompatible, "6.00"},
        {"[GENERAL]\r\nVersion=5.6\r\n", Verdict::Incompatible, "5.6"},
        {"[GENERAL]\r\nVersion=five\r\n", Verdict::Incompatible, "five"},
        {"[GENERAL]\r\n", Verdict::Incompatible, ""},
    };
    makeProject(QStringLiteral("Versions"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mainFile);
        // MyProject is global and outlives a pass of the loop; the reset keeps the version or
        // paths of the previous case from standing in for a result.
        MyProject = tProject{};
        writeTestFile(mainFile("Versions"), c.mainFile);
        SetCurrentProject(QStringLiteral("Versions"));
        const MainFileCheck check = CheckMainFile();
        EXPECT_EQ(check.verdict, c.verdict);
        EXPECT_EQ(check.version, QLatin1String(c.version));
        // Compares the raw bytes, so even the older files must stay as they are: judging and
        // rewriting are separate steps.
        EXPECT_EQ(readTestFile(mainFile("Versions")), QByteArray(c.mainFile));
    }
}

TEST_F(ProjectFiles, olderMainFileRewritten_isCurrentAfterwards)
{
    // No drive records, and a main file that differs from the current one in its version alone.
    makeProject(QStringLiteral("Old"), {}, "4.50");
    SetCurrentProject(QStringLiteral("Old"));
    ASSERT_EQ(CheckMainFile().verdict, Verdict::Older);
    EXPECT_TRUE(WriteMainFileHeader());
    // The rewritten file equals, byte for byte, what makeProject writes for 5.60, including the
    // CRLF line ends and the closing blank line.
    EXPECT_EQ(readTestFile(mainFile("Old")), QByteArray("[GENERAL]\r\nVersion=5.60\r\n\r\n"));
    // Checks again from the file just written; the verdict Older found before must not stick.
    EXPECT_EQ(CheckMainFile().verdict, Verdict::Current);
}

// Only a folder directly under Projects with a main file is a project, whatever a name
// from the settings or a library points at.
TEST_F(ProjectFiles, noMainFileOrAFolderOutsideProjects_isMissing)
{
    // A current main file above Projects, where ".." would lead. Without it that name would be
    // missing merely for want of a file, and the test would prove nothing about the folder rule.
    writeTestFile(base + QStringLiteral("/Project.qtp"), "[GENERAL]\r\nVersion=5.60\r\n\r\n");
    makeProject(QStringLiteral("Inner/Deeper"));
    QDir().mkpath(projectFolder("NoMainFile"));
    // "NoMainFile" is a folder without the file and "Absent" has no folder. "Inner/Deeper" does
    // have a main file, but one level too deep.
    for (const char *name : {"NoMainFile", "Absent", "..", ".", "", "Inner/Deeper"}) {
        SCOPED_TRACE(name);
        MyProject = tProject{};
        SetCurrentProject(QLatin1String(name));
        EXPECT_EQ(CheckMainFile().verdict, Verdict::Missing);
    }
}

TEST_F(ProjectFiles, rememberedAddress_countsOnlyWhileItIsAConfiguredAddress)
{
    struct Case
    {
        const char *stored; // nullptr: nothing stored ("01" is taken)
        const char *storedUnder;
        int remembered;
    };
    // With 3 and 7 configured, "07" gives 7 but "05" gives 0. "31" lies past the last address, 30,
    // and "7" lacks its leading zero. With nothing stored, "01" is assumed, which is not
    // configured here either, so the result is 0.
    const Case cases[] = {
        {"07", "Line", 7}, {"05", "Line", 0}, // no longer configured
        {nullptr, "Line", 0}, {"7", "Line", 0}, // not the two-digit item text
        {"31", "Line", 0}, {"abc", "Line", 0}, {"03", "LINE", 3}, // names match in any case
    };
    makeProject(QStringLiteral("Line"), {{3, model::KVX05}, {7, model::KVX09}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // Clears what an earlier case stored; otherwise the case that stores nothing would still
        // find an old address.
        TestEnvironment::instance().clearSettings();
        if (c.stored)
            saveSelectedAddress(QLatin1String(c.storedUnder), QLatin1String(c.stored));
        SetCurrentProject(QStringLiteral("Line"));
        const DriveList drives = ReadDriveList();
        EXPECT_EQ(drives.addresses, QList<int>({3, 7}));
        EXPECT_EQ(drives.remembered, c.remembered);
    }

    // A project without drive records lists none.
    makeProject(QStringLiteral("Empty"));
    SetCurrentProject(QStringLiteral("Empty"));
    // Addresses 3 and 7 were read for the previous project just before, and none of them may carry
    // over into this one.
    const DriveList none = ReadDriveList();
    EXPECT_TRUE(none.addresses.isEmpty());
    EXPECT_EQ(none.remembered, 0);
}

TEST_F(ProjectFiles, parameterFile_isFoundInAnyLetterCase)
{
    makeProject(QStringLiteral("Plant"), {{4, model::KVX09}});
    SetCurrentProject(QStringLiteral("Plant"));
    EXPECT_FALSE(hasParameterFile(4));
    // The extension is in upper case on purpose: on a file system that tells letter case apart,
    // asking for "04.par" directly would miss this file.
    writeTestFile(projectFolder("Plant") + QStringLiteral("/04.PAR"), "[PARAMETERS]\r\n");
    EXPECT_TRUE(hasParameterFile(4));
    EXPECT_FALSE(hasParameterFile(5));
}

TEST_F(ProjectFiles, countFileLines_countsTheLinesThatHoldMoreThanBlanks)
{
    const QString file = base + QStringLiteral("/list.def");
    // The fifth text counts 3: the padded KVX05E line, kvx07e, which ends in a bare LF, and
    // YBN04E. The line of blank and tab, the empty line and the trailing blanks add nothing.
    const std::pair<const char *, int> cases[] = {
        {"", 0},
        {"\r\n\r\n", 0},
        {"KVX05E.wcd", 1},
        {"KVX05E.wcd\r\n", 1},
        {"  KVX05E.wcd  \r\n \t \r\n\r\nkvx07e.WCD\nYBN04E.wcd\r\n   ", 3},
        {"\r\n\r\nZRT03E.wcd\r\n\r\n", 1},
    };
    for (const auto &[content, count] : cases) {
        SCOPED_TRACE(content);
        writeTestFile(file, content);
        EXPECT_EQ(CountFileLines(file), count);
    }
    // A file that does not exist counts as 0 lines, the same as an empty one.
    EXPECT_EQ(CountFileLines(base + QStringLiteral("/missing.def")), 0);
}
