#pragma once

#include "common/DriveModels.h"

#include <QString>
#include <QStringList>
#include <array>

// The project's record files: one drive record (XX.qtp) and one motor record (XX.mot) per
// address, and the application, customer and end-user records (.app). Each file is a
// section line ("[DRIVE]") and one "Key=value" line per field in a fixed order,
// Windows-1252 with CR LF, rewritten whole. Readers take a key only at the start of a
// line (leading blanks ignored), the value being everything after the line's first "=";
// the order of the lines does not matter, a missing key or file gives "".
// A record with a line break in a value is written with the section line marked
// ("[DRIVE] escaped") and "\\", "\r", "\n" in its values for a backslash, CR and LF; the
// readers turn them back. Other records are written, and read, exactly as before.
//
// Records: File_ReadDrive and Reset_guDrive write guDrive; the file routines read MyProject.

// The drive record of one address.
struct tDrive
{
    QString strAddress; // "01".."30", set from the address; "" when none is configured
    QString strType; // model text such as "KVX-09"
    QString strFirmwareVersion;
    QString strNominalVoltage;
    QString strNominalCurrent;
    QString strTag;
    QString strCommercialReference;
    QString strSerialNumber;
};

struct tApplication
{
    QString strTitle;
    QString strVersion;
    QString strDate;
    QString strDescription;
    QString strComment;
};

// The customer record, and with the same fields the end-user record.
struct tCustomer
{
    QString strCompany;
    QString strAddress;
    QString strComplement;
    QString strCity;
    QString strState;
    QString strZip;
    QString strCountry;
    QString strHomePage;
    QString strName;
    QString strFunction;
    QString strDepartment;
    QString strTelephone;
    QString strCellular;
    QString strFax;
    QString strBip;
    QString strEMail;
};

// The motor record of one address; the last four fields are filled from a drive and
// never stored in the file.
struct tMotor
{
    QString strManufacturer;
    QString strType;
    QString strPower;
    QString strRotation;
    QString strNumberOfPoles;
    QString strNominalVoltage;
    QString strNominalCurrent;
    QString strSerialNumber;
    QString strP403;
    QString strP402;
    QString strP406;
    QString strP405;
};

// The open project's drive records by address 0..30; element 0 stays empty.
extern std::array<tDrive, kDriveTableSize> guDrive;
extern tDrive uDrive; // the working drive record
extern tMotor uMotor; // the working motor record
// The drive address (1..30) the deliverable's current call works on.
extern int gintDriveAddress;

// Loads guDrive from the open project's drive record files (<folder>/XX.qtp): address 0
// loads 1..30, another address that one only. All 31 records are cleared first. Does
// nothing when no project is open (MyProject.strMainFile or strFolder "").
void File_ReadDrive(int address);
// Writes the drive record of the address in uDrive.strAddress ("01".."30"); guDrive is
// not changed. False when nothing was written (no project, a bad address, a disk error).
bool File_WriteDrive(const tDrive &uDrive);
// The same record written to another file of the project folder, for a caller that moves
// it into place itself; false for a path outside the project folder.
bool File_WriteDriveTo(const QString &path, const tDrive &uDrive);
void Reset_guDrive(); // empties every field of all 31 records
void Reset_uDrive(tDrive &uDrive); // empties every field but strAddress

tApplication File_ReadApplication();
bool File_WriteApplication(const QString &strTitle, const QString &strVersion,
    const QString &strDate, const QString &strDescription, const QString &strComment);
tCustomer File_ReadCustomer();
bool File_WriteCustomer(const tCustomer &customer);
tCustomer File_ReadEndUser();
bool File_WriteEndUser(const tCustomer &endUser);
tMotor File_ReadMotor(int address);
bool File_WriteMotor(int address, const QString &strManufacturer, const QString &strType,
    const QString &strPower, const QString &strRotation, const QString &strNumberOfPoles,
    const QString &strNominalVoltage, const QString &strNominalCurrent,
    const QString &strSerialNumber);
void Reset_uMotor(tMotor &uMotor); // empties all twelve fields

// Deletes every file of the project folder named XX.<any extension> (any letter case)
// and, for address 1, User1.par and User2.par. Refused (false, nothing deleted) unless
// the project folder is set, exists and is a project folder (isProjectFolder: a real
// folder directly in Projects). A file that is a link goes as a link, never its target.
// The files named in `keep` (names in the project folder, as spelt there) stay: the
// address's new files, once they have replaced the old ones. False when a file could not
// be deleted; `stayed` then lists each such file (or the folder refused), so the caller can
// name them (ShowFilesNotDeletedMessage).
bool KillAllDriveFiles(int address, const QStringList &keep = {}, QStringList *stayed = nullptr);
