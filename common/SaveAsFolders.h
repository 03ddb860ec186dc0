#pragma once

#include <QFileInfo>
#include <QFileInfoList>
#include <QString>
#include <memory>

class QLockFile;

// What every way of saving a project into another project folder shares: File > Save As
// copies the open project's files, the conversions store the drives held in memory. A new
// project is filled in a hidden folder beside its place and renamed into place when whole.
// The conversions' store replaces an existing project's files in steps that can each be
// undone or finished: the staged folder records that it is complete and for which target,
// the target's mark names the staged folder, the target's old files wait in the staged
// folder while the new ones go in. A failure puts the old files back before the caller's
// box; after a kill the next start (or open of the target) finishes the replacement. Save
// As merges its files into an existing project under a mark of its own, which does not
// open. Either way a save that stops part-way never leaves a folder that passes for a
// project made of files of two, and the target's sub-folders stay where they are. Only
// regular files of the project's own go from one project to another. Paths are absolute
// and lie in MyTarvenhold.strProjects.
//
// Each staged folder is held by a lock beside it (".saveas-XXXXXX.lock") for as long as
// its save runs, so a start of the program, or an open, by another user or from another
// runtime folder sharing Projects, leaves it alone.
//
//   StagedProjectFolder staged;                    // .saveas-XXXXXX in Projects, locked
//   ... write the files into staged.path() ...
//   failed = exists ? staged.replaceFilesOf(target) : (staged.moveTo(target) ? "" : target);
//
// Records: reads MyTarvenhold.strProjects.

// The file that lies in a project folder while files go into it.
inline constexpr auto kIncompleteMark = "SaveAs.incomplete";

// Whether the folder holds the mark (in any letter case).
bool isMarkedIncomplete(const QString &folder);
// Puts the mark into the folder, or takes it out again; false when that failed. A mark
// may name the staged folder whose files are replacing the folder's (replaceFilesOf).
bool markIncomplete(const QString &folder, const QString &stagedName = {});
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

// A hidden folder in Projects in which a project is filled before it takes its place,
// locked for the object's life. It goes with the object unless it was moved into place or
// must stay for an unfinished replacement; what a killed program left is deleted or
// finished at the next start (removeLeftOverSaveAsFolders).
class StagedProjectFolder
{
public:
    StagedProjectFolder();
    ~StagedProjectFolder();
    StagedProjectFolder(const StagedProjectFolder &) = delete;
    StagedProjectFolder &operator=(const StagedProjectFolder &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }

    // Renames the folder to `target`, which must not exist yet: the new project appears
    // whole or not at all.
    bool moveTo(const QString &target);
    // Puts the staged files into the existing project folder `target` in place of its own
    // files (its sub-folders stay). A name whose place in the target is taken by a folder
    // stops it before anything changes. The path that failed, or "" when every file is in.
    // On a failure the target holds its old files again, unmarked as before; only when
    // even that fails is it left marked, with this folder kept, for the next start or open
    // to finish.
    QString replaceFilesOf(const QString &target);

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_remove = true;
};

// Run at start-up: finishes the replacements that staged folders in Projects were making
// when their program was killed, and deletes those folders and what else unfinished saves
// left there. A staged folder whose lock is held (its save still runs) is left alone;
// links are left alone.
void removeLeftOverSaveAsFolders();

// Run when a project is opened: a project whose mark names a staged folder holding the
// whole new project, which no running save holds, gets its replacement finished. True
// when the folder no longer carries the mark.
bool finishStoreInto(const QString &target);
