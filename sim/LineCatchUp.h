#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace sim {

// Lets a test wait until a simulator's thread has read its line once after the call, so
// every byte written to the line before the call has been read and handled. The simulator
// lends the mutex and the condition variable that guard its log.
//
//   test thread:       catchUp.wait([&] { wake the simulator's poll }, timeoutMs)
//   simulator thread:  const auto asked = catchUp.asked();
//                      if (readable || catchUp.pending(asked)) read and handle the line;
//                      catchUp.answer(asked);
class LineCatchUp
{
public:
    LineCatchUp(std::mutex &mutex, std::condition_variable &changed)
        : m_mutex(mutex)
        , m_changed(changed)
    { }

    // False when the time-out passes first.
    template <typename WakeUp> bool wait(WakeUp wakeUp, int timeoutMs)
    {
        std::uint64_t ticket = 0;
        {
            std::lock_guard lock(m_mutex);
            ticket = ++m_asked;
        }
        wakeUp();
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(
            lock, std::chrono::milliseconds(timeoutMs), [&] { return m_done >= ticket; });
    }

    // On the simulator's thread, before it reads: the catch-ups asked so far.
    std::uint64_t asked() const
    {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }
    // Whether some of `asked` wait for the read (m_done is written on this thread only).
    bool pending(std::uint64_t asked) const { return asked != m_done; }
    // On the simulator's thread, after the read: answers the catch-ups asked before it.
    void answer(std::uint64_t asked)
    {
        if (!pending(asked))
            return;
        {
            std::lock_guard lock(m_mutex);
            m_done = asked;
        }
        m_changed.notify_all();
    }

private:
    std::mutex &m_mutex;
    std::condition_variable &m_changed;
    std::uint64_t m_asked = 0;
    std::uint64_t m_done = 0;
};

} // namespace sim
