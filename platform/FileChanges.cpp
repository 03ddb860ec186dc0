/*
 * Registers one file-change hook by name in the process seam, and lets a change through when none
 * is found there.
 */
#include "FileChanges.h"

#include "ProcessSeam.h"

namespace platform {

namespace {
constexpr auto kFileChangeHook = "tarvenhold.platform.fileChangeHook";
}

void installFileChangeHook(FileChangeHook *hook)
{
    seam::install(kFileChangeHook, hook);
}

bool fileChangeAllowed(const QString &path)
{
    auto *hook = seam::find<FileChangeHook>(kFileChangeHook);
    return !hook || hook->allow(path);
}

} // namespace platform
