/*
 * Turns project names, drive addresses and models into file paths by joining them to a base folder
 * held in the global records. Those records are read at every call, so a path belongs to the
 * project that is open at that moment and should be built anew after a change. The simple name
 * functions never look at the disk. isProjectFolder does, to judge a folder, and so does
 * ConcFileName_CommunicationDriver, to find the closest driver for a record in guDrive.
 */
#include "common/Paths.h"

#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Lists.h"
#include "common/Logging.h"
#include "common/Records.h"
#include "common/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString inProject(const QString &name)
{
    return MyProject.strFolder + u'/' + name;
}

QString inDrivers(const QString &name)
{
    return MyTarvenhold.strDrivers + u'/' + name;
}

// An existing driver file of that name, in whatever letter case it was stored.
QString existingDriver(const QString &path)
{
    const QString resolved = resolveFileName(path);
    // An empty text stands for "not there", which lets the search below test and return in one
    // step.
    return FileExists(resolved) ? resolved : QString();
}

} // namespace

QString ConcFileName_ProjectFolder(const QString &projectName)
{
    return MyTarvenhold.strProjects + u'/' + projectName;
}

bool isProjectFolder(const QString &folder)
{
    if (!isInsideFolder(folder, MyTarvenhold.strProjects))
        return false;
    // Both sides are cleaned first, so a trailing slash or a ".." inside the path is resolved
    // before the name is judged: "Projects/Line1/" is checked as "Line1".
    const QString relative
        = QDir(QDir::cleanPath(MyTarvenhold.strProjects)).relativeFilePath(QDir::cleanPath(folder));
    if (!ValidateFileName(relative))
        return false;
    // Files written into a link's folder, or deleted from it, would be another folder's.
    const QFileInfo entry(folder);
    // A name that does not exist yet passes, because a new project needs it. The link test stands
    // on its own since isDir() follows links, and a link with a missing target reports exists() as
    // false and would otherwise look like a free name.
    return !entry.isSymLink() && (!entry.exists() || entry.isDir());
}

QString ConcFileName_MainFile(const QString &projectName)
{
    return ConcFileName_ProjectFolder(projectName) + QStringLiteral("/Project.qtp");
}

QString ConcFileName_XX(int address)
{
    // Address 7 gives "<folder>/07.qtp"; the other address-based names differ only in their
    // ending.
    return inProject(FormatXX(address) + QStringLiteral(".qtp"));
}

QString ConcFileName_XX_par(int address)
{
    return inProject(FormatXX(address) + QStringLiteral(".par"));
}

QString ConcFileName_ReadErr(int address)
{
    return inProject(FormatXX(address) + QStringLiteral(".rer"));
}

QString ConcFileName_WriteErr(int address)
{
    return inProject(FormatXX(address) + QStringLiteral(".wer"));
}

QString ConcFileName_Motor(int address)
{
    return inProject(FormatXX(address) + QStringLiteral(".mot"));
}

QString ConcFileName_EEPROM_HMI(int address)
{
    return inProject(FormatXX(address) + QStringLiteral(".hmi"));
}

QString ConcFileName_XX_User1(int)
{
    return inProject(QStringLiteral("User1.par"));
}

QString ConcFileName_XX_User2(int)
{
    return inProject(QStringLiteral("User2.par"));
}

QString ConcFileName_User1_par(int address)
{
    return ConcFileName_XX_User1(address);
}

QString ConcFileName_User2_par(int address)
{
    return ConcFileName_XX_User2(address);
}

QString ConcFileName_Application()
{
    return inProject(QStringLiteral("Application.app"));
}

QString ConcFileName_Customer()
{
    return inProject(QStringLiteral("Customer.app"));
}

QString ConcFileName_EndUser()
{
    return inProject(QStringLiteral("EndUser.app"));
}

QString ConcFileName_AvailableVersions(const QString &model)
{
    if (!isKnownDriveModelWithoutHyphen(model)) {
        qCWarning(lcCommon) << "no version list for the unknown model" << model;
        return {};
    }
    return inDrivers(model + QStringLiteral(".ver"));
}

QString ConcFileName_NominalCurrent()
{
    return inDrivers(QStringLiteral("Current.def"));
}

QString ConcFileName_NominalVoltage()
{
    return inDrivers(QStringLiteral("Voltage.def"));
}

QString ConcFileName_NominalPower()
{
    return inDrivers(QStringLiteral("Power.def"));
}

QString ConcFileName_DriversPadrao()
{
    return inDrivers(QStringLiteral("Padrao.def"));
}

QString ConcFileName_CommunicationDriver(int address, QString &strCommunicationDriverOriginal)
{
    // Cleared before any check, so an early return cannot leave the caller's earlier text in
    // place.
    strCommunicationDriverOriginal.clear();
    // The range test has to come before the address is used as an index into guDrive.
    if (address < 0 || address > kLastDriveAddress)
        return {};
    const tDrive &drive = guDrive[address];
    if (!isKnownDriveModel(drive.strType)) {
        qCWarning(lcCommon) << "no driver for the unknown model" << drive.strType << "at address"
                            << address;
        return {};
    }
    // "KVX-09" becomes "KVX09", and below both "2.60" and "2,60" become "260".
    const QString model = ExtractCharacter(drive.strType, QStringLiteral("-"));
    const QString version = ExtractCharacter(
        ExtractCharacter(drive.strFirmwareVersion, QStringLiteral(".")), QStringLiteral(","));
    const QString language = MyConf.strLanguage.left(1);
    const QString generic = inDrivers(model + language + QStringLiteral(".wcd"));
    // The model is a known one by now, so the language letter is the only part that could move the
    // path: a "/" would give "KVX09/.wcd", a name in a subfolder.
    if (!isInsideFolder(generic, MyTarvenhold.strDrivers)) {
        qCWarning(lcCommon) << "driver name outside the Drivers folder:" << generic;
        return {};
    }

    // The firmware text is the record's as stored (a hand-edited "2.60 " keeps its blank):
    // a version that cannot name a file of the Drivers folder itself is not looked for,
    // and the drive falls to its model's driver.
    const auto candidate = [&](const QString &versionPart) {
        return inDrivers(model + u'V' + versionPart + language + QStringLiteral(".wcd"));
    };
    const QString exact = candidate(version);
    // Checking the full version is enough, because the shortened candidates hold just a leading
    // part of it plus "X".
    if (version.contains(u'/') || version.contains(u'\\')
        || !isInsideFolder(exact, MyTarvenhold.strDrivers)) {
        qCWarning(lcCommon) << "firmware text" << drive.strFirmwareVersion << "at address"
                            << address << "names no driver file; the model's driver is used";
        return resolveFileName(generic);
    }
    // Set whether or not the file exists, so the caller can tell the exact driver from a
    // substitute.
    strCommunicationDriverOriginal = exact;

    QStringList candidates{exact};
    // "260" adds "26X" and "2XX", "26" adds only "2X", and "2" adds nothing, so a name made of X
    // alone is never tried.
    if (version.size() >= 2)
        candidates << candidate(version.chopped(1) + u'X');
    if (version.size() >= 3)
        candidates << candidate(version.chopped(2) + QStringLiteral("XX"));
    // The order runs from exact to general, and the first existing file wins.
    for (const QString &path : candidates) {
        const QString found = existingDriver(path);
        if (!found.isEmpty())
            return found;
    }
    // Not tested for existence, so the caller must be ready for a missing file.
    return resolveFileName(generic);
}
