/*
 * Translates model texts, type codes and one-character ids through one array whose index is the
 * type code, so the order of its entries is the mapping itself. The rated-value descriptions all
 * pass through GetStringValueOfKeyName, with the model as section and the code as key; just the
 * table file differs.
 */
#include "drivecomm/DriveTypes.h"

#include "common/DriveModels.h"
#include "common/Lists.h"
#include "common/Paths.h"

#include <array>

namespace {

constexpr int kUnknownTypeCode = 9;

// Model texts by type code; code 9 stands for a drive of no known type.
constexpr std::array<QLatin1String, 18> kModels{model::KVX02, model::DQVA03, model::KVX03,
    model::KVX04, model::KVX05, model::KVX06, model::KVX07, model::KVX08, model::KVX09,
    QLatin1String(""), model::XKA01, model::ZRT03, model::ZRT04, model::YBN04, model::ZRT05,
    model::ZRT06, model::DQV04, model::YBN05};

} // namespace

QString Convert_DriveNameToDriveId(const QString &model)
{
    for (int code = 0; code < int(kModels.size()); ++code) {
        if (code != kUnknownTypeCode && model == kModels[std::size_t(code)])
            return QString(QChar(u'0' + code));
    }
    // Ids count up from "0" and leave the digits after code 9: code 10 gives ":" and code 17 gives
    // "A".
    return QString(QChar(u'0' + kUnknownTypeCode));
}

QString Convert_V00ToDriveName(int typeCode)
{
    // The array access below checks nothing itself. Code 9 passes this test and yields its empty
    // entry.
    if (typeCode < 0 || typeCode >= int(kModels.size()))
        return {};
    return kModels[std::size_t(typeCode)];
}

QString GetStringValueOfKeyName(
    const QString &strSectionName, const QString &strKeyName, const QString &path)
{
    return ratingValue(path, strSectionName, strKeyName);
}

QString ConvertCodeToNominalVoltageDescription(const QString &model, const QString &strCode)
{
    return GetStringValueOfKeyName(model, strCode, ConcFileName_NominalVoltage());
}

QString ConvertCodeToNominalCurrentDescription(const QString &model, const QString &strCode)
{
    return GetStringValueOfKeyName(model, strCode, ConcFileName_NominalCurrent());
}

QString ConvertCodeToNominalPowerDescription(const QString &model, const QString &strCode)
{
    return GetStringValueOfKeyName(model, strCode, ConcFileName_NominalPower());
}
