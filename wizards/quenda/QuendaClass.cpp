/*
 * Opens the drive link on creation, runs QuendaWindow on request and closes the link on
 * destruction.
 */
#include "QuendaClass.h"

#include "QuendaWindow.h"
#include "wizards/drivewizard/DriveWizardClass.h"

QuendaClass::QuendaClass()
{
    openDriveWizardLink();
}

QuendaClass::~QuendaClass()
{
    closeDriveWizardLink();
}

void QuendaClass::QuendaWizard(int intDriveAddress)
{
    runDriveWizard<QuendaWindow>(intDriveAddress);
}
