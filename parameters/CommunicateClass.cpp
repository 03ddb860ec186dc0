#include "CommunicateClass.h"

#include "common/HandOff.h"
#include "common/Scaffolding.h"

CommunicateClass::CommunicateClass()
{
    ClassVars_Read();
}

CommunicateClass::~CommunicateClass()
{
    ClassVars_Write();
}

void CommunicateClass::ShowfrmCommSettings()
{
    ShowNotBuiltYet(QStringLiteral("CommunicateClass.ShowfrmCommSettings"));
}

void CommunicateClass::ShowParametersOffLineEditor(int)
{
    ShowNotBuiltYet(QStringLiteral("CommunicateClass.ShowParametersOffLineEditor"));
}

void CommunicateClass::ShowReading(int)
{
    ShowNotBuiltYet(QStringLiteral("CommunicateClass.ShowReading"));
}

void CommunicateClass::ShowCopy(int)
{
    ShowNotBuiltYet(QStringLiteral("CommunicateClass.ShowCopy"));
}

void CommunicateClass::ShowfrmParametersMonitoring(int)
{
    ShowNotBuiltYet(QStringLiteral("CommunicateClass.ShowfrmParametersMonitoring"));
}

void CommunicateClass::SalvaParametrosNoArquivoPAR(const QString &, int)
{
    ShowNotBuiltYet(QStringLiteral("CommunicateClass.SalvaParametrosNoArquivoPAR"));
}
