#pragma once

#include "platform/Export.h"

#include <QList>
#include <QString>
#include <QStringList>

class QObject;

// The communication library: reading all parameters of a drive into the project, the
// serial-link settings, the parameter grid (offline and online), the transfer to drives,
// and the parameter files of the keypad memory copy. Each window opens modally and the
// call returns when the user closes it.
//
//   auto communicate = std::make_unique<CommunicateClass>(); // loads the published settings
//   communicate->ShowReading(address);
//   communicate.reset();                                     // writes them back
//
// Everything runs on the GUI thread.
//
// Records: the constructor writes MyConf, MyProject, guDrive (the settings last published),
// the destructor reads them; the windows' own are in their headers.
class TARVENHOLD_EXPORT CommunicateClass
{
public:
    // Loads the settings last published (options, project, folders, language, drives).
    CommunicateClass();
    // Writes this library's copy of the settings back, with the devices the settings
    // dialog chose for port numbers.
    ~CommunicateClass();
    CommunicateClass(const CommunicateClass &) = delete;
    CommunicateClass &operator=(const CommunicateClass &) = delete;

    // The keypad memory image of the address from its own parameter file (the name passed
    // is not used), and a parameter file from the pairs decoded from a block of the
    // keypad's memory (KeypadImageBuilders.h). False, after a message, when the file
    // was not written.
    bool GeraArquivoHMI(const QString &strFileNamePAR, int intDriveAddress);
    bool GeraArquivoPar(const QString &strFileName, int intDriveAddress,
        QList<qint32> &arrlngParametro, QStringList &arrstrConteudoParametro);
    // Reads every parameter of the drive at the address into the project's parameter file,
    // then shows the list of failed reads or the success message.
    void ShowReading(int intDriveAddress);
    // The transfer window for the address (source and destination preselected); the
    // project context may name a new project afterwards, which the caller opens.
    void ShowCopy(int intDriveAddress);
    // The serial-link settings dialog; its choices reach the settings store at release.
    void ShowfrmCommSettings();
    // The parameter grid of the drive at the address: online (the drive polled every
    // second, entries written to it at once), the same window without a link, and offline
    // (the project's parameter file, saved on closing when the user agrees).
    void ShowfrmParametersMonitoring(int intDriveAddress);
    void ShowfrmParametersMonitoringDebug(QObject *obj, int intDriveAddress);
    void ShowParametersOffLineEditor(int intDriveAddress);
    // Writes the address's parameter table to a parameter file (the program's one writer).
    void SalvaParametrosNoArquivoPAR(const QString &strFileName, int intAddress);
};
