#pragma once

// Writes the parameter file of the address from the factory settings of the driver just
// loaded into its parameter table, with the lines each model fixes (its firmware version,
// and for the KVX-09 a set of speeds, ratings and motor data), under the progress window.
// The address's read-error file goes. False when the file could not be written.
// Records: reads MyProject.strFolder, guDrive, guParameter.
bool GenerateFactoryParameterFile(int intAddress);
