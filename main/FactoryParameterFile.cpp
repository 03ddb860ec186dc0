/*
 * Writes a "[PARAMETERS]" text file for one drive address, with one line per parameter that has a
 * known value. For each number valueOf picks the firmware version, a value fixed for the model, or
 * the factory value from the loaded table, and the collected lines are written in one go. The
 * drive record and the parameter table of that address must therefore be loaded beforehand. The
 * old parameter file and read-error file are removed first.
 */
#include "FactoryParameterFile.h"

#include "MainLogging.h"
#include "auxwindows/lumeno/LumenoClass.h"
#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "drivecomm/ParameterTable.h"
#include "main/TextIds.h"

#include <QFile>
#include <map>
#include <memory>

namespace {

// The KVX-09's fixed lines; P401 keeps its point whatever the locale.
const std::map<int, const char *> kKvx09Values = {{124, "90"}, {125, "300"}, {126, "600"},
    {127, "900"}, {128, "1200"}, {129, "1500"}, {130, "1800"}, {131, "1650"}, {133, "90"},
    {134, "1800"}, {295, "0"}, {296, "1"}, {400, "380"}, {401, "3.6"}, {402, "1750"}, {403, "60"}};

bool isOneOf(const QString &driveType, std::initializer_list<QLatin1String> models)
{
    for (QLatin1String candidate : models) {
        if (driveType == candidate)
            return true;
    }
    return false;
}

// The value written for parameter n, or nothing.
std::optional<QString> valueOf(
    int n, const QString &driveType, const QString &firmware, const tParameter &table)
{
    // The order of the tests sets the priority: firmware first, then the KVX-09's fixed values,
    // then the factory table. For a KVX-09, parameter 124 is thus "90" whatever its table says,
    // while another model takes its own factory value.
    if (n == 23
        && isOneOf(driveType,
            {model::KVX07, model::KVX05, model::KVX08, model::KVX09, model::ZRT05, model::YBN05}))
        return firmware;
    if (driveType == model::KVX09) {
        if (const auto fixed = kKvx09Values.find(n); fixed != kKvx09Values.end())
            return QLatin1String(fixed->second);
    }
    if (n == 0 && driveType == model::YBN04)
        return firmware;
    if (n == 71 && isOneOf(driveType, {model::ZRT04, model::ZRT03}))
        return firmware;
    // Blanks are trimmed only for the numeric test; the text is returned as the table holds it. A
    // parameter that is absent or not numeric gets no line at all.
    if (table.blnExists[n] && isNumeric(trimBlanks(table.strFactory[n])))
        return table.strFactory[n];
    return std::nullopt;
}

void removeIfPresent(const QString &path)
{
    const QString existing = resolveFileName(path);
    // A file that does not exist is no error, and a failed deletion is only logged, so generation
    // goes on.
    if (FileExists(existing) && !QFile::remove(existing))
        qCWarning(lcMain) << "could not delete" << existing;
}

} // namespace

bool GenerateFactoryParameterFile(int intAddress)
{
    // Guards the array accesses below, which use the address as an index, and returns before any
    // file is removed.
    if (!isDriveAddress(intAddress))
        return false;
    auto progress = std::make_unique<LumenoClass>();
    progress->ShowLumenoWindow();
    progress->InitLumeno(0, kParameterCount - 1, languageText(texts::Wait));
    progress->ShowCurrentPosition(0);

    const QString parameterFile = ConcFileName_XX_par(intAddress);
    removeIfPresent(parameterFile);
    removeIfPresent(ConcFileName_ReadErr(intAddress));

    const tDrive &drive = guDrive[intAddress];
    const tParameter &table = guParameter[intAddress];
    QStringList lines{QStringLiteral("[PARAMETERS]")};
    for (int n = 0; n < kParameterCount; ++n) {
        if (const std::optional<QString> value
            = valueOf(n, drive.strType, drive.strFirmwareVersion, table))
            lines << FormatPXXX(n) + u'=' + *value;
        progress->ShowCurrentPosition(n);
    }
    const bool written = writeTextFileLines(parameterFile, lines);
    // Failure is logged and returned, not shown to the user; the progress window is closed in both
    // cases.
    if (!written)
        qCWarning(lcMain) << "could not write" << parameterFile;

    progress->UnloadLumeno();
    return written;
}
