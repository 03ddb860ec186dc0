// The review window's editing: which cells may be edited, the in-cell editor, the
// acceptance of a typed content and the grid's keys and clicks.
#include "common/DriveModels.h"
#include "common/ErrorLog.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "conversion/ContentValidation.h"
#include "conversion/ConversionGrid.h"
#include "conversion/TextIds.h"
#include "conversion/frmParameterConversion.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <cmath>
#include <limits>

namespace {

constexpr int kHelpContext = 75;

// The decimals a unit code shows: 0 none, 1-54 and 61-66 in families of six (F0..F5);
// nothing for the units whose texts pass unchanged (time, speed, the P210 and P529
// scales, the input and output words) and -1 for a code outside the table.
int unitDecimals(int unit)
{
    // -2 and -1 are both negative, so a caller has to test for -2 before it treats a negative
    // result as an unknown unit.
    if (unit == 0 || (unit >= 55 && unit <= 60) || (unit >= 67 && unit <= 76))
        return -2; // the text unchanged
    // The position within a family of six gives the decimals: unit 1 gives 0, unit 6 gives 5 and
    // unit 7 starts again at 0. Unit 61 gives 60 % 6 = 0, so the second range fits the same
    // formula.
    if ((unit >= 1 && unit <= 54) || (unit >= 61 && unit <= 66))
        return (unit - 1) % 6;
    return -1;
}

std::optional<float> singleValue(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    if (!value || std::abs(*value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(*value);
}

} // namespace

QString frmParameterConversion::FormatParameterConversion(const QString &content, int unit) const
{
    const int decimals = unitDecimals(unit);
    if (decimals == -2)
        return content;
    // ValidateParameterContent relies on this empty text to notice a unit code outside the table.
    if (decimals < 0)
        return QString();
    const std::optional<double> value = parseNumber(content);
    return value ? formatDecimals(*value, decimals) : content;
}

bool frmParameterConversion::ValidateKVX09ParameterContent(int n, const QString &content) const
{
    const QString firmware = isDriveAddress(m_address)
        ? guDrive[std::size_t(m_address)].strFirmwareVersion
        : QString();
    // The leading :: is needed, as the bare name would find this member, which takes fewer
    // arguments.
    return ::ValidateKVX09ParameterContent(*m_uParameter, firmware, n, content);
}

bool frmParameterConversion::ValidateKVX09v24xParameterContent(
    int n, const QString &content, bool previous) const
{
    return ::ValidateKVX09v24xParameterContent(*m_uParameter, n, content, previous);
}

bool frmParameterConversion::ValidateKVX09v26xParameterContent(
    int n, const QString &content, bool previous) const
{
    return ::ValidateKVX09v26xParameterContent(*m_uParameter, n, content, previous);
}

bool frmParameterConversion::ValidateKVX09v31xParameterContent(
    int n, const QString &content, bool previous) const
{
    return ::ValidateKVX09v31xParameterContent(*m_uParameter, n, content, previous);
}

// Accepts a content in stages: a parameter number and numeric text, no more decimals than the unit
// shows, then the table's limits or, where there are none, the KVX09 rules. txtGridEdit_Validate
// stores nothing that fails here.
bool frmParameterConversion::ValidateParameterContent(int n, const QString &v)
{
    if (!isParameterNumber(n) || v.isEmpty() || !isNumeric(v))
        return false;
    const auto i = std::size_t(n);
    const QString formatted = FormatParameterConversion(v, m_uParameter->intUnit[i]);
    const std::optional<float> value = singleValue(v);
    if (!value)
        return false; // beyond single precision
    const std::optional<float> shown = singleValue(formatted);
    if (!shown) {
        // Only a unit code outside the table gets here: its empty text is no number.
        EscreveArquivoLogTarvenhold(QStringLiteral("ValidateParameterContent"),
            RunTimeError{13, QStringLiteral("Type mismatch"), QStringLiteral("Tarvenhold")});
        return false;
    }
    // With unit 2, which shows one decimal, 12.5 formats to itself and passes, while 12.54 formats
    // to 12.5 and is refused. Comparing numbers instead of texts lets 12.50 pass too.
    if (*value != *shown)
        return false; // more decimals than the unit shows
    const float min = m_uParameter->sngMin[i];
    const float max = m_uParameter->sngMax[i];
    // Two zero limits mean that the table sets no range. A range of 0 to 10 still counts, since
    // one limit differs from zero, and both ends belong to it.
    if (min != 0.0F || max != 0.0F)
        return min <= *value && *value <= max;
    if (isKvx09())
        return ValidateKVX09ParameterContent(n, v);
    return true;
}

// The row test stands before the cellText calls, so a current row of -1, as an empty grid reports,
// is answered with false.
bool frmParameterConversion::GridIsEditableCell(int row, int column) const
{
    return column == ColDestinationContent && row >= 0 && row < m_msgGrid->rowCount()
        && !cellText(row, ColName).isEmpty() && !cellText(row, ColDescription).isEmpty();
}

bool frmParameterConversion::currentCellEditable() const
{
    return GridIsEditableCell(m_msgGrid->currentRow(), m_msgGrid->currentColumn());
}

// Opens the editor over the grid's current cell without checking it, so callers test editability
// first. Leaving the editor later ends in endEdit through the focus-out event.
void frmParameterConversion::GridEditCell()
{
    const int row = m_msgGrid->currentRow();
    const int column = m_msgGrid->currentColumn();
    m_txtGridEdit->setText(cellText(row, column));
    m_txtGridEdit->selectAll();
    const QTableWidgetItem *item = cell(row, column);
    if (item) {
        // visualItemRect answers in viewport coordinates, while the editor is placed in those of
        // the dialog, hence the mapping of the corner.
        const QRect rect = m_msgGrid->visualItemRect(item);
        const QPoint corner = m_msgGrid->viewport()->mapTo(this, rect.topLeft());
        m_txtGridEdit->setGeometry(QRect(corner, rect.size()));
    }
    m_txtGridEdit->show();
    m_txtGridEdit->raise();
    m_txtGridEdit->setFocus();
}

// --- Ending an edit ----------------------------------------------------------------------

// The acceptance step runs whenever the editor is left, whatever left it.
void frmParameterConversion::endEdit()
{
    // Accepting can itself move the focus, through the message box, the hiding or setFocus, and a
    // focus-out of the editor calls back here. m_accepting stops that second pass; the visibility
    // test ends the call when no edit is open.
    if (m_accepting || !m_txtGridEdit->isVisible())
        return;
    m_accepting = true;
    txtGridEdit_Validate();
    m_txtGridEdit->hide();
    m_msgGrid->setFocus();
    m_accepting = false;
}

void frmParameterConversion::txtGridEdit_LostFocus()
{
    endEdit();
}

// Takes the editor's text for the current cell and either stores it or reports it; the editor is
// empty afterwards in both cases. Paste calls this directly, using the editor as a carrier without
// showing it.
void frmParameterConversion::txtGridEdit_Validate()
{
    const QString t = m_txtGridEdit->text();
    const QString v = t.trimmed();
    const int row = m_msgGrid->currentRow();
    const int n = rowParameter(row);
    // A refusal, which includes an empty text, leaves the cell and strContent as they were. It
    // also covers a number that is no parameter, so strContent is not indexed with it below.
    if (!ValidateParameterContent(n, v)) {
        QDMsg(languageText(texts::ReviewInvalidContent) + QStringLiteral("\r\n")
                + languageText(texts::ReviewOutOfRange),
            platform::MessageStyle::Exclamation, currentHelpFile());
        m_txtGridEdit->clear();
        return;
    }
    GridSpecialCaseParameters(n, v);
    const int column = m_msgGrid->currentColumn();
    // The comparison has to precede the write, after which both texts would be equal. An unchanged
    // text leaves the comparison column alone.
    if (t != cellText(row, column))
        setCellText(row, ColComparison, languageText(texts::ReviewStatusChangedByUser));
    setCellText(row, column, t);
    m_uParameter->strContent[std::size_t(n)] = t;
    m_txtGridEdit->clear();
}

bool frmParameterConversion::txtGridEdit_KeyPress(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        endEdit();
        return true;
    case Qt::Key_Escape:
        // There is no separate cancel path: the cell's own text is put back and then passes
        // through the same acceptance, so the old content is validated again.
        m_txtGridEdit->setText(cellText(m_msgGrid->currentRow(), m_msgGrid->currentColumn()));
        endEdit();
        return true;
    default:
        return false;
    }
}

// --- Grid events -------------------------------------------------------------------------

void frmParameterConversion::msgGrid_EnterCell()
{
    // Decides whether the next click opens the editor. After SELCHANGE it does at once; after
    // CLICK, for example, the flag is false, the first click only sets it and a second one opens
    // the editor.
    m_editReady = m_lastGridEvent == u"SELCHANGE";
    m_lastGridEvent = QStringLiteral("ENTERCELL");
}

void frmParameterConversion::msgGrid_SelChange()
{
    m_lastGridEvent = QStringLiteral("SELCHANGE");
}

void frmParameterConversion::msgGrid_Click(int row, int column)
{
    m_lastGridEvent = QStringLiteral("CLICK");
    if (GridIsEditableCell(row, column)) {
        if (m_editReady)
            GridEditCell();
        else
            m_editReady = true;
        return;
    }
    if (column != ColMarker)
        return;
    const QString marker = cellText(row, column).trimmed();
    if (marker == u"+")
        GridShowSecondaryLines(row, true);
    else if (marker == u"-")
        GridShowSecondaryLines(row, false);
}

// A double click opens the editor whatever m_editReady says.
void frmParameterConversion::msgGrid_DblClick(int row, int column)
{
    if (GridIsEditableCell(row, column))
        GridEditCell();
    m_lastGridEvent = QStringLiteral("DBLCLICK");
}

void frmParameterConversion::msgGrid_TitleDblClick(int column)
{
    // The editor was placed over the cell's old rectangle, so the edit ends before a column width
    // changes.
    endEdit();
    if (column != ColMarker)
        fitColumnToContents(column);
    m_lastGridEvent = QStringLiteral("DBLCLICK");
}

bool frmParameterConversion::msgGrid_KeyDown(QKeyEvent *event)
{
    bool handled = false;
    if (event->key() == Qt::Key_F2) {
        if (currentCellEditable())
            GridEditCell();
        handled = true;
    } else if (event->key() == Qt::Key_Delete) {
        if (currentCellEditable()) {
            m_txtGridEdit->clear();
            txtGridEdit_Validate();
        }
        handled = true;
    }
    m_lastGridEvent = QStringLiteral("KEYDOWN");
    return handled;
}

// Runs for the same event after msgGrid_KeyDown. Keys it leaves to the grid return early, so
// m_lastGridEvent stays at KEYDOWN for them.
bool frmParameterConversion::msgGrid_KeyPress(QKeyEvent *event)
{
    bool handled = true;
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
    } else if (event->matches(QKeySequence::Paste)) {
        if (currentCellEditable()) {
            m_txtGridEdit->setText(QGuiApplication::clipboard()->text());
            txtGridEdit_Validate();
        }
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        moveToNextShownRow();
    } else if (event->key() == Qt::Key_Escape) {
        // nothing
    } else if (event->key() == Qt::Key_Backspace) {
        if (currentCellEditable()) {
            GridEditCell();
            m_txtGridEdit->clear();
        }
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()
        && !(event->modifiers() & Qt::ControlModifier)) {
        if (currentCellEditable()) {
            // The typed character replaces the content: 5 typed on a cell with 120 leaves 5 in the
            // editor, with the cursor behind it for the next digit.
            GridEditCell();
            m_txtGridEdit->setText(event->text().left(1));
            m_txtGridEdit->setCursorPosition(1);
        }
    } else {
        return false; // arrows and the other keys move in the grid
    }
    m_lastGridEvent = QStringLiteral("KEYPRESS");
    return handled;
}

