#pragma once

#include "platform/Export.h"

#include <QString>

// The data library: the project's application, customer, end-user, drive and motor
// records and the printing of the project documentation. Each window opens modally and
// returns when the user closes it; the record windows write the record files themselves.
//
// Everything runs on the GUI thread.
class TARVENHOLD_EXPORT DataClass
{
public:
    // Loads the settings last published (options, project, folders, language).
    DataClass();
    // Writes this library's copy of the settings back.
    ~DataClass();
    DataClass(const DataClass &) = delete;
    DataClass &operator=(const DataClass &) = delete;

    void showfrmApplication();
    void showfrmCustomer();
    void showfrmEndUser();
    void showfrmDrive(int &intAddress);
    void showfrmMotor(int &intAddress);
    void PrintAllData(int &intAddress);
};
