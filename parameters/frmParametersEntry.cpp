// The entry of a value over a cell of the parameter window: online it is written to the
// drive at once, offline it goes into the grid (and the file when the window closes).
#include "ErrorFiles.h"
#include "GridEntry.h"
#include "ParameterGridView.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/ValueEntry.h"
#include "frmParameters.h"
#include "parameters/TextIds.h"
#include "platform/MessageBox.h"

#include <QPushButton>
#include <cmath>
#include <limits>

namespace {

// The read-only message and the one for a number beyond single precision carry this topic online
// too.
constexpr int kOfflineHelpContext = 51;
constexpr int kOnlineHelpContext = 65;

void exclamation(const QString &text, std::optional<int> helpContext = std::nullopt)
{
    QDMsg(text, platform::MessageStyle::Exclamation, currentHelpFile(), helpContext);
}

// Two settings that read as the same single-precision number.
bool sameNumber(const QString &a, const QString &b)
{
    // A text that is no number makes the answer false, so storeOfflineValue counts it as a change.
    // Narrowing to float lets 0.1 and 0.10000000001 pass as the same setting.
    const std::optional<double> x = parseNumber(AtualizaPontoFlutuanteConformeLocalizacao(a));
    const std::optional<double> y = parseNumber(AtualizaPontoFlutuanteConformeLocalizacao(b));
    return x && y && float(*x) == float(*y);
}

} // namespace

// Decides whether a click may open the entry. The grid is disabled first, so each later way out
// that opens no entry has to give it back through enableGridUnlessOffline; otherwise it would stay
// dead to clicks.
void frmParameters::msgParameters_Click(int row)
{
    if (m_entryOpen)
        return;
    m_msgParameters->setEnabled(false);
    const ParameterGridModel &model = m_grid.model();
    if (row < 1 || row >= model.rows() || model.kind(row) == RowKind::Group) {
        enableGridUnlessOffline();
        return;
    }
    if (model.text(row, ColUserSetting) == u"---") {
        exclamation(
            model.pxxx(row) + QStringLiteral(" - ") + languageText(texts::ParameterNotAvailable));
        enableGridUnlessOffline();
        return;
    }
    // The value may belong to another row than the one clicked. The entry opens over parameterRow,
    // and a negative row or number means there is nothing to edit.
    const int parameterRow = parameterRowOfClick(model, row);
    const int n = parameterRow < 0 ? -1 : entryParameter(model, parameterRow);
    if (n < 0) {
        enableGridUnlessOffline();
        return;
    }
    m_intEditParameter = n;
    if (!guParameter[std::size_t(m_grid.address())].blnEditable[std::size_t(n)]) {
        exclamation(FormatPXXX(n) + QStringLiteral(" - ") + languageText(texts::ReadOnlyParameter),
            kOfflineHelpContext);
        enableGridUnlessOffline();
        return;
    }
    openEntry(parameterRow);
}

// Lays the text box over the cell, with Enter and Esc stacked below it, each two cells high: a
// cell at y 100 and 20 high puts Enter at 120 to 160 and Esc at 160 to 200.
void frmParameters::openEntry(int row)
{
    m_entryOpen = true;
    m_entryRow = row;
    refuseQueuedClicks();
    // Showing the row may scroll the grid, so the cell is measured only afterwards.
    m_msgParameters->showRow(row);
    const QRect cell = m_msgParameters->cellRect(row, ColUserSetting, this);
    m_txtNew->setText(m_grid.model().text(row, ColUserSetting));
    if (!m_txtNew->text().isEmpty())
        m_txtNew->selectAll();
    m_txtNew->setGeometry(cell);
    m_cmdEnter->setGeometry(cell.x(), cell.y() + cell.height(), cell.width(), 2 * cell.height());
    m_cmdEsc->setGeometry(
        cell.x(), m_cmdEnter->y() + m_cmdEnter->height(), cell.width(), m_cmdEnter->height());
    for (QWidget *control : {static_cast<QWidget *>(m_txtNew), static_cast<QWidget *>(m_cmdEnter),
             static_cast<QWidget *>(m_cmdEsc)}) {
        control->show();
        control->raise();
    }
    m_txtNew->setFocus();
}

// While the link is shown as offline the grid stays disabled here. OnLineIndication enables it
// when the link returns, which it does only with m_entryOpen false.
void frmParameters::closeEntry()
{
    m_txtNew->hide();
    m_cmdEnter->hide();
    m_cmdEsc->hide();
    m_entryOpen = false;
    enableGridUnlessOffline();
}

