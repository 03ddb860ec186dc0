/*
 * Checks conversion between Windows-1252 bytes and QString, and the functions that read, write and
 * append text files. Tests compare raw bytes as well as decoded lines, so wrong line ends or
 * encodings cannot cancel out.
 */
#include "common/TextFile.h"

#include "CommonFixture.h"

namespace {

class TextFile : public CommonTest
{
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        folder = TestEnvironment::instance().makeFolder("textfile");
    }
    QString folder;
};

TEST_F(TextFile, everyByteReadsAndWritesBackUnchanged)
{
    QByteArray all;
    // Zero, CR and LF are left out; the other 253 byte values must each map to one character and
    // back.
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n')
            all += char(byte);
    }
    const QString text = fromCp1252(all);
    EXPECT_EQ(text.size(), all.size());
    EXPECT_EQ(toCp1252(text), all);
    EXPECT_EQ(fromCp1252("\x80\x8a\x99\xe9"), QString::fromUtf8("€Š™é"));
    // A character without a Windows-1252 code becomes one question mark.
    EXPECT_EQ(toCp1252(QString::fromUtf8("Ω→€")), "??\x80");
}

TEST_F(TextFile, linesEndInCrLfAndReadWithEitherLineEnd)
{
    const QString path = folder + "/list.ver";
    ASSERT_TRUE(writeTextFileLines(path, {"2.60", "", "Ação"}));
    EXPECT_EQ(readTestFile(path), "2.60\r\n\r\nA\xe7\xe3o\r\n");
    EXPECT_EQ(readTextFileLines(path), QStringList({"2.60", "", "Ação"}));

    writeTestFile(path, "a\nb\r\nc\r\n\r\nlast");
    EXPECT_EQ(readTextFileLines(path), QStringList({"a", "b", "c", "", "last"}));
    writeTestFile(path, "");
    // An empty file gives an empty list, whereas a file that cannot be read gives no value.
    EXPECT_EQ(readTextFileLines(path), QStringList());

    EXPECT_FALSE(readTextFileLines(folder + "/missing").has_value());
    EXPECT_FALSE(readTextFileLines("list.ver").has_value()) << "relative paths are refused";
    EXPECT_FALSE(writeTextFileLines("list.ver", {"x"}));
    EXPECT_FALSE(writeTextFileLines(folder + "/no/such/folder.ver", {"x"}));
}

TEST_F(TextFile, appendingAddsToTheEndAndCreatesTheFile)
{
    const QString path = folder + "/Tarvenhold.log";
    ASSERT_TRUE(appendTextFile(path, "one\r\n"));
    ASSERT_TRUE(appendTextFile(path, "two\r\n"));
    EXPECT_EQ(readTestFile(path), "one\r\ntwo\r\n");
    EXPECT_FALSE(appendTextFile(folder, "x")) << "a folder cannot be appended to";
}

} // namespace
