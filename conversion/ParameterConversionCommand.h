#pragma once

#include "conversion/ProjectConversionHost.h"

// The project conversion command ("Update parameters to other firmware version"): converts
// the parameter sets of the open project's KVX-09 drives to firmware versions the user
// chooses drive by drive, then stores the result as a new project under a name the user
// gives. The open project's files are never written, apart from its conversion log.
//
// The main window runs ConvertProjectParameters inside its command frame (busy state,
// settings published before, command state chosen after). Everything runs on the GUI
// thread; its questions, dialogs and the review window are modal.

// Loads every configured drive's description and parameter file, asks for each KVX-09
// the destination version, converts and logs, then runs ArmazenarAlteracoes.
// Records: reads MyProject; writes guDrive, guParameter (and MyProject, with the project).
void ConvertProjectParameters(ProjectConversionHost &host);

// Asks whether to keep the converted drives and, if so, for a new project name; stores the
// drive records and parameter sets held in memory, with the open project's data records,
// motor records and error lists, as that project and opens it. Discarding, or a failure
// while storing, opens the project that was open again.
// Records: reads guDrive, guParameter; writes MyProject, guDrive (the project opened).
void ArmazenarAlteracoes(ProjectConversionHost &host);
