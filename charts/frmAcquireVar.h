#pragma once

#include "AcquisitionRun.h"
#include "FreeSpace.h"
#include "RunTimers.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

// The acquisition window: the user sets up the recording of one to four parameters of a
// drive into a chart file (address, parameters, interval and its unit, number of points,
// manual or event trigger, file) and starts it; the run (AcquisitionRun) samples on the
// window's timers and writes the chart file at its end. Every entry is checked as it is
// made; Start or Trigger shows only when the set-up is complete. Naming an existing chart
// file takes over its settings.
//
// Handlers run nested as a user's change would run them: code that selects an item or
// sets a text calls that control's handler at once. Esc never closes the window: during a
// run it ends the run. Help context 91. Everything runs on the GUI thread.
//
// MyProject: read (the project folder, the selected address).
// MyConf: writes strMaximizedfrmErr when the window closes.
// guDrive: read (the configured addresses and their models).
// guParameter: written for the chosen address (its driver).
// Also keeps uChartInfo current.
class frmAcquireVar : public QDialog, private AcquisitionDisplay
{
    Q_OBJECT
public:
    explicit frmAcquireVar(FreeSpaceQuery freeSpace = freeDiskBytes, QWidget *parent = nullptr);
    ~frmAcquireVar() override;

    // The file-name prompt's answer ("" after Cancel) as the click on the file name takes it.
    void takeFileName(const QString &answer);
    void LoadFileUpdateWindow();

    AcquisitionRun &run() { return m_run; }
    RunTimers &timers() { return m_timers; }

    QComboBox *cboDriveAddress() const { return m_cboDriveAddress; }
    QComboBox *cboNumberOfParameters() const { return m_cboNumberOfParameters; }
    QComboBox *cboPXXXn(int n) const { return m_cboPXXXn[std::size_t(n - 1)]; } // 1..4
    QComboBox *cboEvent() const { return m_cboEvent; }
    QComboBox *cboPXXX() const { return m_cboPXXX; }
    QLineEdit *txtContent() const { return m_txtContent; }
    QComboBox *cboTriggerMode() const { return m_cboTriggerMode; }
    QComboBox *cboTimeBetweenPointsUnit() const { return m_cboTimeBetweenPointsUnit; }
    QLineEdit *txtTimeBetweenPoints() const { return m_txtTimeBetweenPoints; }
    QLineEdit *mebTimeBetweenPoints() const { return m_mebTimeBetweenPoints; }
    QLineEdit *txtNumberOfPoints() const { return m_txtNumberOfPoints; }
    QLineEdit *rtfFileName() const { return m_rtfFileName; }
    QPushButton *cmdStart() const { return m_cmdStart; }
    QPushButton *cmdTrigger() const { return m_cmdTrigger; }
    QPushButton *cmdViewChart() const { return m_cmdViewChart; }
    QPushButton *cmdReset() const { return m_cmdReset; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdBrowse() const { return m_cmdBrowse; }
    QLabel *lblStart() const { return m_lblStart; }
    QLabel *lblTrigger() const { return m_lblTrigger; }
    QLabel *lblTimeBetweenPointsRange() const { return m_lblTimeBetweenPointsRange; }
    QLabel *lblElapsedTime() const { return m_lblElapsedTime; }
    QLabel *lblProgress() const { return m_lblProgress; }
    QLabel *imgTrigger1() const { return m_imgTrigger1; }
    QProgressBar *prgProgress() const { return m_prgProgress; }
    QWidget *fraProgress() const { return m_fraProgress; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void buildWindow();
    void Form_Load();
    void Form_Unload();
    void resetWindow();
    void cmdReset_Click();
    void cmdOK_Click();
    void cmdViewChart_Click();
    void cmdBrowse_Click();
    void rtfFileName_Click();
    void cmdStart_Click();
    void cmdTrigger_Click();
    void cboDriveAddress_Click();
    void cboNumberOfParameters_Click();
    void cboPXXX_Click();
    void cboEvent_Click();
    void cboTriggerMode_Click();
    void cboTimeBetweenPointsUnit_Click();
    void txtTimeBetweenPoints_Change();
    void txtTimeBetweenPoints_LostFocus();
    void mebTimeBetweenPoints_LostFocus();
    void txtNumberOfPoints_Change();
    void txtContent_Change();
    void updateStartButtons();
    void takeOverChartInfo();
    void fillParameterLists(int address);
    RunSettings latchedSettings() const;
    // The chosen unit; none when the list has no selection (a chart file's unknown unit).
    std::optional<IntervalUnit> unit() const;
    // Puts the last accepted text back; its check runs again when the text changes.
    void putBack(QLineEdit *box, const QString &text, void (frmAcquireVar::*check)());
    // Selects the item of that text (none when missing) and runs the list's handler.
    void selectByText(QComboBox *list, const QString &text, void (frmAcquireVar::*handler)());
    void setHeightTwips(int twips);

    // AcquisitionDisplay
    void enableSettings(bool enabled) override;
    void showProgressArea(bool shown) override;
    void showProgress(int barValue, qint64 pointCount) override;
    void clearProgressText() override;
    void showTriggerIndicator(bool shown) override;
    bool isTriggerIndicatorShown() const override;
    void showElapsedTime(const QString &text) override;
    void updateViewChartButton() override;

    FreeSpaceQuery m_freeSpace;
    RunTimers m_timers;
    AcquisitionRun m_run;
    QString m_lastPoints; // the last accepted number of points
    QString m_lastInterval; // the last accepted interval
    int m_toldNoDriverAt = 0; // the address last told to have no driver file; 0 for none

    QGroupBox *m_fraFileName = nullptr;
    QLineEdit *m_rtfFileName = nullptr;
    QPushButton *m_cmdBrowse = nullptr;
    QWidget *m_picDriveAddress = nullptr;
    QComboBox *m_cboDriveAddress = nullptr;
    QWidget *m_picNumberOfParameters = nullptr;
    QComboBox *m_cboNumberOfParameters = nullptr;
    std::array<QComboBox *, 4> m_cboPXXXn{};
    QWidget *m_picTime = nullptr;
    QLineEdit *m_txtTimeBetweenPoints = nullptr;
    QLineEdit *m_mebTimeBetweenPoints = nullptr;
    QComboBox *m_cboTimeBetweenPointsUnit = nullptr;
    QLabel *m_lblTimeBetweenPointsRange = nullptr;
    QLabel *m_lblElapsedTime = nullptr;
    QLabel *m_lblTimeBetweenPointsPB = nullptr;
    QLineEdit *m_txtNumberOfPoints = nullptr;
    QWidget *m_picMode = nullptr;
    QComboBox *m_cboTriggerMode = nullptr;
    QComboBox *m_cboEvent = nullptr;
    QComboBox *m_cboPXXX = nullptr;
    QLineEdit *m_txtContent = nullptr;
    QPushButton *m_cmdStart = nullptr;
    QPushButton *m_cmdTrigger = nullptr;
    QLabel *m_lblStart = nullptr;
    QLabel *m_lblTrigger = nullptr;
    QLabel *m_imgTrigger1 = nullptr;
    QPushButton *m_cmdViewChart = nullptr;
    QPushButton *m_cmdReset = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QWidget *m_fraProgress = nullptr;
    QProgressBar *m_prgProgress = nullptr;
    QLabel *m_lblProgress = nullptr;
};
