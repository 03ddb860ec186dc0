/*
 * Moves three global records between memory and the settings store, and keeps one selected address
 * per project name. Each record has a single field list that serves both directions: transfer()
 * opens a store, wraps it in a Section that carries the direction, and the list hands over its
 * fields by reference to be written or overwritten. The globals hold their empty or zero initial
 * values until a Get routine fills them, so a Save that comes first would store those values.
 * Deleting works on the store and leaves the globals as they are.
 */
#include "common/Settings.h"

#include "common/Formatting.h"
#include "common/Logging.h"
#include "platform/SettingsStore.h"

#include <limits>

tConf MyConf;
tProject MyProject;
tFolders MyTarvenhold;
bool gblnDevelopmentRun = false;

namespace {

// These names are shared by the load, save and delete routines. A changed name would leave the
// values users already have stored under the old one.
const QString kMyConf = QStringLiteral("MyConf");
const QString kMyProject = QStringLiteral("MyProject");
const QString kMyTarvenhold = QStringLiteral("MyTarvenhold");
const QString kSelectedAddress = QStringLiteral("SelectedAddress");

// The high bit marks a system colour and makes the signed value negative: it is stored as
// "-2147483636". The same bits written as an unsigned number would lie above the qint32 range and
// load the default.
constexpr qint32 kApplicationWorkspaceColour = qint32(0x8000000C);

// One field of a record: its value name and how it reads from and writes to text.
// A value that is missing, or a number that does not read back (edited by hand, out of
// range), loads the field's default.
class Section
{
public:
    // Holds a reference to the store, so the store must outlive the Section.
    Section(platform::SettingsStore &store, const QString &name, bool saving)
        : m_store(store)
        , m_name(name)
        , m_saving(saving)
    { }

    // The default counts when loading; saving writes the field as it stands.
    void text(const char *key, QString &field, const QString &defaultValue = {})
    {
        if (m_saving)
            m_store.save(m_name, QLatin1String(key), field);
        else
            field = m_store.get(m_name, QLatin1String(key), defaultValue);
    }

    template <typename Int> void number(const QString &key, Int &field, Int defaultValue)
    {
        if (m_saving) {
            m_store.save(m_name, key, QString::number(field));
            return;
        }
        // Set first, so that a missing key and a rejected number both leave the default behind.
        field = defaultValue;
        if (!m_store.contains(m_name, key))
            return;
        const QString stored = m_store.get(m_name, key);
        bool ok = false;
        // Parsed as 64 bits so that a number too large for Int is seen as such and not cut down.
        // For a qint16 field a stored "40000" parses but exceeds 32767, so the default stays and a
        // warning is logged; "4x" fails in the parse itself.
        const qlonglong value = stored.trimmed().toLongLong(&ok);
        if (ok && value >= std::numeric_limits<Int>::min()
            && value <= std::numeric_limits<Int>::max())
            field = Int(value);
        else
            qCWarning(lcCommon) << "stored value" << m_name << key << stored
                                << "is not a number; using" << defaultValue;
    }

    // Integer fields are 16-bit in the store's format.
    void integer(const char *key, int &field, int defaultValue)
    {
        // Works on a 16-bit copy so that number() checks the 16-bit range when loading. When
        // saving, the copy is written and then assigned back, so a field must lie in -32768..32767
        // to keep its value.
        qint16 value = qint16(field);
        number<qint16>(QLatin1String(key), value, qint16(defaultValue));
        field = value;
    }

