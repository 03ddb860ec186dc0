/*
 * Feeds a run's step numbers to its progress window, which lives as long as the object. A step
 * moves the shown position or, failing that, lets events run after telegrams.
 */
#include "ParameterProgress.h"

#include "common/WindowHelpers.h"

#include <algorithm>

ParameterProgress::ParameterProgress(const QString &title, int last)
    : m_last(std::max(last, 0))
{
    m_lumeno.ShowLumenoWindow();
    m_lumeno.InitLumeno(0, m_last, title);
    // The initial -1 differs from 0 and 100, so this first step is shown.
    step(0, true);
}

ParameterProgress::~ParameterProgress()
{
    m_lumeno.UnloadLumeno();
}

void ParameterProgress::step(int n, bool sentTelegrams)
{
    // Half percents: the shown text changes no more often, however it is rounded.
    const int halfPercent = m_last > 0 ? n * 100 / m_last : 100;
    if (halfPercent != m_shownHalfPercent || n == m_last) {
        m_shownHalfPercent = halfPercent;
        m_lumeno.ShowCurrentPosition(n);
    } else if (sentTelegrams) {
        WaitForEventsToFinish(1);
    }
}
