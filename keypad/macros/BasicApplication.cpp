/*
 * Moves four parameter values between the project's table, the drive and the texts of a window,
 * and gathers the project's drive and motor data. The project functions read guParameter, so it
 * must be loaded before them. Reading from the drive uses a link of its own, while sending relies
 * on one the caller has already opened.
 */
#include "BasicApplication.h"

#include "SetupServices.h"
#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/ValueEntry.h"
#include "keypad/windows/KeypadLogging.h"

namespace {

constexpr double kLongestTime = 999;

// Neither index is checked here, so the caller must pass an address and parameter inside the
// table.
const QString &content(int address, int parameter)
{
    return guParameter[std::size_t(address)].strContent[std::size_t(parameter)];
}

} // namespace

const MacroFileFormat &BasicApplicationMacro()
{
    static const MacroFileFormat format{QStringLiteral("[BASIC APPLICATION MACRO]"),
        {QStringLiteral("P100"), QStringLiteral("P101"), QStringLiteral("P133"),
            QStringLiteral("P134")}};
    return format;
}

tBasicApplication BasicApplicationFromProject(int address)
{
    // The initialisers follow the record's field order, speeds before times; as all are strings, a
    // swap would still compile.
    return {
        content(address, 133), content(address, 134), content(address, 100), content(address, 101)};
}

tBasicApplication ReadBasicApplicationFromDrive(int address)
{
    const QStringList read = ReadParametersOverOwnLink(address, {133, 134, 100, 101});
    // QStringList::value gives an empty string past the end, so a short list leaves the later
    // fields empty.
    return {read.value(0), read.value(1), read.value(2), read.value(3)};
}

// P296, P295 and P404 hold codes that are turned into descriptions by the KVX-09 tables; the
// others are copied as stored. Fields not assigned here keep what the caller had in them.
void DriveMotorFromProject(int address, tDrive &drive, tMotor &motor)
{
    const QString kvx09 = model::KVX09;
    drive.strType = kvx09;
    drive.strFirmwareVersion = content(address, 23);
    drive.strNominalVoltage = ConvertCodeToNominalVoltageDescription(kvx09, content(address, 296));
    drive.strNominalCurrent = ConvertCodeToNominalCurrentDescription(kvx09, content(address, 295));
    motor.strNominalVoltage = content(address, 400);
    motor.strNominalCurrent = content(address, 401);
    motor.strP402 = content(address, 402);
    motor.strP403 = content(address, 403);
    motor.strPower = ConvertCodeToNominalPowerDescription(kvx09, content(address, 404));
    motor.strP405 = content(address, 405);
    motor.strP406 = content(address, 406);
}

QString CheckedBasicValue(const QString &text, BasicValue kind)
{
    if (!ValidateNumeric(text))
        return {};
    // Speeds skip this range check. For a time, 999 stays and 1000 becomes empty.
    if (kind == BasicValue::Time && !text.isEmpty()) {
        const std::optional<double> value = parseNumber(text);
        if (!value || *value < 0 || *value > kLongestTime)
            return {};
    }
    return text;
}

QString FormattedBasicValue(const QString &text, BasicValue kind)
{
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return {};
    return formatPattern(
        *value, kind == BasicValue::Time ? QStringLiteral("#####0.0") : QStringLiteral("#####0"));
}

bool SendBasicApplication(int address, const tBasicApplication &values)
{
    bool result = true;
    const std::pair<int, QString> writes[] = {
        {100, values.strP100}, {101, values.strP101}, {133, values.strP133}, {134, values.strP134}};
    // A failure only lowers the result, so a later success cannot hide it.
    for (const auto &[parameter, value] : writes) {
        const int code = Parameter_Send(address, parameter, value);
        if (code != 0) {
            CommParameterError(code, parameter);
            result = false;
        }
    }
    return result;
}
