#include "CommunicateClass.h"

#include "ErrorFiles.h"
#include "ReadingCommand.h"
#include "SerialDevices.h"
#include "common/HandOff.h"
#include "common/Scaffolding.h"
#include "frmCommSettings.h"

CommunicateClass::CommunicateClass()
{
    ClassVars_Read();
}

CommunicateClass::~CommunicateClass()
{
    ClassVars_Write();
    storeChosenPortDevices();
}

void CommunicateClass::GeraArquivoHMI(const QString &, int)
{
    ShowNotBuiltYet(QStringLiteral("CommunicateClass.GeraArquivoHMI"));
}

void CommunicateClass::GeraArquivoPar(const QString &, int, QList<qint32> &, QStringList &)
{
    ShowNotBuiltYet(QStringLiteral("CommunicateClass.GeraArquivoPar"));
}

void CommunicateClass::ShowReading(int intDriveAddress)
{
    ShowReadingCommand(intDriveAddress);
}

void CommunicateClass::ShowCopy(int)
{
    ShowNotBuiltYet(QStringLiteral("CommunicateClass.ShowCopy"));
}

void CommunicateClass::ShowfrmCommSettings()
{
    frmCommSettings dialog;
    dialog.exec();
}

void CommunicateClass::ShowfrmParametersMonitoring(int)
{
    ShowNotBuiltYet(QStringLiteral("CommunicateClass.ShowfrmParametersMonitoring"));
}

void CommunicateClass::ShowfrmParametersMonitoringDebug(QObject *, int)
{
    ShowNotBuiltYet(QStringLiteral("CommunicateClass.ShowfrmParametersMonitoringDebug"));
}

void CommunicateClass::ShowParametersOffLineEditor(int)
{
    ShowNotBuiltYet(QStringLiteral("CommunicateClass.ShowParametersOffLineEditor"));
}

void CommunicateClass::SalvaParametrosNoArquivoPAR(const QString &strFileName, int intAddress)
{
    ::SalvaParametrosNoArquivoPAR(strFileName, intAddress);
}
