/*
 * Keeps drive, application, customer and motor records as text files of "key=value" lines in the
 * project folder. A table per record type pairs each key with a member, and the same table serves
 * readRecord and writeRecord, so both directions stay in step. Reading needs an open project and
 * yields empty fields when a file is missing; writing reports failure through its result. The
 * drive table guDrive is global and is refilled by File_ReadDrive. KillAllDriveFiles removes an
 * address's files, but only within a checked project folder.
 */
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

// Indexed by drive address. A slot whose file was not found at the last read holds an empty
// record, its strAddress included.
std::array<tDrive, kDriveTableSize> guDrive;
tDrive uDrive;
tMotor uMotor;
int gintDriveAddress = 0;

namespace {

// A record's file keys in their order, each with its field.
template <typename Record> using Fields = std::vector<std::pair<const char *, QString Record::*>>;

const Fields<tDrive> &driveFields()
{
    // The order here is the order of lines in the file. Each key ends in its only "=", so no key
    // can be the beginning of another and the search order does not matter. The address is not
    // listed, because it comes from the file's name.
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
    // Used for the customer and for the end user alike, so a change here alters both files.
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
    // Reading needs both parts, while writeRecord asks only for the folder.
    return !MyProject.strMainFile.isEmpty() && !MyProject.strFolder.isEmpty();
}

// A value holding a line break would become lines (and keys) of its own. A file with such
// a value marks its section line ("[APPLICATION] escaped") and writes every value with "\\"
// for a backslash, "\r" for CR and "\n" for LF. Files without the mark are read as they
// always were, a backslash included: the first line of a file written before the mark is
// always the bare section line, so no older file can carry it.
const QLatin1String kEscapedMark("] escaped");

bool needsEscapes(const QString &value)
{
    // A backslash alone does not call for escapes: "C:\new" is written as it is into an unmarked
    // file and read back the same way.
    return value.contains(u'\r') || value.contains(u'\n');
}

QString escapeValue(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        // Backslashes are doubled so that a typed "\n" stays distinct from a real line break:
        // "C:\new" followed by LF is written as "C:\\new\n".
        if (c == u'\\')
            escaped += QLatin1String("\\\\");
        else if (c == u'\r')
            escaped += QLatin1String("\\r");
        else if (c == u'\n')
            escaped += QLatin1String("\\n");
        else
            escaped += c;
    }
    return escaped;
}

// A backslash before any other character, or at the end, stays as it is.
QString unescapeValue(const QString &value)
{
    QString plain;
    plain.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // At the last character this is a null character, which matches none of the escapes, so a
        // final backslash is copied as it stands.
        const QChar next = i + 1 < value.size() ? value[i + 1] : QChar();
        if (value[i] == u'\\' && (next == u'\\' || next == u'r' || next == u'n')) {
            plain += next == u'r' ? QChar(u'\r') : next == u'n' ? QChar(u'\n') : next;
            // Skips the second character of the pair. Without this, "\\n" would have its second
            // backslash read again and end in a line break instead of a backslash and an "n".
            ++i;
        } else {
            plain += value[i];
        }
    }
    return plain;
}

// Reads the record's keys from a file into the record. A key counts only at the start of
// a line, so a value that holds another key ("Tag=Type=X") stays in its own field.
template <typename Record>
bool readRecord(const QString &path, Record &record, const Fields<Record> &fields)
{
    // When the file cannot be read, the record keeps what it held.
    const std::optional<QStringList> lines = readTextFileLines(resolveFileName(path));
    if (!lines)
        return false;
    // Only the first line decides, and it must also begin with "[", so a value that happens to end
    // in the mark does not switch escaping on.
    const bool escaped = !lines->isEmpty() && lines->first().startsWith(u'[')
        && lines->first().endsWith(kEscapedMark);
    // Lines without a known key are passed over, the section line among them, and its name is not
    // compared. When a key is repeated, the last line wins.
    for (const QString &rawLine : *lines) {
        // Only blanks on the left are removed, so blanks at the end of a value survive.
        const QString line = trimLeftBlanks(rawLine);
        for (const auto &[key, field] : fields) {
            if (line.startsWith(QLatin1String(key))) {
                // The line starts with the key, so the first "=" is the key's own, and "Tag=A=B"
                // gives "A=B".
                const QString value = line.mid(line.indexOf(u'=') + 1);
                record.*field = escaped ? unescapeValue(value) : value;
                break;
            }
        }
    }
    return true;
}

template <typename Record> Record readRecordFile(const QString &path, const Fields<Record> &fields)
{
    Record record;
    // The result of the read is dropped: without a project or a file the caller gets an empty
    // record and cannot tell it from a file with empty values.
    if (projectOpen())
        readRecord(path, record, fields);
    return record;
}

