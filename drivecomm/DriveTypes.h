#pragma once

#include <QString>

// Drive models, the type codes drives report in basic variable 0, the one-character
// drive-type id every telegram carries, and the rated-value tables of the Drivers folder.
//
//   type code  0 KVX-02  1 DQV-(A)03  2 KVX-03  3 KVX-04  4 KVX-05  5 KVX-06  6 KVX-07
//              7 KVX-08  8 KVX-09  10 XKA-01  11 ZRT-03  12 ZRT-04  13 YBN-04  14 ZRT-05
//              15 ZRT-06  16 DQV-04  17 YBN-05; 9 and any other code: no known model
//   id         the character with code 48 + type code; "9" for no known model

// The id of a model text, compared exactly (case counts); "9" for an unknown model.
QString Convert_DriveNameToDriveId(const QString &model);
// The model text of a type code; "" for 9 and codes not in the table.
QString Convert_V00ToDriveName(int typeCode);

// The value of key strKeyName in section "[strSectionName]" (exact, case counts) of a
// rating table; "" when the file, the section or the key is missing.
QString GetStringValueOfKeyName(
    const QString &strSectionName, const QString &strKeyName, const QString &path);
// Descriptions of a model's rated-value codes in Drivers/Voltage.def, Current.def and
// Power.def; "" when the table has no such entry.
QString ConvertCodeToNominalVoltageDescription(const QString &model, const QString &strCode);
QString ConvertCodeToNominalCurrentDescription(const QString &model, const QString &strCode);
QString ConvertCodeToNominalPowerDescription(const QString &model, const QString &strCode);
