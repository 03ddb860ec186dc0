#include "drivecomm/DriveTypes.h"

#include "common/Lists.h"
#include "common/Paths.h"

#include <array>

namespace {

constexpr int kUnknownTypeCode = 9;

// Model texts by type code; code 9 stands for a drive of no known type.
constexpr std::array<const char *, 18> kModels{"KVX-02", "DQV-(A)03", "KVX-03", "KVX-04", "KVX-05",
    "KVX-06", "KVX-07", "KVX-08", "KVX-09", "", "XKA-01", "ZRT-03", "ZRT-04", "YBN-04", "ZRT-05",
    "ZRT-06", "DQV-04", "YBN-05"};

} // namespace

QString Convert_DriveNameToDriveId(const QString &model)
{
    for (int code = 0; code < int(kModels.size()); ++code) {
        if (code != kUnknownTypeCode && model == QLatin1String(kModels[std::size_t(code)]))
            return QString(QChar(u'0' + code));
    }
    return QString(QChar(u'0' + kUnknownTypeCode));
}

QString Convert_V00ToDriveName(int typeCode)
{
    if (typeCode < 0 || typeCode >= int(kModels.size()))
        return {};
    return QLatin1String(kModels[std::size_t(typeCode)]);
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
