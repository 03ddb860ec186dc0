#pragma once

// The read-all engine: every parameter of one drive on the link into the address's
// parameter table, each failed read into the address's read-error file (XX.rer), and the
// table into the address's parameter file (XX.par). Runs on the GUI thread; each telegram
// blocks it for one exchange, and the progress window is repainted once per number.
//
//   SerialPortInitialize();
//   gintDriveAddress = address;
//   ReadFile_Driver(address);                 // every content empty
//   if (IsDriveStatusOk(address))
//       result = ReadAllPXXX(address);
//   SerialPortKill();

// What a read of all parameters came to.
enum class ReadAllResult {
    NotRun, // the user declined to go on without the control mode: nothing read or written
    Read, // every file complete; the read-error file exists only when a read failed
    FilesIncomplete, // the parameter file could not be written (the user was told); the
                     // read-error file is complete
    ErrorsNotRecorded, // the read-error file could not be written, or an older one deleted
                       // (the user was told): what the folder holds is not this read's list
};

// Whether the drive at the address answers its status (a YBN-05 its P006, every other
// model basic variable 2), or the user chooses to go on without it (texts 1041, 1042).
// Uses gobjPellor.
// Records: reads guDrive (the address's model).
bool IsDriveStatusOk(int intDriveAddress);

// Deletes the address's read-error file, then reads parameters 0..999 that the table
// describes (a KVX-09's 990 and 991 are not drive parameters) and writes the parameter
// file. Of the address's guParameter table it reads blnExists and intUnit and writes
// strContent. gintDriveAddress must hold the address; uses gobjPellor, which must be open.
// Records: reads guDrive (model), MyProject (folder), guParameter; writes guParameter.
ReadAllResult ReadAllPXXX(int intDriveAddress);
