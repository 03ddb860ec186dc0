#pragma once

// Converts the parameter sets of the open project's KVX-09 drives to other firmware
// versions and stores the result as a new project.
void ConvertProjectParameters();
