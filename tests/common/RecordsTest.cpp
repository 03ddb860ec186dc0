/*
 * Checks how the records of a project are written, read, reset and deleted: drives, motors,
 * application, customer and end user. A record is a text file with a section line and "Key=value"
 * lines; drives are read into the global guDrive array, while the other readers return a
 * structure. The fixture opens a project, and the functions find their files through MyProject, so
 * a test closes the project by clearing its fields. Golden files pin the exact bytes, round trips
 * pin the values, and the deletion tests compare the names left in the folder.
 */
#include "common/Records.h"

#include "CommonFixture.h"
#include "common/Paths.h"
#include "tests/support/FileChangeStops.h"

#include <QDir>

namespace {

QString golden(const QString &name)
{
    // COMMON_TEST_DATA must be a string literal, because it is joined to "/golden/" at compile
    // time.
    return QStringLiteral(COMMON_TEST_DATA "/golden/") + name;
}

class Records : public CommonTest
{
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        makeBaseFolder("records");
        folder = openProject("Bottling");
    }

    tCustomer customer() const
    {
        // The values are given by position, so they must follow the order of the fields in
        // tCustomer; a field inserted in the middle would shift those after it. Accented letters
        // and two empty values are included on purpose to cover encoding and blank fields.
        return {"Águas Claras S.A.", "Rua das Flores, 100", "Galpão 2", "Joinville", "SC",
            "89200-000", "Brasil", "https://aguas.example", "Ana Souza", "Engenheira", "Manutenção",
            "+55 47 3000-0000", "+55 47 99999-0000", "", "", "ana@aguas.example"};
    }

    QString folder;
};

TEST_F(Records, eachRecordIsWrittenByteForByteAsTheProgramStoresIt)
{
    tDrive drive{
        "03", "KVX-09", "2.60", "380-480 V", "10 A", "Bomba d'água nº 3", "KVX0900010T4", ""};
    MyProject.strDriveFile[3] = "/elsewhere/03.qtp"; // the address names the file
    ASSERT_TRUE(File_WriteDrive(drive));
    // The raw bytes are compared, so a change in key order, line ends or encoding fails here even
    // if the record would still read back correctly.
    EXPECT_EQ(readTestFile(folder + "/03.qtp"), readTestFile(golden("drive.qtp")));

    ASSERT_TRUE(File_WriteMotor(
        3, "QOR Motores", "AX-132M", "7,5 kW", "1740 rpm", "4", "380 V", "14,2 A", "SN-2024/118"));
    EXPECT_EQ(readTestFile(folder + "/03.mot"), readTestFile(golden("motor.mot")));

    ASSERT_TRUE(File_WriteApplication(
        "Linha de envase", "1.2", "14/03/2024", "Bombas e esteiras € 2024", "Ajuste = revisado"));
    EXPECT_EQ(readTestFile(folder + "/Application.app"), readTestFile(golden("application.app")));

    ASSERT_TRUE(File_WriteCustomer(customer()));
    EXPECT_EQ(readTestFile(folder + "/Customer.app"), readTestFile(golden("customer.app")));
    ASSERT_TRUE(File_WriteEndUser(customer()));
    EXPECT_EQ(readTestFile(folder + "/EndUser.app"), readTestFile(golden("enduser.app")));
}

TEST_F(Records, theGoldenFilesReadBackIntoTheSameRecords)
{
    // Each entry pairs a golden file with the name that the project gives it, separated by a
    // colon. The writers take no part here, so a mistake shared by writer and reader cannot hide.
    for (const char *name :
        {"drive.qtp:03.qtp", "motor.mot:03.mot", "application.app:Application.app",
            "customer.app:Customer.app", "enduser.app:EndUser.app"}) {
        const QStringList names = QString(name).split(':');
        writeTestFile(folder + "/" + names[1], readTestFile(golden(names[0])));
    }
    File_ReadDrive(3);
    // The address comes from the number asked for, written with two digits; the file itself has no
    // address key.
    EXPECT_EQ(guDrive[3].strAddress, "03");
    EXPECT_EQ(guDrive[3].strTag, "Bomba d'água nº 3");
    EXPECT_EQ(guDrive[3].strSerialNumber, "");

    const tMotor motor = File_ReadMotor(3);
    EXPECT_EQ(motor.strPower, "7,5 kW");
    EXPECT_EQ(motor.strSerialNumber, "SN-2024/118");
    // File_WriteMotor takes no values for these four fields, and reading leaves them empty.
    EXPECT_TRUE(motor.strP402.isEmpty() && motor.strP403.isEmpty() && motor.strP405.isEmpty()
        && motor.strP406.isEmpty());

    const tApplication application = File_ReadApplication();
    EXPECT_EQ(application.strDescription, "Bombas e esteiras € 2024");
    EXPECT_EQ(application.strComment, "Ajuste = revisado");

    const tCustomer expected = customer();
    // Customer and end user share one structure and were stored from the same values, so both
    // readers are held to one expected record.
    for (const tCustomer &read : {File_ReadCustomer(), File_ReadEndUser()}) {
        EXPECT_EQ(read.strCompany, expected.strCompany);
        EXPECT_EQ(read.strDepartment, expected.strDepartment);
        EXPECT_EQ(read.strHomePage, expected.strHomePage);
        EXPECT_EQ(read.strEMail, expected.strEMail);
    }
}

