#include "ShowChart.h"

#include "common/Scaffolding.h"

void ShowChart(const QString &)
{
    // The chart window comes with the next part of the library.
    ShowNotBuiltYet(QStringLiteral("ShowChart"));
}
