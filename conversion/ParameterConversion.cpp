/*
 * Carries one drive's parameter set from one firmware version to another, in place in guDrive and
 * guParameter. Conversao picks the automatic or the manual way; both take a Snapshot, load the new
 * description through TransferParameterContentToVersion, show the review and then log. The
 * automatic way repeats the transfer for each neighbouring version and runs UpdateParameterContent
 * after it. A RunLists object travels along: source contents and ranges are copied before the
 * first driver is loaded, statuses are filled in during the run. A driver that cannot be loaded
 * brings the snapshot back.
 */
#include "conversion/ParameterConversion.h"

#include "common/DriveModels.h"
#include "common/ErrorLog.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "conversion/ConversionLog.h"
#include "conversion/ConversionLogging.h"
#include "conversion/TextIds.h"
#include "conversion/VersionStepRules.h"
#include "conversion/frmParameterConversion.h"
#include "drivecomm/DriverReader.h"
#include "platform/MessageBox.h"

#include <exception>
#include <memory>

namespace {

constexpr int kHelpContext = 75;

// The three lists of one run.
struct RunLists
{
    ParameterTexts userSettings; // OriginalVersionUserSettings
    ParameterTexts ranges; // OriginalVersionAdjustableRange
    ParameterTexts statuses; // ListaParametrosAlterados
};

tParameter &tableOf(int address)
{
    return guParameter[std::size_t(address)];
}

tDrive &driveOf(int address)
{
    return guDrive[std::size_t(address)];
}

// Must run before a driver is loaded over the table, because the source contents and ranges are
// gone afterwards. Parameters the source version does not describe keep empty entries.
void takeSourceLists(int address, RunLists &lists, bool markEditable)
{
    const tParameter &table = tableOf(address);
    for (std::size_t n = 0; n < std::size_t(kParameterCount); ++n) {
        if (!table.blnExists[n])
            continue;
        lists.userSettings[n] = table.strContent[n];
        lists.ranges[n] = table.strRange[n];
        if (markEditable && table.blnEditable[n])
            lists.statuses[n] = ConversionStatus::NotUpdated;
    }
}

void logParameter(int n, const RunLists &lists, const tParameter &table)
{
    const auto i = std::size_t(n);
    logConversion(languageText(texts::ConversionParameter) + FormatPXXXNew(n)
        + languageText(texts::ConversionOriginalContent) + lists.userSettings[i]
        + languageText(texts::ConversionUpdatedContent) + table.strContent[i]);
}

// What a conversion that cannot go on puts back: the drive record and table of before.
class Snapshot
{
public:
    // Copies at construction, so it has to be created before the first transfer. The table copy
    // lives on the heap because it holds arrays for all parameter numbers.
    explicit Snapshot(int address)
        : m_address(address)
        , m_drive(driveOf(address))
        , m_table(std::make_unique<tParameter>(tableOf(address)))
    { }
    void restore() const
    {
        driveOf(m_address) = m_drive;
        tableOf(m_address) = *m_table;
    }

private:
    int m_address;
    tDrive m_drive;
    std::unique_ptr<tParameter> m_table;
};

// Tells the user and the log that a version's driver is missing.
void reportMissingDriver(const QString &version)
{
    // The version arrives as a key, so "2.6" is shown as "2.60".
    const QString text = languageText(texts::ConversionDriverMissing) + version + u'0';
    logConversion(text);
    QDMsg(text, platform::MessageStyle::Exclamation, currentHelpFile(), kHelpContext);
}

// The rows with fixed factory texts; nothing for a parameter without one.
std::optional<QString> fixedFactorySetting(const tDrive &drive, int n)
{
    static const QStringList firmwareAtP023{
        model::KVX05, model::KVX07, model::KVX08, model::KVX09, model::ZRT05, model::YBN05};
    const QString &type = drive.strType;
    if (n == 23 && firmwareAtP023.contains(type))
        return drive.strFirmwareVersion;
    if (type == model::KVX09) {
        static const QStringList multispeed{QStringLiteral("90"), QStringLiteral("300"),
            QStringLiteral("600"), QStringLiteral("900"), QStringLiteral("1200"),
            QStringLiteral("1500"), QStringLiteral("1800"), QStringLiteral("1650")};
        // P124 to P131 take entries 0 to 7, so P130 gets "1800" and P131 "1650".
        if (n >= 124 && n <= 131)
            return multispeed[n - 124];
        switch (n) {
        case 133:
            return QStringLiteral("90");
        case 134:
            return QStringLiteral("1800");
        case 295:
            return QStringLiteral("0");
        case 296:
            return QStringLiteral("1");
        case 400:
            return QStringLiteral("380");
        case 401:
            return QStringLiteral("3.6"); // kept with its point
        case 402:
            return QStringLiteral("1750");
        case 403:
            return QStringLiteral("60");
        default:
            break;
        }
    }
    if (n == 0 && type == model::YBN04)
        return drive.strFirmwareVersion;
    if (n == 71 && (type == model::ZRT03 || type == model::ZRT04))
        return drive.strFirmwareVersion;
    return std::nullopt;
}

} // namespace

