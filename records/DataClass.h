#pragma once

#include "platform/Export.h"

// The data library: the windows in which the user keeps the open project's application,
// customer, end-user, drive and motor records, and the printing of the project
// documentation. Each method opens its window modally and returns when the user has
// closed it; the windows write and delete the project's files themselves, and callers
// re-read what they need afterwards. A method returns false, without a window, for an
// address outside 0..30 (0: no drive); it never changes the address it is given.
//
// Everything runs on the GUI thread.
//
//   auto data = std::make_unique<DataClass>();   // loads the settings last published
//   data->showfrmDrive(address);                 // modal; returns when it closes
//   data.reset();                                // writes the settings back
class TARVENHOLD_EXPORT DataClass
{
public:
    // Loads the settings last published (options, project, folders, language) and the
    // project's drive records.
    DataClass();
    // Writes this library's copy of the settings back.
    ~DataClass();
    DataClass(const DataClass &) = delete;
    DataClass &operator=(const DataClass &) = delete;

    bool showfrmApplication();
    bool showfrmEndUser();
    // The motor (or, for a YBN-04 or YBN-05, the servomotor) of the address.
    bool showfrmMotor(int &intDriveAddress);
    // The drive record window, on the address.
    bool showfrmDrive(int &intDriveAddress);
    bool showfrmCustomer();
    bool PrintAllData(int &intDriveAddress);
};
