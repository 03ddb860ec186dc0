#pragma once

#include <QString>
#include <optional>

// The drive that the status decoders and the model-specific rules work on: the
// deliverable's gintDriveAddress, its model in guDrive and its drive-type id, reached
// through gobjPellor with the unit codes of its parameter table.
//
// Records: reads guDrive and guParameter.
struct CurrentDrive
{
    int address = 0;
    QString model;
    QString id;

    int unitOf(int parameter) const;
};

// The model recorded at gintDriveAddress; "" when that is no drive address.
QString currentModel();
// The current drive when gintDriveAddress is a drive address and the link exists;
// otherwise nothing, and the call's fault is logged.
std::optional<CurrentDrive> currentDrive(const char *routine);

struct ReadValue
{
    QString text; // ReadstrValue
    double number = 0; // ReaddblValue
};
// Reads a parameter of the drive through gobjPellor; nothing when it does not answer.
std::optional<ReadValue> readParameter(const CurrentDrive &drive, int parameter, int unit);
// The same with the unit code of the parameter's table entry.
std::optional<ReadValue> readParameter(const CurrentDrive &drive, int parameter);

// A value read from the drive as the 16-bit integer the link's P208/P210/P529 take.
int toDriveInteger(double value);
