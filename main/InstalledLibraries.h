#pragma once

#include "ComponentLibraries.h"

// The component libraries of the installation folder, as the program calls them.
class InstalledLibraries : public ComponentLibraries
{
public:
    QString call(const LibraryCall &call) override;
};
