/*
 * Loads the settings on creation, writes them back on destruction, and runs UpdateWindow modally
 * in between.
 */
#include "UpdateClass.h"

#include "UpdateWindow.h"
#include "common/HandOff.h"
#include "common/Sounds.h"

UpdateClass::UpdateClass()
{
    ClassVars_Read();
}

UpdateClass::~UpdateClass()
{
    ClassVars_Write();
}

void UpdateClass::UpdateWizard()
{
    RunWaveFileIfPossible(QStringLiteral("Alert.wav"), true);
    UpdateWindow window;
    window.runModal();
}
