#pragma once

#include <QString>

// The writer of a project's parameter files from the parameter table of an address:
// "[PARAMETERS]" and one line "P<nnn>=<content>" per parameter the table describes, in
// ascending number, Windows-1252 with CR LF, written whole (a failure leaves the old file).
// For a KVX-09 the twins 990 and 991 of P136 and P169 are left out: the reader fills them.
// False when the file could not be written.
// Records: reads guDrive (the type), guParameter.
bool SalvaParametrosNoArquivoPAR(const QString &strFileName, int intAddress);
