#pragma once

#include "auxwindows/lumeno/LumenoClass.h"

#include <QString>

// The progress window of a run over steps 0..last (by default the parameter numbers
// 0..999), one LumenoClass object for the run: shown, ranged and titled when created,
// unloaded and released when destroyed. The window is repainted when a step moves its
// percentage, which looks the same as a repaint at every step and spares a long run most
// of them; after a step that sent telegrams the pending window events run at least once,
// so the program stays alive while the drive answers. Reads no program-wide record.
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
