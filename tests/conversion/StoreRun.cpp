/*
 * Fills the global project records from a project on disk and passes a store under a new name to
 * storeProjectAs, so loading comes before storing.
 */
#include "StoreRun.h"

#include "conversion/ConversionLog.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterFile.h"

// An address with an empty strType is skipped, and parameters are read only after ReadFile_Driver
// succeeds for that address.
void loadOpenProject(StoreRunHost &host, const QString &name)
{
    // The reads below are given no project name, so the context must be set first.
    host.SetCurrentProject(name);
    File_ReadDrive(0);
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        if (!guDrive[std::size_t(address)].strType.isEmpty() && ReadFile_Driver(address))
            ReadFile_ParametersXX(address, false);
    }
}

ProjectStoreOutcome storeOpenProjectAs(StoreRunHost &host, const QString &name)
{
    ProjectStoreTexts texts;
    texts.creatingProject = QStringLiteral("Creating project: ");
    texts.folderNotCreated = QStringLiteral("Failure on creating folder ");
    texts.savingDrive = QStringLiteral("Saving drive information on address ");
    texts.copyingFile = QStringLiteral("Copying file: ");
    texts.copyTo = QStringLiteral(" to ");
    texts.projectStored = QStringLiteral("Project stored successfully: ");
    return storeProjectAs(host, texts, name, conversionLogPath());
}
