// The online cycle of the parameter window: the poll once a second, the link indication
// and the elapsed time.
#include "GridMonitoring.h"
#include "ParameterGridView.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/WindowHelpers.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ValueEntry.h"
#include "frmParameters.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QTimer>

void frmParameters::startMonitoring()
{
    m_monitoring = true;
    m_helpContext = 65;
    m_tmrMonitoring->start();
    m_tmrElapsedTime->start();
}

void frmParameters::tmrMonitoring_Timer()
{
    // A poll never runs inside another (a wizard or the events let through at its end),
    // nor once the window is closing or the link is gone.
    if (m_inPoll || m_unloaded || !gobjPellor)
        return;
    const QScopedValueRollback<bool> polling(m_inPoll, true);

    // The check may run a wizard: the timer waits meanwhile.
    int selectedDrive = MyProject.intSelectedDrive;
    const bool timerRan = m_tmrMonitoring->isActive();
    m_tmrMonitoring->stop();
    const bool ready = m_operatingModeCheck(selectedDrive);
    if (timerRan && m_monitoring)
        m_tmrMonitoring->start();
    if (!ready) {
        m_closedByCheck = true;
        cmdOK_Click();
        return;
    }
    if (!gobjPellor)
        return;

    m_imgRefresh->show();
    m_imgRefresh->repaint();
    m_msgParameters->setRedraw(false);
    const int rowsOnScreen = m_msgParameters->rowsOnScreen();
    if (!ReadMonitoredStatus(m_grid.address())) {
        OnLineIndication(false);
    } else {
        OnLineIndication(true);
        m_grid.ShowHideParameters();
        RefreshRows(m_grid, m_msgParameters->topRow(), rowsOnScreen);
    }
    m_imgRefresh->hide();
    m_imgRefresh->repaint();
    m_msgParameters->setRedraw(true);
    WaitForEventsToFinish(1);
}

void frmParameters::tmrElapsedTime_Timer()
{
    DisplayElapsedTime(
        m_lblElapsedTime, ElapsedTime(m_dteMonitoringStart, QDateTime::currentDateTime()));
    m_lblElapsedTime->repaint();
}

void frmParameters::OnLineIndication(bool blnOk)
{
    if (!blnOk && m_linkShownOnline) {
        m_linkShownOnline = false;
        RunWaveFileIfPossible(QStringLiteral("Clear.wav"), true);
        m_msgParameters->setEnabled(false);
        ClearGrid();
        InitGridVars();
        DisplayMode(m_lblOnOffLine, QStringLiteral("Offline"));
    } else if (blnOk && !m_linkShownOnline) {
        m_linkShownOnline = true;
        RunWaveFileIfPossible(QStringLiteral("Online.wav"), true);
        // An entry still open keeps the grid disabled until it closes.
        if (!m_entryOpen)
            m_msgParameters->setEnabled(true);
        DisplayMode(m_lblOnOffLine, QStringLiteral("Online"));
    }
}

void frmParameters::ClearGrid()
{
    const int top = m_msgParameters->topRow();
    const int count = m_msgParameters->rowsOnScreen();
    for (int row = top; row >= 0 && row < top + count; ++row)
        m_grid.model().setText(row, ColUserSetting, QString());
}

void frmParameters::enableGridUnlessOffline()
{
    m_msgParameters->setEnabled(!m_monitoring || m_linkShownOnline);
}
