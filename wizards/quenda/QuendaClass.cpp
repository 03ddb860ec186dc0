#include "QuendaClass.h"

#include "wizards/drivewizard/DriveWizardClass.h"
#include "QuendaWindow.h"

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
