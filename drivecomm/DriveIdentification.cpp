/*
 * Identifies the drive that answers at an address, compares it with the project's record and reads
 * motor data. VerifyIfDriveConnected turns a type code into a model, a drive id and a Family, and
 * the family then chooses the reads for firmware, voltage and current. The type code has to come
 * first, because the later reads use the id derived from it. IsDriveSimilarToProject sets the
 * result against guDrive and tells or asks the user about differences. VerifyIfDriveConnected and
 * ReadMotorInfo each open a link of their own for the length of the call.
 */
#include "drivecomm/DriveIdentification.h"

#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/Logging.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/texts/IdentificationTextIds.h"
#include "link/PellorClass.h"
#include "platform/MessageBox.h"

#include <QLocale>
#include <memory>
#include <optional>

namespace {

// Unit codes for the link. The last digit in each name is the number of decimals, which also
// follows from the families of six: 21 gives 20 % 6 = 2.
constexpr int kDirectF0 = 7;
constexpr int kDividedBy100F2 = 21;
constexpr int kDividedBy10F1 = 26;
constexpr int kLastTypeCode = 255; // the identification answer is one byte's worth

// Stands for a voltage that the code does not ask for; a read that failed leaves the field empty
// instead.
const QString kNotRead = QStringLiteral("-----");
const QString kServoVoltage = QStringLiteral("220V");

struct Value
{
    QString text;
    double number = 0;
};

// A link object of the routine's own, open for its life.
class OwnLink
{
public:
    // A port that does not open is only logged and the object still exists; whether a read worked
    // is judged by its return code alone.
    OwnLink()
        : m_link(std::make_unique<PellorClass>())
    {
        if (!m_link->SerialPortOpen())
            qCWarning(lcDriveComm) << "the serial port did not open";
    }
    // Closing here covers the early returns of the routines that hold an OwnLink.
    ~OwnLink() { m_link->SerialPortClose(); }
    OwnLink(const OwnLink &) = delete;
    OwnLink &operator=(const OwnLink &) = delete;

    std::optional<Value> parameter(int address, const QString &id, int number, int unit)
    {
        return fetched(m_link->ReadParameter(address, id, number, unit));
    }
    std::optional<Value> basicVariable(int address, const QString &id, int number, int unit)
    {
        return fetched(m_link->ReadBasicVariable(address, id, number, unit));
    }

private:
    // The return code is its argument, so the read is already done and the values fetched belong
    // to it.
    std::optional<Value> fetched(qint16 code) const
    {
        if (code != PellorClass::kReadOk)
            return std::nullopt;
        return Value{m_link->ReadstrValue(), m_link->ReaddblValue()};
    }

