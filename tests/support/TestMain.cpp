#include "TestEnvironment.h"

#include <QApplication>
#include <QThreadPool>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define TARVENHOLD_LEAK_CHECK 1
#endif
#endif

namespace {

// Whether a thread of Qt's pool is still in the system.
bool poolThreadsLeft()
{
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name == "Thread (pooled)")
            return true;
    }
    return false;
}

} // namespace

// The leak checker stops every thread when it looks at the heap, and a thread on its way
// out meanwhile can crash it. So the threads the tests leave end first: image work (a
// chart's picture in a printout) leaves idle threads in Qt's pool, which Qt stops but
// does not wait out of the system; and the check runs here, before the threads that Qt
// ends only with the process (its proxy lookup's) are on their way out.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestEnvironment::instance();
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
        QThreadPool::globalInstance()->waitForDone();
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (poolThreadsLeft() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
#ifdef TARVENHOLD_LEAK_CHECK
    __lsan_do_leak_check();
#endif
    return result;
}
