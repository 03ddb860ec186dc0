#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Project, record, driver and list files: Windows-1252 text, lines ended by CR LF.
// Readers accept LF alone too. Every path must be absolute.

QString fromCp1252(const QByteArray &bytes);
// Characters Windows-1252 cannot hold become "?".
QByteArray toCp1252(const QString &text);

// The lines of a text file without their line ends; nothing when it cannot be read.
std::optional<QStringList> readTextFileLines(const QString &path);

// Writes the lines, each followed by CR LF, to a temporary file renamed over the old one,
// so a failure never leaves half a file; a link of that name is replaced, never written
// through. False when nothing was written.
bool writeTextFileLines(const QString &path, const QStringList &lines);

// Appends text as it is (the caller puts the CR LF), creating the file when missing. A
// link of that name is replaced by a new file, never appended to through.
bool appendTextFile(const QString &path, const QString &text);
