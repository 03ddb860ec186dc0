/*
 * Translates between the unit names of the driver files and the numeric codes used on the link.
 * The names are computed from a family table and a short list of single units, and the reverse
 * lookup searches those computed names, so both directions stay in step. The order of both tables
 * defines the codes.
 */
#include "drivecomm/UnitNames.h"

#include "CodeTexts.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "platform/MessageBox.h"

#include <array>

namespace {

// Codes 1..72: twelve families of six; the offset in the family is the number of decimals.
constexpr std::array<const char *, 12> kFamilies{"Current", "Direct", "DividedBy1000",
    "DividedBy100", "DividedBy10", "Frequency", "Gain", "Percentage", "Power", "Time", "Voltage",
    "13BitsRPM"};
constexpr int kDecimalsPerFamily = 6;
constexpr std::array<const char *, 4> kSingleUnits{
    "DependsOnP210", "DependsOnP529", "DI1DI8", "RL1RL2RL3DO1DO2"};
// 12 families of 6 make 72, so the single units take codes 73 to 76; kUnitDI1DI8 and
// kUnitRL1RL2RL3DO1DO2 rely on that.
constexpr int kLastFamilyCode = int(kFamilies.size()) * kDecimalsPerFamily;

// The help context of the driver's error messages.
constexpr int kDriverErrorHelpContext = 152;

} // namespace

QString unitName(int unitCode)
{
    if (unitCode >= 1 && unitCode <= kLastFamilyCode) {
        // Code 26 gives index 25: family 25 / 6 = 4, remainder 1, hence "DividedBy10F1".
        const int index = unitCode - 1;
        return QLatin1String(kFamilies[std::size_t(index / kDecimalsPerFamily)]) + u'F'
            + QString::number(index % kDecimalsPerFamily);
    }
    if (unitCode > kLastFamilyCode && unitCode <= kLastUnitCode)
        return QLatin1String(kSingleUnits[std::size_t(unitCode - kLastFamilyCode - 1)]);
    return {};
}

std::optional<int> unitCodeOf(const QString &strUnit)
{
    // Starting at 1 keeps an empty text from matching the empty name of code 0.
    for (int code = 1; code <= kLastUnitCode; ++code) {
        if (strUnit.compare(unitName(code), Qt::CaseInsensitive) == 0)
            return code;
    }
    return std::nullopt;
}

void showUnknownUnit(const QString &strUnit, int parameter)
{
    const QString text = textOfLanguage(QStringLiteral("Erro : driver com unidade desconhecida "),
        QStringLiteral("Error : driver with unknown unit "),
        QStringLiteral("Error : driver con unidad desconocida : "));
    QDMsg(text + strUnit + u'(' + FormatPXXX(parameter) + u')', platform::MessageStyle::Critical,
        currentHelpFile(), kDriverErrorHelpContext);
}

int Convert_UnitStringToUnitInteger(const QString &strUnit, int parameter)
{
    if (const std::optional<int> code = unitCodeOf(strUnit))
        return *code;
    showUnknownUnit(strUnit, parameter);
    // No name belongs to 0, so the caller can tell it from a real unit.
    return 0;
}
