#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;

// Drop-down lists of models, firmware versions, ratings and addresses, and the files
// they come from in the Drivers folder.
//
// Version list (Drivers/<model without "-">.ver): every trimmed line that holds "." is a
// version, in file order. Rating tables (Current.def, Voltage.def, Power.def): a section
// line "[<model>]" then lines "<code>=<description>"; empty lines anywhere.

// The ten models offered for entry by hand, in their order.
QStringList driveModelList();
// Every model text a drive record can hold (the ten above and the models only a drive's
// identification reports, such as "KVX-02" or "DQV-(A)03"); exact case.
const QStringList &knownDriveModels();
bool isKnownDriveModel(const QString &model);
// The same for a model written without its first "-" ("KVX09").
bool isKnownDriveModelWithoutHyphen(const QString &model);

// One line of a rating table's section; a line without "=" has no key and is its value.
struct RatingEntry
{
    std::optional<QString> key;
    QString value;
};
// The section of one model: it starts at the line that is exactly "[<model>]" (trimmed)
// and ends at the next line that begins with "["; keys and values are trimmed and empty
// lines skipped. Empty when the file or the section is missing.
QList<RatingEntry> readRatingSection(const QString &path, const QString &model);
// The value of one key of a model's section, or "" (a missing file, section or key).
QString ratingValue(const QString &path, const QString &model, const QString &key);

// "01".."30"-style items from intStart to intEnd (none when intStart > intEnd).
void LoadComboBoxWithNumbers(QComboBox *cboDevice, int intStart, int intEnd);
void LoadComboBoxWithDriveType(QComboBox *cboDevice);
// The versions of a model given without its "-" ("KVX09"); empty without its list.
void LoadComboBoxWithFirmwareVersion(QComboBox *cboDevice, const QString &strDriveType);
// The descriptions of a model's ("KVX-09") section of Current.def / Voltage.def.
void LoadComboBoxWithNominalCurrent(QComboBox *cboDevice, const QString &strDriveType);
void LoadComboBoxWithNominalVoltage(QComboBox *cboDevice, const QString &strDriveType);
// The index of the first item equal to strValue (case counts), or -1.
int FindIndexInCombobox(const QComboBox *cboDevice, const QString &strValue);
// Ascending by the number each item starts with (either decimal separator); items that
// do not start with a number go last, in their order. Items keep their texts.
void SortNumericComboBox(QComboBox *cboDevice);
