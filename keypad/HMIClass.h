#pragma once

#include "platform/Export.h"

#include <QString>

// The keypad library: the on-screen keypads of the drive families, the modem window and
// the set-up macro windows. Each window opens modally for the drive at the address and
// returns when the user closes it.
//
// Everything runs on the GUI thread.
class TARVENHOLD_EXPORT HMIClass
{
public:
    // Loads the settings last published (options, project, folders, language).
    HMIClass();
    // Writes this library's copy of the settings back.
    ~HMIClass();
    HMIClass(const HMIClass &) = delete;
    HMIClass &operator=(const HMIClass &) = delete;

    void ShowfrmHMIKVX(int intAddress);
    void ShowfrmHMIZRT(int intAddress);
    void ShowfrmHMIYBN(int intAddress);
    void ShowfrmModem(int intAddress);
    void ShowfrmBasicApplication(int intAddress);
    void ShowfrmAlwaysLocalCommand(int intAddress);
    void ShowfrmAlwaysRemoteCommand(int intAddress);
    void ShowfrmMultispeed(int intAddress);
    void ShowfrmLocalRemoteCommand(int intAddress);
    void ShowfrmLocalCommand(int intAddress);
};
