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
    QuendaClass();
    ~QuendaClass();
    QuendaClass(const QuendaClass &) = delete;
    QuendaClass &operator=(const QuendaClass &) = delete;

    void QuendaWizard(int intDriveAddress);
};
