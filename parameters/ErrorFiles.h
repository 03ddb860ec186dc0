#pragma once

#include "conversion/ParameterFileWriter.h" // SalvaParametrosNoArquivoPAR, the one writer

#include <QString>

// The error files of a drive address in the project folder, Windows-1252 text with CR LF:
//  - the read-error file (XX.rer): "P100 - It was not possible to read", one line per
//    parameter whose read failed during a read of all parameters;
//  - the write-error file (XX.wer): 'P133 = "   3.5" - It was not possible to write in this
//    parameter', one line per failed write of a transfer, the value padded to six.
// Each line is appended on its own, so a run that stops half-way keeps what it found.
// The parameter file (XX.par) has one writer for the whole program, SalvaParametrosNoArquivoPAR.
//
// Reads no program-wide record; the messages come in the language of gintLanguage.

// The value texts that stand in for a value: a read the engine needed before a write
// failed, and the YBN-04 access code, which never reaches a file.
inline constexpr auto kValueNotRead = "??????";
inline constexpr auto kHiddenAccessCode = "****";

// The message of a link result code: "" for 0, texts 1038, 1039, 1040, 1043 for 1..4, and
// "Unknown error" (1029) for any other code, negative ones included.
QString ErrorCodeIntoErrorMsg(int intErrorCode);

// Append one line each; false (and a log line) when the file could not be written.
bool AppendReadingErrorInFile(
    const QString &strFileName, int intParameter, const QString &strMessage);
bool AppendWritingErrorInFile(const QString &strFileName, int intParameter,
    const QString &strContent, const QString &strMessage);
