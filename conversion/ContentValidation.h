#pragma once

#include "drivecomm/ParameterTable.h"

#include <QString>

// The KVX-09 content rules by firmware version: the range of a parameter whose driver
// description gives no limits (both 0) because it depends on other parameters or on the
// drive's rating. They read the review window's copy of the table (uParameter), never
// guParameter, and answer valid (true) or not; they show and change nothing.
//
// The rules form a chain: the 2.4x rules, then what 2.6x changes, then what 3.1x changes.
// A content of another parameter that a rule needs and cannot read makes the answer "not
// valid".

// The chain for the firmware version of the drive (its first three characters: "2.4",
// "2.6" or "3.1"); any other version accepts every content.
bool ValidateKVX09ParameterContent(
    const tParameter &uParameter, const QString &firmwareVersion, int n, const QString &content);
// The 2.4x rules; the previous verdict plays no part.
bool ValidateKVX09v24xParameterContent(
    const tParameter &uParameter, int n, const QString &content, bool previous);
// The previous verdict, replaced for P151 and P153.
bool ValidateKVX09v26xParameterContent(
    const tParameter &uParameter, int n, const QString &content, bool previous);
// The previous verdict, replaced for P401 and P156.
bool ValidateKVX09v31xParameterContent(
    const tParameter &uParameter, int n, const QString &content, bool previous);