void frmParameters::txtNew_KeyPress(int KeyAscii)
{
    if (!m_entryOpen)
        return;
    if (KeyAscii == kKeyEsc)
        closeEntry();
    else if (KeyAscii == kKeyEnter)
        enterValue();
}

// Checks the typed text, then hands it to the drive or to storeOfflineValue. Each refusal before
// that leaves the entry open with the focus back in the text box, so the user can correct the
// value.
void frmParameters::enterValue()
{
    const QString text = m_txtNew->text();
    const int n = m_intEditParameter;
    const tParameter &table = guParameter[std::size_t(m_grid.address())];
    const std::optional<double> value = parseNumber(text);
    if (!value) {
        exclamation(languageText(texts::NotNumeric));
        m_txtNew->setFocus();
        return;
    }
    // A number too large for the single-precision limits is out of range.
    if (!std::isfinite(*value) || std::abs(*value) > std::numeric_limits<float>::max()) {
        exclamation(languageText(texts::ParameterOutOfRange), kOfflineHelpContext);
        m_txtNew->setFocus();
        return;
    }
    // The limits may come from another parameter than the one written; both at 0 mean no limits.
    // The entry is narrowed to float like them: 0.1 as a double lies just below 0.1 as a float and
    // would miss a minimum of 0.1.
    const int limitsOf = entryLimitsParameter(m_grid.model(), m_entryRow);
    const float min = isParameterNumber(limitsOf) ? table.sngMin[std::size_t(limitsOf)] : 0;
    const float max = isParameterNumber(limitsOf) ? table.sngMax[std::size_t(limitsOf)] : 0;
    if ((min != 0 || max != 0) && (float(*value) < min || float(*value) > max)) {
        exclamation(languageText(texts::ParameterOutOfRange));
        m_txtNew->setFocus();
        return;
    }

    // isOnline stays true while the link is shown as offline, so the value still goes to the drive
    // and not into the grid. Without a link object the code is kNotWritten, and the user gets the
    // error message.
    if (isOnline()) {
        const QString model = m_grid.driveModel();
        const int code = gobjPellor ? gobjPellor->WriteParameter(m_grid.address(),
                             Convert_DriveNameToDriveId(model), n, entryUnit(m_grid, n), text)
                                    : PellorClass::kNotWritten;
        // The entry closes after a failed write too, before the message appears.
        closeEntry();
        // The next poll reads the value back into the cell.
        if (code != PellorClass::kWritten)
            exclamation(ErrorCodeIntoErrorMsg(code), kOnlineHelpContext);
        return;
    }
    if (!storeOfflineValue(n, text, *value))
        return;
    closeEntry();
}

// False when the entry stays open (a mode value too large for an integer).
bool frmParameters::storeOfflineValue(int n, const QString &text, double value)
{
    tParameter &table = guParameter[std::size_t(m_grid.address())];
    if (const std::optional<OfflineEntryRule> rule = offlineEntryRule(m_grid.driveModel(), n)) {
        if (std::abs(value) > 32767) {
            exclamation(languageText(texts::ParameterOutOfRange), kOfflineHelpContext);
            m_txtNew->setFocus();
            return false;
        }
        // With the default rounding mode halves go to the even number: 2.5 becomes 2 and 3.5
        // becomes 4.
        const int mode = int(std::nearbyint(value));
        if (rule->tested && (mode < rule->min || mode > rule->max)) {
            exclamation(languageText(texts::ParameterOutOfRange), kOfflineHelpContext);
            return true; // nothing stored; the entry closes
        }
        if (rule->storesAndArranges) {
            table.strContent[std::size_t(n)] = QString::number(mode);
            m_grid.ShowHideParameters();
        }
        // A rule without remindOnlyFor reminds for every mode that got this far.
        if (!rule->reminder.isEmpty() && (!rule->remindOnlyFor || mode == *rule->remindOnlyFor))
            exclamation(languageText(texts::UpdateParameters) + QStringLiteral("\r\n\r\n")
                    + rule->reminder.join(QStringLiteral("\r\n")),
                kOfflineHelpContext);
    }
    ParameterGridModel &model = m_grid.model();
    const QString shown = model.text(m_entryRow, ColUserSetting);
    // Typing 50.0 over 50 is no change to save, though the cell takes the new text. The flag is
    // only raised here, so an earlier change stays marked.
    if (shown.isEmpty() || !sameNumber(shown, text))
        m_grid.blnContentChanged = true;
    model.setText(m_entryRow, ColUserSetting, text);
    // The table follows the grid, so a later change of control mode shows this value in
    // the twin row of P136 or P169, not the one the file held.
    table.strContent[std::size_t(n)] = text;
    m_grid.CompareOneParameter(m_entryRow);
    return true;
}