    std::unique_ptr<PellorClass> m_link;
};

// Where a model keeps what the identification reads.
enum class Family { NoReads, Inverter, SoftStarter, Servo04, Servo05, SoftStarter05, Dc04, Dc03 };

// Chooses which parameters are read and in what order. A model that falls through to NoReads still
// gets its type recorded, but with firmware 0 and no ratings.
Family familyOf(const QString &model)
{
    if (model == model::KVX05 || model == model::KVX07 || model == model::KVX08
        || model == model::KVX09 || model == model::XKA01)
        return Family::Inverter;
    if (model == model::ZRT03 || model == model::ZRT04)
        return Family::SoftStarter;
    if (model == model::YBN04)
        return Family::Servo04;
    if (model == model::YBN05)
        return Family::Servo05;
    if (model == model::ZRT05)
        return Family::SoftStarter05;
    if (model == model::DQV04)
        return Family::Dc04;
    if (model == model::DQVA03)
        return Family::Dc03;
    return Family::NoReads; // KVX-02, -03, -04, -06, ZRT-06 and a drive of no known type
}

// The DQV-04 rated-current codes are written with a point in the table, whatever the
// locale that formatted the value read.
QString withPoint(const QString &number)
{
    QString text = number;
    return text.replace(QLocale().decimalPoint(), QStringLiteral("."));
}

// The firmware version is the first read of every model that has one; without it the
// drive is not identified.
std::optional<Value> readFirmware(OwnLink &link, int address, const QString &id, Family family)
{
    // The default serves Inverter, Servo05, SoftStarter05 and Dc04; NoReads does not get here
    // because VerifyIfDriveConnected tests for it first.
    switch (family) {
    case Family::SoftStarter:
        return link.parameter(address, id, 71, kDividedBy100F2);
    case Family::Servo04:
        return link.parameter(address, id, 0, kDividedBy100F2);
    case Family::Dc03:
        return link.basicVariable(address, id, 1, kDividedBy100F2);
    default:
        return link.parameter(address, id, 23, kDividedBy100F2);
    }
}

void readInverterRatings(
    OwnLink &link, int address, const QString &id, double firmware, tDrive &record)
{
    std::optional<Value> voltageCode;
    if (record.strType == model::KVX08 && firmware < 3.00) {
        record.strNominalVoltage = kNotRead;
    } else {
        voltageCode = link.parameter(address, id, 296, kDirectF0);
        if (voltageCode)
            record.strNominalVoltage
                = ConvertCodeToNominalVoltageDescription(record.strType, voltageCode->text);
    }
    const std::optional<Value> currentCode = link.parameter(address, id, 295, kDirectF0);
    if (!currentCode)
        return;
    QString code = currentCode->text;
    if (record.strType == model::KVX07 && currentCode->number == 105) {
        // The 10.5 A size comes in two variants told apart by the voltage code.
        const double voltage = voltageCode ? voltageCode->number : 0;
        // An unread voltage counts as 0 and gives 105-0; a voltage code other than 0 and 1 leaves
        // the code text as read.
        if (voltage == 0)
            code = QStringLiteral("105-0");
        else if (voltage == 1)
            code = QStringLiteral("105-1");
    }
    record.strNominalCurrent = ConvertCodeToNominalCurrentDescription(record.strType, code);
}

void readDc03Ratings(OwnLink &link, int address, const QString &id, tDrive &record)
{
    if (const std::optional<Value> current = link.parameter(address, id, 27, kDirectF0))
        record.strNominalCurrent
            = ConvertCodeToNominalCurrentDescription(record.strType, current->text);
    const std::optional<Value> p005 = link.parameter(address, id, 5, kDirectF0);
    const std::optional<Value> p026 = link.parameter(address, id, 26, kDirectF0);
    if (!p026)
        return;
    // Voltage code 3 comes in two variants told apart by P005.
    QString code = p026->text;
    // An unread P005 counts as 0, so code 3 becomes 3-0. With P005 at 2 the code text stays as
    // read.
    const double variant = p005 ? p005->number : 0;
    if (p026->number == 3 && variant == 0)
        code = QStringLiteral("3-0");
    else if (p026->number == 3 && variant == 1)
        code = QStringLiteral("3-1");
    record.strNominalVoltage = ConvertCodeToNominalVoltageDescription(record.strType, code);
}

// Reads current (and voltage) in the order of the model, each failure leaving its field
// empty.
void readRatings(
    OwnLink &link, int address, const QString &id, Family family, double firmware, tDrive &record)
{
    // pointKey is set for Dc04 alone, the one family whose current is read with a decimal and may
    // carry the locale's separator.
    const auto current = [&](int number, int unit, bool pointKey = false) {
        if (const std::optional<Value> code = link.parameter(address, id, number, unit))
            record.strNominalCurrent = ConvertCodeToNominalCurrentDescription(
                record.strType, pointKey ? withPoint(code->text) : code->text);
    };
    const auto voltage = [&](int number) {
        if (const std::optional<Value> code = link.parameter(address, id, number, kDirectF0))
            record.strNominalVoltage
                = ConvertCodeToNominalVoltageDescription(record.strType, code->text);
    };
    switch (family) {
    case Family::Inverter:
        readInverterRatings(link, address, id, firmware, record);
        break;
    case Family::SoftStarter:
        current(22, kDirectF0);
        voltage(23);
        break;
    case Family::Servo04:
        current(93, kDirectF0);
        record.strNominalVoltage = kServoVoltage;
        break;
    case Family::Servo05:
        current(295, kDirectF0);
        record.strNominalVoltage = kServoVoltage;
        break;
    case Family::SoftStarter05:
        current(295, kDirectF0);
        record.strNominalVoltage = kNotRead;
        break;
    case Family::Dc04:
        current(27, kDividedBy10F1, true);
        voltage(26);
        break;
    case Family::Dc03:
        readDc03Ratings(link, address, id, record);
        break;
    case Family::NoReads:
        break;
    }
}

QString driveLine(const tDrive &drive)
{
    return drive.strType + QStringLiteral(" V") + drive.strFirmwareVersion + QStringLiteral("  ")
        + drive.strNominalVoltage + QStringLiteral("  ") + drive.strNominalCurrent;
}

QString comparisonText(const tDrive &project, const tDrive &connected, int lastLineId)
{
    const QString crlf = QStringLiteral("\r\n");
    return languageText(texts::ProjectAndDriveDiffer) + crlf + crlf
        + languageText(texts::ProjectData) + crlf + driveLine(project) + crlf + crlf
        + languageText(texts::ConnectedDriveData) + crlf + driveLine(connected) + crlf + crlf
        + languageText(lastLineId);
}

// Versions such as 2.60 and 2.61 differ only in their last character; an empty version
// has no such neighbour.
bool sameVersionFamily(const QString &a, const QString &b)
{
    // An empty string must not reach chopped(1), so the emptiness tests come first. 2.69 and 2.70
    // are not one family: the cut leaves 2.6 and 2.7.
    return !a.isEmpty() && !b.isEmpty() && a.chopped(1) == b.chopped(1);
}

} // namespace

