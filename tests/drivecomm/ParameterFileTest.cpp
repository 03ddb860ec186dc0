/*
 * Checks how the parameter file of an address, such as 02.par in the project folder, fills
 * guParameter[address].strContent. ReadFile_ParametersXX clears the old contents, picks the file,
 * then stores each usable line under its number with the decimal separator of the current locale.
 * On a KVX-09 it also turns the status into a name and copies two values to their vector entries.
 * At address 1 it may first offer the user sets, and gstrParametersFile ends up naming the file
 * chosen.
 */
#include "drivecomm/ParameterFile.h"

#include "DriveCommFixture.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "drivecomm/ParameterTable.h"

namespace {

class ParameterFile : public DriveCommTest
{
protected:
    void SetUp() override
    {
        DriveCommTest::SetUp();
        folder = openProject(QStringLiteral("Mixer"));
        setTestDrive(1, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
        setTestDrive(2, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
        setTestDrive(3, QStringLiteral("KVX-05"), QStringLiteral("1.30"));
    }

    void writeParameters(const QString &name, const QByteArray &lines)
    {
        // Files are written with the section header in front, so the tests supply the parameter
        // lines alone.
        writeTestFile(folder + u'/' + name, "[PARAMETERS]\r\n" + lines);
    }

    QString folder;
};

TEST_F(ParameterFile, linesSetTheContentsOfTheirNumbers)
{
    // P400 is absent from the file, so this text can only disappear if the reader clears the table
    // first.
    guParameter[2].strContent[400] = QStringLiteral("stale");
    writeParameters(QStringLiteral("02.par"),
        "P100=5.0\r\n"
        "  P101 =  7.5  \r\n" // blanks around key, "=" and value
        "P102=1\r\nP102=2\r\n" // the later line wins
        "P1000=9\r\n" // beyond the table
        "Pabc=3\r\n" // no number
        "=4\r\n" // no key
        "comment without equals sign\r\n"
        "P999=12,5\r\n" // a comma on a point locale
        "P000=-1\r\n");
    // Unusable lines are skipped without a message and reading goes on after them, as P999 and
    // P000 at the end of the file show.
    ReadFile_ParametersXX(2, false);
    const tParameter &t = guParameter[2];
    EXPECT_EQ(t.strContent[100], "5.0");
    EXPECT_EQ(t.strContent[101], "7.5");
    EXPECT_EQ(t.strContent[102], "2");
    EXPECT_EQ(t.strContent[999], "12.5");
    EXPECT_EQ(t.strContent[0], "-1");
    EXPECT_EQ(t.strContent[400], "") << "earlier contents are cleared";
    // Counting the whole table shows that the skipped lines landed nowhere: only 0, 100, 101, 102
    // and 999 are filled.
    int filled = 0;
    for (const QString &content : t.strContent)
        filled += content.isEmpty() ? 0 : 1;
    EXPECT_EQ(filled, 5);
    EXPECT_EQ(gstrParametersFile, folder + "/02.par");
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(ParameterFile, numbersTakeTheLocalesSeparator)
{
    // One number has a point and the other a comma, so each locale has one to convert and one to
    // keep.
    writeParameters(QStringLiteral("02.par"), "P100=5.5\r\nP101=7,25\r\n");
    QLocale::setDefault(kCommaLocale);
    ReadFile_ParametersXX(2, false);
    EXPECT_EQ(guParameter[2].strContent[100], "5,5");
    EXPECT_EQ(guParameter[2].strContent[101], "7,25");
    QLocale::setDefault(kPointLocale);
    ReadFile_ParametersXX(2, false);
    EXPECT_EQ(guParameter[2].strContent[100], "5.5");
    EXPECT_EQ(guParameter[2].strContent[101], "7.25");
}

TEST_F(ParameterFile, aKvx09KeepsItsStatusByNameAndItsVectorTwins)
{
    // No description is loaded in this test, so the flag is set by hand. P136 is copied to 990
    // because that entry exists, while P169 stays without its copy in 991.
    guParameter[2].blnExists[990] = true; // described; 991 is not
    const QByteArray lines = "P006=2\r\nP136=3.5\r\nP169=12.0\r\n";
    writeParameters(QStringLiteral("02.par"), lines);
    writeParameters(QStringLiteral("03.par"), lines);
    ReadFile_ParametersXX(2, false);
    ReadFile_ParametersXX(3, false);

    EXPECT_EQ(guParameter[2].strContent[6], "SUB");
    EXPECT_EQ(guParameter[2].strContent[136], "3.5");
    EXPECT_EQ(guParameter[2].strContent[990], "3.5");
    EXPECT_EQ(guParameter[2].strContent[169], "12.0");
    EXPECT_EQ(guParameter[2].strContent[991], "");
    EXPECT_EQ(guParameter[3].strContent[6], "2"); // a KVX-05 stores the number

    const struct
    {
        const char *content;
        const char *stored;
    } statuses[] = {{"0", "READY"}, {"1", "RUN"}, {"2", "SUB"}, {"3", "EXY"}, {"4", "4"},
        {"02", "02"}, {"", ""}};
    // The status is matched as text, not as a number: 2 becomes SUB, but 02 is kept as written,
    // and so is 4, which has no name.
    for (const auto &s : statuses) {
        writeParameters(QStringLiteral("02.par"), QByteArray("P006=") + s.content + "\r\n");
        ReadFile_ParametersXX(2, false);
        EXPECT_EQ(guParameter[2].strContent[6], QString::fromLatin1(s.stored)) << s.content;
    }
}

TEST_F(ParameterFile, aMissingFileLeavesTheContentsEmptyAndIsStillNamed)
{
    guParameter[4].strContent[100] = QStringLiteral("5");
    // The name still points to 04.par even though there is no such file, and the old contents are
    // gone all the same.
    ReadFile_ParametersXX(4, false);
    EXPECT_EQ(guParameter[4].strContent[100], "");
    EXPECT_EQ(gstrParametersFile, folder + "/04.par");
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(ParameterFile, theFileIsFoundInAnyLetterCase)
{
    writeParameters(QStringLiteral("02.PAR"), "P100=5\r\n");
    ReadFile_ParametersXX(2, false);
    EXPECT_EQ(guParameter[2].strContent[100], "5");
    // The name is reported in the letter case found on disk, not in the one that was searched for.
    EXPECT_EQ(gstrParametersFile, folder + "/02.PAR");
}

// The user sets are offered at address 1 only, and only when asked for.
TEST_F(ParameterFile, theUserSetsAreOfferedInTurn)
{
    writeParameters(QStringLiteral("01.par"), "P100=own\r\n");
    writeParameters(QStringLiteral("User1.par"), "P100=one\r\n");
    writeParameters(QStringLiteral("User2.par"), "P100=two\r\n");
    const QString user1Question = QStringLiteral(
        "Parameters user1 were detected (PC-HMI Interface).\r\n\r\nVisualize user1 ?\r\n");
    const QString user2Question = QStringLiteral(
        "Parameters user2 were detected (PC-HMI Interface).\r\n\r\nVisualizer user2 ?\r\n");
    using namespace platform::MessageAnswer;

    const struct
    {
        std::vector<int> answers;
        QStringList questions;
        const char *content;
        const char *file;
    } cases[] = {
        {{Yes}, {user1Question}, "one", "User1.par"},
        {{No, Yes}, {user1Question, user2Question}, "two", "User2.par"},
        {{Cancel, No}, {user1Question, user2Question}, "own", "01.par"},
    };
    // Yes loads the set just offered and ends the questions. Any other answer moves on, Cancel as
    // well as No, and after two refusals the address's own 01.par is read.
    for (const auto &c : cases) {
        boxes.clear();
        for (int answer : c.answers)
            boxes.answerNext(answer);
        ReadFile_ParametersXX(1, true);
        EXPECT_EQ(boxes.texts(), c.questions);
        EXPECT_EQ(guParameter[1].strContent[100], QString::fromLatin1(c.content));
        EXPECT_EQ(gstrParametersFile, folder + u'/' + QString::fromLatin1(c.file));
    }
    ASSERT_FALSE(boxes.boxes().isEmpty());
    EXPECT_EQ(boxes.boxes()[0].style, 3 | 32 | kHelp);
    EXPECT_EQ(boxes.boxes()[0].helpContext, 51);

    // The user files are still in the folder here. Passing false silences the questions at address
    // 1, and at address 2 even true does not raise them.
    boxes.clear();
    ReadFile_ParametersXX(1, false);
    writeParameters(QStringLiteral("02.par"), "P100=second\r\n");
    ReadFile_ParametersXX(2, true);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(guParameter[2].strContent[100], "second");
}

TEST_F(ParameterFile, onlyTheSecondSetIsOfferedWhenTheFirstIsMissing)
{
    writeParameters(QStringLiteral("User2.par"), "P100=two\r\n");
    // A single answer is queued because the missing User1.par must not lead to a question of its
    // own.
    boxes.answerNext(platform::MessageAnswer::Yes);
    ReadFile_ParametersXX(1, true);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("user2")));
    EXPECT_EQ(guParameter[1].strContent[100], "two");
}

} // namespace
