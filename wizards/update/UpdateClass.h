#pragma once

#include "platform/Export.h"

// The driver-file update (deliverable Update): fetches the current communication driver
// files from the update site into the Drivers folder. Runs on the GUI thread.
//
//   ClassVars_Write();                       // publish the settings first
//   auto update = std::make_unique<UpdateClass>();
//   update->UpdateWizard();                  // modal; returns when the wizard closes
//   update.reset();                          // writes the settings back
class TARVENHOLD_EXPORT UpdateClass
{
public:
    // Loads the published settings. Records: writes MyConf, MyProject, guDrive.
    UpdateClass();
    // Writes them back. Records: reads MyConf, MyProject.
    ~UpdateClass();
    UpdateClass(const UpdateClass &) = delete;
    UpdateClass &operator=(const UpdateClass &) = delete;

    // Shows the update wizard modally and returns when it has closed.
    void UpdateWizard();
};
