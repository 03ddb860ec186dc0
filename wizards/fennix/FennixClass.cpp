#include "FennixClass.h"

#include "wizards/drivewizard/DriveWizardClass.h"
#include "FennixWindow.h"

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
