#pragma once

#include "common/Settings.h"
#include "drivecomm/LinkAccess.h"

// For tests that link `drivecomm`: link objects made from now on wait `timeoutMs` for an
// answer, and an open link is made again so that it does too.
inline void useTelegramTimeout(int timeoutMs)
{
    // A link object hands its records back to the settings store when it goes: first.
    const bool wasOpen = gobjPellor != nullptr;
    SerialPortKill();
    MyConf.intTelegramTimeout = timeoutMs;
    WinReg_SaveMyconf();
    if (wasOpen)
        SerialPortInitialize();
}
