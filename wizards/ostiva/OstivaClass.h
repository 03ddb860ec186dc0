#pragma once

#include "platform/Export.h"

// The self-tuning wizard (deliverable Ostiva), shown while a KVX-09 runs its self-tuning
// and then showing the estimated motor parameters. Runs on the GUI thread. The object
// holds the drive link from its creation to its release; publish the settings before
// creating it.
//
//   auto wizard = std::make_unique<OstivaClass>();   // loads the settings, opens the port
//   wizard->OstivaWizard(address);                    // modal; returns when it closes
//   wizard.reset();                                   // closes the port, writes the settings
class TARVENHOLD_EXPORT OstivaClass
{
public:
    // Records: writes MyConf, MyProject, guDrive (the published settings).
    OstivaClass();
    // Records: reads MyConf, MyProject (written back to the settings store).
    ~OstivaClass();
    OstivaClass(const OstivaClass &) = delete;
    OstivaClass &operator=(const OstivaClass &) = delete;

    // Records: reads guDrive; writes guParameter (the drive's description is loaded).
    void OstivaWizard(int intDriveAddress);
};
