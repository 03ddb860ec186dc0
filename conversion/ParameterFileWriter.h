#pragma once

#include <QList>
#include <QString>

// The writer of a project's parameter files: "[PARAMETERS]" and one line "P<nnn>=<content>"
// per parameter, Windows-1252 with CR LF, written whole (a failure leaves the old file).

// One line of a parameter file.
struct ParameterFileEntry
{
    int number; // 0..999
    QString content;
};

// The file from the parameter table of an address: every parameter the table describes, in
// ascending number. For a KVX-09 the twins 990 and 991 of P136 and P169 are left out: the
// reader fills them. False when the file could not be written.
// Records: reads guDrive (the type), guParameter.
bool SalvaParametrosNoArquivoPAR(const QString &strFileName, int intAddress);
// The file from entries in the caller's order (the parameter grid writes its rows as they
// stand). False when the file could not be written.
bool WriteParameterFileEntries(
    const QString &strFileName, const QList<ParameterFileEntry> &entries);
