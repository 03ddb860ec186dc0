#include "ChartClass.h"

#include "common/HandOff.h"
#include "common/Scaffolding.h"

ChartClass::ChartClass()
{
    ClassVars_Read();
}

ChartClass::~ChartClass()
{
    ClassVars_Write();
}

void ChartClass::AcquireVar()
{
    ShowNotBuiltYet(QStringLiteral("ChartClass.AcquireVar"));
}

void ChartClass::CreateChart(const QString &)
{
    ShowNotBuiltYet(QStringLiteral("ChartClass.CreateChart"));
}
