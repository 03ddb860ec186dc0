/*
 * Binds the general check to the three launchers.
 */
#include "OperatingMode.h"

#include "NestedWizards.h"
#include "wizards/fennix/FennixClass.h"

#include <memory>

void Wizard_Fennix()
{
    launchWizard([](int intDriveAddress) {
        auto wizard = std::make_unique<FennixClass>();
        wizard->FennixWizard(intDriveAddress);
    });
}

bool OperatingModeKVX09(int &intDriveAddress)
{
    // The order must follow the struct's fields; all share one type, so a swap would still
    // compile.
    return OperatingModeKVX09(
        intDriveAddress, CommissioningWizards{Wizard_InitialPowerup, Wizard_Fennix, Wizard_Ostiva});
}
