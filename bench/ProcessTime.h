#pragma once

#include <chrono>
#include <sys/resource.h>

// The wall time and this process's processor time of a piece of work, for the benchmarks.
namespace bench {

struct Sample
{
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double userSeconds = 0;
    long wakeUps = 0; // voluntary context switches: each time the process slept and woke
};

struct Usage
{
    double userSeconds;
    double systemSeconds;
    long wakeUps;
};

double seconds(const timeval &time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

Usage usage()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {seconds(usage.ru_utime), seconds(usage.ru_stime), usage.ru_nvcsw};
}

template <typename Work> Sample measure(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    const Usage before = usage();
    work();
    const Usage after = usage();
    Sample sample;
    sample.userSeconds = after.userSeconds - before.userSeconds;
    sample.cpuSeconds = sample.userSeconds + after.systemSeconds - before.systemSeconds;
    sample.wakeUps = after.wakeUps - before.wakeUps;
    sample.wallSeconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return sample;
}

} // namespace bench
