#pragma once

#include "ParameterGrid.h"

// What one poll of the online grid reads from the drive: the status that tells whether
// the drive answers, and the values of the rows on screen. The window's timer runs them
// (frmParameters::tmrMonitoring_Timer). Runs on the GUI thread; each read blocks it for one
// exchange.
//
// Records: read guDrive and guParameter[address]; the status decoders write guKVXStatus,
// guZRTStatus and guYBNStatus. They read through gobjPellor, which must be open, and
// gintDriveAddress must hold the grid's address (the exception rules read through it).

// The status read of the address's model (basic variable 2; a soft-starter's basic
// variables 1 and 2; a YBN-05's P006) with its decoder. True when the drive answered; a
// model whose status is not read (KVX-02, -03, -04, -06, unknown texts) never answers.
bool ReadMonitoredStatus(int address);

// The value a parameter row shows, read from the drive: "P136V" and "P169V" read P136 and
// P169 with the unit codes of the table's rows 990 and 991; some parameters are computed
// from others (ReadIfExceptionParameter); every other one is read with its own unit code.
// "" when the drive does not answer; nothing for a row that names no parameter.
std::optional<QString> ReadRowValue(const ParameterGrid &grid, int row);

// Reads the rows first .. first + count - 1 that are shown parameter rows, writes a value
// into USER'S SETTING only where it changed, and compares each row read.
void RefreshRows(ParameterGrid &grid, int first, int count);
