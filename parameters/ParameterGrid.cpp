// The grid's comparison with the factory settings, the placement of values and the
// parameter file written from the grid.
#include "ParameterGrid.h"

#include "CommunicateLogging.h"
#include "ParameterProgress.h"
#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "conversion/ParameterFileWriter.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/UnitNames.h"
#include "parameters/TextIds.h"

namespace {

// A setting as the comparison reads it: blanks removed, either decimal separator.
std::optional<double> comparedNumber(const QString &text)
{
    // An empty optional means the text is no number, and CompareOneParameter then treats the pair
    // as not comparable. Working on numbers rather than texts lets "10" and "10.0" count as equal.
    return parseNumber(AtualizaPontoFlutuanteConformeLocalizacao(trimBlanks(text)));
}

} // namespace

// An address that isDriveAddress rejects is stored as 0 and logged, so the later lookups in
// guDrive and guParameter use entry 0 instead of the rejected index.
ParameterGrid::ParameterGrid(int address)
    : m_address(isDriveAddress(address) ? address : 0)
{
    if (m_address != address)
        qCCritical(lcCommunicate) << "parameter grid for address" << address;
}

QString ParameterGrid::driveModel() const
{
    return guDrive[std::size_t(m_address)].strType;
}

bool ParameterGrid::isOnline() const
{
    // The function is tested before it is called, because calling an empty std::function throws. A
    // grid that was given no timer therefore counts as offline.
    return m_timer.isEnabled && m_timer.isEnabled();
}

void ParameterGrid::CompareOneParameter(int row)
{
    const std::optional<double> factory = comparedNumber(m_model.text(row, ColFactory));
    const std::optional<double> setting = comparedNumber(m_model.text(row, ColUserSetting));
    // Read before any change, because the branch without a difference passes it back to setColors
    // unchanged and so sets only the background.
    const qint64 foreColor = m_model.cell(row, ColComparison).foreColor;
    if (factory && setting && *factory != *setting) {
        m_model.setText(row, ColComparison, languageText(texts::Changed));
        m_model.setColors(row, ColComparison, gridcolour::ButtonFace, gridcolour::Red);
    } else {
        m_model.setText(row, ColComparison, QString());
        m_model.setColors(row, ColComparison,
            factory && setting ? gridcolour::ButtonFace : gridcolour::NotCompared, foreColor);
    }
}

void ParameterGrid::CompareAllParameters()
{
    // Each row can change both text and colours; inside the update these are collected and the
    // views are told once.
    m_model.beginUpdate();
    for (int row = 1; row < m_model.rows(); ++row) {
        // Group, secondary and trailing rows have an empty PXXX and hold no setting to compare.
        if (!m_model.pxxx(row).isEmpty())
            CompareOneParameter(row);
    }
    m_model.endUpdate();
}

int ParameterGrid::LoadPxxxWithValue(const QString &strParameter, const QString &value)
{
    const int row = m_model.findRow(strParameter);
    // findRow gives -1 for an unknown name; setText ignores that row, and the -1 goes on to the
    // caller.
    m_model.setText(row, ColUserSetting, value);
    return row;
}

int ParameterGrid::ChangeGridContent(int intPXXX, int intPxxxContent)
{
    return LoadPxxxWithValue(FormatPXXX(intPXXX), QString::number(intPxxxContent));
}

QList<ParameterFileEntry> ParameterGrid::parameterFileEntries() const
{
    QList<ParameterFileEntry> entries;
    for (int row = 1; row < m_model.rows(); ++row) {
        if (m_model.pxxx(row).isEmpty())
            continue;
        // Saving an unrelated change must not drop values the user never touched; the
        // KVX-09's hidden twin stays out, its shown twin writes the parameter.
        if (!m_model.isShown(row) && !isPositioningBoardRow(row))
            continue;
        const int n = m_model.parameterNumber(row);
        // One unreadable name costs only its own row; the other rows are still collected.
        if (n < 0) {
            qCWarning(lcCommunicate) << "grid row" << m_model.pxxx(row) << "names no parameter";
            continue;
        }
        entries.append({n, m_model.text(row, ColUserSetting)});
    }
    return entries;
}

bool ParameterGrid::showsBitMap(int row) const
{
    const int n = m_model.parameterNumber(row);
    // The test for -1 must come first: cast to size_t it would become a huge index.
    return n >= 0 && isBitMapUnit(guParameter[std::size_t(m_address)].intUnit[std::size_t(n)]);
}

bool ParameterGrid::WriteFile_FromGrid(const QString &fileName) const
{
    // Kept as a local until the return, so it outlives the write below. The total leaves out the
    // heading row.
    ParameterProgress progress(languageText(texts::Saving), m_model.rows() - 1);
    const QList<ParameterFileEntry> entries = parameterFileEntries();
    progress.step(m_model.rows() - 1, false);
    const bool written = WriteParameterFileEntries(fileName, entries);
    if (!written)
        qCWarning(lcCommunicate) << "the parameter file" << fileName << "was not written";
    return written;
}
