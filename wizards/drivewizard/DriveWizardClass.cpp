#include "DriveWizardClass.h"

#include "common/DriveModels.h"
#include "common/HandOff.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "wizards/framework/FrameworkLogging.h"

void openDriveWizardLink()
{
    ClassVars_Read();
    SerialPortInitialize();
}

void closeDriveWizardLink()
{
    SerialPortKill();
    ClassVars_Write();
}

void loadDriveDescription(int intDriveAddress)
{
    if (!isDriveAddress(intDriveAddress)) {
        qCWarning(lcWizards) << "a wizard for address" << intDriveAddress;
        return;
    }
    // Without a driver no value converts: the user hears once which files were looked for,
    // and the wizard still opens, as it can lead the drive out of its commissioning mode.
    if (!ReadFile_Driver(intDriveAddress, MissingDriver::TellUser))
        qCWarning(lcWizards) << "no communication driver for address" << intDriveAddress;
}
