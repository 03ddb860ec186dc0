#pragma once

#include "auxwindows/lumeno/LumenoClass.h"

#include <QString>

// The progress window of a run over steps 0..last (by default the parameter numbers
// 0..999), one LumenoClass object for the run: shown, ranged and titled when created,
// unloaded and released when destroyed. A step that moves the percentage goes to the
// window (which paints at most ten times a second); after a step that sent
// telegrams the pending window events run at least once, so the program stays alive while
// the drive answers. Reads no program-wide record.
class ParameterProgress
{
public:
    explicit ParameterProgress(const QString &title, int last = 999);
    ~ParameterProgress();
    ParameterProgress(const ParameterProgress &) = delete;
    ParameterProgress &operator=(const ParameterProgress &) = delete;

    void step(int n, bool sentTelegrams);

private:
    LumenoClass m_lumeno;
    int m_last;
    int m_shownHalfPercent = -1;
};
