#pragma once

#include "common/Records.h"
#include "common/Sounds.h"

// What every drive wizard's class does when it is created, asked and released.

// Creation: loads the published settings and opens the deliverable's link.
// Records: writes MyConf, MyProject, guDrive.
void openDriveWizardLink();
// Release: closes and releases the link, then writes the settings back.
// Records: reads MyConf, MyProject.
void closeDriveWizardLink();
// Loads the drive's communication driver into the parameter table of the address; without
// one the user is told which files were looked for (the window then shows and takes no
// values).
// Records: reads guDrive; writes guParameter.
void loadDriveDescription(int intDriveAddress);
// The wizard method: the opening sound, the address, the drive's description, then the
// window, shown modally until it closes. Records: reads guDrive; writes guParameter.
template <typename Window> void runDriveWizard(int intDriveAddress)
{
    RunWaveFileIfPossible(QStringLiteral("Alert.wav"), true);
    gintDriveAddress = intDriveAddress;
    loadDriveDescription(intDriveAddress);
    Window window;
    window.runModal();
}
