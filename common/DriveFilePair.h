#pragma once

#include <QString>

// An address's drive record and parameter file replaced as a pair, so the address never
// holds the record of one parameter set beside another set. The new two are written whole
// under names of their own (pendingDriveFile) and then renamed over the old two, the
// parameter file first. Until the record is in place the old parameter file waits under
// another name (or a small file says the address had none), so a rename that fails puts
// the old pair back at once, and the next open of the project does so after a program
// killed between the renames (settleDriveFilePairs). Paths are absolute, in one project
// folder.
//
//   write the new record to pendingDriveFile(record), the new set to
//   pendingDriveFile(parameters);
//   failed = placePendingDriveFiles(record, parameters);   // "" when both are in place

// The name a new file of the address is written under until it takes its place. It has
// the form of a whole-file write that never finished ("Transfer-05.qtp.update"), so an open
// clears it once settled, and does not begin with the address, so the deletion of the
// address's files passes it by.
QString pendingDriveFile(const QString &path);

// Renames the pending record and parameter file over `record` and `parameters`. "" when
// both are in place; else the path that could not be, the old record and parameter file
// (none where there was none) are back and the pending files gone. Should even that fail,
// the pending record stays, and the next open puts the old pair back.
QString placePendingDriveFiles(const QString &record, const QString &parameters);

// Run when a project is opened, before its left-overs are cleared: where a replacement
// stopped between its renames (the pending record is still there), the old parameter file
// goes back (or the new one goes where there was none); what a finished one left is deleted.
void settleDriveFilePairs(const QString &folder);
