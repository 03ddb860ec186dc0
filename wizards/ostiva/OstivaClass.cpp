#include "OstivaClass.h"

#include "wizards/drivewizard/DriveWizardClass.h"
#include "OstivaWindow.h"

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
