#pragma once

// The ways a project's drive records are made: a scan of the network addresses, the
// firmware version a KVX-09 keypad holds, and the manual entry. CmdIdentifyDrives and
// CmdIdentifyDriveUsingHMI (ProjectCommands.h) start them; each ends by opening the
// project again so the main window shows the new records.

// Confirmation, port check, busy state, the scan, then the report.
// Records: reads MyConf, MyProject; writes MyProject, guDrive (the project is opened again).
void IdentifyDrivesByScan();
// Confirmation, port check, busy state, the keypad's firmware version, then the report.
// Records: reads MyConf, MyProject; writes MyProject, guDrive (the project is opened again).
void IdentifyDriveByKeypad();
// Identifies addresses 1..30 under the progress window, then, when the user confirms,
// deletes every file of every address and writes the records found. False when a file
// could not be written (the user has been told).
// Records: reads MyConf, MyProject.
bool ScanDrives();
// Writes a KVX-09 record at the selected address (01 when none is selected) with the
// firmware version the keypad holds, after deleting every file of that address.
// Records: reads MyConf, MyProject; writes MyProject.intSelectedDrive (01 when none).
void ReadFirmwareFromKeypad();
// Opens the project again and tells the user how it stands now; blnReport false opens
// it without the report.
// Records: reads MyConf; writes MyProject, guDrive.
void FinishIdentification(bool blnReport = true);
