#pragma once

// Which of the main window's commands can be used: five fixed tables that set the
// enabled state of the address selector, the command menu items, their toolbar buttons
// and the items of the options pop-up menu. Nothing else enables or disables them.

enum class CommandState { NoProject, NoDrive, KVX09, OtherDrive, Busy };

// Chooses the table for the open project and the selected drive and applies it.
// Records: reads MyProject, guDrive.
void ApplyCommandState();
// The state ApplyCommandState chooses now (never Busy).
// Records: reads MyProject, guDrive.
CommandState chosenCommandState();

void CommandState_NoProject();
void CommandState_NoDrive();
void CommandState_KVX09();
void CommandState_OtherDrive();
// Everything off, Exit and the address selector included, until the state is chosen again.
void CommandState_Busy();

// Empties the open project's record in memory: no project, no drive selected.
// Records: writes MyProject.
void Reset_MyProject();