bool Conversao(int intAddress, const QString &vOrigem, const QString &vDestino)
{
    // The address is checked here once; the two functions called below index the global arrays
    // with it unchecked.
    if (!isDriveAddress(intAddress)) {
        qCCritical(lcConversion) << "Conversao called with address" << intAddress;
        return false;
    }
    int listed = 0;
    for (const QString &key : ListaVersoes()) {
        if (key == vOrigem || key == vDestino)
            ++listed;
    }
    // Two hits mean two different listed keys: "2.4" to "3.1" counts 2 and runs automatically,
    // while "2.4" to "2.4" or to an unlisted key counts 1 and goes by hand.
    if (listed >= 2)
        return conversaoAutomatica(intAddress, vOrigem, vDestino);
    return conversaoManual(intAddress, vOrigem, vDestino);
}

bool conversaoAutomatica(int intAddress, const QString &vOrigem, const QString &vDestino)
{
    logConversion(languageText(texts::ConversionAutomaticStarted));
    const QStringList &versions = ListaVersoes();
    qsizetype position = versions.indexOf(vOrigem);
    const std::optional<double> source = versionNumber(vOrigem);
    const std::optional<double> destination = versionNumber(vDestino);
    // The loop below stops only on reaching vDestino, so both keys must be in the list before it
    // starts.
    if (position < 0 || !source || !destination || versions.indexOf(vDestino) < 0) {
        qCCritical(lcConversion) << "no automatic conversion from" << vOrigem << "to" << vDestino;
        return false;
    }

    // Covers the whole run: if the second step from "2.4" to "3.1" finds no driver, the first step
    // is undone as well.
    const Snapshot before(intAddress);
    auto lists = std::make_unique<RunLists>();
    takeSourceLists(intAddress, *lists, false);

    // "2.4" to "3.1" visits positions 0, 1 and 2; the way back walks the same list with -1.
    const qsizetype direction = *source < *destination ? 1 : -1;
    while (versions[position] != vDestino) {
        const QString &from = versions[position];
        const QString &to = versions[position + direction];
        logConversion(languageText(texts::ConversionUpdatingForVersion) + to + u'x');
        // The transfer comes before the rules, since they work on the table of the version stepped
        // to, with its factory settings and the carried-over contents.
        if (!TransferParameterContentToVersion(intAddress, to)) {
            before.restore();
            reportMissingDriver(to);
            return false;
        }
        // All steps share one status list, so the review sees the statuses of the whole way and
        // not just those of the last step.
        UpdateParameterContent(intAddress, from, to, lists->statuses);
        position += direction;
    }

    // The review comes before the parameters are logged, so the log shows the contents as they
    // stand after the user's corrections.
    GridShow(intAddress, vOrigem, vDestino, lists->statuses, lists->ranges, lists->userSettings);

    const tParameter &table = tableOf(intAddress);
    for (int n = 0; n < kParameterCount; ++n) {
        if (!lists->statuses[std::size_t(n)].isEmpty())
            logParameter(n, *lists, table);
    }
    logConversion(languageText(texts::ConversionAutomaticFinished));
    return true;
}

bool conversaoManual(int intAddress, const QString &vOrigem, const QString &vDestino)
{
    logConversion(languageText(texts::ConversionManualStarted));
    const std::optional<double> source = versionNumber(vOrigem);
    const std::optional<double> destination = versionNumber(vDestino);

    auto lists = std::make_unique<RunLists>();
    // Marks the editable parameters of the source version; those of the destination are added
    // after the transfer. One that only the source describes therefore has a status too.
    takeSourceLists(intAddress, *lists, true);

    // Between known families a newer program may convert automatically; say so.
    const bool bothKnownFamilies = source && destination && *source <= 3.1 && *destination <= 3.1;
    const bool bothFromFirstFamily = source && destination && *source >= 2.4 && *destination >= 2.4;
    QString question = languageText(texts::ConversionNotAutomatic);
    // The hint needs both versions at 2.4 or above and at least one beyond 3.1: "3.1" to "3.5"
    // gets it, "2.3" to "3.5" does not. A key that is no number never gets it.
    if (!bothKnownFamilies && bothFromFirstFamily)
        question += u' ' + languageText(texts::ConversionLookForNewerVersion);
    question += QStringLiteral("\r\n") + languageText(texts::ConversionUpdateByHand);
    using namespace platform::MessageStyle;
    // Asked before anything is changed, so a refusal needs no restoring.
    if (QDMsg(question, YesNo | Question, currentHelpFile(), kHelpContext)
        != platform::MessageAnswer::Yes) {
        logConversion(languageText(texts::ConversionCancelled));
        return false;
    }

    const Snapshot before(intAddress);
    if (!TransferParameterContentToVersion(intAddress, vDestino)) {
        before.restore();
        reportMissingDriver(vDestino);
        return false;
    }
    const tParameter &table = tableOf(intAddress);
    for (std::size_t n = 0; n < std::size_t(kParameterCount); ++n) {
        if (table.blnExists[n] && table.blnEditable[n])
            lists->statuses[n] = ConversionStatus::NotUpdated;
    }

    GridShow(intAddress, vOrigem, vDestino, lists->statuses, lists->ranges, lists->userSettings);

    for (int n = 0; n < kParameterCount; ++n) {
        const auto i = std::size_t(n);
        // Here every editable parameter has a status, so the comparison with the source content
        // keeps unchanged ones out of the log.
        if (!lists->statuses[i].isEmpty() && table.strContent[i] != lists->userSettings[i])
            logParameter(n, *lists, table);
    }
    logConversion(languageText(texts::ConversionManualFinished));
    return true;
}

