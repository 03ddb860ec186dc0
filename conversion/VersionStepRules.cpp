/*
 * Rewrites one drive's KVX-09 parameter contents in guParameter, in place, for a single firmware
 * step: 2.4x to 2.6x, 2.6x to 3.1x, or either step back. Each public function passes its rules as
 * a lambda to runRuleSet, which logs the step, checks the address and builds the Rules object the
 * lambda works through. The rules run in written order, and several read contents that earlier
 * ones have settled. What happened to a parameter goes into the caller's status list, where a
 * later status replaces an earlier one.
 */
#include "conversion/VersionStepRules.h"

#include "common/DriveModels.h"
#include "common/ErrorLog.h"
#include "common/Formatting.h"
#include "common/Texts.h"
#include "conversion/ConversionLog.h"
#include "conversion/ConversionLogging.h"
#include "conversion/ConversionNumbers.h"
#include "conversion/RatedCurrentTable.h"
#include "conversion/TextIds.h"

#include <QHash>
#include <cmath>
#include <exception>
#include <functional>

namespace {

using namespace ConversionStatus;

// The rows of the voltage-class table by P296: below `low` (or above `high` when given)
// P151 and P153 become the row's values.
struct VoltageClass
{
    // Both limits belong to the allowed range: with a low of 339, a content of 339 stays and 338
    // is replaced.
    int low;
    std::optional<int> high;
    const char *p151;
    const char *p153;
};

const QHash<QString, VoltageClass> &voltageClasses()
{
    // Keyed by the exact text of P296, so "05" does not find class 5. Built once, at the first
    // call.
    static const QHash<QString, VoltageClass> table{
        {QStringLiteral("0"), {339, std::nullopt, "400", "375"}},
        {QStringLiteral("1"), {585, std::nullopt, "800", "618"}},
        {QStringLiteral("2"), {616, std::nullopt, "800", "675"}},
        {QStringLiteral("3"), {678, std::nullopt, "800", "748"}},
        {QStringLiteral("4"), {739, std::nullopt, "800", "780"}},
        {QStringLiteral("5"), {809, 1000, "1000", "893"}},
        {QStringLiteral("6"), {885, 1000, "1000", "972"}},
        {QStringLiteral("7"), {924, 1000, "1000", "972"}},
        {QStringLiteral("8"), {1063, std::nullopt, "1200", "1174"}},
    };
    return table;
}

// The motor-power codes of P404, 2.4x code to 2.6x code.
const QList<std::pair<int, int>> &motorPowerCodes()
{
    // Codes 0 to 8 are not in the 2.4x column. Some numbers stand in both columns with different
    // meanings: 2.4x code 9 becomes 10, while 2.4x code 41 becomes 9. A content must therefore be
    // mapped exactly once per step.
    static const QList<std::pair<int, int>> map{{9, 10}, {10, 11}, {11, 12}, {12, 13}, {13, 14},
        {14, 15}, {15, 16}, {16, 17}, {17, 18}, {18, 19}, {19, 20}, {20, 21}, {21, 22}, {22, 23},
        {23, 24}, {24, 25}, {25, 27}, {26, 29}, {27, 30}, {28, 31}, {29, 32}, {30, 33}, {31, 34},
        {32, 37}, {33, 39}, {34, 41}, {35, 44}, {36, 45}, {37, 46}, {38, 48}, {39, 49}, {40, 50},
        {41, 9}, {42, 26}, {43, 28}, {44, 35}, {45, 38}};
    return map;
}

// The contents and statuses one rule set works on, and the readings the rules share.
class Rules
{
public:
    // The address must have been checked before, as it indexes guParameter here. The object keeps
    // references, so each change goes straight into the global table and the caller's list.
    Rules(int address, ParameterTexts &statuses)
        : m_table(guParameter[std::size_t(address)])
        , m_statuses(statuses)
    { }

    QString &P(int n) { return m_table.strContent[std::size_t(n)]; }
    const QString &factory(int n) const { return m_table.strFactory[std::size_t(n)]; }
    bool isNumber(int n) { return isNumeric(P(n)); }
    // Compares the text, not the value: "028" is not "28".
    bool is(int n, const char *text) { return P(n) == QLatin1String(text); }

    void set(int n, const QString &content, const QString &status)
    {
        P(n) = content;
        mark(n, status);
    }
    // Takes the factory text from the same address's table.
    void setDefault(int n) { set(n, factory(n), Default); }
    void mark(int n, const QString &status) { m_statuses[std::size_t(n)] = status; }

