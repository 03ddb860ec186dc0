#pragma once

#include <QString>
#include <QStringList>

class QSaveFile;

// File and folder helpers. Every path is absolute; a relative path is refused (false or
// an empty result). File names in the Drivers and project folders are matched without
// regard to letter case, as the files come from a system that ignored it.

// True for a name that may become a project or file name inside its folder: not empty,
// not "." or "..", no leading or trailing blanks or dots, none of \ / : * ? " < > |, no
// control characters and no invisible ones that make a name look like another (format
// characters such as the right-to-left override, zero-width characters and the byte-order
// mark; line and paragraph separators), and not longer than a file system takes a name.
bool ValidateFileName(const QString &name);
// Every change these routines make to a file or folder first asks the platform's seam for
// tests (platform/FileChanges.h).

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
// True when path leads inside folder, not to folder itself: ".", ".." and every link on
// the way (a link at the end of path too) are followed, in path and in folder alike, so a
// link never leads out of the folder unseen.
bool isInsideFolder(const QString &path, const QString &folder);
// Where a path leads: "." and ".." resolved and every link on the way followed, also a
// link whose target does not exist yet (where writing through it would create a file).
// "" for a relative path or a chain of links that does not end.
QString followedPath(const QString &path);

// Opens file to write path whole: QSaveFile writes beside it and renames over it at
// commit. A link of that name is removed first and replaced by the regular file: a write
// never goes through a link to where it points. False when the file cannot be opened.
bool openWholeFile(QSaveFile &file, const QString &path);
// Puts a file opened by openWholeFile in its place, whole, or not at all: the bytes still
// buffered are written out and synced to the disk first, and a write, flush or sync that
// failed (no room, a size limit, an error the file system reports late) drops the new
// file and keeps the old one as it was. True when the new file stands in its place. Every
// whole-file write commits through it: QSaveFile::commit alone puts a cut or empty file
// in place when the bytes it buffered fail to reach the disk. `reason` gets what went
// wrong, as the system words it ("No space left on device").
bool commitWholeFile(QSaveFile &file, QString *reason = nullptr);
// Renames the file `from` to `to` in one step, replacing a file that stands at `to` (a
// folder there refuses it); both in one file system. False when it did not happen.
bool renameOver(const QString &from, const QString &to);
// True for the name of the temporary file of a whole-file write into a project folder that
// never finished: the name of a project file (its extension .qtp, .par, .rer, .wer, .mot,
// .hmi, .app or .log), a point and six letters or digits, as "Project.qtp.Xa3bQz". Such a
// file is what a program killed while saving leaves behind.
bool isLeftOverSaveFile(const QString &name);
// Deletes a file, or a link as a link (never what it points to); false when it stays.
bool deleteFile(const QString &path);
// Removes a folder that holds nothing; false when it stays.
bool removeEmptyFolder(const QString &path);
