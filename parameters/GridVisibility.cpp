// The rows the grid shows for the drive's family and control mode, and the secondary rows.
#include "ParameterGrid.h"
#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "parameters/TextIds.h"
#include "platform/MessageBox.h"

#include <cmath>

namespace {

constexpr int kOfflineHelpContext = 51;
constexpr int kFirstBoardAbove = 100; // YBN-04: every parameter above P100
constexpr int kSecondBoardFirst = 750; // YBN-05: P750..P899
constexpr int kSecondBoardLast = 899;

bool onFirstBoard(int n)
{
    return n > kFirstBoardAbove;
}

bool onSecondBoard(int n)
{
    return n >= kSecondBoardFirst && n <= kSecondBoardLast;
}

// A stored mode value as the integer the rules compare; nothing for a text that is not a
// number or does not fit.
std::optional<int> storedMode(const QString &content)
{
    const std::optional<double> value = parseNumber(content);
    if (!value || std::abs(*value) > 32767)
        return std::nullopt;
    // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The limit above keeps
    // the value well within int.
    return int(std::nearbyint(*value));
}

// The pointer shows the hourglass while rows move.
struct Hourglass
{
    // Tied to scope, so the pointer is restored on every way out of the block.
    Hourglass() { showHourglass(); }
    ~Hourglass() { showDefaultPointer(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

} // namespace

// 999 lies outside every mode the rules handle, so the next mode from 0 to 4 counts as a change
// and the rows are arranged even if the mode equals the one before the reset.
void ParameterGrid::InitGridVars()
{
    intLastP202 = 999;
    intLastP028 = 999;
}

// Turns the rows P990 and P991 of a KVX-09 into the vector-control twins of P136 and P169, showing
// the contents of 136 and 169. It has to run before arrangeKvx09Twins, which looks the twins up by
// their new names.
void ParameterGrid::CorrectParameterNumberInGrid()
{
    if (driveModel() != model::KVX09)
        return;
    const tParameter &table = guParameter[std::size_t(m_address)];
    for (int row = 1; row < m_model.rows(); ++row) {
        if (m_model.pxxx(row) == u"P990") {
            m_model.setText(row, ColPxxx, QStringLiteral("P136V"));
            m_model.setText(row, ColUserSetting, table.strContent[136]);
        } else if (m_model.pxxx(row) == u"P991") {
            m_model.setText(row, ColPxxx, QStringLiteral("P169V"));
            m_model.setText(row, ColUserSetting, table.strContent[169]);
        }
    }
}

// Gives nothing when there is no link, the read failed or the value exceeds 32767 in size; each
// caller chooses its own fallback.
std::optional<int> ParameterGrid::readModeFromDrive(int parameter) const
{
    if (!gobjPellor)
        return std::nullopt;
    const tCommResult read = Parameter_Receive(m_address, parameter);
    if (read.blnError || std::abs(read.dblValue) > 32767)
        return std::nullopt;
    return int(std::nearbyint(read.dblValue));
}

void ParameterGrid::ShowHideParameters()
{
    const QString type = driveModel();
    tParameter &table = guParameter[std::size_t(m_address)];
    if (type == model::KVX09) {
        if (isOnline()) {
            // Without an answer intP202 keeps its last value, so the arrangement on screen stays.
            if (const std::optional<int> mode = readModeFromDrive(202))
                intP202 = *mode;
        } else {
            QString &content = table.strContent[202];
            const std::optional<int> mode = storedMode(content);
            if (content.isEmpty() || !mode || *mode < 0 || *mode > 4) {
                // content refers into the table, so this corrects the stored parameter itself; the
                // grid cell is changed separately below. A stored "7" thus becomes "0" in both
                // places and is marked as a change.
                content = QStringLiteral("0");
                QDMsg(QStringLiteral("P202 - ") + languageText(texts::ParameterOutOfRange)
                        + QStringLiteral("\r\n") + languageText(texts::ValueCorrected)
                        + QStringLiteral(" (P202=0)"),
                    platform::MessageStyle::Exclamation, currentHelpFile(), kOfflineHelpContext);
                ChangeGridContent(202, 0);
                blnContentChanged = true;
            }
            intP202 = storedMode(content).value_or(0);
        }
        const Hourglass hourglass;
        ShowHideParametersForKVX09(intP202);
    } else if (type == model::YBN04 || type == model::YBN05) {
        const int parameter = type == model::YBN04 ? 28 : 202;
        // Not obtained (no answer, a text that is not a number): 0.
        const int mode = isOnline()
            ? readModeFromDrive(parameter).value_or(0)
            : storedMode(table.strContent[std::size_t(parameter)]).value_or(0);
        const Hourglass hourglass;
        if (type == model::YBN04)
            ShowHideParametersForYBN04(mode);
        else
            ShowHideParametersForYBN05(mode);
    }
}

// The result is the online state, not whether the timer was enabled. It must be handed to
// resumeMonitoring, which enables the timer on that basis alone.
bool ParameterGrid::pauseMonitoring()
{
    const bool running = isOnline();
    if (running && m_timer.setEnabled)
        m_timer.setEnabled(false);
    return running;
}

void ParameterGrid::resumeMonitoring(bool wasRunning)
{
    if (wasRunning && m_timer.setEnabled)
        m_timer.setEnabled(true);
}

// One row of each pair is shown with the content, the other is emptied and hidden. In vector mode
// P136V shows content 136 and P136 is blank; otherwise it is the reverse. Both rows draw on the
// same table entry.
void ParameterGrid::arrangeKvx09Twins(bool vector)
{
    const tParameter &table = guParameter[std::size_t(m_address)];
    const QString &content136 = table.strContent[136];
    const QString &content169 = table.strContent[169];
    LoadPxxxWithValue(QStringLiteral("P136"), vector ? QString() : content136);
    PxxxInGridVisible(QStringLiteral("P136"), !vector);
    LoadPxxxWithValue(QStringLiteral("P136V"), vector ? content136 : QString());
    PxxxInGridVisible(QStringLiteral("P136V"), vector);
    LoadPxxxWithValue(QStringLiteral("P169"), vector ? QString() : content169);
    PxxxInGridVisible(QStringLiteral("P169"), !vector);
    LoadPxxxWithValue(QStringLiteral("P169V"), vector ? content169 : QString());
    PxxxInGridVisible(QStringLiteral("P169V"), vector);
    reapplySecondaryRows();
}

// Runs arrange only when the mode differs from the last one, so repeated calls with the same mode
// cost nothing. Monitoring is paused so that no poll is started by the timer while rows change.
// The callbacks can reach cmdViewHideRows_Click, which opens a second beginUpdate/endUpdate pair
// inside this one.
void ParameterGrid::rearrangeOnChange(
    int value, int &lastValue, const std::function<void()> &arrange)
{
    if (value != lastValue) {
        const Hourglass hourglass;
        const bool wasRunning = pauseMonitoring();
        RunWaveFileIfPossible(QStringLiteral("NewItem.wav"), true);
        m_model.beginUpdate();
        arrange();
        m_model.endUpdate();
        resumeMonitoring(wasRunning);
    }
    lastValue = value;
}

// A mode outside 0..4, possible when read online, leaves the rows alone but is still remembered as
// the last one.
void ParameterGrid::ShowHideParametersForKVX09(int intP202Content)
{
    rearrangeOnChange(intP202Content, intLastP202, [&] {
        if (intP202Content >= 0 && intP202Content <= 2)
            arrangeKvx09Twins(false);
        else if (intP202Content == 3 || intP202Content == 4)
            arrangeKvx09Twins(true);
    });
}

void ParameterGrid::ShowHideParametersForYBN04(int intP028Content)
{
    rearrangeOnChange(intP028Content, intLastP028, [&] {
        if (intP028Content >= 0 && intP028Content <= 2)
            ShowHideZtl01Parameters(false);
        else if (intP028Content == 3)
            ShowHideZtl01Parameters(true);
        // Showing the board's parameters also shows their secondary rows, whatever the user chose;
        // this puts the choice back.
        reapplySecondaryRows();
    });
}

// Shares intLastP202 with the KVX-09 rule, so after a change of model InitGridVars is needed, or
// an equal number would pass for no change. Mode 0 fits neither branch: the board's rows keep
// their state and only the secondary rows are reapplied.
void ParameterGrid::ShowHideParametersForYBN05(int intP202Content)
{
    rearrangeOnChange(intP202Content, intLastP202, [&] {
        if (intP202Content >= 1 && intP202Content <= 3)
            ShowHideZtl02Parameters(false);
        else if (intP202Content == 4)
            ShowHideZtl02Parameters(true);
        reapplySecondaryRows();
    });
}

void ParameterGrid::ShowHideZtl01Parameters(bool blnVisible)
{
    for (int row = 1; row < m_model.rows(); ++row) {
        if (onFirstBoard(m_model.parameterNumber(row))) {
            m_model.setShown(row, blnVisible);
            // Jumps to the last row just handled. For a parameter in row 10 with secondary rows 11
            // and 12 this gives 12, and the loop goes on at 13.
            row = MoreRowsVisible(blnVisible, row);
        }
    }
}

void ParameterGrid::ShowHideZtl02Parameters(bool blnVisible)
{
    for (int row = 1; row < m_model.rows(); ++row) {
        if (onSecondBoard(m_model.parameterNumber(row))) {
            m_model.setShown(row, blnVisible);
            row = MoreRowsVisible(blnVisible, row);
        }
    }
}

// The answer depends on the model as well as the number: P150 is a board row on a YBN-04 but not
// on a YBN-05.
bool ParameterGrid::isPositioningBoardRow(int row) const
{
    const int n = m_model.parameterNumber(row);
    const QString type = driveModel();
    return (type == model::YBN04 && onFirstBoard(n)) || (type == model::YBN05 && onSecondBoard(n));
}

// Returns the last row touched, or -1 when no row bears the name.
int ParameterGrid::PxxxInGridVisible(const QString &strParameter, bool blnVisible)
{
    const int row = m_model.findRow(strParameter);
    if (row < 0)
        return -1;
    m_model.setShown(row, blnVisible);
    return MoreRowsVisible(blnVisible, row);
}

// Carries the state of a parameter row over to the rows directly below it that have neither number
// nor function text, and returns the last of them, or intRow itself if there are none.
int ParameterGrid::MoreRowsVisible(bool blnVisible, int intRow)
{
    int row = intRow + 1;
    while (row < m_model.rows() && m_model.pxxx(row).isEmpty() && m_model.function(row).isEmpty()) {
        m_model.setShown(row, blnVisible);
        ++row;
    }
    return row - 1;
}

void ParameterGrid::cmdViewHideRows_Click()
{
    blnShowSecondaryRows = !blnShowSecondaryRows;
    const Hourglass hourglass;
    m_model.beginUpdate();
    const int last = m_model.rows() - 2; // the trailing empty row stays as it is
    for (int row = 1; row <= last; ++row) {
        if (!m_model.function(row).isEmpty()) {
            // The inner loop moves past the secondary rows so that the line at the end of the
            // outer loop never reaches them.
            if (!m_model.isShown(row)) {
                // A parameter hidden by a rule: its secondary rows stay hidden.
                while (row + 1 <= last && m_model.function(row + 1).isEmpty())
                    ++row;
            }
            continue;
        }
        m_model.setShown(row, blnShowSecondaryRows);
    }
    m_model.endUpdate();
}

// The click handler flips the flag too, so the two flips cancel out: true becomes false, then true
// again, and the rows are set anew by the unchanged choice.
void ParameterGrid::reapplySecondaryRows()
{
    blnShowSecondaryRows = !blnShowSecondaryRows;
    cmdViewHideRows_Click();
}
