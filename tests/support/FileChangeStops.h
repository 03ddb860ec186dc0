#pragma once

#include "platform/FileChanges.h"

#include <QString>
#include <QStringList>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Stands in for the file system's answer to the program's changes of files and folders
// while it lives (platform::installFileChangeHook): it lists them in order and stops the
// one chosen, refused as by a failing disk or as by a kill of the program right there.
class FileChangeStops : public platform::FileChangeHook
{
public:
    enum class Stop {
        None,
        Refuse, // the chosen change fails; the ones after it go ahead
        RefuseFrom, // the chosen change and every later one fail
        Kill, // the process is killed before the chosen change (SIGKILL: nothing runs after)
    };

    FileChangeStops() { platform::installFileChangeHook(this); }
    ~FileChangeStops() override { platform::installFileChangeHook(nullptr); }
    FileChangeStops(const FileChangeStops &) = delete;
    FileChangeStops &operator=(const FileChangeStops &) = delete;

    // From now on, counting from 1, change number `number` is stopped as `stop`.
    void stopAt(int number, Stop stop)
    {
        changes.clear();
        m_at = number;
        m_stop = stop;
    }

    // The paths of the changes asked for since stopAt, in order (a refused one included).
    QStringList changes;
    // Every change of a path for which this is true fails (besides the one stopped).
    std::function<bool(const QString &path)> refuse;
    // Called before each change with its number and path (to pause there, for instance).
    std::function<void(int number, const QString &path)> onChange;

    bool allow(const QString &path) override
    {
        changes << path;
        const int number = int(changes.size());
        if (onChange)
            onChange(number, path);
        if (refuse && refuse(path))
            return false;
        if (m_stop == Stop::Kill && number == m_at)
            ::kill(::getpid(), SIGKILL);
        return !((m_stop == Stop::Refuse && number == m_at)
            || (m_stop == Stop::RefuseFrom && number >= m_at));
    }

private:
    int m_at = 0;
    Stop m_stop = Stop::None;
};

// Runs `work` in a forked copy of this process and waits for it to end; true when it was
// killed. The copy never returns into the test: it ends with `work`.
inline bool runInChild(const std::function<void()> &work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status);
}
