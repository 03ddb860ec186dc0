#pragma once

#include "platform/Export.h"

// The vector-control wizard (deliverable Fennix) for a KVX-09 that waits in its
// vector-control set-up; it runs the initial power-up and self-tuning wizards itself when
// the drive turns to them. Runs on the GUI thread. The object holds the drive link from
// its creation to its release; publish the settings before creating it.
//
//   auto wizard = std::make_unique<FennixClass>();   // loads the settings, opens the port
//   wizard->FennixWizard(address);                    // modal; returns when it closes
//   wizard.reset();                                   // closes the port, writes the settings
class TARVENHOLD_EXPORT FennixClass
{
public:
    // Records: writes MyConf, MyProject, guDrive (the published settings).
    FennixClass();
    // Records: reads MyConf, MyProject (written back to the settings store).
    ~FennixClass();
    FennixClass(const FennixClass &) = delete;
    FennixClass &operator=(const FennixClass &) = delete;

    // Records: reads guDrive; writes guParameter (the drive's description is loaded).
    void FennixWizard(int intDriveAddress);
};
