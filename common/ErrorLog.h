#pragma once

#include <QString>
#include <exception>

// The run-time error log: Tarvenhold.log in the base folder, only ever appended to.

// The fault a procedure's trap caught: its number, description and source.
struct RunTimeError
{
    int number = 0;
    QString description;
    QString source;

    // An exception caught by a trap, with the deliverable's name as its source.
    static RunTimeError fromException(const std::exception &error, const QString &source);
};

// Appends an eight-line entry ("<<Run-Time Error>>", "Data = ", "Hora = ",
// "Sub/Function = ", "Err.Number = ", "Err.Description = ", "Err.Source = ", an empty
// line) to the log and shows the same lines in a plain box. It never fails: when the log
// cannot be written the box says so below the entry.
void EscreveArquivoLogTarvenhold(const QString &strSubrotina, const RunTimeError &error);
