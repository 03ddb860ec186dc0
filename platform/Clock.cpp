/*
 * Supplies a millisecond counter from the monotonic clock and a blocking wait that an installed
 * hook takes over.
 */
#include "Clock.h"

#include "ProcessSeam.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
constexpr auto kSleepHook = "tarvenhold.platform.sleepHook";
}

std::uint32_t tickCount()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The narrowing wraps after about 49.7 days; unsigned subtraction still gives 6 from
    // 0xFFFFFFFE to 4.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void sleepMs(int milliseconds)
{
    if (auto *hook = seam::find<SleepHook>(kSleepHook)) {
        hook->sleep(milliseconds);
        return;
    }
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void installSleepHook(SleepHook *hook)
{
    seam::install(kSleepHook, hook);
}

} // namespace platform
