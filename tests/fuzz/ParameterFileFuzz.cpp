// The parameter files (.par, and the user sets) on any bytes, read against the shipped
// driver of a KVX-09.
#include "FuzzSetup.h"
#include "common/DriveModels.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterFile.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    // The driver without a version serves every firmware version of the model.
    fuzz::installShippedDriver(QStringLiteral("KVX09E.wcd"));
    guDrive[1].strAddress = QStringLiteral("01");
    guDrive[1].strType = model::KVX09;
    guDrive[1].strFirmwareVersion = QStringLiteral("2.60");
    ReadFile_Driver(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::writeInput(ConcFileName_XX_par(1), data, size);
    fuzz::writeInput(ConcFileName_User1_par(1), data, size);
    ReadFile_ParametersXX(1, false);
    ReadFile_ParametersXX(1, true); // the user set, answered Yes
    return 0;
}
