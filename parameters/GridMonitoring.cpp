/*
 * Polls one drive through the shared link object gobjPellor and brings the answers into the grid.
 * A status read picks the variable by drive model and hands the number to that family's decoder. A
 * row refresh turns the row into a parameter number and unit code, reads it, converts the answer
 * for the user, then stores and compares it. The link keeps the result of its last read, so each
 * value is fetched directly after the call that succeeded.
 */
#include "GridMonitoring.h"

#include "ModelSets.h"
#include "common/DriveModels.h"
#include "common/Records.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ModelSpecific.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/StatusDecoding.h"

namespace {

constexpr int kDirect = 7; // the unit code of status words
constexpr int kStatus = 2; // basic variables
constexpr int kSoftStarterStatus = 1;
constexpr int kSoftStarterFaults = 2;

// One read through the link; the value as a number when the drive answered.
std::optional<double> readBasicVariable(int address, const QString &id, int number)
{
    if (gobjPellor->ReadBasicVariable(address, id, number, kDirect) != PellorClass::kReadOk)
        return std::nullopt;
    return gobjPellor->ReaddblValue();
}

std::optional<QString> readParameterText(int address, const QString &id, int number, int unit)
{
    if (gobjPellor->ReadParameter(address, id, number, unit) != PellorClass::kReadOk)
        return std::nullopt;
    return gobjPellor->ReadstrValue();
}

} // namespace

bool ReadMonitoredStatus(int address)
{
    // The address has to pass this test before it indexes guDrive.
    if (!isDriveAddress(address) || !gobjPellor)
        return false;
    using namespace model;
    const QString type = guDrive[std::size_t(address)].strType;
    const QString id = Convert_DriveNameToDriveId(type);
    if (isOneOf(type, {DQVA03, DQV04, KVX05, KVX07, KVX08, KVX09, XKA01})) {
        const std::optional<double> status = readBasicVariable(address, id, kStatus);
        if (status)
            AnalyseStatusKVX(*status);
        return status.has_value();
    }
    if (isOneOf(type, {ZRT03, ZRT04, ZRT05, ZRT06})) {
        const std::optional<double> status = readBasicVariable(address, id, kSoftStarterStatus);
        const std::optional<double> faults = readBasicVariable(address, id, kSoftStarterFaults);
        // Unlike the other families, the decoder runs even when a read failed, with 0 in place of
        // the lost number. Only the first read decides the result.
        AnalyseStatusZRT(status.value_or(0), faults.value_or(0));
        return status.has_value();
    }
    if (type == YBN04 || type == YBN05) {
        std::optional<double> status;
        if (type == YBN04) {
            status = readBasicVariable(address, id, kStatus);
        } else if (gobjPellor->ReadParameter(address, id, 6, kDirect) == PellorClass::kReadOk) {
            status = gobjPellor->ReaddblValue();
        }
        if (status)
            AnalyseStatusYBN(*status);
        return status.has_value();
    }
    return false;
}

std::optional<QString> ReadRowValue(const ParameterGrid &grid, int row)
{
    const int address = grid.address();
    if (!isDriveAddress(address) || !gobjPellor)
        return std::nullopt;
    const tParameter &table = guParameter[std::size_t(address)];
    const QString type = grid.driveModel();
    const QString id = Convert_DriveNameToDriveId(type);
    const QString name = grid.model().pxxx(row).toUpper();
    if (name == u"P136V" || name == u"P169V") {
        const int n = name == u"P136V" ? 136 : 169;
        const int unit = table.intUnit[name == u"P136V" ? 990 : 991];
        const std::optional<QString> read = readParameterText(address, id, n, unit);
        // No answer gives an empty text that still counts as a value, so RefreshRows clears the
        // cell; std::nullopt would leave the cell as it is.
        return read ? ConvertToUserValue(n, *read, type) : QString();
    }
    const int n = grid.model().parameterNumber(row);
    if (n < 0)
        return std::nullopt;
    QString value;
    // A value obtained here is returned as it stands, without ConvertToUserValue.
    if (ReadIfExceptionParameter(n, value))
        return value;
    const std::optional<QString> read
        = readParameterText(address, id, n, table.intUnit[std::size_t(n)]);
    return read ? ConvertToUserValue(n, *read, type) : QString();
}

void RefreshRows(ParameterGrid &grid, int first, int count)
{
    ParameterGridModel &model = grid.model();
    for (int row = first; row < first + count; ++row) {
        // The range may reach beyond the grid: first 0 with count 3 refreshes at most rows 1 and
        // 2, since row 0 is the heading.
        if (row < 1 || row >= model.rows() || !model.isShown(row) || model.pxxx(row).isEmpty())
            continue;
        const std::optional<QString> value = ReadRowValue(grid, row);
        if (!value)
            continue;
        // The comparison is given only the row number, so the new text goes into the model first.
        model.setText(row, ColUserSetting, *value);
        grid.CompareOneParameter(row);
    }
}
