/*
 * Forwards each call of the library's public class to the function or dialog that does the work.
 * The object's lifetime frames the session: construction reads the shared settings before a
 * command can run, and destruction writes them back. No state is kept in the object itself, so the
 * methods depend on the program-wide records that the constructor filled.
 */
#include "CommunicateClass.h"

#include "ErrorFiles.h"
#include "KeypadImageBuilders.h"
#include "ParameterGridCommands.h"
#include "ReadingCommand.h"
#include "SerialDevices.h"
#include "common/HandOff.h"
#include "frmCommSettings.h"
#include "frmCopy.h"

#include <QPointer>

CommunicateClass::CommunicateClass()
{
    ClassVars_Read();
}

// Settings changed by a command reach the store only here, so the object must be destroyed before
// other code reads them back.
CommunicateClass::~CommunicateClass()
{
    ClassVars_Write();
    storeChosenPortDevices();
}

bool CommunicateClass::GeraArquivoHMI(const QString &, int intDriveAddress)
{
    // The image is always built from the address's own parameter file.
    return BuildKeypadImage(intDriveAddress);
}

// Both lists are handed on by non-const reference, and the writer's result is returned unchanged.
bool CommunicateClass::GeraArquivoPar(const QString &strFileName, int intDriveAddress,
    QList<qint32> &arrlngParametro, QStringList &arrstrConteudoParametro)
{
    return WriteParameterFileFromPairs(
        strFileName, intDriveAddress, arrlngParametro, arrstrConteudoParametro);
}

void CommunicateClass::ShowReading(int intDriveAddress)
{
    ShowReadingCommand(intDriveAddress);
}

void CommunicateClass::ShowCopy(int intDriveAddress)
{
    ShowCopyCommand(intDriveAddress);
}

void CommunicateClass::ShowfrmCommSettings()
{
    // The dialog lives on the stack and exec blocks, so it is gone when the call returns. Its
    // result is not looked at: accepted and cancelled look the same to the caller.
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

// The leading :: picks the free function of the same name; without it the method would call itself
// without end.
void CommunicateClass::SalvaParametrosNoArquivoPAR(const QString &strFileName, int intAddress)
{
    ::SalvaParametrosNoArquivoPAR(strFileName, intAddress);
}
