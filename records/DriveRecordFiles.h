#pragma once

#include "common/Records.h"

#include <QString>

// The drive record files the drive record window keeps, without a window. Each works on
// the open project's folder (MyProject); compareWithStoredRecord reloads guDrive.

// True when the address (1..30) has a drive record file.
bool driveRecordExists(int address);

enum class IdentityChange { None, Firmware, Model };
// Re-reads the address's stored record (guDrive then holds that address only) and tells
// what differs from the model and firmware given: the model first; texts compared exactly.
IdentityChange compareWithStoredRecord(int address, const QString &model, const QString &firmware);

// Writes the record of its address (strAddress "01".."30"). With deleteFiles every file of
// the address goes first (KillAllDriveFiles), but only once the new record is safe on
// disk: it is written under a temporary name beside its file ("~XX.qtp"), the address's
// files are deleted, and it then takes its own name. False when the record could not be
// put in place; a record that could not be written at all deletes nothing.
bool saveDriveRecord(const tDrive &record, bool deleteFiles);
