#pragma once

#include <QString>
#include <QStringList>

// File and folder helpers. Every path is absolute; a relative path is refused (false or
// an empty result). File names in the Drivers and project folders are matched without
// regard to letter case, as the files come from a system that ignored it.

// True for a name that may become a project or file name inside its folder: not empty,
// not "." or "..", no leading or trailing blanks or dots, no control characters and none
// of \ / : * ? " < > |.
bool ValidateFileName(const QString &name);
// True for an ordinary, not hidden, file.
bool FileExists(const QString &path);
// True for a folder (not for a file); false for "".
bool FolderExists(const QString &strPath);
// Creates one folder (its parent must exist); true when the folder exists afterwards.
bool CreateFolder(const QString &path);
// The folder's files with that extension ("par", ".par", "*.par" alike; "" for every
// file), hidden ones included, by name; with blnRetFullPath each with the folder in front.
QStringList GetFolderFiles(
    const QString &strPath, const QString &strFilter = {}, bool blnRetFullPath = false);
// The last part of a path without its last extension: ".../01.par" gives "01".
QString GetBaseName(const QString &path);
// Appends value as the list's new last element.
template <typename List, typename Value> void push(List &list, const Value &value)
{
    list.append(value);
}

// The path of the entry that exists under the name in its folder, whatever the letter
// case of the name; the path itself when it exists as written or nothing matches.
QString resolveFileName(const QString &path);
// True when path (after resolving "." and "..") lies inside folder, not at folder itself.
bool isInsideFolder(const QString &path, const QString &folder);
