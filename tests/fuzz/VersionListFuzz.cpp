// The firmware version lists (.ver) on any bytes, as the manual drive entry loads them.
#include "FuzzSetup.h"
#include "common/DriveModels.h"
#include "common/Lists.h"
#include "common/Settings.h"

#include <QComboBox>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::writeInput(MyTarvenhold.strDrivers + QStringLiteral("/KVX09.ver"), data, size);
    QComboBox versions;
    LoadComboBoxWithFirmwareVersion(&versions, model::KVX09);
    return 0;
}
