/*
 * Each launcher passes a lambda, so the wizard's class is created only after the settings are
 * published and is released as the lambda returns.
 */
#include "NestedWizards.h"

#include "CommissioningCheck.h"
#include "wizards/ostiva/OstivaClass.h"
#include "wizards/quenda/QuendaClass.h"

#include <memory>

void Wizard_InitialPowerup()
{
    launchWizard([](int intDriveAddress) {
        auto wizard = std::make_unique<QuendaClass>();
        wizard->QuendaWizard(intDriveAddress);
    });
}

void Wizard_Ostiva()
{
    launchWizard([](int intDriveAddress) {
        auto wizard = std::make_unique<OstivaClass>();
        wizard->OstivaWizard(intDriveAddress);
    });
}
