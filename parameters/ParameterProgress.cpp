#include "ParameterProgress.h"

#include "common/WindowHelpers.h"
#include "drivecomm/ParameterTable.h"

namespace {
constexpr int kLast = kParameterCount - 1;
} // namespace

ParameterProgress::ParameterProgress(const QString &title)
{
    m_lumeno.ShowLumenoWindow();
    m_lumeno.InitLumeno(0, kLast, title);
    step(0, true);
}

ParameterProgress::~ParameterProgress()
{
    m_lumeno.UnloadLumeno();
}

void ParameterProgress::step(int n, bool sentTelegrams)
{
    // Half percents: the shown text changes no more often, however it is rounded.
    const int halfPercent = n * 100 / kLast;
    if (halfPercent != m_shownHalfPercent || n == kLast) {
        m_shownHalfPercent = halfPercent;
        m_lumeno.ShowCurrentPosition(n);
    } else if (sentTelegrams) {
        WaitForEventsToFinish(1);
    }
}
