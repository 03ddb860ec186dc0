#pragma once

#include "platform/Export.h"

// The initial power-up wizard (deliverable Quenda) for a KVX-09 that waits in its initial
// power-up mode. Runs on the GUI thread. The object holds the drive link from its
// creation to its release; publish the settings before creating it.
//
//   auto wizard = std::make_unique<QuendaClass>();   // loads the settings, opens the port
//   wizard->QuendaWizard(address);                    // modal; returns when it closes
//   wizard.reset();                                   // closes the port, writes the settings
class TARVENHOLD_EXPORT QuendaClass
{
public:
    // Records: writes MyConf, MyProject, guDrive (the published settings).
    QuendaClass();
    // Records: reads MyConf, MyProject (written back to the settings store).
    ~QuendaClass();
    QuendaClass(const QuendaClass &) = delete;
    QuendaClass &operator=(const QuendaClass &) = delete;

    // Records: reads guDrive; writes guParameter (the drive's description is loaded).
    void QuendaWizard(int intDriveAddress);
};