void frmParameterConversion::moveToNextShownRow()
{
    const int current = m_msgGrid->currentRow();
    // Hidden rows are skipped; when none is shown further down, the current cell stays.
    for (int row = current + 1; row < m_msgGrid->rowCount(); ++row) {
        if (!m_msgGrid->isRowHidden(row)) {
            m_msgGrid->setCurrentCell(row, m_msgGrid->currentColumn());
            break;
        }
    }
    const QModelIndex index = m_msgGrid->currentIndex();
    if (index.isValid()) {
        const QRect rect = m_msgGrid->visualRect(index);
        if (!m_msgGrid->viewport()->rect().contains(rect)) {
            QScrollBar *bar = m_msgGrid->verticalScrollBar();
            bar->setValue(bar->value() + 1);
        }
    }
}

// The selected cells as text: cells of a row joined by tabs, rows by carriage returns.
void frmParameterConversion::copySelection()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Cleared before the selection is looked at, so copying with nothing selected leaves the
    // clipboard empty.
    clipboard->clear();
    const QList<QTableWidgetSelectionRange> ranges = m_msgGrid->selectedRanges();
    if (ranges.isEmpty())
        return;
    // Only the first of several ranges is copied, and rows hidden inside it are included.
    const QTableWidgetSelectionRange &range = ranges.first();
    QStringList rows;
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        QStringList cells;
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column)
            cells << cellText(row, column);
        rows << cells.join(u'\t');
    }
    clipboard->setText(rows.join(u'\r'));
}

// --- Keys and focus of the window --------------------------------------------------------

bool frmParameterConversion::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtGridEdit) {
        if (event->type() == QEvent::KeyPress)
            return txtGridEdit_KeyPress(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::FocusOut)
            txtGridEdit_LostFocus();
    } else if (watched == m_msgGrid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool down = msgGrid_KeyDown(key);
        // msgGrid_KeyPress stands on the left so that it runs for every key; with down first, F2
        // and Delete would skip it.
        return msgGrid_KeyPress(key) || down;
    } else if (watched == m_msgGrid->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The filter sees the press before the grid does, so the current cell is still the edited
        // one when its text is validated and stored.
        endEdit(); // a click on the grid takes the focus from the editor
    }
    return QDialog::eventFilter(watched, event);
}

void frmParameterConversion::keyPressEvent(QKeyEvent *event)
{
    // Esc and Enter neither close the window nor press a button; the grid and the editor
    // give them their meaning.
    switch (event->key()) {
    case Qt::Key_F1:
        platform::showHelp(currentHelpFile(), kHelpContext);
        return;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