TEST_F(Records, aReaderTakesEachKeyAtTheStartOfALineInAnyOrder)
{
    // Keys come in a mixed order, some with blanks before them, and one line ends in a bare line
    // feed. "Type=" also appears inside the Tag value and after "Note: ", where it must not count,
    // so the type is KVX-08. A line is cut at its first "=", which leaves "REF=42" whole, and the
    // second Nominal Current replaces the first.
    writeTestFile(folder + "/07.qtp",
        "Serial Number=  S1  \n"
        "   Tag=Type=XKA-01\r\n"
        "Firmware Version=2.61\r\n"
        "[DRIVE]\r\n"
        "Commercial Reference=REF=42\r\n"
        "Note: Type=ZRT-03\r\n"
        "\r\n"
        "  Type=KVX-08\r\n"
        "Nominal Current=12 A\r\n"
        "Nominal Current=16 A\r\n");
    File_ReadDrive(7);
    const tDrive &drive = guDrive[7];
    EXPECT_EQ(drive.strType, "KVX-08") << "a key inside another line's value is not a key";
    EXPECT_EQ(drive.strTag, "Type=XKA-01");
    EXPECT_EQ(drive.strFirmwareVersion, "2.61");
    EXPECT_EQ(drive.strCommercialReference, "REF=42");
    EXPECT_EQ(drive.strSerialNumber, "  S1  ") << "blanks of a value stay";
    EXPECT_EQ(drive.strNominalCurrent, "16 A") << "the last line of a key wins";
    // A key that does not appear in the file leaves its field empty.
    EXPECT_EQ(drive.strNominalVoltage, "");
}

TEST_F(Records, readingTheDriveRecordsClearsThemAndLoadsTheAddressesAsked)
{
    writeTestFile(folder + "/01.qtp", "[DRIVE]\r\nType=KVX-09\r\n");
    writeTestFile(folder + "/05.QTP", "[DRIVE]\r\nType=ZRT-04\r\n"); // another letter case
    // Old values at two addresses that have no file show that a read clears the whole array, not
    // just the address asked for.
    guDrive[0].strType = "stale";
    guDrive[9].strType = "stale";

    // Asking for one address loads only that one: entry 1 stays empty although 01.qtp exists.
    File_ReadDrive(5);
    EXPECT_EQ(guDrive[1].strAddress, "");
    EXPECT_EQ(guDrive[1].strType, "");
    EXPECT_EQ(guDrive[5].strAddress, "05");
    EXPECT_EQ(guDrive[5].strType, "ZRT-04");
    EXPECT_EQ(guDrive[9].strType, "");

    // Address 0 asks for all drives and is not a drive itself, so entry 0 stays empty. Addresses
    // without a file keep an empty strAddress, which tells them apart from drives that were
    // loaded.
    File_ReadDrive(0);
    EXPECT_EQ(guDrive[1].strType, "KVX-09");
    EXPECT_EQ(guDrive[5].strType, "ZRT-04");
    EXPECT_EQ(guDrive[0].strAddress, "");
    for (int address = 2; address <= 30; ++address) {
        if (address != 5) {
            EXPECT_EQ(guDrive[address].strAddress, "") << address;
        }
    }

    MyProject.strMainFile.clear(); // no project open: nothing is read or cleared
    guDrive[12].strType = "kept";
    File_ReadDrive(0);
    EXPECT_EQ(guDrive[12].strType, "kept");
    EXPECT_EQ(guDrive[1].strType, "KVX-09");
}

