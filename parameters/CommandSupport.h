#pragma once

#include <QString>
#include <optional>

// What the library's commands share.
//
// OpenLink writes gobjPellor.

// The deliverable's link (gobjPellor) open for the life of a command, closed and released
// however the command ends.
struct OpenLink
{
    OpenLink();
    ~OpenLink();
    OpenLink(const OpenLink &) = delete;
    OpenLink &operator=(const OpenLink &) = delete;
};

// "There is no communication driver for this drive: " and the driver file the address's
// drive needs (its model when no file name can be built).
// Records: reads guDrive, MyConf.
void ShowNoDriverMessage(int address, std::optional<int> helpContext = std::nullopt);

// "The file could not be written: " and the path, with the exclamation icon.
void ShowFileNotWrittenMessage(const QString &path, std::optional<int> helpContext = std::nullopt);
