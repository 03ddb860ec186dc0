/*
 * Checks how ReadFile_Driver turns a driver text file into the guParameter entries of one address.
 * The fixture class sets up a drive at address 5 and an empty drivers folder; a test then writes a
 * file under the name expected for that drive, loads it, and compares the table and the recorded
 * message boxes. The cases cover field contents, damaged lines, reloading, decimal separators and
 * the search for a file. The last two tests need no file and work on the conversion and reset
 * functions directly.
 */
#include "drivecomm/DriverReader.h"

#include "DriveCommFixture.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/UnitNames.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(DRIVECOMM_TEST_DATA "/") + name;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A fixture that cannot be opened gives empty bytes, so its absence shows up in the
    // expectations of the test that wanted it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixtures are served as the driver of a KVX-09 2.60 at address 5, in English.
class DriverReader : public DriveCommTest
{
protected:
    static constexpr int kAddress = 5;

    void SetUp() override
    {
        // The base set-up resets the drive records and selects the shipped drivers, so it must run
        // before the lines that replace both.
        DriveCommTest::SetUp();
        drivers = useEmptyDrivers();
        setTestDrive(kAddress, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
        // Model and firmware without their punctuation, then the language letter: KVX-09, 2.60 and
        // English give KVX09V260E.
        driverPath = drivers + QStringLiteral("/KVX09V260E.wcd");
    }

    bool load(const QByteArray &content)
    {
        // Each load replaces the file at the same path, so a test can load several contents one
        // after another for the same drive.
        writeTestFile(driverPath, content);
        return ReadFile_Driver(kAddress);
    }
    bool loadFixture(const QString &name) { return load(bytesOf(fixture(name))); }

    QString lineError(int line) const
    {
        return QStringLiteral("Error in line %1 in driver %2").arg(line).arg(driverPath);
    }
    // The one message of a file with several bad lines.
    QString linesError(int count, const char *lines) const
    {
        // The line list is passed as finished text, since a long list is cut after five numbers
        // and ends in "...". The two-argument call puts in path and list in one pass, so a percent
        // sign in the path is not taken for a place marker.
        return QStringLiteral("Error in %1 lines in driver %2\r\nLines %3")
            .arg(count)
            .arg(driverPath, QLatin1String(lines));
    }

    const tParameter &table() const { return guParameter[kAddress]; }

    QString drivers;
    QString driverPath;
};

TEST_F(DriverReader, recordLinesFillTheirEntriesWithOrWithoutP)
{
    // The load succeeds although this fixture has one malformed line; the next test looks at the
    // message for it.
    ASSERT_TRUE(loadFixture(QStringLiteral("records.wcd")));
    const tParameter &t = table();

    EXPECT_TRUE(t.blnExists[100] && t.blnShown[100] && t.blnEditable[100]);
    EXPECT_EQ(t.strFunction[100], "Acceleration time");
    // Continuation lines are joined to the field with CR LF, and here the field keeps a closing
    // one as well.
    EXPECT_EQ(t.strRange[100], "0.0 ... 999.9\r\nor 1000 = off\r\n");
    EXPECT_EQ(t.strFactory[100], "20.0\r\n(1000 on the keypad)");
    EXPECT_EQ(t.strUnit[100], "s");
    EXPECT_EQ(t.intUnit[100], 56);
    EXPECT_EQ(t.strNote[100], "(1)");
    EXPECT_FLOAT_EQ(t.sngStep[100], 0.1F);
    EXPECT_FLOAT_EQ(t.sngMin[100], 0.0F);
    EXPECT_FLOAT_EQ(t.sngMax[100], 999.9F);
    EXPECT_EQ(t.strField12[100], "");
    EXPECT_EQ(t.strField13[100], "");

    // Written without "P", a unit in lower case, a factory value with a comma, no limits.
    EXPECT_TRUE(t.blnExists[101] && t.blnEditable[101]);
    EXPECT_EQ(t.intUnit[101], 56);
    EXPECT_EQ(t.strFactory[101], "20.5");
    // Limits that the record leaves out are stored as exactly 0, so a plain comparison is enough
    // here.
    EXPECT_EQ(t.sngStep[101], 0.0F);
    EXPECT_EQ(t.sngMax[101], 0.0F);
    EXPECT_EQ(t.strField12[101], "Twelve");
    EXPECT_EQ(t.strField13[101], "Thirteen");

    // "1P02": the first "P" goes wherever it stands.
    EXPECT_TRUE(t.blnExists[102] && t.blnEditable[102]);
    EXPECT_EQ(t.strFunction[102], "Ramp type");

    // A description holding a header or footnote key makes the line a header or footnote.
    EXPECT_FALSE(t.blnExists[103]);
    EXPECT_FALSE(t.blnExists[104]);
    // The description contains "(5)=", so the entire line, with its separators, becomes note 5 and
    // entry 104 stays empty.
    EXPECT_EQ(t.strNote5, "#P104#Limit, see (5)=below#0 ... 1#0##DirectF0#Yes##1#0#1###");

    EXPECT_TRUE(t.blnExists[105]);
    // Existing and editable are separate flags: 105 and 106 are in the table but cannot be
    // written.
    EXPECT_FALSE(t.blnEditable[105]);
    EXPECT_EQ(t.intUnit[105], 2);
    EXPECT_TRUE(t.blnExists[106]);
    EXPECT_FALSE(t.blnEditable[106]);
    EXPECT_TRUE(t.blnExists[108]);

    EXPECT_EQ(t.strNote1, "(1)=Only with the motor stopped.");
    EXPECT_EQ(t.strNote12, "(12)=Twelfth note, blanks around.");
    EXPECT_EQ(t.strNote2, "");
    // The lookup by number must return the same text as the field of that number.
    EXPECT_EQ(footnote(t, 12), t.strNote12);

    // Only the described numbers exist, and nothing else of the table is filled.
    int existing = 0;
    for (int n = 0; n < kParameterCount; ++n) {
        existing += t.blnExists[std::size_t(n)] ? 1 : 0;
        EXPECT_EQ(t.blnShown[std::size_t(n)], t.blnExists[std::size_t(n)]) << n;
        EXPECT_TRUE(t.strContent[std::size_t(n)].isEmpty()) << n;
    }
    // The six are 100, 101, 102, 105, 106 and 108; 103 and 104 became header or footnote text and
    // 107 is the malformed line.
    EXPECT_EQ(existing, 6);
}

TEST_F(DriverReader, theOneMalformedLineIsNamedWithItsNumberAndThePath)
{
    ASSERT_TRUE(loadFixture(QStringLiteral("records.wcd")));
    ASSERT_EQ(boxes.boxes().size(), 1) << qPrintable(boxes.texts().join('\n'));
    EXPECT_EQ(boxes.boxes()[0].text, lineError(23));
    EXPECT_EQ(boxes.boxes()[0].style, 16 | kHelp);
    EXPECT_EQ(boxes.boxes()[0].helpContext, 152);
    // A rejected record leaves nothing behind, not even the fields that could have been read
    // before the fault.
    EXPECT_FALSE(table().blnExists[107]);
    EXPECT_TRUE(table().strFunction[107].isEmpty());
}

TEST_F(DriverReader, theLineErrorSpeaksTheUsersLanguage)
{
    // Too few fields for a record, so each load raises the one-line message.
    const QByteArray bad = "#P107#short#0##\r\n";
    // Only the message language changes. MyConf.strLanguage stays English, so both loads look for
    // the same file name ending in E.
    gintLanguage = 0;
    load(bad);
    gintLanguage = 2000;
    load(bad);
    EXPECT_EQ(boxes.texts(),
        QStringList({QStringLiteral("Erro na linha 1 no driver ") + driverPath,
            QStringLiteral("Error en la linea 1 en el driver ") + driverPath}));
}

TEST_F(DriverReader, recordsThatCannotBeStoredAreReportedAndTheirContinuationsDropped)
{
    ASSERT_TRUE(loadFixture(QStringLiteral("malformed.wcd")));
    EXPECT_EQ(boxes.texts(), QStringList{linesError(9, "3, 4, 5, 6, 8, ...")});

    const tParameter &t = table();
    EXPECT_TRUE(t.blnExists[200]);
    // A continuation after a rejected record must be dropped with it; otherwise its text would be
    // added to the last good record, 200.
    EXPECT_EQ(t.strRange[200], "0 ... 9") << "a continuation of a rejected line went elsewhere";
    EXPECT_EQ(t.strFactory[200], "1");
    for (int n : {201, 202, 203, 204, 205})
        EXPECT_FALSE(t.blnExists[std::size_t(n)]) << n;
    // The good record 206 shows that reading goes on after the rejected ones.
    EXPECT_TRUE(t.blnExists[206]);
}

TEST_F(DriverReader, aLaterLoadClearsEntriesTheNewFileDoesNotDescribe)
{
    ASSERT_TRUE(loadFixture(QStringLiteral("records.wcd")));
    // Same model and firmware as address 5, so this load reads the same file into another table.
    setTestDrive(6, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
    ASSERT_TRUE(ReadFile_Driver(6));
    // A user's setting is put in by hand, because the driver file does not fill strContent; the
    // next load has to clear it too.
    guParameter[kAddress].strContent[100] = QStringLiteral("12.5");

    ASSERT_TRUE(loadFixture(QStringLiteral("headers-only.wcd")));
    const tParameter &t = table();
    for (int n = 0; n < kParameterCount; ++n) {
        const auto i = std::size_t(n);
        EXPECT_FALSE(t.blnExists[i] || t.blnShown[i] || t.blnEditable[i]) << n;
        EXPECT_TRUE(t.strFunction[i].isEmpty() && t.strRange[i].isEmpty()
            && t.strFactory[i].isEmpty() && t.strUnit[i].isEmpty() && t.strNote[i].isEmpty()
            && t.strContent[i].isEmpty())
            << n;
        EXPECT_TRUE(t.intUnit[i] == 0 && t.sngStep[i] == 0 && t.sngMin[i] == 0 && t.sngMax[i] == 0)
            << n;
    }
    EXPECT_EQ(t.strNote1, "(1)=Only with the motor stopped.");
    EXPECT_EQ(t.strNote12, "(12)=Twelfth note, blanks around.");

    // The other address keeps what it loaded.
    EXPECT_EQ(guParameter[6].strFunction[100], "Acceleration time");
}

TEST_F(DriverReader, factorySettingsAndLimitsTakeTheLocalesSeparator)
{
    QLocale::setDefault(kCommaLocale);
    ASSERT_TRUE(loadFixture(QStringLiteral("records.wcd")));
    // Texts shown to the user follow the default locale: the same fixture gives "20.0" under the C
    // locale and "20,0" here. The numeric limits below must come out the same under both, so
    // parsing them may not depend on that locale.
    EXPECT_EQ(table().strFactory[100], "20,0\r\n(1000 on the keypad)");
    EXPECT_EQ(table().strFactory[101], "20,5");
    EXPECT_FLOAT_EQ(table().sngMax[100], 999.9F);
    EXPECT_FLOAT_EQ(table().sngStep[100], 0.1F);
}

TEST_F(DriverReader, aFileWithoutRecordsLeavesEveryEntryAbsent)
{
    // A file without any record still counts as loaded and raises no box.
    ASSERT_TRUE(loadFixture(QStringLiteral("headers-only.wcd")));
    for (int n = 0; n < kParameterCount; ++n)
        EXPECT_FALSE(table().blnExists[std::size_t(n)]) << n;
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(DriverReader, noDriverFileLeavesTheTableClearedAndNamesTheFileLookedFor)
{
    writeTestFile(driverPath, bytesOf(fixture(QStringLiteral("records.wcd"))));
    // This first load fills entry 100, so that the check after the failed loads proves the
    // clearing. Its box about the malformed line is discarded below.
    ASSERT_TRUE(ReadFile_Driver(kAddress));
    QFile::remove(driverPath);
    boxes.clear();
    EXPECT_FALSE(ReadFile_Driver(kAddress)); // the caller tells the user
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // With TellUser the result is still false; the only difference is the box.
    EXPECT_FALSE(ReadFile_Driver(kAddress, MissingDriver::TellUser));
    EXPECT_FALSE(table().blnExists[100]);
    ASSERT_EQ(boxes.boxes().size(), 1);
    // The message names both candidates: the file for the exact firmware, then the one for the
    // model without a version. The address is written with two digits.
    EXPECT_EQ(boxes.boxes()[0].text,
        QStringLiteral("No communication driver was loaded for address 05. File looked for: ")
            + driverPath + QStringLiteral(", ") + drivers + QStringLiteral("/KVX09E.wcd"));
    // The mask keeps only bits 4 to 7 of the style, so the buttons and the Help flag do not affect
    // the comparison.
    EXPECT_EQ(boxes.boxes()[0].style & 0xF0, platform::MessageStyle::Exclamation);
    EXPECT_EQ(boxes.boxes()[0].helpContext, 152);

    boxes.clear();
    // An unknown model has a message of its own, which names no file.
    setTestDrive(kAddress, QStringLiteral("KVX-99"), QStringLiteral("2.60")); // no such model
    EXPECT_FALSE(ReadFile_Driver(kAddress, MissingDriver::TellUser));
    EXPECT_EQ(boxes.texts(),
        QStringList{QStringLiteral("There is no communication driver for the model KVX-99 at "
                                   "address 05: the model is not known.")});
}

// A hand-edited record keeps its value ("2.60 " with a trailing blank) and still gets the
// model's driver; the user hears only of the fixture's malformed line, not of a missing
// driver.
TEST_F(DriverReader, aFirmwareTextWithABlankLoadsTheModelsDriver)
{
    const QString folder = openTestProject(QStringLiteral("Edited"));
    writeTestFile(folder + QStringLiteral("/05.qtp"),
        "[DRIVE]\r\nType=KVX-09\r\nFirmware Version=2.60 \r\nNominal Voltage=\r\n"
        "Nominal Current=\r\nTag=\r\nCommercial Reference=\r\nSerial Number=\r\n");
    // Replaces the drive record that SetUp made, so the firmware text now comes from the project
    // file.
    File_ReadDrive(kAddress);
    // Without the kept blank the rest of the test would prove nothing, hence the assertion.
    ASSERT_EQ(guDrive[kAddress].strFirmwareVersion, QStringLiteral("2.60 "));
    // Only the file without a version exists in the folder, so a successful load must have fallen
    // back to it.
    writeTestFile(drivers + QStringLiteral("/KVX09E.wcd"), bytesOf(fixture("records.wcd")));

    EXPECT_TRUE(ReadFile_Driver(kAddress));
    EXPECT_EQ(table().strFunction[100], "Acceleration time");
    // The path in this message confirms which file was read.
    EXPECT_EQ(boxes.texts(),
        QStringList{QStringLiteral("Error in line 23 in driver %1/KVX09E.wcd").arg(drivers)});
}

TEST_F(DriverReader, lineNumbersCountOnPastSixteenBits)
{
    QByteArray content;
    for (int i = 0; i < 40000; ++i)
        content += "\r\n";
    content += "#P300#short##\r\n";
    content += "#P301#Still read#0 ... 9#1##DirectF0#Yes##1#0#9###\r\n";
    ASSERT_TRUE(load(content));
    EXPECT_EQ(boxes.texts(), QStringList{lineError(40001)});
    EXPECT_TRUE(table().blnExists[301]);
}

TEST_F(DriverReader, overLongAndBinaryLinesAreReportedWithoutHarm)
{
    // One line of 3 MiB that has too few fields in spite of its length.
    QByteArray content = "#P300#" + QByteArray(3 * 1024 * 1024, 'x') + "#\r\n";
    QByteArray noise(64 * 1024, '\0');
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(20240314);
    for (char &byte : noise)
        byte = char(random.bounded(256));
    content += noise.replace('#', '*'); // random bytes, but no accidental record
    // The leading line break ends the last line of noise, so that the good record starts on a line
    // of its own.
    content += "\r\n#P301#After the noise#0 ... 9#1##DirectF0#Yes##1#0#9###\r\n";
    ASSERT_TRUE(load(content));

    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Error in ")))
        << qPrintable(boxes.boxes()[0].text);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("\r\nLines 1, ")))
        << qPrintable(boxes.boxes()[0].text);
    EXPECT_FALSE(table().blnExists[300]);
    EXPECT_TRUE(table().blnExists[301]);
    EXPECT_EQ(table().strFunction[301], "After the noise");
}

// A damaged file raises one box, however many of its lines are bad, and the good lines
// still load.
TEST_F(DriverReader, aFileOfManyBadLinesRaisesOneBoxThatCountsThem)
{
    QByteArray content;
    for (int i = 1; i <= 1000; ++i)
        content += "#P" + QByteArray::number(i % 900) + "#damaged##\r\n";
    content += "#P901#Still read#0 ... 9#1##DirectF0#Yes##1#0#9###\r\n";
    content += "#P902#Odd unit#0 ... 9#1##Furlongs#Yes##1#0#9###\r\n";
    ASSERT_TRUE(load(content));
    ASSERT_EQ(boxes.boxes().size(), 1);
    // The 1001 are the 1000 damaged lines plus the unknown unit of 902, which is counted as an
    // error although its record is kept.
    EXPECT_EQ(boxes.boxes()[0].text, linesError(1001, "1, 2, 3, 4, 5, ..."));
    EXPECT_EQ(boxes.boxes()[0].style, 16 | kHelp);
    EXPECT_EQ(boxes.boxes()[0].helpContext, 152);
    EXPECT_TRUE(table().blnExists[901]);
    EXPECT_TRUE(table().blnExists[902]) << "a record of an unknown unit is kept";
    EXPECT_EQ(table().intUnit[902], 0);

    // A single bad line keeps the message of its kind.
    boxes.clear();
    ASSERT_TRUE(load("#P902#Odd unit#0 ... 9#1##Furlongs#Yes##1#0#9###\r\n"));
    EXPECT_EQ(boxes.texts(), QStringList{"Error : driver with unknown unit Furlongs(P902)"});
}

TEST(DriverTable, yesInAnyLetterCaseIsWritable)
{
    for (const char *yes : {"Yes", "yes", "YES", "yEs"})
        EXPECT_TRUE(Convert_YesNoToBoolean(QString::fromLatin1(yes))) << yes;
    // The whole text has to match: an added blank, a shortened word or another word for true gives
    // false.
    for (const char *no : {"No", "", "Y", "Yes ", " Yes", "Yess", "True", "-1"})
        EXPECT_FALSE(Convert_YesNoToBoolean(QString::fromLatin1(no))) << no;
}

TEST(DriverTable, clearingTheUsersSettingsKeepsTheDescription)
{
    tParameter &t = guParameter[9];
    t.blnExists[5] = true;
    t.strFunction[5] = QStringLiteral("Motor frequency");
    t.strContent[5] = QStringLiteral("60.0");
    // 999 checks that the clearing reaches high parameter numbers and does not stop at the
    // described ones.
    t.strContent[999] = QStringLiteral("1");
    t.strNote30 = QStringLiteral("(30)=last");
    Reset_guParameter_UsersSetting(9);
    EXPECT_TRUE(t.strContent[5].isEmpty() && t.strContent[999].isEmpty());
    EXPECT_TRUE(t.blnExists[5]);
    EXPECT_EQ(t.strFunction[5], "Motor frequency");
    EXPECT_EQ(footnote(t, 30), "(30)=last");
    // The full reset removes description and notes as well, and leaves address 9 without the
    // entries made here.
    Reset_guParameter_OneAddress(9);
    EXPECT_FALSE(t.blnExists[5]);
    EXPECT_TRUE(t.strFunction[5].isEmpty() && t.strNote30.isEmpty());
}

} // namespace
