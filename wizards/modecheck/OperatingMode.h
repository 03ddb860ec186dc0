#pragma once

// The operating-mode check the main program, the keypad library and the communication
// library run before online work with a drive. Runs on the GUI thread.
//
//   SerialPortInitialize();
//   int address = MyProject.intSelectedDrive;
//   const bool ready = OperatingModeKVX09(address); // may run a wizard; gobjPellor may be new
//   SerialPortKill();                               // the caller closes the link it now holds
//   if (!ready) return;                             // the drive still waits in commissioning
//
// A caller that runs it from a polling timer stops that timer first and starts it again
// afterwards, and goes on with gobjPellor as the check leaves it.

#include "CommissioningCheck.h"

// For a KVX-09 waiting in initial power-up (1), vector-control set-up (2) or self-tuning
// (4): closes and releases gobjPellor, runs the matching wizard, opens a new gobjPellor and
// asks again. False only when the drive still waits in one of those modes.
// Records: reads guDrive (and MyConf, MyProject when a wizard runs).
bool OperatingModeKVX09(int &intDriveAddress);

// The three launchers: each publishes the settings and runs its wizard for the project's
// selected address. The caller's link must be closed. Records: reads MyConf, MyProject.
void Wizard_InitialPowerup();
void Wizard_Fennix();
void Wizard_Ostiva();
