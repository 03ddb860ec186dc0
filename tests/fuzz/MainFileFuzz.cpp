// The project main file (Project.qtp) on any bytes, through the version check that opening
// a project runs.
#include "FuzzSetup.h"
#include "common/Settings.h"
#include "main/ProjectModel.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::writeInput(MyProject.strMainFile, data, size);
    MyProject.strVersion.clear();
    CheckProjectVersion();
    return 0;
}
