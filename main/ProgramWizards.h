#pragma once

#include "wizards/modecheck/CommissioningCheck.h"

// The commissioning wizards the main program's operating-mode check starts: each
// publishes the settings and runs its library's wizard for the selected address through
// the main window's libraries.
// Records: each wizard reads MyConf and MyProject (published to its library).
CommissioningWizards programCommissioningWizards();
