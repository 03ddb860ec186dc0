#pragma once

// The operating-mode check as the online commands run it: a link of the main program's
// own is opened for the check only and closed again, whatever the outcome, before any
// library is called. False when the drive at the selected address still waits in a
// commissioning mode after its wizard; the end step has then run.
// Records: reads MyConf, MyProject.intSelectedDrive, guDrive, guParameter.
bool checkOperatingMode();
