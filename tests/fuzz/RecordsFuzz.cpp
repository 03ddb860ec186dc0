// The project's record files (drive, motor, application, customer, end user) on any bytes.
#include "FuzzSetup.h"
#include "common/Paths.h"
#include "common/Records.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    for (const QString &path : {ConcFileName_XX(1), ConcFileName_Motor(1),
             ConcFileName_Application(), ConcFileName_Customer(), ConcFileName_EndUser()})
        fuzz::writeInput(path, data, size);
    File_ReadDrive(0);
    File_ReadMotor(1);
    File_ReadApplication();
    File_ReadCustomer();
    File_ReadEndUser();
    return 0;
}
