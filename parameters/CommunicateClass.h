#pragma once

#include "platform/Export.h"

#include <QString>

// The communication library: serial-link settings, the parameter grid (offline and
// online), reading all parameters of a drive, the transfer to drives and the parameter
// file writer. Each window opens modally and returns when the user closes it.
//
// Everything runs on the GUI thread.
class TARVENHOLD_EXPORT CommunicateClass
{
public:
    // Loads the settings last published (options, project, folders, language).
    CommunicateClass();
    // Writes this library's copy of the settings back.
    ~CommunicateClass();
    CommunicateClass(const CommunicateClass &) = delete;
    CommunicateClass &operator=(const CommunicateClass &) = delete;

    void ShowfrmCommSettings();
    void ShowParametersOffLineEditor(int intAddress);
    void ShowReading(int intAddress);
    void ShowCopy(int intAddress);
    void ShowfrmParametersMonitoring(int intAddress);
    void SalvaParametrosNoArquivoPAR(const QString &strFileName, int intAddress);
};
