/*
 * Loads the shared records from the settings store and saves them back for the next deliverable.
 */
#include "common/HandOff.h"

#include "common/Logging.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"

#include <QDir>

void ClassVars_Read()
{
    WinReg_GetMyConf();
    SelectLanguage();
    WinReg_GetMyProject();
    WinReg_GetMyTarvenhold();
    SelectHelpFile();
    File_ReadDrive(0);
}

void ClassVars_Write()
{
    WinReg_SaveMyconf();
    WinReg_SaveMyProject();
    WinReg_SaveMyTarvenhold();
    // The records are saved by now, so a folder that cannot be entered is only logged.
    if (!MyProject.strFolder.isEmpty() && !QDir::setCurrent(MyProject.strFolder))
        qCWarning(lcCommon) << "could not make the project folder current:" << MyProject.strFolder;
}
