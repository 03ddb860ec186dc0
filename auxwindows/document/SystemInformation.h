#pragma once

#include <QString>

// The desktop's system-information program: the first of a short fixed list of well-known
// system-information and system-monitor programs found on the PATH, as an absolute path;
// "" when none is installed. Nothing read from a file or a setting is ever started.
QString findSystemInformationProgram();
