#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start; wraps modulo 2^32 like the tick counter that
// the time-outs were written against, so callers subtract in 32-bit unsigned arithmetic.
std::uint32_t tickCount();

// Blocks the calling thread (and so the user interface) for the given milliseconds.
void sleepMs(int milliseconds);

} // namespace platform