bool TransferParameterContentToVersion(int intAddress, const QString &vDestino)
{
    // A copy, not a reference: loading the driver below replaces the table these contents stand
    // in.
    const ParameterTexts kept = tableOf(intAddress).strContent;
    // ReadFile_Driver is given only the address, so the drive record must name the new version
    // before the call.
    driveOf(intAddress).strFirmwareVersion = vDestino + u'0';
    if (!ReadFile_Driver(intAddress))
        return false;
    // Factory settings first, kept contents second: a parameter new in this version keeps its
    // factory setting, and an empty old content does not wipe one out.
    RestoreParametersDefault(intAddress);
    tParameter &table = tableOf(intAddress);
    for (std::size_t n = 0; n < std::size_t(kParameterCount); ++n) {
        if (!kept[n].isEmpty() && table.blnExists[n])
            table.strContent[n] = kept[n];
    }
    return true;
}

void RestoreParametersDefault(int intAddress)
{
    if (!isDriveAddress(intAddress))
        return;
    const tDrive &drive = driveOf(intAddress);
    tParameter &table = tableOf(intAddress);
    for (int n = 0; n < kParameterCount; ++n) {
        const auto i = std::size_t(n);
        // A fixed text goes before the driver's factory text and is written without asking whether
        // the table describes the parameter. Where neither applies, the content stays as it is.
        if (const std::optional<QString> fixed = fixedFactorySetting(drive, n))
            table.strContent[i] = *fixed;
        else if (table.blnExists[i] && isNumeric(trimBlanks(table.strFactory[i])))
            table.strContent[i] = table.strFactory[i];
    }
}

void UpdateParameterContent(int intAddress, const QString &vOrigem, const QString &vDestino,
    ParameterTexts &ListaParametrosAlterados)
{
    // An exception from a rule set is logged here and goes no further, so the caller carries on
    // with its run.
    try {
        if (driveOf(intAddress).strType != model::KVX09)
            return;
        using RuleSet = void (*)(int, ParameterTexts &);
        struct Step
        {
            const char *from;
            const char *to;
            RuleSet rules;
        };
        // Holds neighbouring pairs only, since conversaoAutomatica splits longer ways. A version
        // added to ListaVersoes needs an entry here for each direction, or its step runs without
        // rules and without a message.
        static constexpr Step steps[] = {
            {"2.4", "2.6", &UpdateParameterContentKVX09v24xv26x},
            {"2.6", "3.1", &UpdateParameterContentKVX09v26xv31x},
            {"3.1", "2.6", &UpdateParameterContentKVX09v31xv26x},
            {"2.6", "2.4", &UpdateParameterContentKVX09v26xv24x},
        };
        for (const Step &step : steps) {
            if (vOrigem == QLatin1String(step.from) && vDestino == QLatin1String(step.to)) {
                step.rules(intAddress, ListaParametrosAlterados);
                return;
            }
        }
    } catch (const std::exception &error) {
        EscreveArquivoLogTarvenhold(QStringLiteral("UpdateParameterContent"),
            RunTimeError::fromException(error, QStringLiteral("Tarvenhold")));
    }
}

void GridShow(int intAddress, const QString &vOrigem, const QString &vDestino,
    const ParameterTexts &ListaParametrosAlterados,
    const ParameterTexts &OriginalVersionAdjustableRange,
    const ParameterTexts &OriginalVersionUserSettings)
{
    auto window = std::make_unique<frmParameterConversion>();
    window->SetDriveInformation(intAddress, vOrigem, vDestino);
    // How the window was closed is not passed on, so Conversao answers true after the review in
    // either case.
    if (window->GridLoadParameters(
            ListaParametrosAlterados, OriginalVersionAdjustableRange, OriginalVersionUserSettings))
        window->exec();
}
