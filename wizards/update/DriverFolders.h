#pragma once

#include <QString>
#include <QStringList>

// The folders the update works in: the download folder (Ftp) that receives the fetched
// files, the Drivers folder they are installed into, and the backup folder (DriversBackup)
// that keeps the previous Drivers files. Paths are absolute; names are plain file names.

// True when the download folder may be emptied and written: set, absolute, existing, and
// not the base, Projects or Drivers folder.
bool isUsableDownloadFolder(const QString &folder);
// Deletes the regular files and the links of the download folder (a link itself, never
// what it points to; not its subfolders).
// False when the folder is not usable or a file stayed.
bool emptyDownloadFolder(const QString &folder);

// Copies a file over any file of the destination name, whole (a failure leaves the old
// destination as it was) and keeping the source's modification time. A link at the
// destination is replaced by the file, never written through.
bool copyFileReplacing(const QString &source, const QString &destination);

// Copies every ordinary file of source into destination, replacing files of the same
// name, except the remote list; a link is copied as a link to the same place. Stops at
// the first failure, naming the file in *failed.
bool copyFolderFiles(const QString &source, const QString &destination, QString *failed = nullptr);

// Installs the downloaded files (names of files in the download folder) into the Drivers
// folder, each replacing the Drivers file of that name in any letter case; a link of that
// name is replaced by the file, and what it points to is left alone. When one cannot be
// installed, every file this call replaced is put back from the backup folder (a link as
// the link it was) and every file it added is removed again; false then, naming the file
// in *failed.
bool installDownloadedFiles(const QStringList &names, const QString &downloads,
    const QString &drivers, const QString &backup, QString *failed = nullptr);
