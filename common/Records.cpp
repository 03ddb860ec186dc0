#include "common/Records.h"

#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Logging.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <utility>
#include <vector>

std::array<tDrive, kDriveTableSize> guDrive;
tDrive uDrive;
tMotor uMotor;
int gintDriveAddress = 0;

namespace {

// A record's file keys in their order, each with its field.
template <typename Record> using Fields = std::vector<std::pair<const char *, QString Record::*>>;

const Fields<tDrive> &driveFields()
{
    static const Fields<tDrive> fields{
        {"Type=", &tDrive::strType},
        {"Firmware Version=", &tDrive::strFirmwareVersion},
        {"Nominal Voltage=", &tDrive::strNominalVoltage},
        {"Nominal Current=", &tDrive::strNominalCurrent},
        {"Tag=", &tDrive::strTag},
        {"Commercial Reference=", &tDrive::strCommercialReference},
        {"Serial Number=", &tDrive::strSerialNumber},
    };
    return fields;
}

const Fields<tApplication> &applicationFields()
{
    static const Fields<tApplication> fields{
        {"Title=", &tApplication::strTitle},
        {"Version=", &tApplication::strVersion},
        {"Date=", &tApplication::strDate},
        {"Description=", &tApplication::strDescription},
        {"Comment=", &tApplication::strComment},
    };
    return fields;
}

const Fields<tCustomer> &customerFields()
{
    static const Fields<tCustomer> fields{
        {"Company=", &tCustomer::strCompany},
        {"Address=", &tCustomer::strAddress},
        {"Complement=", &tCustomer::strComplement},
        {"City=", &tCustomer::strCity},
        {"State=", &tCustomer::strState},
        {"Zip=", &tCustomer::strZip},
        {"Country=", &tCustomer::strCountry},
        {"Home Page=", &tCustomer::strHomePage},
        {"Name=", &tCustomer::strName},
        {"Function=", &tCustomer::strFunction},
        {"Department=", &tCustomer::strDepartment},
        {"Telephone=", &tCustomer::strTelephone},
        {"Cellular=", &tCustomer::strCellular},
        {"Fax=", &tCustomer::strFax},
        {"Bip=", &tCustomer::strBip},
        {"E-Mail=", &tCustomer::strEMail},
    };
    return fields;
}

const Fields<tMotor> &motorFields()
{
    static const Fields<tMotor> fields{
        {"Manufacturer=", &tMotor::strManufacturer},
        {"Type=", &tMotor::strType},
        {"Power=", &tMotor::strPower},
        {"Rotation=", &tMotor::strRotation},
        {"Number of Poles=", &tMotor::strNumberOfPoles},
        {"Nominal Voltage=", &tMotor::strNominalVoltage},
        {"Nominal Current=", &tMotor::strNominalCurrent},
        {"Serial Number=", &tMotor::strSerialNumber},
    };
    return fields;
}

bool projectOpen()
{
    return !MyProject.strMainFile.isEmpty() && !MyProject.strFolder.isEmpty();
}

// Reads the record's keys from a file into the record. A key counts only at the start of
// a line, so a value that holds another key ("Tag=Type=X") stays in its own field.
template <typename Record>
bool readRecord(const QString &path, Record &record, const Fields<Record> &fields)
{
    const std::optional<QStringList> lines = readTextFileLines(resolveFileName(path));
    if (!lines)
        return false;
    for (const QString &rawLine : *lines) {
        const QString line = trimLeftBlanks(rawLine);
        for (const auto &[key, field] : fields) {
            if (line.startsWith(QLatin1String(key))) {
                record.*field = line.mid(line.indexOf(u'=') + 1);
                break;
            }
        }
    }
    return true;
}

template <typename Record> Record readRecordFile(const QString &path, const Fields<Record> &fields)
{
    Record record;
    if (projectOpen())
        readRecord(path, record, fields);
    return record;
}

// A value is written as it is; a line break inside it is written as CR LF, like every
// other line end of the file.
QString fileLineOf(const QString &key, const QString &value)
{
    QString text = key + value;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

template <typename Record>
bool writeRecord(
    const QString &path, const char *section, const Record &record, const Fields<Record> &fields)
{
    if (MyProject.strFolder.isEmpty()) {
        qCWarning(lcCommon) << "no project folder to write" << section << "into";
        return false;
    }
    QStringList lines{QLatin1String(section)};
    for (const auto &[key, field] : fields)
        lines << fileLineOf(QLatin1String(key), record.*field).split(u'\n');
    return writeTextFileLines(resolveFileName(path), lines);
}

} // namespace

void Reset_guDrive()
{
    guDrive.fill(tDrive{});
}

void Reset_uDrive(tDrive &drive)
{
    const QString address = drive.strAddress;
    drive = tDrive{};
    drive.strAddress = address;
}

void File_ReadDrive(int address)
{
    if (!projectOpen())
        return;
    const int first = address == 0 ? kFirstDriveAddress : address;
    const int last = address == 0 ? kLastDriveAddress : address;
    Reset_guDrive();
    for (int n = first; n <= last; ++n) {
        if (!isDriveAddress(n))
            continue;
        const QString path = resolveFileName(ConcFileName_XX(n));
        if (!FileExists(path))
            continue;
        guDrive[n].strAddress = FormatXX(n);
        readRecord(path, guDrive[n], driveFields());
    }
}

bool File_WriteDrive(const tDrive &drive)
{
    bool ok = false;
    const int address = drive.strAddress.toInt(&ok);
    if (!ok || !isDriveAddress(address)) {
        qCWarning(lcCommon) << "no drive record written for the address" << drive.strAddress;
        return false;
    }
    return writeRecord(ConcFileName_XX(address), "[DRIVE]", drive, driveFields());
}

tApplication File_ReadApplication()
{
    return readRecordFile(ConcFileName_Application(), applicationFields());
}

bool File_WriteApplication(const QString &strTitle, const QString &strVersion,
    const QString &strDate, const QString &strDescription, const QString &strComment)
{
    const tApplication record{strTitle, strVersion, strDate, strDescription, strComment};
    return writeRecord(ConcFileName_Application(), "[APPLICATION]", record, applicationFields());
}

tCustomer File_ReadCustomer()
{
    return readRecordFile(ConcFileName_Customer(), customerFields());
}

bool File_WriteCustomer(const tCustomer &customer)
{
    return writeRecord(ConcFileName_Customer(), "[CUSTOMER]", customer, customerFields());
}

tCustomer File_ReadEndUser()
{
    return readRecordFile(ConcFileName_EndUser(), customerFields());
}

bool File_WriteEndUser(const tCustomer &endUser)
{
    return writeRecord(ConcFileName_EndUser(), "[ENDUSER]", endUser, customerFields());
}

tMotor File_ReadMotor(int address)
{
    return readRecordFile(ConcFileName_Motor(address), motorFields());
}

bool File_WriteMotor(int address, const QString &strManufacturer, const QString &strType,
    const QString &strPower, const QString &strRotation, const QString &strNumberOfPoles,
    const QString &strNominalVoltage, const QString &strNominalCurrent,
    const QString &strSerialNumber)
{
    tMotor record;
    record.strManufacturer = strManufacturer;
    record.strType = strType;
    record.strPower = strPower;
    record.strRotation = strRotation;
    record.strNumberOfPoles = strNumberOfPoles;
    record.strNominalVoltage = strNominalVoltage;
    record.strNominalCurrent = strNominalCurrent;
    record.strSerialNumber = strSerialNumber;
    return writeRecord(ConcFileName_Motor(address), "[MOTOR]", record, motorFields());
}

void Reset_uMotor(tMotor &motor)
{
    motor = tMotor{};
}

bool KillAllDriveFiles(int address)
{
    const QString folder = MyProject.strFolder;
    if (folder.isEmpty() || !FolderExists(folder)
        || !isInsideFolder(folder, MyTarvenhold.strProjects)) {
        qCWarning(lcCommon) << "refused to delete drive files outside a project folder:" << folder;
        return false;
    }
    const QString stem = FormatXX(address) + u'.';
    const QDir dir(folder);
    bool deletedAll = true;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const bool driveFile = name.startsWith(stem, Qt::CaseInsensitive);
        const bool userSet = address == 1
            && (name.compare(u"user1.par", Qt::CaseInsensitive) == 0
                || name.compare(u"user2.par", Qt::CaseInsensitive) == 0);
        if ((driveFile || userSet) && !QFile::remove(dir.filePath(name))) {
            qCWarning(lcCommon) << "could not delete" << dir.filePath(name);
            deletedAll = false;
        }
    }
    return deletedAll;
}