TEST_F(Records, aDriveRecordNeedsAnAddressAndAProject)
{
    tDrive drive;
    drive.strType = "KVX-09";
    // An address must be a number from 1 to 30. The empty folder checked after the loop shows that
    // a refused record leaves no file behind, not even an empty one.
    for (const char *address : {"", "00", "31", "x1", "-1"}) {
        drive.strAddress = address;
        EXPECT_FALSE(File_WriteDrive(drive)) << address;
    }
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

    // With a valid address, the refusal can now come only from the project folder being empty.
    drive.strAddress = "30";
    MyProject.strFolder.clear();
    EXPECT_FALSE(File_WriteDrive(drive));
    EXPECT_FALSE(File_WriteApplication("t", "", "", "", ""));
    // Reading without a project gives an empty record, so a caller cannot tell it from a record
    // whose values are blank.
    EXPECT_EQ(File_ReadApplication().strTitle, "");
}

// Values that a plain "Key=value" line cannot hold, or that look like the escapes.
const char *const kAwkwardValues[] = {
    "Pump 1\r\nType=EVIL\r\nFirmware Version=9.99",
    "first\nsecond\n\nfourth",
    "carriage\rreturn",
    "ends with a break\r\n",
    "\r\n",
    "C:\\new\\records\\ and a\nbreak",
    "\\r\\n written out, then a real\r\none",
    "\\",
    "back\\\\slashes\\",
    "Title=Serial Number=Tag=",
    " = blanks = ",
};

TEST_F(Records, aValueWithLineBreaksOrBackslashesComesBackUnchangedAndTouchesNoOtherKey)
{
    // Each value is stored among ordinary ones, and its neighbours are checked as well. If the
    // first value were written with its line breaks as they are, the reader would take its second
    // line for a key and set the type to "EVIL".
    for (const char *text : kAwkwardValues) {
        const QString value = QString::fromLatin1(text);
        SCOPED_TRACE(text);

        // The serial number is S\N, with a single backslash. It is doubled in the file when the
        // tag holds a line break and stored as it is otherwise; both ways must give back the same
        // text.
        const tDrive drive{"04", "KVX-09", "2.60", "380-480 V", "10 A", value, "REF", "S\\N"};
        ASSERT_TRUE(File_WriteDrive(drive));
        File_ReadDrive(4);
        EXPECT_EQ(guDrive[4].strTag, value);
        EXPECT_EQ(guDrive[4].strType, "KVX-09");
        EXPECT_EQ(guDrive[4].strFirmwareVersion, "2.60");
        EXPECT_EQ(guDrive[4].strNominalCurrent, "10 A");
        EXPECT_EQ(guDrive[4].strCommercialReference, "REF");
        EXPECT_EQ(guDrive[4].strSerialNumber, "S\\N");

        // Two neighbouring fields get different awkward texts, so swapping them would be noticed.
        // The added "!" also puts a character right after a final backslash or line break.
        ASSERT_TRUE(File_WriteApplication("Title", "1.0", "d", value, value + "!"));
        const tApplication application = File_ReadApplication();
        EXPECT_EQ(application.strTitle, "Title");
        EXPECT_EQ(application.strVersion, "1.0");
        EXPECT_EQ(application.strDescription, value);
        EXPECT_EQ(application.strComment, value + "!");

        tCustomer contact = customer();
        // Only the address is replaced; the company before it and the complement after it must
        // come through unchanged.
        contact.strAddress = value;
        ASSERT_TRUE(File_WriteCustomer(contact));
        ASSERT_TRUE(File_WriteEndUser(contact));
        for (const tCustomer &read : {File_ReadCustomer(), File_ReadEndUser()}) {
            EXPECT_EQ(read.strAddress, value);
            EXPECT_EQ(read.strCompany, contact.strCompany);
            EXPECT_EQ(read.strComplement, contact.strComplement);
            EXPECT_EQ(read.strEMail, contact.strEMail);
        }

        // The empty arguments check that blank values beside an escaped one stay blank and do not
        // take over the next line.
        ASSERT_TRUE(File_WriteMotor(4, "M", value, "7,5 kW", "", "4", "", "", "SN"));
        const tMotor motor = File_ReadMotor(4);
        EXPECT_EQ(motor.strType, value);
        EXPECT_EQ(motor.strManufacturer, "M");
        EXPECT_EQ(motor.strPower, "7,5 kW");
        EXPECT_EQ(motor.strRotation, "");
        EXPECT_EQ(motor.strSerialNumber, "SN");
    }
}

