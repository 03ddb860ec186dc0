// The communication driver reader (.wcd) on any bytes.
#include "FuzzSetup.h"
#include "common/DriveModels.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "drivecomm/DriverReader.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    // Model KVX09 with firmware 2.60 matches the name KVX09V260E.wcd used for each input. Changing
    // one without the other would leave ReadFile_Driver(1) looking for a different file.
    guDrive[1].strAddress = QStringLiteral("01");
    guDrive[1].strType = model::KVX09;
    guDrive[1].strFirmwareVersion = QStringLiteral("2.60");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::writeInput(MyTarvenhold.strDrivers + QStringLiteral("/KVX09V260E.wcd"), data, size);
    ReadFile_Driver(1);
    return 0;
}
