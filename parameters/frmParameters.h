#pragma once

#include "ParameterGrid.h"

#include <QDateTime>
#include <QDialog>
#include <array>
#include <functional>

class ParameterGridView;
class QLabel;
class QMouseEvent;
class QPushButton;
class QTextEdit;
class QTimer;
class ValueEntryEdit;

// The parameter window: the complete parameter list of one drive of the project, compared
// with the factory settings, edited offline (the project's parameter file) or monitored and
// edited online (the drive at the address, polled once a second through the deliverable's
// open link). The opening commands (ParameterGridCommands.h) load and show it modally.
//
//   frmParameters window(address);            // Form_Load: layout, stored size, "Offline"
//   if (!window.LoadFilesIntoWindow(true)) ... // no description file: not shown
//   window.FormatCells(); window.CorrectParameterNumberInGrid();
//   window.ShowHideParameters(); window.CompareAllParameters();
//   window.exec();
//
// The window keeps its size, position and column widths, for the normal and the maximised
// state, in section "frmParameters" (twips), and MyConf.strMaximizedfrmParameters. Online
// it is exactly while tmrMonitoring runs; the link state it shows ("Online", "Offline") is
// kept in a flag of its own. Its polls never run inside one another. Everything runs on the
// GUI thread.
//
// Records: reads guDrive, MyProject, guParameter, MyConf; writes guParameter, MyConf.
// MyProject: intSelectedDrive and the folder; guParameter: the address's table (loading
// writes the description, the contents, the footnotes); MyConf: strMaximizedfrmParameters
// only. Online it reads and writes through gobjPellor.
class frmParameters : public QDialog
{
    Q_OBJECT
public:
    // The check of a KVX-09 waiting in a commissioning mode, run at every poll with the
    // project's selected address (OperatingModeKVX09 when none is given).
    using OperatingModeCheck = std::function<bool(int &intDriveAddress)>;

    explicit frmParameters(int address, OperatingModeCheck check = {}, QWidget *parent = nullptr);
    ~frmParameters() override;

    ParameterGrid &grid() { return m_grid; }
    int address() const { return m_grid.address(); }

    // ---- Opening ----
    // Loads the drive's description (and with true the project's parameter file) into the
    // table and the grid, with the progress window, and sets up the footnote buttons. False
    // when the description file cannot be read: the window must not be shown.
    bool LoadFilesIntoWindow(bool blnLoadParametersYesNo);
    void FormatCells() { m_grid.FormatCells(); }
    void CorrectParameterNumberInGrid() { m_grid.CorrectParameterNumberInGrid(); }
    void ShowHideParameters() { m_grid.ShowHideParameters(); }
    void CompareAllParameters() { m_grid.CompareAllParameters(); }
    // The online monitor: both timers on. The offline editor and the debug variant leave
    // them off.
    void startMonitoring();
    // Online: tmrMonitoring is enabled.
    bool isOnline() const { return m_monitoring; }
    // The offline editor's and the debug variant's elapsed-time label: off, empty, grey.
    void disableElapsedTime();
    // The debug variant loads no contents, so it has none to store: closing it never asks
    // to save (an empty grid written over the project's parameter file would blank it).
    void neverOfferToSave() { m_offersToSave = false; }

    // ---- Online cycle ----
    // One poll: the operating-mode check (a failure closes the window), the status read,
    // the link indication, the rows for the control mode, the rows on screen read.
    void tmrMonitoring_Timer();
    void tmrElapsedTime_Timer();
    // The link indication: "Offline" (grid disabled and the rows on screen emptied) or
    // "Online", each with its sound once per change.
    void OnLineIndication(bool blnOk);
    // True when a poll's operating-mode check closed the window.
    bool closedByOperatingModeCheck() const { return m_closedByCheck; }
    // Empties USER'S SETTING of the rows on screen.
    void ClearGrid();
    void InitGridVars() { m_grid.InitGridVars(); }

