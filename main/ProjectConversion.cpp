#include "ProjectConversion.h"

#include "common/Scaffolding.h"

// The parameter conversion is not built yet.
void ConvertProjectParameters()
{
    ShowNotBuiltYet(QStringLiteral("ConvertProjectParameters"));
}
