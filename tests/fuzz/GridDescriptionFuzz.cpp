// The parameter grid's own reader of a description file (.wcd) on any bytes, for each of
// the models whose rows the grid arranges by control mode, followed by what the offline
// grid does next: cell formats, the KVX-09's twin rows, the rows of the stored control mode
// and the comparison with the factory settings.
#include "FuzzSetup.h"
#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "drivecomm/DriverReader.h"
#include "parameters/ParameterGrid.h"

namespace {

struct Described
{
    int address;
    QString model;
    const char *firmware;
    const char *file;
};

const Described kDrives[] = {
    {1, model::KVX09, "2.60", "/KVX09V260E.wcd"},
    {2, model::YBN04, "1.20", "/YBN04V120E.wcd"},
    {3, model::YBN05, "1.10", "/YBN05V110E.wcd"},
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    for (const Described &drive : kDrives) {
        tDrive &record = guDrive[std::size_t(drive.address)];
        record.strAddress = FormatXX(drive.address);
        record.strType = drive.model;
        record.strFirmwareVersion = QLatin1String(drive.firmware);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::clearErrorLog();
    for (const Described &drive : kDrives) {
        fuzz::writeInput(MyTarvenhold.strDrivers + QLatin1String(drive.file), data, size);
        gintDriveAddress = drive.address;
        ReadFile_Driver(drive.address);
        ParameterGrid grid(drive.address);
        if (!grid.LoadFile_DriverIntoGrid())
            continue;
        grid.FormatCells();
        grid.CorrectParameterNumberInGrid();
        grid.ShowHideParameters();
        grid.CompareAllParameters();
        grid.parameterFileEntries();
    }
    return 0;
}
