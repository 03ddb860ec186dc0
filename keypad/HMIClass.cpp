#include "HMIClass.h"

#include "common/DriveModels.h"
#include "common/HandOff.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Scaffolding.h"
#include "drivecomm/LinkAccess.h"
#include "keypad/windows/KeypadLogging.h"
#include "keypad/windows/KeypadModule.h"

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

void notBuiltYet(int address, const char *method)
{
    if (acceptsAddress(address, method))
        ShowNotBuiltYet(QStringLiteral("HMIClass.") + QLatin1String(method));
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
    notBuiltYet(intDriveAddress, "ShowfrmHMIKVX");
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
    notBuiltYet(intDriveAddress, "ShowfrmModem");
}

void HMIClass::ShowfrmBasicApplication(int intDriveAddress)
{
    notBuiltYet(intDriveAddress, "ShowfrmBasicApplication");
}

void HMIClass::ShowfrmAlwaysLocalCommand(int intDriveAddress)
{
    notBuiltYet(intDriveAddress, "ShowfrmAlwaysLocalCommand");
}

void HMIClass::ShowfrmAlwaysRemoteCommand(int intDriveAddress)
{
    notBuiltYet(intDriveAddress, "ShowfrmAlwaysRemoteCommand");
}

void HMIClass::ShowfrmMultispeed(int intDriveAddress)
{
    notBuiltYet(intDriveAddress, "ShowfrmMultispeed");
}

void HMIClass::ShowfrmLocalRemoteCommand(int intDriveAddress)
{
    notBuiltYet(intDriveAddress, "ShowfrmLocalRemoteCommand");
}

void HMIClass::ShowfrmLocalCommand(int intDriveAddress)
{
    notBuiltYet(intDriveAddress, "ShowfrmLocalCommand");
}
