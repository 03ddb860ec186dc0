/*
 * Runs the identification of drives against a simulated network and compares both the resulting
 * record and the exact order of the items read. A drive description and its expected row are tied
 * together by nothing but the address, so the two must be changed together. An item listed twice
 * in a row means that the first attempt got no answer. Further tests check the conversions between
 * type code, model and id, the lookups in the rating tables, and the reading of motor data.
 */
#include "DriveCommFixture.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "drivecomm/DriveIdentification.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterTable.h"

namespace {

using sim::basicVariable;
using sim::parameter;

// One drive of every model, each at its own address, answering with the codes that the
// shipped rating tables describe.
sim::NetworkDescription everyModel()
{
    sim::NetworkDescription network;
    // The argument is the type code as a character counted from '0', so codes above 9 run on
    // through the character set: ':' is 10 and 'A' is 17. Code 9 has no drive here, since '9' is
    // the id used for an unknown type.
    network.drives.emplace(1, fullDrive('0')); // KVX-02
    // This model reports its firmware in BV1 (110 gives 1.10), its current code in P027 and its
    // voltage code in P026. P005 is needed as well to settle the voltage: code 3 with P005 at 1
    // gives 460V.
    network.drives.emplace(2,
        fullDrive('1')
            .set(basicVariable(1), 110)
            .set(parameter(27), 3)
            .set(parameter(5), 1)
            .set(parameter(26), 3));
    network.drives.emplace(3, fullDrive('2')); // KVX-03
    network.drives.emplace(4, fullDrive('3')); // KVX-04
    network.drives.emplace(
        5, fullDrive('4').set(parameter(23), 130).set(parameter(296), 1).set(parameter(295), 4));
    network.drives.emplace(6, fullDrive('5')); // KVX-06
    // The current of this model depends on the voltage too: code 105 together with voltage code 1
    // is looked up as "105-1" and gives 13, not 10.5.
    network.drives.emplace(
        7, fullDrive('6').set(parameter(23), 210).set(parameter(296), 1).set(parameter(295), 105));
    // From firmware 3.00 on, this model has its voltage code read; with 2.90 it is not asked for.
    network.drives.emplace(
        8, fullDrive('7').set(parameter(23), 300).set(parameter(296), 0).set(parameter(295), 5));
    network.drives.emplace(
        9, fullDrive('8').set(parameter(23), 260).set(parameter(296), 2).set(parameter(295), 10));
    network.drives.emplace(
        10, fullDrive(':').set(parameter(23), 110).set(parameter(296), 2).set(parameter(295), 3));
    // Here the firmware is in P071 (130 gives 1.30), and P023 holds a rating code instead. Which
    // parameter carries the firmware differs from model to model.
    network.drives.emplace(
        11, fullDrive(';').set(parameter(71), 130).set(parameter(22), 4).set(parameter(23), 1));
    network.drives.emplace(
        12, fullDrive('<').set(parameter(71), 210).set(parameter(22), 9).set(parameter(23), 2));
    network.drives.emplace(13, fullDrive('=').set(parameter(0), 120).set(parameter(93), 2));
    network.drives.emplace(14, fullDrive('>').set(parameter(23), 150).set(parameter(295), 10));
    network.drives.emplace(15, fullDrive('?')); // ZRT-06
    network.drives.emplace(
        16, fullDrive('@').set(parameter(23), 120).set(parameter(27), 1250).set(parameter(26), 3));
    network.drives.emplace(17, fullDrive('A').set(parameter(23), 110).set(parameter(295), 4));
    return network;
}

// What the identification must return for one address. An empty text means that the field stays
// empty, while "-----" is a text the identification itself puts in for the voltage.
struct Expected
{
    int address;
    const char *type, *firmware, *voltage, *current;
    const char *reads; // the items asked of the drive, in order
};

// Rows that read only BV0 belong to models recognised by type alone, with no firmware or ratings.
// Address 20 has no drive in the network; with two attempts allowed, BV0 is asked twice and the
// type stays empty.
const Expected kEveryModel[] = {
    {1, "KVX-02", "", "", "", "BV0"},
    {2, "DQV-(A)03", "1.10", "460V", "100", "BV0 BV1 P027 P005 P026"},
    {3, "KVX-03", "", "", "", "BV0"}, {4, "KVX-04", "", "", "", "BV0"},
    {5, "KVX-05", "1.30", "380-480V", "10", "BV0 P023 P296 P295"}, {6, "KVX-06", "", "", "", "BV0"},
    {7, "KVX-07", "2.10", "380-480V", "13", "BV0 P023 P296 P295"},
    {8, "KVX-08", "3.00", "200-240V", "10", "BV0 P023 P296 P295"},
    {9, "KVX-09", "2.60", "400-415V", "28", "BV0 P023 P296 P295"},
    {10, "XKA-01", "1.10", "440-480V", "25", "BV0 P023 P296 P295"},
    {11, "ZRT-03", "1.30", "380-440V", "130", "BV0 P071 P022 P023"},
    {12, "ZRT-04", "2.10", "440-575V", "365", "BV0 P071 P022 P023"},
    {13, "YBN-04", "1.20", "220V", "6", "BV0 P000 P093"},
    {14, "ZRT-05", "1.50", "-----", "412", "BV0 P023 P295"}, {15, "ZRT-06", "", "", "", "BV0"},
    {16, "DQV-04", "1.20", "480V", "125", "BV0 P023 P027 P026"},
    {17, "YBN-05", "1.10", "220V", "15", "BV0 P023 P295"},
    {20, "", "", "", "", "BV0 BV0"}, // silent: every attempt asks again
};

// The parameter is the name of the locale that the test runs under.
class Identification : public DriveCommTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(Identification, everyModelIsIdentifiedAtItsAddress)
{
    // Only address 20 is silent, and its two attempts then cost about 300 ms instead of 4 seconds.
    useShortTimeout(); // reads that get no answer
    // The expected texts are the same for both locales, so firmware "1.10" must keep its point
    // even where the locale writes a comma.
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    startSimulator(everyModel());
    for (const Expected &e : kEveryModel) {
        SCOPED_TRACE(e.address);
        // Emptied before each drive, so that the comparison of the reads covers this address
        // alone.
        simulator->clearLog();
        const tDrive drive = VerifyIfDriveConnected(e.address);
        // The address is stored as text with at least two digits: 7 becomes "07".
        EXPECT_EQ(drive.strAddress, QStringLiteral("%1").arg(e.address, 2, 10, QChar(u'0')));
        EXPECT_EQ(drive.strType, QString::fromLatin1(e.type));
        EXPECT_EQ(drive.strFirmwareVersion, QString::fromLatin1(e.firmware));
        EXPECT_EQ(drive.strNominalVoltage, QString::fromLatin1(e.voltage));
        EXPECT_EQ(drive.strNominalCurrent, QString::fromLatin1(e.current));
        // The identification fills in none of these three.
        EXPECT_TRUE(drive.strTag.isEmpty() && drive.strCommercialReference.isEmpty()
            && drive.strSerialNumber.isEmpty());
        EXPECT_EQ(items(requests()).join(u' '), QString::fromLatin1(e.reads));
    }
    // The identification asks with the id of an unknown type, each later read with the
    // drive's own.
    simulator->clearLog();
    // Address 9 is a KVX-09, whose four reads are BV0, P023, P296 and P295. The first is sent with
    // '9', as the type is not known yet, and the next with '8', the id of that model.
    VerifyIfDriveConnected(9);
    const sim::RequestLog log = requests();
    ASSERT_EQ(log.size(), 4U);
    EXPECT_EQ(log[0].typeId, '9');
    EXPECT_EQ(log[1].typeId, '8');
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Locales, Identification, ::testing::Values("en_US", "pt_BR"));

TEST_F(DriveCommTest, modelRulesOfTheIdentification)
{
    useShortTimeout(); // reads that get no answer
    sim::NetworkDescription network;
    // KVX-08 before 3.00 keeps no voltage code.
    network.drives.emplace(1, fullDrive('7').set(parameter(23), 290).set(parameter(295), 4));
    // KVX-07 of 10.5 A with voltage code 0, and one whose voltage code does not answer.
    network.drives.emplace(
        2, fullDrive('6').set(parameter(23), 200).set(parameter(296), 0).set(parameter(295), 105));
    // The missing voltage code leaves the voltage empty, and the current is then found by its own
    // code: 105 gives 10.5.
    network.drives.emplace(
        3, fullDrive('6').set(parameter(23), 200).remove(parameter(296)).set(parameter(295), 105));
    // DQV-(A)03 with voltage code 4, and with code 3 while P005 does not answer.
    network.drives.emplace(4,
        fullDrive('1')
            .set(basicVariable(1), 100)
            .set(parameter(27), 5)
            .set(parameter(26), 4)
            .set(parameter(5), 1));
    // Without P005 voltage code 3 falls back to 440V, where P005 at 1 gives 460V. The current
    // still comes from P027, whose value is the one fullDrive provides.
    network.drives.emplace(
        5, fullDrive('1').set(basicVariable(1), 100).set(parameter(26), 3).remove(parameter(5)));
    // The firmware does not answer: the drive is not identified and nothing more is asked.
    network.drives.emplace(6, fullDrive('8').remove(parameter(23)));
    // A later read that does not answer leaves only its own field empty.
    network.drives.emplace(7, fullDrive('8').set(parameter(23), 310).remove(parameter(295)));
    // A drive reporting a type code beyond one byte.
    network.drives.emplace(8, fullDrive('8'));
    startSimulator(network);
    // The code is replaced in the running simulator. 264 is 256 + 8, so keeping only its low byte
    // would turn it into 8 and wrongly identify a KVX-09; the expected row has no type at all.
    simulator->change([](sim::DriveNetwork &n) {
        sim::Item typeCode;
        typeCode.value = 264;
        n.drive(8)->setItem(basicVariable(0), typeCode);
    });

    // The reads show what a failure costs: an unanswered item appears twice, and the sequence then
    // goes on, except for the firmware. When that fails, even the type already received is not
    // reported.
    const struct
    {
        int address;
        const char *type, *firmware, *voltage, *current, *reads;
    } cases[] = {
        {1, "KVX-08", "2.90", "-----", "7", "BV0 P023 P295"},
        {2, "KVX-07", "2.00", "200-240V", "10.5", "BV0 P023 P296 P295"},
        {3, "KVX-07", "2.00", "", "10.5", "BV0 P023 P296 P296 P295"},
        {4, "DQV-(A)03", "1.00", "480V", "250", "BV0 BV1 P027 P005 P026"},
        {5, "DQV-(A)03", "1.00", "440V", "20", "BV0 BV1 P027 P005 P005 P026"},
        {6, "", "", "", "", "BV0 P023 P023"},
        {7, "KVX-09", "3.10", "220-230V", "", "BV0 P023 P296 P295 P295"},
        {8, "", "", "", "", "BV0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        simulator->clearLog();
        const tDrive drive = VerifyIfDriveConnected(c.address);
        EXPECT_EQ(drive.strType, QString::fromLatin1(c.type));
        EXPECT_EQ(drive.strFirmwareVersion, QString::fromLatin1(c.firmware));
        EXPECT_EQ(drive.strNominalVoltage, QString::fromLatin1(c.voltage));
        EXPECT_EQ(drive.strNominalCurrent, QString::fromLatin1(c.current));
        EXPECT_EQ(items(requests()).join(u' '), QString::fromLatin1(c.reads));
    }
}

TEST(DriveTypes, modelsAndTheirIds)
{
    const char *models[] = {"KVX-02", "DQV-(A)03", "KVX-03", "KVX-04", "KVX-05", "KVX-06", "KVX-07",
        "KVX-08", "KVX-09", "", "XKA-01", "ZRT-03", "ZRT-04", "YBN-04", "ZRT-05", "ZRT-06",
        "DQV-04", "YBN-05"};
    // Code 9 is the gap in the list: it has no model name, and the empty name in turn gives the id
    // '9'. The other ids are the character '0' plus the code, so 10 gives ':' and 17 gives 'A'.
    for (int code = 0; code < 18; ++code) {
        const QString model = QString::fromLatin1(models[code]);
        EXPECT_EQ(Convert_V00ToDriveName(code), model) << code;
        EXPECT_EQ(Convert_DriveNameToDriveId(model), QString(QChar(u'0' + (code == 9 ? 9 : code))))
            << code;
    }
    EXPECT_EQ(Convert_DriveNameToDriveId(QStringLiteral("KVX-09")), "8");
    EXPECT_EQ(Convert_DriveNameToDriveId(QStringLiteral("YBN-05")), "A");
    // Names are compared exactly; a different letter case or a trailing blank gives the id of an
    // unknown type.
    EXPECT_EQ(Convert_DriveNameToDriveId(QStringLiteral("kvx-09")), "9");
    EXPECT_EQ(Convert_DriveNameToDriveId(QStringLiteral("KVX-09 ")), "9");
    EXPECT_EQ(Convert_V00ToDriveName(9), "");
    // 18 is the first code past the list; it and a negative one give an empty name.
    EXPECT_EQ(Convert_V00ToDriveName(18), "");
    EXPECT_EQ(Convert_V00ToDriveName(-1), "");
}

TEST_F(DriveCommTest, ratingLookupsMatchTheExactSectionAndKey)
{
    // A table made for this test, with blanks, a line without "=" and section names that differ
    // only in letter case.
    const QString table = QStringLiteral(DRIVECOMM_TEST_DATA "/Voltage.def");
    const struct
    {
        const char *section, *key, *value;
    } cases[] = {
        {"KVX-09", "0", "220-230V"},
        {"KVX-09", "1", "380V"}, // blanks around key and value
        {"KVX-09", "3", "440-460V"}, // after a line without "="
        {"KVX-09", "2", ""},
        {"KVX-05", "0", "200-240V"}, // not the section in lower case before it
        {"kvx-05", "0", "lower-case section"},
        {"KVX-07", "0", "other section"},
        {"KVX-07", "1", ""},
        {"KVX-08", "0", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetStringValueOfKeyName(
                      QString::fromLatin1(c.section), QString::fromLatin1(c.key), table),
            QString::fromLatin1(c.value))
            << c.section << " " << c.key;
    // A file that does not exist gives the same empty text as a missing section or key.
    EXPECT_EQ(GetStringValueOfKeyName(QStringLiteral("KVX-09"), QStringLiteral("0"),
                  QStringLiteral(DRIVECOMM_TEST_DATA "/Missing.def")),
        "");

    EXPECT_EQ(ConvertCodeToNominalVoltageDescription(QStringLiteral("KVX-09"), "2"), "400-415V");
    // The key joins current code and voltage code, the same pair that drive 7 of the full network
    // answers with.
    EXPECT_EQ(ConvertCodeToNominalCurrentDescription(QStringLiteral("KVX-07"), "105-1"), "13");
    // The key has a decimal place, but the resulting text is written without it.
    EXPECT_EQ(ConvertCodeToNominalCurrentDescription(QStringLiteral("DQV-04"), "25.0"), "25");
    EXPECT_EQ(ConvertCodeToNominalPowerDescription(QStringLiteral("KVX-05"), "12"), "7.5 kW");
}

TEST_F(DriveCommTest, motorDataIsReadFromTheCurrentDrive)
{
    useShortTimeout(); // reads that get no answer
    // The network holds one drive, at address 4. P405 is removed to see that one unanswered item
    // does not stop the reads after it.
    startSimulator([] {
        sim::NetworkDescription network;
        network.drives.emplace(4,
            fullDrive('8')
                .set(parameter(400), 380)
                .set(parameter(401), 142)
                .set(parameter(402), 1750)
                .set(parameter(403), 60)
                .set(parameter(404), 12)
                .remove(parameter(405))
                .set(parameter(406), 1));
        return network;
    }());
    setTestDrive(4, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
    // The parameter table of address 4 is loaded from the shipped driver before any motor data is
    // read.
    ASSERT_TRUE(ReadFile_Driver(4));
    // This global selects the drive that is asked.
    gintDriveAddress = 4;
    tDrive record;
    record.strType = QStringLiteral("KVX-09");

    // No drive exists at 17, so using the argument as the address would leave the fields empty.
    const tMotor motor = ReadMotorInfo(17, record); // the argument's address is not used
    EXPECT_EQ(motor.strNominalVoltage, "380");
    // The drive answers 142, and the text carries the decimal place: 14.2.
    EXPECT_EQ(motor.strNominalCurrent, "14.2");
    EXPECT_EQ(motor.strP402, "1750");
    EXPECT_EQ(motor.strP403, "60");
    // P404 holds a code, not a power. Code 12 is 9.2 kW for this model but 7.5 kW for the KVX-05
    // in the test above, so the type in the record matters.
    EXPECT_EQ(motor.strPower, "9.2 kW");
    EXPECT_EQ(motor.strP405, "");
    EXPECT_EQ(motor.strP406, "1");
    EXPECT_TRUE(motor.strManufacturer.isEmpty() && motor.strType.isEmpty());
    // P405 is asked twice because both attempts fail, and P406 still follows.
    EXPECT_EQ(items(requests()).join(u' '), "P400 P401 P402 P403 P404 P405 P405 P406");
}

} // namespace
