#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The remote list "tarvenhold.rem" the update site publishes beside the driver files:
// one line per file, "name, dd/mm/yyyy, size", compared here with the Drivers folder.

inline constexpr auto kRemoteListName = "tarvenhold.rem";

// How long a transfer may take in all, and how large the list may be: a server that
// sends slowly or without end is cut off, whatever it claims.
inline constexpr int kListTimeLimitMs = 10000;
inline constexpr qint64 kRemoteListByteLimit = 4 * 1024 * 1024;
// A driver file's transfer: 10 s, and one more for every 64 KB (begun) of its listed size.
int downloadTimeLimitMs(qint64 listedSize);

enum class RemoteFileStatus {
    New, // no such file in the Drivers folder
    Newer, // the site's date is at least one day after the local file's (or unreadable)
    Ok, // the local file is as new
    Refused, // the name is not a plain driver file name: never fetched nor installed
};

struct RemoteFile
{
    QString name; // field 1, lower case
    QString localDate; // "dd/mm/yyyy" of the Drivers file; "" when there is none
    QString localSize; // its length in bytes; "" when there is none
    QString siteDate; // field 2
    QString siteSize; // field 3
    QString url; // base address + "/" + name
    RemoteFileStatus status = RemoteFileStatus::Ok;

    bool wanted() const
    {
        return status == RemoteFileStatus::New || status == RemoteFileStatus::Newer;
    }
};

// A name the list may give: a plain file name (no folder, no "..") ending in .wcd, .ver
// or .def, in any letter case.
bool isDriverFileName(const QString &name);

// The list's lines in order (CR LF or LF, Windows-1252, empty lines skipped, each taken in
// lower case), as the hidden list box keeps them.
QStringList remoteListLines(const QByteArray &bytes);

// Takes a list line apart and compares it with the Drivers folder (names matched in any
// letter case). Dates are day/month/year with "/", whatever the locale.
RemoteFile classifyRemoteLine(const QString &line, const QString &baseUrl, const QString &drivers);