    // A content read for a comparison; one that cannot be read is marked invalid and the
    // rule that needs it is passed over.
    std::optional<double> decimal(int n)
    {
        // Unlike set, this leaves the content as it is and changes only the status. Rules that
        // want a default for an unreadable content test isNumber first and replace it before
        // reading.
        const std::optional<double> value = decimalContent(P(n));
        if (!value)
            mark(n, Invalid);
        return value;
    }
    std::optional<qint32> whole(int n)
    {
        const std::optional<qint32> value = wholeContent(P(n));
        if (!value)
            mark(n, Invalid);
        return value;
    }

    // Resets n to its default when its decimal value is above `limit`.
    void defaultAbove(int n, double limit)
    {
        // The limit itself is allowed: with 7.999, a content of 7.999 stays. The Default status
        // replaces a Corrected one set just before.
        const std::optional<double> value = decimal(n);
        if (value && *value > limit)
            setDefault(n);
    }

    // P202 when it is no number: "0" for 60 Hz motors, "1" for 50 Hz ones, else "0".
    void controlTypeByFrequency()
    {
        if (!isNumber(202))
            set(202, is(403, "50") ? QStringLiteral("1") : QStringLiteral("0"), Default);
    }
    QString ratedSpeedByFrequency()
    {
        return is(403, "50") ? QStringLiteral("1458") : QStringLiteral("1750");
    }
    // The P402 limit: 7200 in vector control (P202 above 2), else 18000; nothing when
    // P202 cannot be read.
    std::optional<qint32> ratedSpeedLimit()
    {
        // An unreadable P202 is marked invalid by whole, and the callers then skip the speed
        // comparison.
        const std::optional<qint32> controlType = whole(202);
        if (!controlType)
            return std::nullopt;
        return *controlType > 2 ? 7200 : 18000;
    }
    void loadFactorySettingsOff()
    {
        if (!is(204, "0"))
            set(204, QStringLiteral("0"), Corrected);
    }

    // P151 or P153 by the voltage class of P296.
    void voltageClass(int n, const char *VoltageClass::*column)
    {
        // Zero lies below the low limit of every class, so a content that is no number ends up
        // with the class value below.
        if (!isNumber(n))
            P(n) = QStringLiteral("0");
        // Without a known class there is no range to test against, so both P296 and the parameter
        // are marked invalid.
        const auto row = voltageClasses().constFind(P(296));
        if (row == voltageClasses().cend()) {
            mark(296, Invalid);
            mark(n, Invalid);
            return;
        }
        // For P296 "5", a P151 of 800 is below 809 and becomes 1000; 900 lies within 809 to 1000
        // and stays.
        const std::optional<qint32> value = whole(n);
        if (value && (*value < row->low || (row->high && *value > *row->high)))
            set(n, QString::fromLatin1(row.value().*column), Default);
    }

    // P404 to the other version's code; false when the content is no code of the map.
    bool motorPower(bool towards26)
    {
        for (const auto &[code24, code26] : motorPowerCodes()) {
            // The same list serves both directions; only the roles of the two columns change.
            const int from = towards26 ? code24 : code26;
            const int to = towards26 ? code26 : code24;
            if (P(404) == QString::number(from)) {
                set(404, QString::number(to), Corrected);
                // Stopping at the first match keeps the new code from being mapped again: going
                // up, 9 becomes 10 and must not go on to 11.
                return true;
            }
        }
        return false;
    }

    // P521 read as a single-precision number; nothing when it is no number or too large.
    std::optional<float> singleContent(int n)
    {
        // Marks nothing, unlike decimal: the callers answer an empty result with the default. The
        // finite test catches a value that fits a double but overflows a float.
        const std::optional<double> value = decimalContent(P(n));
        if (!value || !std::isfinite(float(*value)))
            return std::nullopt;
        return float(*value);
    }

private:
    tParameter &m_table;
    ParameterTexts &m_statuses;
};

// Runs a rule set after its log line; a fault stops it and goes to the error log.
void runRuleSet(const char *name, const char *label, int address, ParameterTexts &statuses,
    const std::function<void(Rules &)> &rules)
{
    // Changes made before a fault stay in the table and the status list; nothing is rolled back.
    // Only exceptions derived from std::exception are caught.
    try {
        logConversion(languageText(texts::ConversionUpdatingContent) + QLatin1String(label));
        // Must come before Rules is built, since its constructor indexes the table with the
        // address.
        if (!isDriveAddress(address))
            throw std::out_of_range("drive address outside 1..30");
        Rules r(address, statuses);
        rules(r);
    } catch (const std::exception &error) {
        qCWarning(lcConversion) << name << "stopped:" << error.what();
        EscreveArquivoLogTarvenhold(
            QLatin1String(name), RunTimeError::fromException(error, QStringLiteral("Tarvenhold")));
    }
}

} // namespace

