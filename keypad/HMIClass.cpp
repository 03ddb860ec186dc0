#include "HMIClass.h"

#include "common/HandOff.h"
#include "common/Scaffolding.h"

HMIClass::HMIClass()
{
    ClassVars_Read();
}

HMIClass::~HMIClass()
{
    ClassVars_Write();
}

void HMIClass::ShowfrmHMIKVX(int)
{
    ShowNotBuiltYet(QStringLiteral("HMIClass.ShowfrmHMIKVX"));
}

void HMIClass::ShowfrmHMIZRT(int)
{
    ShowNotBuiltYet(QStringLiteral("HMIClass.ShowfrmHMIZRT"));
}

void HMIClass::ShowfrmHMIYBN(int)
{
    ShowNotBuiltYet(QStringLiteral("HMIClass.ShowfrmHMIYBN"));
}

void HMIClass::ShowfrmModem(int)
{
    ShowNotBuiltYet(QStringLiteral("HMIClass.ShowfrmModem"));
}

void HMIClass::ShowfrmBasicApplication(int)
{
    ShowNotBuiltYet(QStringLiteral("HMIClass.ShowfrmBasicApplication"));
}

void HMIClass::ShowfrmAlwaysLocalCommand(int)
{
    ShowNotBuiltYet(QStringLiteral("HMIClass.ShowfrmAlwaysLocalCommand"));
}

void HMIClass::ShowfrmAlwaysRemoteCommand(int)
{
    ShowNotBuiltYet(QStringLiteral("HMIClass.ShowfrmAlwaysRemoteCommand"));
}

void HMIClass::ShowfrmMultispeed(int)
{
    ShowNotBuiltYet(QStringLiteral("HMIClass.ShowfrmMultispeed"));
}

void HMIClass::ShowfrmLocalRemoteCommand(int)
{
    ShowNotBuiltYet(QStringLiteral("HMIClass.ShowfrmLocalRemoteCommand"));
}

void HMIClass::ShowfrmLocalCommand(int)
{
    ShowNotBuiltYet(QStringLiteral("HMIClass.ShowfrmLocalCommand"));
}
