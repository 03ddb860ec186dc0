#pragma once

// Warns, address by address, about every configured drive of the open project whose
// communication driver is one of the generic drivers listed in Drivers/Padrao.def. A
// missing or empty list warns about nothing.
// Records: reads MyProject, guDrive, MyConf (the language of the driver files).
void CheckGenericDrivers();
