// The read- and write-error files (.rer, .wer) on any bytes, shown as the error viewer
// shows them after a read of all parameters or a transfer.
#include "FuzzSetup.h"
#include "common/Paths.h"
#include "parameters/frmErr.h"

namespace {

frmErr *viewer = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    viewer = new frmErr; // one window for every input: a new one each time would be slow
    fuzz::restoreCurrentFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    for (const char *extension : {"/01.rer", "/01.wer"}) {
        const QString file = fuzz::projectFolder() + QLatin1String(extension);
        fuzz::writeInput(file, data, size);
        viewer->LoadFileIntoTextbox(file);
    }
    return 0;
}
