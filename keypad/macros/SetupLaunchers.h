#pragma once

#include "wizards/modecheck/CommissioningCheck.h"

// The launchers of the set-up windows: each loads the driver of gintDriveAddress, keeps a
// copy of its fresh description (guParameterBackup), loads the window, gives it its caption
// and shows it modally; it returns when the user closes it. No link is open meanwhile.
// Runs on the GUI thread.
//
//   showHourglass();
//   gintDriveAddress = address;
//   OpenfrmBasicApplication(wizards);
//
// Records: reads guDrive, MyConf, MyProject; writes guParameter, guParameterBackup.
void OpenfrmBasicApplication(const CommissioningWizards &wizards);
void OpenfrmAlwaysRemoteCommand(const CommissioningWizards &wizards);
void OpenfrmAlwaysLocalCommand(const CommissioningWizards &wizards);
void OpenfrmMultispeed(const CommissioningWizards &wizards);
void OpenfrmLocalRemoteCommand(const CommissioningWizards &wizards);
void OpenfrmLocalCommand(const CommissioningWizards &wizards);
