#pragma once

#include "platform/Clock.h"

#include <QList>

// Stands in for the program's fixed waits while it lives: records each wait's length and
// returns at once, so a test sees a 7000 ms pause without spending it.
class RecordedSleeps : public platform::SleepHook
{
public:
    RecordedSleeps() { platform::installSleepHook(this); }
    ~RecordedSleeps() override { platform::installSleepHook(nullptr); }
    RecordedSleeps(const RecordedSleeps &) = delete;
    RecordedSleeps &operator=(const RecordedSleeps &) = delete;

    QList<int> waits;
    void sleep(int milliseconds) override { waits.append(milliseconds); }
};
