#pragma once

#include "common/Records.h"

#include <QString>
#include <QStringList>

// The drive record files the drive record window keeps, without a window. Each works on
// the open project's folder (MyProject); compareWithStoredRecord reloads guDrive.
// Records: reads MyProject; compareWithStoredRecord also reads and writes guDrive.

// True when the address (1..30) has a drive record file.
bool driveRecordExists(int address);

enum class IdentityChange { None, Firmware, Model };
// Re-reads the address's stored record (guDrive then holds that address only) and tells
// what differs from the model and firmware given: the model first; texts compared exactly.
IdentityChange compareWithStoredRecord(int address, const QString &model, const QString &firmware);

// Writes the record of its address (strAddress "01".."30"). With deleteFiles every other
// file of the address goes too (KillAllDriveFiles), but only once the new record is in
// place: it is written under a temporary name beside its file ("~XX.qtp") and renamed over
// the old record before the address's other files are deleted. False when the record could
// not be put in place; then nothing is deleted. A file of the address that could not be
// deleted does not undo the save: `stayed` names it.
bool saveDriveRecord(const tDrive &record, bool deleteFiles, QStringList *stayed = nullptr);
