/*
 * Ties the drive link to the object's lifetime and runs the modal wizard window within it.
 */
#include "FennixClass.h"

#include "FennixWindow.h"
#include "wizards/drivewizard/DriveWizardClass.h"

FennixClass::FennixClass()
{
    openDriveWizardLink();
}

FennixClass::~FennixClass()
{
    closeDriveWizardLink();
}

void FennixClass::FennixWizard(int intDriveAddress)
{
    runDriveWizard<FennixWindow>(intDriveAddress);
}
