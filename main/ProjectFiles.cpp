#include "ProjectFiles.h"

#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "platform/SettingsStore.h"

#include <QStringList>
#include <algorithm>
#include <optional>

namespace {

constexpr auto kMainFileName = "Project.qtp";
constexpr auto kVersionKey = "Version=";
constexpr auto kSelectedAddressSection = "SelectedAddress";
constexpr float kOldestUpdatable = 4.0f;

// The version a main file holds: the text after the first "=" of the last line that
// carries the key anywhere; nothing when no line does.
std::optional<QString> versionInMainFile(const QStringList &lines)
{
    std::optional<QString> version;
    for (const QString &rawLine : lines) {
        const QString line = trimLeftBlanks(rawLine);
        if (line.contains(QLatin1String(kVersionKey)))
            version = line.mid(line.indexOf(u'=') + 1);
    }
    return version;
}

// A version text as a number in single precision, whichever decimal separator it was
// written with; nothing for a text that is not a number.
std::optional<float> versionNumber(const QString &version)
{
    const std::optional<double> number
        = parseNumber(AtualizaPontoFlutuanteConformeLocalizacao(version));
    if (!number)
        return std::nullopt;
    return float(*number);
}

} // namespace

void SetCurrentProject(const QString &strProjectName)
{
    MyProject.strName = strProjectName;
    MyProject.strFolder = resolveFileName(ConcFileName_ProjectFolder(strProjectName));
    MyProject.strMainFile
        = resolveFileName(MyProject.strFolder + u'/' + QLatin1String(kMainFileName));
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address)
        MyProject.strDriveFile[address] = ConcFileName_XX(address);
}

MainFileCheck CheckMainFile()
{
    using Verdict = MainFileCheck::Verdict;
    // Only a folder directly under Projects is a project, whatever name was asked for.
    if (!isProjectFolder(MyProject.strFolder) || !FileExists(MyProject.strMainFile))
        return {Verdict::Missing, MyProject.strVersion};
    const std::optional<QStringList> lines = readTextFileLines(MyProject.strMainFile);
    if (!lines)
        return {Verdict::Missing, MyProject.strVersion};
    if (const std::optional<QString> version = versionInMainFile(*lines))
        MyProject.strVersion = *version;

    const QString programVersion = QLatin1String(kProgramVersion);
    const std::optional<float> project = versionNumber(MyProject.strVersion);
    const std::optional<float> program = versionNumber(programVersion);
    if (project && *project >= kOldestUpdatable && *project < *program)
        return {Verdict::Older, MyProject.strVersion};
    if (MyProject.strVersion == programVersion)
        return {Verdict::Current, MyProject.strVersion};
    return {Verdict::Incompatible, MyProject.strVersion};
}

bool WriteMainFileHeader()
{
    return writeTextFileLines(MyProject.strMainFile,
        {QStringLiteral("[GENERAL]"), QLatin1String(kVersionKey) + QLatin1String(kProgramVersion),
            QString()});
}

DriveList ReadDriveList()
{
    File_ReadDrive(0);
    DriveList list;
    // A remembered address that is not the two-digit text of a configured address (not a
    // number, outside the network, no longer configured) is passed over.
    const QString remembered = rememberedAddress(MyProject.strName);
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        if (guDrive[address].strAddress.isEmpty())
            continue;
        list.addresses.append(address);
        if (FormatXX(address) == remembered)
            list.remembered = address;
    }
    return list;
}

bool hasParameterFile(int intAddress)
{
    return FileExists(resolveFileName(ConcFileName_XX_par(intAddress)));
}

QString rememberedAddress(const QString &strProjectName)
{
    const QString section = QLatin1String(kSelectedAddressSection);
    const platform::SettingsStore store;
    if (!store.contains(section, strProjectName)) {
        for (const QString &name : store.keys(section)) {
            if (name.compare(strProjectName, Qt::CaseInsensitive) == 0)
                return loadSelectedAddress(name);
        }
    }
    return loadSelectedAddress(strProjectName);
}

int selectedDrive()
{
    return MyProject.intSelectedDrive;
}

int CountFileLines(const QString &strPath)
{
    const std::optional<QStringList> lines = readTextFileLines(strPath);
    if (!lines)
        return 0;
    return int(std::count_if(lines->begin(), lines->end(),
        [](const QString &line) { return !trimBlanks(line).isEmpty(); }));
}
