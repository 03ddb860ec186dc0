/*
 * Ties the drive link to the object's lifetime, so the modal wizard runs while it is held.
 */
#include "OstivaClass.h"

#include "OstivaWindow.h"
#include "wizards/drivewizard/DriveWizardClass.h"

OstivaClass::OstivaClass()
{
    openDriveWizardLink();
}

OstivaClass::~OstivaClass()
{
    closeDriveWizardLink();
}

void OstivaClass::OstivaWizard(int intDriveAddress)
{
    runDriveWizard<OstivaWindow>(intDriveAddress);
}