// Returns a record with only the address filled in when the address is invalid, the type code does
// not arrive or the firmware read fails; IsDriveSimilarToProject recognises that by the empty type
// and version.
tDrive VerifyIfDriveConnected(int address)
{
    tDrive record;
    record.strAddress = FormatXX(address);
    if (!isDriveAddress(address)) {
        qCCritical(lcDriveComm) << "VerifyIfDriveConnected called with address" << address;
        return record;
    }
    OwnLink link;
    // The model is not known before the type code arrives, so this first read has to use the id
    // for an empty name.
    const QString unknownId = Convert_DriveNameToDriveId(QString());
    const std::optional<Value> typeCode = link.basicVariable(address, unknownId, 0, kDirectF0);
    if (!typeCode)
        return record;
    // A code beyond one byte names no model.
    const int code
        = typeCode->number >= 0 && typeCode->number <= kLastTypeCode ? int(typeCode->number) : -1;
    // Filled apart from record, so a failed firmware read can return the address without a
    // half-identified drive.
    tDrive found = record;
    found.strType = Convert_V00ToDriveName(code);
    const QString id = Convert_DriveNameToDriveId(found.strType);
    const Family family = familyOf(found.strType);
    double firmware = 0;
    if (family != Family::NoReads) {
        const std::optional<Value> version = readFirmware(link, address, id, family);
        if (!version)
            return record;
        firmware = version->number;
        readRatings(link, address, id, family, firmware, found);
    }
    found.strFirmwareVersion = FormatFirmwareVersion(firmware);
    return found;
}

// True means that work with the drive may go on. A differing type or version can prevent that,
// while a difference in the ratings alone brings only a message.
bool IsDriveSimilarToProject()
{
    // With this setting the drive is not contacted at all.
    if (MyConf.strCommunicateWithTest == u"No")
        return true;
    const int address = MyProject.intSelectedDrive;
    if (!isDriveAddress(address)) {
        qCCritical(lcDriveComm) << "IsDriveSimilarToProject without a selected drive:" << address;
        return false;
    }
    const tDrive &project = guDrive[std::size_t(address)];
    const tDrive connected = VerifyIfDriveConnected(address);

    using namespace platform::MessageStyle;
    const bool different = connected.strType != project.strType
        || connected.strFirmwareVersion != project.strFirmwareVersion;
    if (!different) {
        if (connected.strNominalVoltage == project.strNominalVoltage
            && connected.strNominalCurrent == project.strNominalCurrent)
            return true;
        QDMsg(comparisonText(project, connected, texts::ProjectUpdateRecommended), Ok | Information,
            currentHelpFile());
        return true;
    }

    // The placeholders go into this copy only, since connected must keep an empty version empty
    // for the test in sameVersionFamily.
    tDrive shown = connected;
    if (shown.strType.isEmpty())
        shown.strType = QStringLiteral("\?\?\?-\?\?");
    if (shown.strFirmwareVersion.isEmpty())
        shown.strFirmwareVersion = QStringLiteral("?.??");
    QDMsg(comparisonText(project, shown, texts::ProjectDataMustBeUpdated), Ok | Critical,
        currentHelpFile());
    // The question is asked only within one version family: a project at 2.60 with a drive at 2.61
    // gets it, while a drive at 2.70 or one that did not answer ends in false.
    if (!sameVersionFamily(connected.strFirmwareVersion, project.strFirmwareVersion))
        return false;
    return QDMsg(languageText(texts::ContinueEvenSo), YesNo | Question, currentHelpFile())
        == platform::MessageAnswer::Yes;
}

// Reads the motor data one by one from the drive at gintDriveAddress. A failed read does not stop
// the ones after it.
tMotor ReadMotorInfo(int, const tDrive &record)
{
    // Reset before the address test, so that an invalid address returns the reset values.
    tMotor motor;
    Reset_uMotor(motor);
    const int address = gintDriveAddress;
    if (!isDriveAddress(address)) {
        qCCritical(lcDriveComm) << "ReadMotorInfo called with gintDriveAddress" << address;
        return motor;
    }
    OwnLink link;
    const QString id = Convert_DriveNameToDriveId(guDrive[std::size_t(address)].strType);
    const tParameter &table = guParameter[std::size_t(address)];
    // Each number is read with the unit code of its table entry, so it must lie within intUnit. A
    // failed read gives an empty text.
    const auto read = [&](int number) {
        const std::optional<Value> value
            = link.parameter(address, id, number, table.intUnit[std::size_t(number)]);
        return value ? value->text : QString();
    };
    motor.strNominalVoltage = read(400);
    motor.strNominalCurrent = read(401);
    motor.strP402 = read(402);
    motor.strP403 = read(403);
    // Without a power code no conversion is tried and strPower keeps its reset value.
    const QString powerCode = read(404);
    if (!powerCode.isEmpty())
        motor.strPower = ConvertCodeToNominalPowerDescription(record.strType, powerCode);
    motor.strP405 = read(405);
    motor.strP406 = read(406);
    return motor;
}
