/*
 * Carries out each member of the class named by the macro DELIVERABLE_CLASS on the library's
 * globals and free functions. The object keeps nothing itself: loadDriver fills guParameter, from
 * which function later reads.
 */
#include "DriveCommDeliverable.h"

#include "common/Records.h"
#include "common/Settings.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"

void DELIVERABLE_CLASS::loadDriver(
    const QString &driversFolder, int address, const QString &model, const QString &firmware)
{
    // ReadFile_Driver receives just the address, so the language, folder, model and firmware must
    // be in the globals before the call.
    MyConf.strLanguage = QStringLiteral("English");
    MyTarvenhold.strDrivers = driversFolder;
    guDrive[std::size_t(address)].strType = model;
    guDrive[std::size_t(address)].strFirmwareVersion = firmware;
    ReadFile_Driver(address);
}

QString DELIVERABLE_CLASS::function(int address, int parameter) const
{
    return guParameter[std::size_t(address)].strFunction[std::size_t(parameter)];
}

void DELIVERABLE_CLASS::openLink()
{
    SerialPortInitialize();
}

void DELIVERABLE_CLASS::closeLink()
{
    SerialPortKill();
}

bool DELIVERABLE_CLASS::holdsLink() const
{
    return gobjPellor != nullptr;
}
