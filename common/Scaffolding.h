#pragma once

#include <QString>

// The notice of a function whose library is not built yet: one information box that
// names the function. It goes away with the last library that still uses it.
void ShowNotBuiltYet(const QString &functionName);
