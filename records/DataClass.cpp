#include "DataClass.h"

#include "common/HandOff.h"
#include "common/Scaffolding.h"

DataClass::DataClass()
{
    ClassVars_Read();
}

DataClass::~DataClass()
{
    ClassVars_Write();
}

void DataClass::showfrmApplication()
{
    ShowNotBuiltYet(QStringLiteral("DataClass.showfrmApplication"));
}

void DataClass::showfrmCustomer()
{
    ShowNotBuiltYet(QStringLiteral("DataClass.showfrmCustomer"));
}

void DataClass::showfrmEndUser()
{
    ShowNotBuiltYet(QStringLiteral("DataClass.showfrmEndUser"));
}

void DataClass::showfrmDrive(int &)
{
    ShowNotBuiltYet(QStringLiteral("DataClass.showfrmDrive"));
}

void DataClass::showfrmMotor(int &)
{
    ShowNotBuiltYet(QStringLiteral("DataClass.showfrmMotor"));
}

void DataClass::PrintAllData(int &)
{
    ShowNotBuiltYet(QStringLiteral("DataClass.PrintAllData"));
}
