#pragma once

#include "frmParameters.h"

// The three ways CommunicateClass opens the parameter window, modally, for a drive address
// of the project. Each returns when the user has closed the window. Runs on the GUI thread.
//
// Records: reads guDrive, MyProject, MyConf, guParameter; writes MyConf, guParameter.
// See frmParameters.h; guParameter is the address's table. They also write
// gintDriveAddress, and the online monitor writes gobjPellor: the link is open
// from its start to its end, on every path.

// Online: the link opened, the description loaded (no contents), one poll at once, then
// the window; the polls go on every second while it is open. A first poll whose
// operating-mode check fails ends the command without showing the window.
void ShowfrmParametersMonitoringCommand(
    int intDriveAddress, const frmParameters::OperatingModeCheck &check = {});
// The monitor's window without a link and with both timers off: it behaves as offline,
// but having loaded no contents it never offers to save them.
void ShowfrmParametersMonitoringDebugCommand(int intDriveAddress);
// Offline: the description and the project's parameter file, compared with the factory
// settings; the changes go into the file when the user agrees on closing.
void ShowParametersOffLineEditorCommand(int intDriveAddress);
// In each, a drive without a readable description file gets a message naming the file,
// and the window does not open.
