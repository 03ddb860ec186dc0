#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start; wraps modulo 2^32 like the tick counter that
// the time-outs were written against, so callers subtract in 32-bit unsigned arithmetic.
std::uint32_t tickCount();

// Blocks the calling thread (and so the user interface) for the given milliseconds.
// Processes no events.
void sleepMs(int milliseconds);

// Tests replace the fixed waits of the program (a pause after a drive's reset, before a
// write to a DC drive, ...): with a hook installed, sleepMs hands the wait to it instead of
// blocking, so a test sees each wait and its length without spending it. Telegram
// time-outs wait on the port, not through sleepMs, and are not affected.
class SleepHook
{
public:
    virtual ~SleepHook() = default;
    virtual void sleep(int milliseconds) = 0;
};

// One hook per process (shared by every deliverable); nullptr restores real waits.
void installSleepHook(SleepHook *hook);

} // namespace platform