    void longInteger(const char *key, qint32 &field, qint32 defaultValue)
    {
        number<qint32>(QLatin1String(key), field, defaultValue);
    }

private:
    platform::SettingsStore &m_store;
    QString m_name;
    bool m_saving;
};

// The 32 fields of the options in their order; strMaximizedfrmErr is not one of them.
void transferConf(tConf &conf, Section &s)
{
    // The fallbacks for values the store lacks. A field added to tConf needs a line here to be
    // kept and one in defaultConf() to get a default. The quoted names are the stored ones, so
    // renaming one makes users fall back to the default for it.
    const tConf d = defaultConf();
    s.text("strShowWarningAtStartup", conf.strShowWarningAtStartup, d.strShowWarningAtStartup);
    s.text("strSerialPortTestAtStartup", conf.strSerialPortTestAtStartup,
        d.strSerialPortTestAtStartup);
    s.text("strLanguage", conf.strLanguage, d.strLanguage);
    s.longInteger("lngMainBackColor", conf.lngMainBackColor, d.lngMainBackColor);
    s.text("strShrinkEffect", conf.strShrinkEffect, d.strShrinkEffect);
    s.integer("intShrinkEffect", conf.intShrinkEffect, d.intShrinkEffect);
    s.text("strSound", conf.strSound, d.strSound);
    s.integer("intTrials", conf.intTrials, d.intTrials);
    s.integer("intSerialPort", conf.intSerialPort, d.intSerialPort);
    s.text("strToolBar", conf.strToolBar, d.strToolBar);
    s.text("strDriveBar", conf.strDriveBar, d.strDriveBar);
    s.text("strStatusBar", conf.strStatusBar, d.strStatusBar);
    s.text("strMaximizedfrmMain", conf.strMaximizedfrmMain, d.strMaximizedfrmMain);
    s.text(
        "strMaximizedfrmParameters", conf.strMaximizedfrmParameters, d.strMaximizedfrmParameters);
    s.text("strConfirmAction", conf.strConfirmAction, d.strConfirmAction);
    s.text("strFirstTime", conf.strFirstTime, d.strFirstTime);
    s.text("strPrintApplicationData", conf.strPrintApplicationData, d.strPrintApplicationData);
    s.text("strPrintCustomerData", conf.strPrintCustomerData, d.strPrintCustomerData);
    s.text("strPrintEndUserData", conf.strPrintEndUserData, d.strPrintEndUserData);
    s.text("strPrintDriveData", conf.strPrintDriveData, d.strPrintDriveData);
    s.text("strPrintDriveImage", conf.strPrintDriveImage, d.strPrintDriveImage);
    s.text("strPrintMotorData", conf.strPrintMotorData, d.strPrintMotorData);
    s.text("strPrintMotorImage", conf.strPrintMotorImage, d.strPrintMotorImage);
    s.text("strPrintParameters", conf.strPrintParameters, d.strPrintParameters);
    s.text("strSoundClosingWindow", conf.strSoundClosingWindow, d.strSoundClosingWindow);
    s.text("strGrid", conf.strGrid, d.strGrid);
    s.text("strCommunicateWithTest", conf.strCommunicateWithTest, d.strCommunicateWithTest);
    s.text("strMarker", conf.strMarker, d.strMarker);
    s.text("strLine", conf.strLine, d.strLine);
    s.integer("intChartType", conf.intChartType, d.intChartType);
    s.integer("intTelegramTimeout", conf.intTelegramTimeout, d.intTelegramTimeout);
    s.longInteger("lngModemDelay", conf.lngModemDelay, d.lngModemDelay);
}

// On an empty store the text fields load as empty, which is the state of no open project, and the
// drive number loads as 0.
void transferProject(tProject &project, Section &s)
{
    s.integer("intSelectedDrive", project.intSelectedDrive, 0);
    s.text("strMainFile", project.strMainFile);
    s.text("strFolder", project.strFolder);
    s.text("strName", project.strName);
    s.text("strVersion", project.strVersion);
    // The address is also the index into the table, so entries outside the first and last address
    // are neither stored nor loaded.
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        // The array owns the characters that text() reads through the pointer, so it has to stay
        // alive during the call.
        const QByteArray key = "strDriveFile" + FormatXX(address).toLatin1();
        // An address with nothing stored loads as "0", not as an empty text; code that looks for
        // unused addresses has to expect that.
        s.text(key.constData(), project.strDriveFile[address], QStringLiteral("0"));
    }
}

// A folder missing from the store loads as an empty text, replacing what the record held. The
// paths of foldersUnder() are not used as a fallback here.
void transferFolders(tFolders &folders, Section &s)
{
    s.text("strBin", folders.strBin);
    s.text("strDrivers", folders.strDrivers);
    s.text("strGraphics", folders.strGraphics);
    s.text("strHelps", folders.strHelps);
    s.text("strProjects", folders.strProjects);
    s.text("strMedia", folders.strMedia);
    s.text("strFtp", folders.strFtp);
    s.text("strDriversBackup", folders.strDriversBackup);
}

// Runs one field list over one record. Record is deduced from both the record and the function
// pointer, so a list cannot be paired with a record of another type.
template <typename Record>
void transfer(
    const QString &section, Record &record, bool saving, void (*fields)(Record &, Section &))
{
    // Declared before the Section, which refers to it and is therefore destroyed first.
    platform::SettingsStore store;
    Section s(store, section, saving);
    fields(record, s);
    // One sync after the whole list, not one for each value; a load has nothing to write out.
    if (saving)
        store.sync();
}

} // namespace