// Values are written as they are, unless one holds a line break: then the section line
// carries the mark and every value is escaped.
template <typename Record>
bool writeRecord(
    const QString &path, const char *section, const Record &record, const Fields<Record> &fields)
{
    // With no folder the path would start at "/", so nothing is written.
    if (MyProject.strFolder.isEmpty()) {
        qCWarning(lcCommon) << "no project folder to write" << section << "into";
        return false;
    }
    // One value with a line break is enough to escape them all, because the mark applies to the
    // whole file.
    bool escaped = false;
    for (const auto &[key, field] : fields)
        escaped = escaped || needsEscapes(record.*field);
    QString sectionLine = QLatin1String(section);
    // The mark brings its own "]", so the last character is cut first: "[DRIVE]" becomes "[DRIVE]
    // escaped". Section names passed in must therefore end in "]".
    if (escaped)
        sectionLine = sectionLine.chopped(1) + kEscapedMark;
    QStringList lines{sectionLine};
    for (const auto &[key, field] : fields)
        lines << QLatin1String(key) + (escaped ? escapeValue(record.*field) : record.*field);
    return writeTextFileLines(resolveFileName(path), lines);
}

} // namespace

void Reset_guDrive()
{
    guDrive.fill(tDrive{});
}

void Reset_uDrive(tDrive &drive)
{
    // Copied out first, since the assignment below empties the whole record.
    const QString address = drive.strAddress;
    drive = tDrive{};
    drive.strAddress = address;
}

void File_ReadDrive(int address)
{
    if (!projectOpen())
        return;
    // Address 0 means the full range; any other address makes a range of one.
    const int first = address == 0 ? kFirstDriveAddress : address;
    const int last = address == 0 ? kLastDriveAddress : address;
    // The whole table is emptied even for a single address, so after reading address 5 the other
    // slots are blank. When no project is open the function has already returned and the table
    // keeps its contents.
    Reset_guDrive();
    for (int n = first; n <= last; ++n) {
        // Keeps an address outside the valid range from indexing the table.
        if (!isDriveAddress(n))
            continue;
        const QString path = resolveFileName(ConcFileName_XX(n));
        if (!FileExists(path))
            continue;
        // Set from the loop number, as the file holds no address key.
        guDrive[n].strAddress = FormatXX(n);
        readRecord(path, guDrive[n], driveFields());
    }
}

bool File_WriteDrive(const tDrive &drive)
{
    bool ok = false;
    // "07" is read as decimal 7; an empty or non-numeric address clears ok and is refused.
    const int address = drive.strAddress.toInt(&ok);
    if (!ok || !isDriveAddress(address)) {
        qCWarning(lcCommon) << "no drive record written for the address" << drive.strAddress;
        return false;
    }
    return writeRecord(ConcFileName_XX(address), "[DRIVE]", drive, driveFields());
}

bool File_WriteDriveTo(const QString &path, const tDrive &drive)
{
    // The path comes from the caller, so it is held to the project folder before writeRecord,
    // which checks only that a folder is set.
    if (MyProject.strFolder.isEmpty() || !isInsideFolder(path, MyProject.strFolder)) {
        qCWarning(lcCommon) << "no drive record written outside the project folder:" << path;
        return false;
    }
    return writeRecord(path, "[DRIVE]", drive, driveFields());
}

tApplication File_ReadApplication()
{
    return readRecordFile(ConcFileName_Application(), applicationFields());
}

bool File_WriteApplication(const QString &strTitle, const QString &strVersion,
    const QString &strDate, const QString &strDescription, const QString &strComment)
{
    // The values are matched by position. All are strings, so the compiler would not notice a
    // changed member order in tApplication.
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

bool KillAllDriveFiles(int address, const QStringList &keep, QStringList *stayed)
{
    const QString folder = MyProject.strFolder;
    // The folder checked at open, so no deletion reaches through a link.
    if (folder.isEmpty() || !FolderExists(folder) || !isProjectFolder(folder)) {
        qCWarning(lcCommon) << "refused to delete drive files outside a project folder:" << folder;
        // The refused folder itself is listed, so a caller that passes stayed has something to
        // show. The list is added to, not cleared.
        if (stayed)
            stayed->append(folder);
        return false;
    }
    // The dot belongs to the match: "01." takes "01.par" but leaves "010.par" alone.
    const QString stem = FormatXX(address) + u'.';
    const QDir dir(folder);
    bool deletedAll = true;
    // Hidden and system files are left out unless asked for. The names are gathered before the
    // first deletion, so removing files does not disturb the loop.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const bool driveFile = name.startsWith(stem, Qt::CaseInsensitive);
        // The user sets belong to all addresses, so they go only together with address 1.
        const bool userSet = address == 1
            && (name.compare(u"user1.par", Qt::CaseInsensitive) == 0
                || name.compare(u"user2.par", Qt::CaseInsensitive) == 0);
        // The deletion is the last condition and runs just for chosen names. keep is compared with
        // exact case, unlike the two tests above, so it must hold bare file names as stored on
        // disk.
        if ((driveFile || userSet) && !keep.contains(name) && !deleteFile(dir.filePath(name))) {
            qCWarning(lcCommon) << "could not delete" << dir.filePath(name);
            // A failure is noted and the loop goes on, so one locked file does not hold back the
            // rest.
            deletedAll = false;
            if (stayed)
                stayed->append(dir.filePath(name));
        }
    }
    return deletedAll;
}
