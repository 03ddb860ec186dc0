#pragma once

#include <QString>

// The conversion log, TarvenholdConversionLog.log in the open project's folder: one line
// per message, "<short date> <long time> >> <message>", Windows-1252 with CR LF. Lines are
// only appended; nothing in the program reads the file.

// The log of the open project: MyProject.strFolder and the log's name, built at each call;
// "" (no log) when no project is open. Records: reads MyProject.
QString conversionLogPath();

// Empties the file, creating it when missing. False when it could not be written.
bool LogFileClear(const QString &strFileName);
// Appends one line, creating the file when missing. False when it could not be written;
// the conversion goes on without that line.
bool LogFileWrite(const QString &strMessage, const QString &strFileName);
// LogFileWrite into the open project's log. Records: reads MyProject.
bool logConversion(const QString &strMessage);