TEST_F(Records, aValueWithALineBreakIsWrittenOnItsOwnLineWithTheSectionMarked)
{
    ASSERT_TRUE(File_WriteApplication("T", "C:\\v1", "d", "first\r\nsecond\nthird", "c"));
    // One value with a line break switches the whole file to escapes: the version C:\v1 is stored
    // with its backslash doubled, and each carriage return or line feed becomes a backslash and a
    // letter. The word after the section name tells the reader to reverse this.
    EXPECT_EQ(readTestFile(folder + "/Application.app"),
        "[APPLICATION] escaped\r\nTitle=T\r\nVersion=C:\\\\v1\r\nDate=d\r\n"
        "Description=first\\r\\nsecond\\nthird\r\nComment=c\r\n");

    // Without a line break the file is what it always was, backslashes as they are.
    ASSERT_TRUE(File_WriteApplication("T", "C:\\v1\\n", "d", "one line", "c"));
    EXPECT_EQ(readTestFile(folder + "/Application.app"),
        "[APPLICATION]\r\nTitle=T\r\nVersion=C:\\v1\\n\r\nDate=d\r\nDescription=one line\r\n"
        "Comment=c\r\n");
    // The section line carries no mark, so the backslash and "n" at the end of the version stay
    // two characters and do not become a line break.
    EXPECT_EQ(File_ReadApplication().strVersion, "C:\\v1\\n");
}

TEST_F(Records, aFileWrittenBeforeTheEscapesReadsAsItAlwaysDid)
{
    // A description of several lines written as file lines, backslashes in values: the
    // first line of the value counts, the other lines are skipped, "\n" stays two
    // characters.
    writeTestFile(folder + "/Application.app",
        "[APPLICATION]\r\nTitle=Line 2\\new\r\nVersion=\\\r\nDate=\\\\d\r\n"
        "Description=first\r\nsecond \\r\\n\r\nthird\r\nComment=c\\n\r\n");
    // The lines "second" and "third" begin with no known key and are passed over, so the comment
    // after them is still found.
    const tApplication application = File_ReadApplication();
    EXPECT_EQ(application.strTitle, "Line 2\\new");
    EXPECT_EQ(application.strVersion, "\\");
    EXPECT_EQ(application.strDate, "\\\\d");
    EXPECT_EQ(application.strDescription, "first");
    EXPECT_EQ(application.strComment, "c\\n");

    // A file with bare line feeds reads the same way, and the backslash and "r" in its tag are
    // left alone.
    writeTestFile(folder + "/06.qtp", "[DRIVE]\nType=KVX-08\nTag=Pump\\r1\n");
    File_ReadDrive(6);
    EXPECT_EQ(guDrive[6].strTag, "Pump\\r1");
    EXPECT_EQ(guDrive[6].strType, "KVX-08");
}

TEST_F(Records, aDriveRecordWrittenToAnotherFileStaysInTheProjectFolder)
{
    const tDrive drive{"08", "ZRT-03", "1.30", "", "", "Fan\nrow 2", "", ""};
    // The caller names the file here, so the name need not follow the address, but the path must
    // still lie in the open project's folder.
    ASSERT_TRUE(File_WriteDriveTo(folder + "/~08.qtp.new", drive));
    EXPECT_EQ(readTestFile(folder + "/~08.qtp.new"),
        "[DRIVE] escaped\r\nType=ZRT-03\r\nFirmware Version=1.30\r\nNominal Voltage=\r\n"
        "Nominal Current=\r\nTag=Fan\\nrow 2\r\nCommercial Reference=\r\nSerial Number=\r\n");
    const QString outside = TestEnvironment::instance().makeFolder("records-outside");
    // Refused are a file in another folder, a path that climbs out through "..", and the project
    // folder itself, which is no file name.
    for (const QString &path : {outside + "/08.qtp", folder + "/../08.qtp", folder})
        EXPECT_FALSE(File_WriteDriveTo(path, drive)) << qPrintable(path);
    // The result false alone would not show that nothing was written, so both places are looked at
    // too.
    EXPECT_FALSE(QFile::exists(outside + "/08.qtp"));
    EXPECT_FALSE(QFile::exists(MyTarvenhold.strProjects + "/08.qtp"));
}

TEST_F(Records, resettingTheWorkingRecords)
{
    tDrive drive{"07", "KVX-09", "2.60", "v", "c", "t", "r", "s"};
    // The address survives this reset, so the record can be filled again for the same drive.
    // Reset_guDrive below empties the addresses as well.
    Reset_uDrive(drive);
    EXPECT_EQ(drive.strAddress, "07");
    EXPECT_EQ(drive.strType, "");
    EXPECT_EQ(drive.strSerialNumber, "");

    tMotor motor{"m", "t", "p", "r", "n", "v", "c", "s", "403", "402", "406", "405"};
    Reset_uMotor(motor);
    EXPECT_EQ(motor.strManufacturer, "");
    EXPECT_EQ(motor.strP405, "");

    // 30 is the highest drive address, so this catches a loop that stops one entry too early.
    guDrive[30].strAddress = "30";
    Reset_guDrive();
    EXPECT_EQ(guDrive[30].strAddress, "");
}

