#pragma once

// The manual entry of a project's drives: the record files are moved aside to their
// backup names (the record's path followed by "tmp"), the user enters the drives one by
// one in the manual entry window, and Finish makes the entered records the project's
// whole set while Cancel brings the old ones back. Any failure brings the old records
// back too, and is written to the run-time error log.
// Records: reads MyConf, MyProject; writes MyProject, guDrive (the project is opened again).
void Drive_ManualSelection();

// The record files of addresses 1..30 and their backups. Each throws
// std::runtime_error when a file cannot be renamed or deleted.
// Records: each reads MyProject.strFolder.
void BackupDriveRecords();
void RestoreDriveRecordBackups();
void KillDriveRecordFiles();
void KillDriveRecordBackups();
