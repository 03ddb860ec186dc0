#pragma once

// Converts the parameter sets of the open project's KVX-09 drives to other firmware
// versions and stores the result as a new project.
// Records: reads MyConf; writes MyProject, guDrive, guParameter (the projects it opens).
void ConvertProjectParameters();
