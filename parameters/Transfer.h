#pragma once

#include "common/Records.h"

#include <QList>
#include <functional>

// The write paths of the transfer window: a project drive's parameter set (the source) into
// the drive at a destination address on the link. Between equal firmware versions the set
// is written as the project holds it (WriteParametersFromTo); a KVX-09 of another version
// gets the set converted first (WriteConversion), and the converted set may be written,
// stored as a new project (TransferStore.h) or dropped. Both end by offering to bring the
// project's record of the destination in step with the drive written.
//
//   Transfer transfer([&] { window.setEnabled(false); });
//   const bool closeWindow = sameVersion ? transfer.WriteParametersFromTo(source, destination,
//   record)
//                                        : transfer.WriteConversion(source, destination, record);
//
// Both return true when the flow ran to its end (the window closes) and false when it was
// declined or nothing was written (the window stays open). A write that did not run (a
// source without description, a declined status question, an invalid stored P202, an old
// write-error file that cannot be deleted, Cancel on the empty-contents question, refused
// checks before writing) is not counted as done: no record update follows. The success
// text comes only after a write in which nothing failed. A record update whose files could
// not be written deletes nothing of the address, names the file and returns false.
//
// Records: reads and writes guDrive (the destination's record, in memory and in the
// project's files after an accepted update of the direct path), guParameter (the source's
// and destination's tables; the conversion rewrites the source's), MyProject (read; the
// store step switches it to a new project). Talks to the drive through gobjPellor, which
// WriteNow1 opens and closes. Runs on the GUI thread; every question is modal.
class Transfer
{
public:
    // `stopTakingInput` disables the window while a write path runs.
    explicit Transfer(std::function<void()> stopTakingInput);

    bool WriteParametersFromTo(int intSource, int intDestination, tDrive &uDestination);
    bool WriteConversion(int intSource, int intDestination, tDrive &uDestination);

    // Set when, after a conversion, the user accepts the destination's new record; never
    // reset while the window lives.
    bool blnDestinationRecordChanged = false;

private:
    bool WriteParametersAfterConv(int intSource, int intDestination, tDrive &uDestination);
    bool WriteDriveParameters(int intSource, int intDestination, const tDrive &uDestination);
    bool WriteNow1(int intSource, int intDestination);
    // Whether the project's record of the destination differs from the drive written, and
    // if so whether the user takes the drive's record (tag, reference and serial kept).
    bool takeDestinationRecord(int intDestination, tDrive &uDestination, bool afterConversion);
    // The configured addresses whose description could not be loaded (their tables stay
    // without one).
    QList<int> ReadFile_Driver_ParameterXX_AllDrives();

    std::function<void()> m_stopTakingInput;
};

// The message of M1 to M6, as the write paths ask them (exposed for the tests' goldens).
QString differentCharacteristicsMessage(const tDrive &source, const tDrive &destination);
QString recordUpdateMessage(
    int intDestination, const tDrive &project, const tDrive &destination, bool afterConversion);
QString versionUpdateMessage(int intSource, const tDrive &source, const tDrive &destination);
