/*
 * Takes in the shared settings when the object is built and hands them back when it goes. In
 * between, each method builds its window on the stack and blocks in exec() until that window
 * closes.
 */
#include "DocumentClass.h"

#include "common/HandOff.h"
#include "frmAbout.h"
#include "frmLicense.h"
#include "frmTechnicalSupport.h"
#include "frmWarning.h"

DocumentClass::DocumentClass()
{
    ClassVars_Read();
}

DocumentClass::~DocumentClass()
{
    ClassVars_Write();
}

void DocumentClass::About()
{
    frmAbout window;
    window.exec();
}

void DocumentClass::TechnicalSupport()
{
    frmTechnicalSupport window;
    window.exec();
}

void DocumentClass::Warning()
{
    frmWarning window;
    window.exec();
}

void DocumentClass::License()
{
    frmLicense window;
    window.exec();
}
