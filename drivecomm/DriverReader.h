#pragma once

// The reader of the communication driver files (.wcd) that fills the parameter table.
//
// A driver file is Windows-1252 text, one item per line:
//  - header lines holding "Type=", "Firmware Version=", "Language=", "Driver Version=" or
//    "Customer=" (their values are not used here);
//  - footnote lines holding "(1)=" .. "(30)=": the whole trimmed line is footnote k;
//  - comment lines ("'"), section lines ("[") and empty lines, skipped;
//  - record lines: 13 fields between 14 "#": number (with or without "P"), description,
//    range, factory setting, unit shown, unit name, writable, footnote marks, step,
//    minimum, maximum and two further texts. A record line whose number and description
//    are both empty continues the range and factory texts of the record before it.
//
// Records: ReadFile_Driver reads guDrive and MyConf and writes guParameter.

// Clears the table of the address (1..30) and loads the driver file of the model and
// firmware recorded for it in guDrive, in the language of the options. Malformed lines
// are skipped and reading goes on; a record whose unit name is unknown is kept with unit
// code 0. Each such bad line is logged, and at the end one message shows the user the
// file's path, how many lines were bad and the numbers of the first few (a single bad
// line gets the message of its own kind). False when no driver file could be opened: the
// table then stays cleared. Then the caller tells the user in its own words, or asks the
// reader to name the files it looked for (MissingDriver::TellUser; texts NoDriverLoaded
// and UnknownDriveModel of the common library's table).
enum class MissingDriver { CallerTells, TellUser };
bool ReadFile_Driver(int address, MissingDriver missing = MissingDriver::CallerTells);
