#pragma once

#include <QFileInfo>
#include <QFileInfoList>
#include <QString>
#include <QTemporaryDir>

// What every way of saving a project into another project folder shares: File > Save As
// copies the open project's files, the conversions store the drives held in memory. A new
// project is filled in a hidden folder beside its place and renamed into place when whole;
// an existing project's files are replaced only while it carries the mark of an unfinished
// copy, and a marked project does not open. So a save that stops part-way, killed or out of
// room, never leaves a folder that passes for a project made of files of two. Only regular
// files of the project's own go from one project to another. Paths are absolute and lie in
// MyTarvenhold.strProjects.
//
//   StagedProjectFolder staged;                    // .saveas-XXXXXX in Projects
//   ... write the files into staged.path() ...
//   failed = exists ? staged.replaceFilesOf(target) : (staged.moveTo(target) ? "" : target);
//
// Records: reads MyTarvenhold.strProjects.

// The file that lies in a project folder while files go into it.
inline constexpr auto kIncompleteMark = "SaveAs.incomplete";

// Whether the folder holds the mark (in any letter case).
bool isMarkedIncomplete(const QString &folder);
// Puts the mark into the folder, or takes it out again; false when that failed.
bool markIncomplete(const QString &folder);
bool unmarkIncomplete(const QString &folder);
// Whether the folder is a project's own: a project folder that holds a project main file, or
// the mark of a copy that did not finish (which a later save into it may complete).
bool holdsProjectOrUnfinishedCopy(const QString &folder);

// Whether a copy takes this entry of a project folder: a regular file of the project's
// own. A link would bring in a file from outside the project, a pipe or device would never
// end; a left-over of an unfinished save or the mark belongs to no project.
bool isCopiedProjectFile(const QFileInfo &entry);
// The folder's files a copy takes, by name.
QFileInfoList projectFilesToCopy(const QString &folder);
// Copies a regular file whole: written beside the target and renamed over it, so a failure
// leaves the old target as it was; a link at the target is replaced, never written
// through. A file of the same name in another letter case goes, so the folder does not
// hold both.
bool copyProjectFile(const QString &source, const QString &target);

// Deletes the files of a folder, links as links (never what they point to); sub-folders
// stay. False when one stays; `failedFile` then names it.
bool deleteFolderFiles(const QString &folder, QString *failedFile = nullptr);

// A hidden folder in Projects in which a project is filled before it takes its place. It
// goes with the object unless it was moved into place; what a killed program left is
// deleted at the next start (removeLeftOverSaveAsFolders).
class StagedProjectFolder
{
public:
    StagedProjectFolder();

    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.path(); }

    // Renames the folder to `target`, which must not exist yet: the new project appears
    // whole or not at all.
    bool moveTo(const QString &target);
    // Puts the staged files into the existing project folder `target` in place of its own
    // files (its sub-folders stay): the target is marked, its files deleted, the staged ones
    // moved in, the mark removed. A name whose place in the target is taken by a folder
    // stops it before anything changes. The path that failed, or "" when every file is in.
    QString replaceFilesOf(const QString &target);

private:
    QTemporaryDir m_folder;
};

// Deletes the staging folders that unfinished saves left in Projects; links are left alone.
// Run at start-up.
void removeLeftOverSaveAsFolders();
