#pragma once

#include "ParameterGridModel.h"
#include "conversion/ParameterFileWriter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The rules of the parameter grid, without a window: loading the grid from the drive's
// description file with the grid's own reader, the cell colours, the rows shown for the
// drive's control mode, the comparison with the factory settings, the placement of values
// and the parameter file written from the grid. The window (frmParameters) shows the
// model and calls these; tests call them directly. Runs on the GUI thread.
//
//   ParameterGrid grid(address);          // gintDriveAddress == address
//   ReadFile_Driver(address);             // the shared reader fills guParameter
//   grid.LoadFile_DriverIntoGrid();
//   grid.FormatCells();
//   grid.CorrectParameterNumberInGrid();
//   grid.ShowHideParameters();            // offline: the stored P202 / P028
//   grid.CompareAllParameters();
//
// Records: reads guDrive (the address's model), guParameter; writes guParameter.
// Only the address's table is touched: the loading writes its footnotes strNote1..strNote20
// and the offline P202 correction strContent[202]. Online, ShowHideParameters reads
// through gobjPellor.

// The window's monitoring timer as the rules see it: while it is enabled the grid is
// online. The visibility pass stops it while it moves rows and starts it again.
struct MonitoringTimer
{
    std::function<bool()> isEnabled;
    std::function<void(bool enabled)> setEnabled;
};

class ParameterGrid
{
public:
    explicit ParameterGrid(int address);

    ParameterGridModel &model() { return m_model; }
    const ParameterGridModel &model() const { return m_model; }
    int address() const { return m_address; }
    // The model text of the address's drive record ("KVX-09").
    QString driveModel() const;

    void setMonitoringTimer(MonitoringTimer timer) { m_timer = std::move(timer); }
    // Online: the monitoring timer is enabled.
    bool isOnline() const;

    // ---- Loading (the grid's own reader of the description file) ----
    // The heading row from text 1033, one row per record line, the trailing empty row, and
    // the footnotes (1)..(20) into guParameter. A record line without exactly 14 "#" is
    // logged and still becomes a row; the user hears of it from the shared reader
    // (ReadFile_Driver), which reads the same file first. False when the file cannot be
    // read (the grid is then left with its heading and the empty row).
    bool LoadFile_DriverIntoGrid();
    // The colours, fonts and alignments of every cell.
    void FormatCells();

    // ---- Rows shown by drive family and control mode ----
    // Forgets the last arranged control mode, so the next pass rearranges the rows.
    void InitGridVars();
    // KVX-09: the rows "P990" and "P991" become "P136V" and "P169V" with the contents of
    // P136 and P169.
    void CorrectParameterNumberInGrid();
    // Shows the rows that apply to the drive's control mode: online the mode is read from
    // the drive, offline taken from the contents (an invalid KVX-09 P202 is corrected to 0
    // with a message, and the grid counts as changed).
    void ShowHideParameters();
    void ShowHideParametersForKVX09(int intP202Content);
    void ShowHideParametersForYBN04(int intP028Content);
    void ShowHideParametersForYBN05(int intP202Content);
    // Every parameter above P100 (first positioning board), or P750..P899 (second), with
    // their secondary rows.
    void ShowHideZtl01Parameters(bool blnVisible);
    void ShowHideZtl02Parameters(bool blnVisible);
    // A parameter row of the drive's positioning board (YBN-04 above P100, YBN-05
    // P750..P899), which the control mode shows or hides.
    bool isPositioningBoardRow(int row) const;
    // The first row named strParameter with its secondary rows; the last row handled, or
    // -1 when no row has that name.
    int PxxxInGridVisible(const QString &strParameter, bool blnVisible);
    // The secondary rows after intRow; returns the last row handled (intRow when none).
    int MoreRowsVisible(bool blnVisible, int intRow);
    // Toggles the secondary rows of every shown parameter; a parameter hidden by a rule
    // keeps its secondary rows hidden.
    void cmdViewHideRows_Click();
    // Applies the secondary-row state again to the rows now shown.
    void reapplySecondaryRows();

    // ---- Comparison, value placement and saving ----
    // COMPARISON of a row: "Changed" in red when the factory and user's settings differ as
    // numbers, empty when equal, empty on &HC0E0FF when either is not a number.
    void CompareOneParameter(int row);
    void CompareAllParameters();
    // USER'S SETTING of the first row named strParameter; the row, or -1.
    int LoadPxxxWithValue(const QString &strParameter, const QString &value);
    // USER'S SETTING of the row "P" + three digits of intPXXX; the row, or -1.
    int ChangeGridContent(int intPXXX, int intPxxxContent);
    // The lines of the parameter file: every shown parameter row, in grid order, with
    // its USER'S SETTING as it stands; "P136V" and "P169V" write P136 and P169. The
    // positioning board's parameters are written hidden too: the control mode hides them
    // from view, not from the drive's set.
    QList<ParameterFileEntry> parameterFileEntries() const;
    // A parameter row whose value is a map of bits (the digital inputs, outputs and
    // relays): "00010010" as the drive shows it, not a number.
    bool showsBitMap(int row) const;
    // Writes those lines to the file whole (the old file stays when the write fails), with
    // the progress window. False when it could not be written.
    bool WriteFile_FromGrid(const QString &fileName) const;

    // ---- State kept for the window ----
    bool blnContentChanged = false; // contents not yet stored in the parameter file
    bool blnShowSecondaryRows = true;
    int intP202 = 0; // KVX-09 control mode as last obtained
    int intLastP202 = 999; // KVX-09/YBN-05 mode of the last arrangement; 999 none yet
    int intLastP028 = 999; // YBN-04 mode of the last arrangement

private:
    // Stops the monitoring timer for a rearrangement; true when it was running.
    bool pauseMonitoring();
    void resumeMonitoring(bool wasRunning);
    // A family's rows: `arrange` runs (timer paused, "NewItem.wav") only when the mode
    // value differs from the one of the last pass; then the value is remembered.
    void rearrangeOnChange(int value, int &lastValue, const std::function<void()> &arrange);
    // Online: the drive's value of a mode parameter, when it answers.
    std::optional<int> readModeFromDrive(int parameter) const;
    void arrangeKvx09Twins(bool vector);

    int m_address;
    ParameterGridModel m_model;
    MonitoringTimer m_timer;
};

// The grid's heading from the format string of text 1033: "^NOTE   |^PXXX |<FUNCTION|..."
// gives each column its title and alignment ("^" centred, "<" left, ">" right).
struct GridHeading
{
    QString title;
    Qt::Alignment alignment;
};
QList<GridHeading> headingsOfFormat(const QString &format);
