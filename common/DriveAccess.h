#pragma once

#include <QString>

// The values that open a drive's parameters to writing, kept in section "DriveAccess" of the
// settings store. Installations set them to what their drives expect; the program reads
// them and never writes them back. Reads no program-wide record.
//
// The YBN-04 access code opens the drive's protected parameters: it is never written to a
// file, shown or logged.
struct tDriveAccess
{
    QString strYBN04ParameterAccess; // one digit, written into P006 of a YBN-04
    QString strYBN04AccessCode; // four digits, written into P067 of a YBN-04
    QString strDQVParameterAccess; // one digit, written into P000 of a DQV drive (also
                                   // the EEPROM-save value of the inverter keypad)
};

// The stored values, each falling back to its default when missing or malformed.
tDriveAccess ReadDriveAccess();
