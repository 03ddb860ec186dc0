#pragma once

#include "wizards/modecheck/CommissioningCheck.h"

#include <QString>

// Loading a KVX-09's factory settings by writing P204 (5: 60 Hz, 6: 50 Hz on some
// versions; any value the user typed is sent). Runs on the GUI thread; the deliverable's
// link is open only inside the call.
//
//   SendFactoryDefault(txtP204Value->text(), wizards);
//
// After text 1320 and the drive comparison it opens the link, reads the operating mode
// (basic variable 6) of gintDriveAddress, runs the operating-mode check on the project's
// selected address, and writes P204 unless the check failed or the drive was in its initial
// power-up when asked (mode 1). After the write it waits 2000 ms (the platform clock, no
// events) and runs the check once more; then the link closes. A failed write is reported
// (CommParameterError); success shows nothing.
// Records: reads MyConf, MyProject, guDrive, guParameter.
void SendFactoryDefault(const QString &strP204Value, const CommissioningWizards &wizards);

// The wait after the write, for the drive to reload its parameters.
inline constexpr int kFactoryReloadWaitMs = 2000;
