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
//       WriteFailures failures = WriteAllPXXX(source, destination, always);
//       failures += ActionsAfterWriting(source, destination, always);
//       // failures.count == 0: every value went in
//   }
//
// The result comes from the failures the engine counts, never from whether the write-error
// file exists: a line that could not be added to it leaves the failure counted.
//
// Records: reads guDrive, guParameter, MyProject.
// guDrive: the destination's model selects every rule; guParameter: the source's table
// (blnExists, blnEditable, intUnit, strContent; KVX09TestConditionsForWriting and the
// checks before writing read the destination's); MyProject: the project folder of the
// write-error file. They write no program-wide record. They write through
// gobjPellor, which must be open. The drive access values come from ReadDriveAccess().

// What the writes of a step came to: how many failed (refused, not numeric, out of range,
// unanswered, or a read a write needed that got no answer), and whether each failure that
// belongs in the write-error file found its line there.
struct WriteFailures
{
    int count = 0;
    bool recorded = true;

    WriteFailures &operator+=(const WriteFailures &other)
    {
        count += other.count;
        recorded = recorded && other.recorded;
        return *this;
    }
};

// The P006 content read from a YBN-04 before writing, written back after it.
extern QString strSavedP006Content;

// False when some parameter of the source is present, writable and empty.
bool TodosParametrosOk(int intSourceAddress);
// The KVX-09 conditions of the vector control modes (P202 3 or 4): the motor data of
// self-tuning (P409..P413) set, P408 zero, and in mode 4 the encoder (P405) set. Shows the
// list of what is wrong (text 1076) and returns false when one fails.
bool KVX09TestConditionsForWriting(int intAddress);
// The checks and writes that come first. False means the transfer must stop; a YBN-04
// whose parameter access was opened gets it closed again before this returns false. A
// failure whose line could not be added to the write-error file is told with the file.
bool ActionsBeforeWriting(int intSourceAddress, int intDestinationAddress);
// Every eligible parameter; with blnEscreverSempre false, empty contents are skipped.
WriteFailures WriteAllPXXX(int intSourceAddress, int intDestinationAddress, bool blnEscreverSempre);
// The writes that come last (control mode, access values, the EEPROM store). A KVX-09's
// failures are shown in message boxes and counted.
WriteFailures ActionsAfterWriting(
    int intSourceAddress, int intDestinationAddress, bool blnEscreverSempre);
