#include "HMIClass.h"

#include "common/DriveModels.h"
#include "common/HandOff.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "keypad/macros/SetupLaunchers.h"
#include "keypad/windows/KeypadLogging.h"
#include "keypad/windows/KeypadModule.h"
#include "wizards/modecheck/OperatingMode.h"

namespace {

// The address indexes the drive and parameter tables: a call outside them opens nothing.
bool acceptsAddress(int address, const char *method)
{
    if (isDriveAddress(address))
        return true;
    qCWarning(lcKeypad) << "HMIClass" << method << "called with address" << address << "outside"
                        << kFirstDriveAddress << ".." << kLastDriveAddress << "; nothing opened";
    return false;
}

// A keypad method: the link is open from before its window loads until after it closes.
void runKeypad(int address, const char *method, void (*openWindow)())
{
    if (!acceptsAddress(address, method))
        return;
    SerialPortInitialize();
    showHourglass();
    gintDriveAddress = address;
    openWindow();
    SerialPortKill();
}

// The commissioning wizards the set-up windows' operating-mode check starts.
CommissioningWizards setupWizards()
{
    return CommissioningWizards{Wizard_InitialPowerup, Wizard_Fennix, Wizard_Ostiva};
}

// A set-up method: no link is open while its window waits for the user.
void runSetup(int address, const char *method, void (*openWindow)(const CommissioningWizards &))
{
    if (!acceptsAddress(address, method))
        return;
    showHourglass();
    gintDriveAddress = address;
    openWindow(setupWizards());
}

} // namespace

HMIClass::HMIClass()
{
    ClassVars_Read();
    gblnModemSession = false;
}

HMIClass::~HMIClass()
{
    ClassVars_Write();
}

void HMIClass::ShowfrmHMIKVX(int intDriveAddress)
{
    runKeypad(intDriveAddress, "ShowfrmHMIKVX", OpenfrmHMIKVX);
}

void HMIClass::ShowfrmHMIZRT(int intDriveAddress)
{
    runKeypad(intDriveAddress, "ShowfrmHMIZRT", OpenfrmHMIZRT);
}

void HMIClass::ShowfrmHMIYBN(int intDriveAddress)
{
    runKeypad(intDriveAddress, "ShowfrmHMIYBN", OpenfrmHMIYBN);
}

void HMIClass::ShowfrmModem(int intDriveAddress)
{
    if (!acceptsAddress(intDriveAddress, "ShowfrmModem"))
        return;
    SerialPortInitialize();
    // Until the next creation of the class the inverter keypad knows the link runs over a
    // modem.
    gblnModemSession = true;
    gintDriveAddress = intDriveAddress;
    // The window opens a keypad: without the drive's description the user learns which file
    // was looked for, and neither opens.
    if (!ReadFile_Driver(intDriveAddress, MissingDriver::TellUser)) {
        SerialPortKill();
        return;
    }
    showHourglass();
    OpenfrmModem();
    showDefaultPointer();
    SerialPortKill();
}

void HMIClass::ShowfrmBasicApplication(int intDriveAddress)
{
    runSetup(intDriveAddress, "ShowfrmBasicApplication", OpenfrmBasicApplication);
}

void HMIClass::ShowfrmAlwaysLocalCommand(int intDriveAddress)
{
    runSetup(intDriveAddress, "ShowfrmAlwaysLocalCommand", OpenfrmAlwaysLocalCommand);
}

void HMIClass::ShowfrmAlwaysRemoteCommand(int intDriveAddress)
{
    runSetup(intDriveAddress, "ShowfrmAlwaysRemoteCommand", OpenfrmAlwaysRemoteCommand);
}

void HMIClass::ShowfrmMultispeed(int intDriveAddress)
{
    runSetup(intDriveAddress, "ShowfrmMultispeed", OpenfrmMultispeed);
}

void HMIClass::ShowfrmLocalRemoteCommand(int intDriveAddress)
{
    runSetup(intDriveAddress, "ShowfrmLocalRemoteCommand", OpenfrmLocalRemoteCommand);
}

void HMIClass::ShowfrmLocalCommand(int intDriveAddress)
{
    runSetup(intDriveAddress, "ShowfrmLocalCommand", OpenfrmLocalCommand);
}