    // ---- User actions ----
    void msgParameters_Click(int row);
    void txtNew_KeyPress(int KeyAscii);
    void cmdNote_Click(int k);
    void cmdViewHideRows_Click();
    void cmdExport_Click();
    void cmdPrint_Click();
    void cmdHelp_Click();
    void cmdOK_Click();
    // The help topic F1 opens: 65 online, 51 offline.
    int helpContext() const { return m_helpContext; }

    // ---- Layout ----
    void PositionControls();
    void ResizeControls();

    // ---- Controls ----
    ParameterGridView *msgParameters() const { return m_msgParameters; }
    QTextEdit *rtfNote() const { return m_rtfNote; }
    QPushButton *cmdNote(int k) const { return m_cmdNote[std::size_t(k - 1)]; }
    QPushButton *cmdViewHideRows() const { return m_cmdViewHideRows; }
    QPushButton *cmdExport() const { return m_cmdExport; }
    QPushButton *cmdPrint() const { return m_cmdPrint; }
    QPushButton *cmdHelp() const { return m_cmdHelp; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    ValueEntryEdit *txtNew() const { return m_txtNew; }
    QPushButton *cmdEnter() const { return m_cmdEnter; }
    QPushButton *cmdEsc() const { return m_cmdEsc; }
    QLabel *lblOnOffLine() const { return m_lblOnOffLine; }
    QLabel *lblElapsedTime() const { return m_lblElapsedTime; }
    QLabel *lblDriveAddress() const { return m_lblDriveAddress; }
    QLabel *lblType() const { return m_lblType; }
    QLabel *imgRefresh() const { return m_imgRefresh; }
    QTimer *tmrMonitoring() const { return m_tmrMonitoring; }
    QTimer *tmrElapsedTime() const { return m_tmrElapsedTime; }
    // True while a poll runs (its events at the end included).
    bool polling() const { return m_inPoll; }

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void restoreLayout();
    void storeLayout();
    void fillFunctionColumn();
    // Runs when the window closes; false keeps it open (Cancel, or a save that failed).
    bool Form_Unload();
    // The entry of a value over a cell.
    void openEntry(int row);
    void closeEntry();
    void enterValue();
    bool storeOfflineValue(int n, const QString &text, double value);
    // The entry, as it opens, takes no click queued before it, nor the second click of a
    // double-click on the grid.
    void refuseQueuedClicks();
    bool takesEntryClick(const QMouseEvent &click) const;
    void enableGridUnlessOffline();

    ParameterGrid m_grid;
    // The parameter file the contents belong to: the one the loading read (the address's,
    // or a user set), else the address's own. Saving and the export go beside it.
    QString m_parametersFile;
    OperatingModeCheck m_operatingModeCheck;
    QDateTime m_dteMonitoringStart;
    int m_intLastWindowState = 0; // 0 normal, 1 minimised, 2 maximised
    int m_helpContext;
    bool m_monitoring = false;
    bool m_linkShownOnline = true; // the indication last shown; "Online" until told
    bool m_inPoll = false;
    bool m_closedByCheck = false;
    bool m_unloaded = false;
    bool m_offersToSave = true;
    bool m_entryOpen = false;
    // False from the opening of the entry until the input queued before it has run.
    bool m_entryTakesClicks = true;
    ulong m_lastGridMouseEvent = 0; // the time stamp of the grid's last mouse event
    int m_entryRow = -1;
    int m_intEditParameter = -1;
    const QEvent *m_lastKey = nullptr;

    ParameterGridView *m_msgParameters;
    QTextEdit *m_rtfNote;
    std::array<QPushButton *, 20> m_cmdNote{};
    QPushButton *m_cmdViewHideRows;
    QPushButton *m_cmdExport;
    QPushButton *m_cmdPrint;
    QPushButton *m_cmdHelp;
    QPushButton *m_cmdOK;
    ValueEntryEdit *m_txtNew;
    QPushButton *m_cmdEnter;
    QPushButton *m_cmdEsc;
    QLabel *m_lblOnOffLine;
    QLabel *m_lblElapsedTime;
    QLabel *m_lblDriveAddress;
    QLabel *m_lblType;
    QLabel *m_imgRefresh;
    QTimer *m_tmrMonitoring;
    QTimer *m_tmrElapsedTime;
};
