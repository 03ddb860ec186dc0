#pragma once

#include "wizards/drivewizard/OperatingModes.h"

#include <functional>

// The check that leads a KVX-09 waiting in a commissioning mode through the matching
// wizard before online work goes on, built against the wizards it is given. Runs on the
// GUI thread.
//
// The wizard of each mode. Each runs one wizard for the project's selected address and
// returns when its window has closed; the port is free meanwhile.
struct CommissioningWizards
{
    std::function<void()> initialPowerup;
    std::function<void()> vectorControl;
    std::function<void()> selfTuning;
};

// The check of a KVX-09 at the address (the caller passes the project's selected
// address), through the deliverable's open link gobjPellor. When the drive waits in a
// commissioning mode, the caller's link is closed and released, the wizard runs, and
// gobjPellor then holds a new link whose port the check has opened. False only when the
// drive still waits in a commissioning mode after its wizard: the caller then refuses
// its operation. True for any other model (nothing is sent), a drive that does not
// answer, and any other mode. Records: reads guDrive.
bool OperatingModeKVX09(int &intDriveAddress, const CommissioningWizards &wizards);

// What a launcher does around a wizard: the busy pointer (the wizard's window sets the
// default one when it has loaded), the settings published, then `createCallRelease` with
// the project's selected address: it creates the wizard's class, calls its wizard method
// and releases it. Records: reads MyConf, MyProject.
void launchWizard(const std::function<void(int intDriveAddress)> &createCallRelease);