TEST_F(Records, deletingAnAddressesFilesTakesExactlyItsFiles)
{
    // Some names are near misses: 011.par and 10.par resemble address 1 but must stay, while
    // 01.tar.gz belongs to it because the part before its first point is "01". Extensions in
    // capitals cover letter case.
    for (const char *name : {"01.qtp", "01.PAR", "01.rer", "01.hmi", "01.tar.gz", "011.par",
             "10.par", "User1.par", "USER2.PAR", "02.qtp", "02.mot", "Customer.app", "Project.qtp"})
        writeTestFile(folder + "/" + name, "x");

    // Address 2 takes only its own two files; User1.par and USER2.PAR stay.
    EXPECT_TRUE(KillAllDriveFiles(2));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
        QStringList({"01.PAR", "01.hmi", "01.qtp", "01.rer", "01.tar.gz", "011.par", "10.par",
            "Customer.app", "Project.qtp", "USER2.PAR", "User1.par"}));

    // Deleting address 1 takes the two user parameter files along with its own, in either letter
    // case. The customer and project files are left.
    EXPECT_TRUE(KillAllDriveFiles(1));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
        QStringList({"011.par", "10.par", "Customer.app", "Project.qtp"}));
    EXPECT_TRUE(KillAllDriveFiles(1)) << "an address without files is no error";
}

// A file that cannot be deleted does not stop the others going, and is named.
TEST_F(Records, deletingAnAddressesFilesNamesEachFileThatStayed)
{
    for (const char *name : {"01.qtp", "01.PAR", "01.rer", "User2.par", "02.qtp"})
        writeTestFile(folder + "/" + name, "x");
    FileChangeStops stops;
    // Makes two of the deletions fail while the files exist. The stop remains in force until the
    // end of the test, including the second deletion below.
    stops.refuse = [](const QString &path) {
        return path.endsWith("/01.PAR") || path.endsWith("/User2.par");
    };

    QStringList stayed;
    EXPECT_FALSE(KillAllDriveFiles(1, {}, &stayed));
    // Sorted because the order in which the files are tried is not part of what is checked.
    stayed.sort();
    EXPECT_EQ(stayed, QStringList({folder + "/01.PAR", folder + "/User2.par"}));
    // 01.qtp and 01.rer are gone although other deletions were refused, and 02.qtp was not
    // touched.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
        QStringList({"01.PAR", "02.qtp", "User2.par"}));

    // Cleared so that an empty list can be credited to the second call. User2.par is still refused
    // at this point, but it is not among the files of address 2, so the call succeeds.
    stayed.clear();
    EXPECT_TRUE(KillAllDriveFiles(2, {}, &stayed));
    EXPECT_TRUE(stayed.isEmpty());
}

TEST_F(Records, deletingIsRefusedOutsideAProjectFolder)
{
    // Files named for address 1 are placed in the base folder, in Projects and in an unrelated
    // folder, so that a deletion in the wrong place would have something to remove.
    const QString base = MyTarvenhold.strBin;
    writeTestFile(base + "/01.qtp", "keep");
    writeTestFile(MyTarvenhold.strProjects + "/01.qtp", "keep");
    const QString other = TestEnvironment::instance().makeFolder("records-other");
    writeTestFile(other + "/01.qtp", "keep");

    // The folders refused are an empty one, the root, the base folder, Projects itself, a climb
    // out through "..", a folder that does not exist, one outside Projects and a relative path.
    // "missing" has the right form, so a valid name is not enough: the folder has to exist.
    for (const QString &projectFolder :
        {QString(), QString("/"), base, MyTarvenhold.strProjects, MyTarvenhold.strProjects + "/..",
            MyTarvenhold.strProjects + "/missing", other, QString("Projects/Bottling")}) {
        MyProject.strFolder = projectFolder;
        EXPECT_FALSE(KillAllDriveFiles(1)) << qPrintable(projectFolder);
    }
    // A call could delete files and still return false, so the three files are checked as well.
    EXPECT_TRUE(QFile::exists(base + "/01.qtp"));
    EXPECT_TRUE(QFile::exists(MyTarvenhold.strProjects + "/01.qtp"));
    EXPECT_TRUE(QFile::exists(other + "/01.qtp"));
}

} // namespace
