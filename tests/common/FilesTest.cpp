/*
 * Checks the file helpers against real entries in a fresh folder: which names are accepted, how
 * files and folders are told apart, created and listed, and how paths are resolved and compared.
 * SetUp makes the folder and each test fills it with what it needs, so no test relies on another.
 */
#include "common/Files.h"

#include "CommonFixture.h"

#include <QDir>

namespace {

class Files : public CommonTest
{
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        folder = TestEnvironment::instance().makeFolder("files");
    }
    QString folder;
};

TEST_F(Files, aNameIsValidOnlyWhenItStaysOneEntryOfItsFolder)
{
    for (const char *name : {"Line 4", "Bomba-01.v2", "Águas Claras", "a b.c-d", "x"})
        EXPECT_TRUE(ValidateFileName(name)) << name;
    for (const char *name : {"", ".", "..", "a/b", "a\\b", "C:", "a*", "a?", "a\"b", "<a>", "a|b",
             " lead", "trail ", "end.", ".hidden", "tab\there", "line\nbreak", "\x7f"})
        EXPECT_FALSE(ValidateFileName(name)) << name;
    // Characters that do not show, or turn the name around, make it look like another.
    for (const char *name : {"Pump\u202Eexe.1", "Pu\u200Bmp", "Pump\u200D", "\u2060Pump",
             "Pu\uFEFFmp", "Line\u2028Four", "Line\u2029Four", "Pump\u00AD"})
        EXPECT_FALSE(ValidateFileName(QString::fromUtf8(name))) << name;
    // A name is as long as the file system takes, counted in the bytes it is stored in.
    EXPECT_TRUE(ValidateFileName(QString(255, u'a')));
    EXPECT_FALSE(ValidateFileName(QString(256, u'a')));
    // The letter á takes two bytes in UTF-8: 127 of them make 254 bytes and fit within 255, while
    // 128 make 256 and do not.
    EXPECT_TRUE(ValidateFileName(QString(127, u'\u00E1')));
    EXPECT_FALSE(ValidateFileName(QString(128, u'\u00E1')));
}

TEST_F(Files, filesAndFoldersAreToldApart)
{
    writeTestFile(folder + "/01.par", "x");
    writeTestFile(folder + "/.hidden", "x");
    EXPECT_TRUE(FileExists(folder + "/01.par"));
    EXPECT_FALSE(FileExists(folder + "/.hidden")) << "hidden files do not count";
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(folder + "/02.par"));
    EXPECT_FALSE(FileExists("01.par")) << "a relative path is refused";

    EXPECT_TRUE(FolderExists(folder));
    EXPECT_TRUE(FolderExists(folder + "/"));
    EXPECT_FALSE(FolderExists(""));
    EXPECT_FALSE(FolderExists(folder + "/01.par")) << "a file is not a folder";
    EXPECT_FALSE(FolderExists(folder + "/none"));
}

TEST_F(Files, aFolderIsCreatedOneLevelAtATime)
{
    // Creating a folder that already exists counts as success, with or without a trailing slash.
    EXPECT_TRUE(CreateFolder(folder));
    EXPECT_TRUE(CreateFolder(folder + "/"));
    EXPECT_TRUE(CreateFolder(folder + "/Project A/"));
    EXPECT_TRUE(QFileInfo(folder + "/Project A").isDir());
    // The parent "one" is missing, so the call fails, and it must not leave that parent behind
    // either.
    EXPECT_FALSE(CreateFolder(folder + "/one/two"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/one"));
    // A file already holds this name, so no folder can be made under it and the call reports
    // failure.
    writeTestFile(folder + "/taken", "x");
    EXPECT_FALSE(CreateFolder(folder + "/taken"));
    EXPECT_FALSE(CreateFolder("relative"));
    EXPECT_FALSE(CreateFolder(""));
}

TEST_F(Files, aFoldersFilesOfOneExtension)
{
    // Only three of these match: the letter case of the extension is ignored and a hidden file
    // counts, but "mot" has no dot and "04.mot.bak" ends in another extension. The folder sub.mot
    // is there to show that folders are left out.
    for (const char *name : {"01.mot", "02.MOT", "01.par", ".03.mot", "mot", "04.mot.bak"})
        writeTestFile(folder + "/" + name, "x");
    QDir().mkpath(folder + "/sub.mot");

    const QStringList motors{".03.mot", "01.mot", "02.MOT"};
    for (const char *filter : {".mot", "mot", "*.mot", "*mot"})
        EXPECT_EQ(GetFolderFiles(folder, filter, false), motors) << filter;
    // With true the names come back as full paths, and the slash at the end of the folder is not
    // doubled.
    EXPECT_EQ(GetFolderFiles(folder + "/", ".mot", true),
        QStringList({folder + "/.03.mot", folder + "/01.mot", folder + "/02.MOT"}));
    // An empty filter takes all six files written above, still without the folder.
    EXPECT_EQ(GetFolderFiles(folder, "").size(), 6);
    EXPECT_TRUE(GetFolderFiles(folder + "/none", ".mot").isEmpty());
    EXPECT_TRUE(GetFolderFiles(folder, ".wcd").isEmpty());
}

TEST_F(Files, theBaseNameOfAPath)
{
    EXPECT_EQ(GetBaseName(folder + "/01.par"), "01");
    // Only the last extension is cut, and a dot in a folder's name is not taken for one.
    EXPECT_EQ(GetBaseName("/x/archive.tar.gz"), "archive.tar");
    EXPECT_EQ(GetBaseName("/x.d/noextension"), "noextension");
    EXPECT_EQ(GetBaseName("User1.par"), "User1");
    EXPECT_EQ(GetBaseName(""), "");

    QStringList list;
    push(list, QString("a"));
    push(list, QString("b"));
    push(list, QString("c"));
    EXPECT_EQ(list, QStringList({"a", "b", "c"}));
}

TEST_F(Files, aNameResolvesToTheEntryThatExistsWhateverItsLetterCase)
{
    writeTestFile(folder + "/KVX09V260E.WCD", "x");
    // The result carries the spelling found on disk. With no match in any letter case, the path
    // comes back as it was given.
    EXPECT_EQ(resolveFileName(folder + "/kvx09v260e.wcd"), folder + "/KVX09V260E.WCD");
    EXPECT_EQ(resolveFileName(folder + "/KVX09V260E.WCD"), folder + "/KVX09V260E.WCD");
    EXPECT_EQ(resolveFileName(folder + "/other.wcd"), folder + "/other.wcd");
    EXPECT_EQ(resolveFileName("relative.wcd"), "relative.wcd");

    EXPECT_TRUE(isInsideFolder(folder + "/a", folder));
    // Dot-dot steps are worked out before comparing: "a/../b" ends at "b", inside, while
    // "a/../../x" ends beside the folder. The folder is not inside itself, and a sibling whose
    // name merely begins with the folder's name is outside too.
    EXPECT_TRUE(isInsideFolder(folder + "/a/../b", folder + "/"));
    EXPECT_FALSE(isInsideFolder(folder, folder));
    EXPECT_FALSE(isInsideFolder(folder + "/..", folder));
    EXPECT_FALSE(isInsideFolder(folder + "/a/../../x", folder));
    EXPECT_FALSE(isInsideFolder(folder + "x/a", folder));
    EXPECT_FALSE(isInsideFolder("a", folder));
}

} // namespace
