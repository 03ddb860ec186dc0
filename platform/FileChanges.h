#pragma once

#include <QString>

namespace platform {

// Tests stop a save at each of its steps in turn: the program's changes to project files
// and folders (a file written, renamed or deleted, a folder made or removed) ask this seam
// first. With a hook installed, each change is shown to it before it happens; a change the
// hook refuses fails as if the file system had refused it. The hook may also end the
// process there, as a kill would.
class FileChangeHook
{
public:
    virtual ~FileChangeHook() = default;
    // `path` is the file or folder about to change; false refuses the change.
    virtual bool allow(const QString &path) = 0;
};

// One hook per process (shared by every deliverable); nullptr lets every change go ahead.
void installFileChangeHook(FileChangeHook *hook);

// True when the change of `path` may go ahead: always, unless a hook refuses it.
bool fileChangeAllowed(const QString &path);

} // namespace platform
