#include "CopyClass.h"

#include "common/HandOff.h"
#include "common/Scaffolding.h"

CopyClass::CopyClass()
{
    ClassVars_Read();
}

CopyClass::~CopyClass()
{
    ClassVars_Write();
}

void CopyClass::ShowCopyFunction(int)
{
    ShowNotBuiltYet(QStringLiteral("CopyClass.ShowCopyFunction"));
}

QString CopyClass::IdentifyFirmwareVersion()
{
    ShowNotBuiltYet(QStringLiteral("CopyClass.IdentifyFirmwareVersion"));
    return {};
}
