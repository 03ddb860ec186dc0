#include "QuendaClass.h"

#include "DriveWizardClass.h"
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
