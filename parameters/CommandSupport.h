#pragma once

// What the library's commands share.
//
// Records: OpenLink writes gobjPellor; ShowNoDriverMessage reads guDrive and MyConf.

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
void ShowNoDriverMessage(int address);
