#include "CommunicateClass.h"

#include "ErrorFiles.h"
#include "ParameterGridCommands.h"
#include "ReadingCommand.h"
#include "SerialDevices.h"
#include "common/HandOff.h"
#include "common/Scaffolding.h"
#include "frmCommSettings.h"

#include <QPointer>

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

void CommunicateClass::ShowfrmParametersMonitoring(int intDriveAddress)
{
    ShowfrmParametersMonitoringCommand(intDriveAddress);
}

void CommunicateClass::ShowfrmParametersMonitoringDebug(QObject *obj, int intDriveAddress)
{
    // The object is only held for the call; nothing uses it.
    const QPointer<QObject> kept(obj);
    ShowfrmParametersMonitoringDebugCommand(intDriveAddress);
}

void CommunicateClass::ShowParametersOffLineEditor(int intDriveAddress)
{
    ShowParametersOffLineEditorCommand(intDriveAddress);
}

void CommunicateClass::SalvaParametrosNoArquivoPAR(const QString &strFileName, int intAddress)
{
    ::SalvaParametrosNoArquivoPAR(strFileName, intAddress);
}