void UpdateParameterContentKVX09v24xv26x(int intAddress, ParameterTexts &ListaParametrosAlterados)
{
    runRuleSet("UpdateParameterContentKVX09v24xv26x", "v2.4x -> v2.6x", intAddress,
        ListaParametrosAlterados, [](Rules &r) {
            // PID integral gain: the 2.6x unit is eight times the 2.4x one.
            if (const std::optional<float> gain = r.singleContent(521)) {
                // A 2.4x gain of 4 becomes 0.5.
                r.set(521, formatDecimals(double(*gain) * 0.125, 3), Corrected);
            } else {
                r.setDefault(521);
            }
            // Tests the converted gain: a 2.4x content of 64 gives 8, which is above the limit and
            // falls back to the default.
            r.defaultAbove(521, 7.999);

            r.setDefault(132);
            r.voltageClass(151, &VoltageClass::p151);
            r.voltageClass(153, &VoltageClass::p153);
            r.loadFactorySettingsOff();
            // Moves the output function at 28 to 29, because 28 is the timer in 2.6x; the step
            // back to 2.4x undoes this.
            for (int n : {275, 276, 277, 279, 280}) {
                if (r.is(n, "28"))
                    r.set(n, QStringLiteral("29"), Corrected);
            }
            for (int n : {283, 284, 285, 286})
                r.setDefault(n);

            // P202 has to be settled before ratedSpeedLimit reads it to choose between 7200 and
            // 18000.
            r.controlTypeByFrequency();
            if (!r.isNumber(402))
                r.set(402, r.ratedSpeedByFrequency(), Default);
            const std::optional<qint32> limit = r.ratedSpeedLimit();
            const std::optional<qint32> ratedSpeed = r.whole(402);
            // With P202 at 3, a P402 of 9000 exceeds 7200 and becomes 1458 when P403 is "50", else
            // 1750; with P202 at 1 it stays.
            if (limit && ratedSpeed && *ratedSpeed > *limit)
                r.set(402, r.ratedSpeedByFrequency(), Default);

            // The result is not needed here: a content outside the map, such as codes 0 to 8,
            // keeps its text and status.
            r.motorPower(true);

            // Done before defaultAbove, which would only mark a content that is no number as
            // invalid.
            if (!r.isNumber(522))
                r.setDefault(522);
            r.defaultAbove(522, 3.499);
        });
}

void UpdateParameterContentKVX09v26xv31x(int intAddress, ParameterTexts &ListaParametrosAlterados)
{
    runRuleSet("UpdateParameterContentKVX09v26xv31x", "v2.6x -> v3.1x", intAddress,
        ListaParametrosAlterados, [](Rules &r) {
            // This step touches just P202, when it is no number, and P204, when it is not "0".
            r.controlTypeByFrequency();
            r.loadFactorySettingsOff();
        });
}

