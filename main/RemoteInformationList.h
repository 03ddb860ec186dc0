#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The remote-information list "tarvenhold.rem" of the Drivers folder: one line per file
// of the folder with its name, date and size, which the driver update compares with what
// it downloads.
inline constexpr auto kRemoteInformationFile = "tarvenhold.rem";

// One line: the lower-case name right-aligned in 15 columns, ", ", the date as
// dd/mm/yyyy (always with "/"), ",", the size right-aligned in 7 columns. A longer name
// or size is written whole.
QString remoteInformationLine(const QString &name, const QDate &date, qint64 size);

// Lists the ordinary files of the folder (lower case, sorted, the list itself left out)
// and rewrites the list file whole from them. Gives the names listed; nothing when the
// file could not be written.
std::optional<QStringList> CreateRemoteInformationList(const QString &driversFolder);
