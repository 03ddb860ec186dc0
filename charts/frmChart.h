#pragma once

#include "ChartDataWindow.h"
#include "ChartPlot.h"
#include "ChartReport.h"

#include <QDialog>
#include <array>
#include <memory>

class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSlider;
class QSpinBox;
class QTextEdit;

// The chart window: one chart file, its settings in the information panel, a legend of up
// to four curves with their scales, and one data window of the file's points in the chart,
// paged with the scroll bar and sized with the points-per-division slider. Grid, markers,
// lines and the chart type are kept in the settings section "frmChart" with the window's
// position. Print and Export end the modal display with the window still loaded;
// ShowChart then prints and unloads it.
//
// Everything runs on the GUI thread.
//
// Records: reads guDrive (the drive of the chart's address) and writes guParameter of that
// address (its driver's descriptions); reads and writes MyConf (strGrid, strMarker,
// strLine, intChartType) and uChartInfo.
class frmChart : public QDialog
{
    Q_OBJECT

public:
    explicit frmChart(QWidget *parent = nullptr);
    ~frmChart() override;

    // Opens the chart file: its settings into uChartInfo, the drive's descriptions, the
    // first data window. A file the window cannot show is told to the user and the window
    // closes itself when shown. False then.
    bool Create1Chart(const QString &strFileName);
    // Sets the check boxes and the chart type from MyConf ("Yes" ticks, "No" clears, any
    // other text leaves a box as it is).
    void UpdateControls();

    // The chart as it is shown, for the report and the clipboard.
    QImage chartPicture();
    // What the report prints of the window.
    ChartReportContent reportContent() const;
    // Runs the unload step once, if the window has not been unloaded yet.
    void unload();

    QChart *chart() const;
    const ChartDataWindow *dataWindow() const { return m_data.get(); }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildWindow();
    void Form_Load();
    void Form_Unload();
    void LoadComboBoxWithChartType(QComboBox *box);
    void LoadDataIntofrmChartWindow();
    void ReadChartDataWindow();
    void syncScrollControls();
    bool refuse(const QString &reason);

    void chkGrid_Click();
    void chkMarker_Click();
    void chkLine_Click();
    void cboChartType_Click();
    void cmdOK_Click();
    void cmdPrint_Click();
    void cmdUpdateChart_Click();
    void cmdExport_Click();
    void hsbGraph_Change(int position);
    void sldPointsPerDivision_Change(int value);

    std::unique_ptr<ChartDataWindow> m_data;
    PlotWindow m_plot; // the points drawn last
    int m_curves = 0;
    int m_address = 0;
    bool m_refused = false;
    bool m_unloaded = false;
    bool m_syncing = false;

    QTextEdit *m_rtfInfo = nullptr;
    std::array<QLabel *, 4> m_picPXXX{};
    std::array<QLabel *, 4> m_lblPXXX{};
    std::array<QLabel *, 4> m_lblPXXXFunction{};
    std::array<QLineEdit *, 4> m_txtScale{};
    std::array<QSpinBox *, 4> m_upd{};
    QLabel *m_lblScaleMsg = nullptr;
    QChartView *m_mscChart1 = nullptr;
    QScrollBar *m_hsbGraph = nullptr;
    QSlider *m_sldPointsPerDivision = nullptr;
    QLabel *m_lblPointsPerDivision = nullptr;
    QComboBox *m_cboChartType = nullptr;
    QLabel *m_lblChartType = nullptr;
    QCheckBox *m_chkGrid = nullptr;
    QCheckBox *m_chkMarker = nullptr;
    QCheckBox *m_chkLine = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdPrint = nullptr;
    QPushButton *m_cmdUpdateChart = nullptr;
    QPushButton *m_cmdExport = nullptr;
};
