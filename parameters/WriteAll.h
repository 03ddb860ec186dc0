#pragma once

#include <QString>

// The write-all engine: one address's parameter set of the project (the source) into the
// drive at another or the same address on the link (the destination), with the steps each
// model needs before and after. Failed writes go to the destination's write-error file
// (XX.wer, which the caller deletes first); the KVX-09's last writes are reported in
// message boxes instead. Runs on the GUI thread; each telegram, and the 7000 ms wait of a
// DC drive (platform::sleepMs), blocks it.
//
//   // link open, source table's P169 unit adapted, IsDriveStatusOk(destination),
//   // ConcFileName_WriteErr(destination) deleted
//   const bool always = TodosParametrosOk(source) || userChoseToWriteEmptyContents;
//   if (ActionsBeforeWriting(source, destination)) {
//       WriteAllPXXX(source, destination, always);
//       ActionsAfterWriting(source, destination, always);
//   }
//
// The routines read guDrive (the destination's model selects every rule), guParameter (the
// source's table: blnExists, blnEditable, intUnit, strContent; KVX09TestConditionsForWriting
// and the checks before writing read the destination's) and MyProject (the project folder
// of the write-error file); they write no program-wide record. They write through
// gobjPellor, which must be open. The drive access values come from ReadDriveAccess().

// The P006 content read from a YBN-04 before writing, written back after it.
extern QString strSavedP006Content;

// False when some parameter of the source is present, writable and empty.
bool TodosParametrosOk(int intSourceAddress);
// The KVX-09 conditions of the vector control modes (P202 3 or 4): the motor data of
// self-tuning (P409..P413) set, P408 zero, and in mode 4 the encoder (P405) set. Shows the
// list of what is wrong (text 1076) and returns false when one fails.
bool KVX09TestConditionsForWriting(int intAddress);
// The checks and writes that come first. False means the transfer must stop; a YBN-04
// whose parameter access was opened gets it closed again before this returns false.
bool ActionsBeforeWriting(int intSourceAddress, int intDestinationAddress);
// Every eligible parameter; with blnEscreverSempre false, empty contents are skipped.
void WriteAllPXXX(int intSourceAddress, int intDestinationAddress, bool blnEscreverSempre);
// The writes that come last (control mode, access values, the EEPROM store).
void ActionsAfterWriting(int intSourceAddress, int intDestinationAddress, bool blnEscreverSempre);
