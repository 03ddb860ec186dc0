#pragma once

#include "conversion/ConversionTypes.h"
#include "drivecomm/ParameterTable.h"

#include <QCursor>
#include <QDialog>
#include <QList>
#include <memory>
#include <optional>

class ConversionGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QTableWidgetItem;

// The review window of a conversion: every parameter the conversion gave a status, one
// block of grid rows each, with the source version's range and content beside the
// destination's range and converted content and the status in words. The user may
// correct destination contents in place; OK writes the window's copy of the table back
// into guParameter(address), Cancel (or closing the window) discards the corrections.
// Records: reads guDrive (type and firmware version); reads guParameter, and writes it on OK.
//
// The caller creates it, calls SetDriveInformation and GridLoadParameters, shows it
// modally (exec) only when GridLoadParameters returned true, and then deletes it. F1 opens
// help context 75.
//
// Grid rows: the column titles are the grid's header; data rows count from 0. Each row
// carries its parameter number; a block is its principal line and one secondary line per
// further line of its longer range text.
class frmParameterConversion : public QDialog
{
    Q_OBJECT
public:
    enum Column {
        ColMarker = 0,
        ColName,
        ColDescription,
        ColSourceRange,
        ColSourceContent,
        ColDestinationRange,
        ColDestinationContent, // the only editable column
        ColComparison,
        ColumnCount
    };

    explicit frmParameterConversion(QWidget *parent = nullptr);
    ~frmParameterConversion() override;

    // A content rounded to the decimals its unit code shows (see the .cpp for the table).
    QString FormatParameterConversion(const QString &content, int unit) const;
    // True after OK, false before it and after Cancel.
    bool ReturnState() const { return m_state; }
    // Takes a copy of the drive's table, fills the status bar and the column titles.
    void SetDriveInformation(int intAddress, const QString &vOrigem, const QString &vDestino);
    // KVX-09: puts the twins 990 and 991 under P136 and P169 and shows either the twins or
    // P136 and P169 by the control type P202.
    void GridBeforeShow();
    // The content rules of the drive's firmware version, on the window's table.
    bool ValidateKVX09v26xParameterContent(int n, const QString &content, bool previous) const;
    bool ValidateKVX09ParameterContent(int n, const QString &content) const;
    bool ValidateKVX09v24xParameterContent(int n, const QString &content, bool previous) const;
    bool ValidateKVX09v31xParameterContent(int n, const QString &content, bool previous) const;
    // Fills the grid with the parameters that have a status; false when there is none.
    bool GridLoadParameters(const ParameterTexts &ListaParametrosAlterados,
        const ParameterTexts &OriginalVersionAdjustableRange,
        const ParameterTexts &OriginalVersionUserSettings);

    // Editing: whether a content may be accepted for parameter n (unit decimals, the
    // description's limits, else the KVX-09 rules), the editable-cell rule, and the
    // in-cell editor over the current cell.
    bool ValidateParameterContent(int n, const QString &v);
    bool GridIsEditableCell(int row, int column) const;
    void GridEditCell();

    // What the window shows and holds.
    QTableWidget *msgGrid() const;
    QLineEdit *txtGridEdit() const { return m_txtGridEdit; }
    QPushButton *cmdExpand() const { return m_cmdExpand; }
    QPushButton *cmdColapse() const { return m_cmdColapse; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }
    QLabel *lblMessage() const { return m_lblMessage; }
    // The text of a status-bar panel: "Address", "DriveType", "vOrigem", "vDestino".
    QString panelText(const QString &key) const;
    // The parameter number a row carries (-1 for no row).
    int rowParameter(int row) const;
    const tParameter &uParameter() const { return *m_uParameter; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Review (grid, blocks, layout).
    bool isKvx09() const;
    QTableWidgetItem *cell(int row, int column) const;
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString &text);
    int addRow(int parameter);
    int GridGetParameterRow(int n) const;
    int GridGetParameterLastRow(int n) const;
    bool hasSecondaryLines(int row) const;
    void moveRow(int from, int to);
    void moveParameterBelow(int n, int a);
    void GridShowSecondaryLines(int row, bool show);
    void GridShowPrincipalLine(int row, bool show);
    void GridShowParameter(int n, bool show);
    void GridSpecialCaseParameters(int n, const QString &content);
    void GridSpecialCaseParametersKVX09(int n, const QString &content);
    void GridColumnsAutoSize();
    void fitColumnToContents(int column);
    void expandAll(bool show);
    void Form_Resize();
    void Form_Activate();
    void cmdOK_Click();
    void cmdCancel_Click();

    // Editing.
    void msgGrid_Click(int row, int column);
    void msgGrid_DblClick(int row, int column);
    void msgGrid_TitleDblClick(int column);
    void msgGrid_EnterCell();
    void msgGrid_SelChange();
    bool msgGrid_KeyDown(QKeyEvent *event);
    bool msgGrid_KeyPress(QKeyEvent *event);
    bool txtGridEdit_KeyPress(QKeyEvent *event);
    void txtGridEdit_LostFocus();
    void txtGridEdit_Validate();
    void endEdit();
    bool currentCellEditable() const;
    void moveToNextShownRow();
    void copySelection();

    ConversionGrid *m_msgGrid;
    QLineEdit *m_txtGridEdit;
    QPushButton *m_cmdExpand;
    QPushButton *m_cmdColapse;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
    QLabel *m_lblMessage;
    QStatusBar *m_statusBar;

    bool m_state = false;
    int m_rightMargin = 0; // pixels
    int m_bottomMargin = 0;
    std::optional<std::optional<QCursor>> m_savedPointer; // set at activation
    int m_rowHeight = 0;
    QList<int> m_columnWidths; // columns 1..7, kept by the column fitting
    bool m_editReady = false;
    QString m_lastGridEvent;
    bool m_accepting = false;
    int m_address = 0;
    std::unique_ptr<tParameter> m_uParameter;
};
