// The update site's base addresses (Drivers/URLUpdate.def) on any bytes, read as the update
// wizard's window reads them when it opens.
#include "FuzzSetup.h"
#include "common/Settings.h"
#include "wizards/update/UpdateWindow.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::writeInput(MyTarvenhold.strDrivers + QStringLiteral("/URLUpdate.def"), data, size);
    {
        UpdateWindow window;
    }
    fuzz::restoreCurrentFolder();
    return 0;
}