// Builds a fresh record without touching MyConf or the store, so it can also be used to compare
// with or to reset the options.
tConf defaultConf()
{
    tConf d;
    const QString yes = QStringLiteral("Yes");
    const QString no = QStringLiteral("No");
    d.strShowWarningAtStartup = yes;
    d.strSerialPortTestAtStartup = yes;
    d.strLanguage = QStringLiteral("English");
    d.lngMainBackColor = kApplicationWorkspaceColour;
    d.strShrinkEffect = no;
    d.intShrinkEffect = 40;
    d.strSound = yes;
    d.intTrials = 5;
    d.intSerialPort = 1;
    d.strToolBar = yes;
    d.strDriveBar = yes;
    d.strStatusBar = yes;
    d.strMaximizedfrmMain = no;
    d.strMaximizedfrmParameters = no;
    d.strConfirmAction = yes;
    d.strFirstTime = yes;
    d.strPrintApplicationData = yes;
    d.strPrintCustomerData = yes;
    d.strPrintEndUserData = yes;
    d.strPrintDriveData = yes;
    d.strPrintDriveImage = yes;
    d.strPrintMotorData = yes;
    d.strPrintMotorImage = yes;
    d.strPrintParameters = yes;
    d.strSoundClosingWindow = no;
    d.strGrid = no;
    d.strCommunicateWithTest = yes;
    d.strMarker = no;
    d.strLine = yes;
    d.intChartType = 3;
    d.intTelegramTimeout = 300;
    d.lngModemDelay = 5000;
    return d;
}

// Overwrites the listed fields of MyConf in place; strMaximizedfrmErr keeps the value it had.
void WinReg_GetMyConf()
{
    transfer(kMyConf, MyConf, false, transferConf);
}

// Writes the listed fields whether they changed or not, defaults included. After a save, a new
// default in defaultConf() no longer reaches that user.
void WinReg_SaveMyconf()
{
    transfer(kMyConf, MyConf, true, transferConf);
}

void WinReg_GetMyProject()
{
    transfer(kMyProject, MyProject, false, transferProject);
}

void WinReg_SaveMyProject()
{
    transfer(kMyProject, MyProject, true, transferProject);
}

// Joins text and touches neither the disk nor MyTarvenhold; the caller assigns the result. The
// base must come without a final separator: "C:/App" gives "C:/App/Drivers", but "C:/App/" would
// give "C:/App//Drivers".
tFolders foldersUnder(const QString &strBin)
{
    tFolders folders;
    folders.strBin = strBin;
    folders.strDrivers = strBin + QStringLiteral("/Drivers");
    folders.strGraphics = strBin + QStringLiteral("/Graphics");
    folders.strHelps = strBin + QStringLiteral("/Help");
    folders.strProjects = strBin + QStringLiteral("/Projects");
    folders.strMedia = strBin + QStringLiteral("/Media");
    folders.strFtp = strBin + QStringLiteral("/Ftp");
    folders.strDriversBackup = strBin + QStringLiteral("/DriversBackup");
    return folders;
}

void WinReg_GetMyTarvenhold()
{
    transfer(kMyTarvenhold, MyTarvenhold, false, transferFolders);
}

void WinReg_SaveMyTarvenhold()
{
    transfer(kMyTarvenhold, MyTarvenhold, true, transferFolders);
}

// MyConf keeps its values. A following Get loads the defaults, while a following Save writes the
// section again from memory.
void WinReg_DeleteMyConf()
{
    platform::SettingsStore().deleteSection(kMyConf);
}

// The selected addresses have a section of their own and are not removed with the project record.
void WinReg_DeleteMyProject()
{
    platform::SettingsStore().deleteSection(kMyProject);
}

void WinReg_DeleteMyTarvenhold()
{
    platform::SettingsStore().deleteSection(kMyTarvenhold);
}

// Goes to the store directly, without a Section, because here the value's name is the project's
// name and not a fixed field name.
QString loadSelectedAddress(const QString &projectName)
{
    return platform::SettingsStore().get(kSelectedAddress, projectName, QStringLiteral("01"));
}

// Stores the address text as given; keeping it to two digits within the drive range is up to the
// caller.
void saveSelectedAddress(const QString &projectName, const QString &address)
{
    platform::SettingsStore store;
    store.save(kSelectedAddress, projectName, address);
    store.sync();
}