void UpdateParameterContentKVX09v31xv26x(int intAddress, ParameterTexts &ListaParametrosAlterados)
{
    runRuleSet("UpdateParameterContentKVX09v31xv26x", "v3.1x -> v2.6x", intAddress,
        ListaParametrosAlterados, [](Rules &r) {
            r.controlTypeByFrequency();
            // Settled before the lookup, since the limits for P401 and P156 both derive from this
            // code; "0" stands for 3.6.
            if (!r.isNumber(295))
                r.set(295, QStringLiteral("0"), Default);
            const double current = ratedCurrent(r.P(295));
            const QString currentText = computedContent(current);

            // 2.6x allows the motor current and the overload current up to 1.3 times the
            // inverter's rated current only.
            if (!r.isNumber(401))
                r.set(401, currentText, Default);
            const std::optional<double> motorCurrent = r.decimal(401);
            // With P295 at "5" the rated current is 9 and the limit 11.7, so a P401 of 12 becomes
            // 9 while 11 stays.
            if (motorCurrent && *motorCurrent > 1.3 * current)
                r.set(401, currentText, Default);

            // Reads P401 anew at each call, so P401 must already have been brought within its
            // limit above. With P401 at 9 the result is 9.9. An unreadable P401 gives nothing, and
            // P156 is then marked invalid instead of being computed.
            const auto overloadFromMotor = [&r]() -> std::optional<QString> {
                const std::optional<double> p401 = r.decimal(401);
                if (!p401)
                    return std::nullopt;
                return computedContent(*p401 * 1.1);
            };
            if (!r.isNumber(156)) {
                if (const std::optional<QString> value = overloadFromMotor())
                    r.set(156, *value, Default);
                else
                    r.mark(156, Invalid);
            }
            const std::optional<double> overload = r.decimal(156);
            // Uses the same limit as P401: at a rated current of 9, a P156 of 13 is replaced by
            // 1.1 times P401.
            if (overload && *overload > 1.3 * current) {
                if (const std::optional<QString> value = overloadFromMotor())
                    r.set(156, *value, Default);
                else
                    r.mark(156, Invalid);
            }

            r.loadFactorySettingsOff();

            if (!r.isNumber(331))
                r.setDefault(331);
            r.defaultAbove(331, 10.0);
        });
}

void UpdateParameterContentKVX09v26xv24x(int intAddress, ParameterTexts &ListaParametrosAlterados)
{
    runRuleSet("UpdateParameterContentKVX09v26xv24x", "v2.6x -> v2.4x", intAddress,
        ListaParametrosAlterados, [](Rules &r) {
            if (const std::optional<float> gain = r.singleContent(521)) {
                // Reverses the scaling of the step up: 0.5 becomes 4. A gain of 2 becomes 16,
                // which the limit below turns into the default.
                r.set(521, formatDecimals(double(*gain * 8.0F), 3), Corrected);
            } else {
                r.setDefault(521);
            }
            r.defaultAbove(521, 9.999);

            // The content stays; only the status tells that the parameter is missing in the
            // destination version.
            r.mark(132, Missing);
            r.loadFactorySettingsOff();

            // Digital-input functions 21 and 22 (relay timers) are new in 2.6x.
            for (int n : {265, 266, 267, 268, 269}) {
                if (r.is(n, "22") || r.is(n, "21"))
                    r.setDefault(n);
            }
            if (r.is(270, "20"))
                r.set(270, QStringLiteral("0"), Corrected);
            else if (r.is(270, "22") || r.is(270, "21"))
                r.setDefault(270);

            // 2.6x inserted the timer as output function 28 before the PLC output.
            for (int n : {275, 276, 277}) {
                // The timer at 28 is tested first and the move from 29 is its else branch, so an
                // output just moved to 28 is not mistaken for the timer and cleared.
                if (r.is(n, "28"))
                    r.set(n, QStringLiteral("0"), Corrected);
                else if (r.is(n, "29"))
                    r.set(n, QStringLiteral("28"), Corrected);
            }
            // Same renumbering as above, but the timer function gives way to the factory default
            // instead of "0".
            for (int n : {279, 280}) {
                if (r.is(n, "28"))
                    r.setDefault(n);
                else if (r.is(n, "29"))
                    r.set(n, QStringLiteral("28"), Corrected);
            }
            for (int n : {283, 284, 285, 286})
                r.mark(n, Missing);

            if (!r.isNumber(295))
                r.set(295, QStringLiteral("0"), Default);
            const std::optional<qint32> currentCode = r.whole(295);
            // Codes up to 65 are kept; 66 and above become "0".
            if (currentCode && *currentCode > 65)
                r.set(295, QStringLiteral("0"), Default);

            // Here the replacements for P202 and P402 are fixed and do not depend on the motor
            // frequency in P403.
            if (!r.isNumber(202))
                r.set(202, QStringLiteral("0"), Default);
            if (!r.isNumber(402))
                r.set(402, QStringLiteral("1750"), Default);
            const std::optional<qint32> limit = r.ratedSpeedLimit();
            const std::optional<qint32> ratedSpeed = r.whole(402);
            if (limit && ratedSpeed && *ratedSpeed > *limit)
                r.set(402, QStringLiteral("1750"), Default);

            // 2.6x codes without a 2.4x counterpart take the default.
            if (!r.motorPower(false)) {
                for (const char *code : {"36", "40", "42", "43", "47"}) {
                    if (r.is(404, code))
                        r.setDefault(404);
                }
            }
        });
}
