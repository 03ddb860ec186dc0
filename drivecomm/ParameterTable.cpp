/*
 * Holds the parameter tables and the routines that clear and query them. Routines taking an
 * address share one check, which logs a bad address and turns the call into a no-op or a false
 * result; the tables are then indexed directly by address. The footnotes are separate named
 * fields, so a list of member pointers makes them reachable by number, both for callers and for
 * the full reset.
 */
#include "drivecomm/ParameterTable.h"

#include "drivecomm/Logging.h"

#include <algorithm>

std::array<tParameter, kDriveTableSize> guParameter;
std::array<tParameter, kDriveTableSize> guParameterBackup;

namespace {

// The position in this list is the footnote number minus one, so the order must follow the
// numbering: footnote 30 sits at index 29.
constexpr std::array<QString tParameter::*, kFootnoteCount> kFootnotes{&tParameter::strNote1,
    &tParameter::strNote2, &tParameter::strNote3, &tParameter::strNote4, &tParameter::strNote5,
    &tParameter::strNote6, &tParameter::strNote7, &tParameter::strNote8, &tParameter::strNote9,
    &tParameter::strNote10, &tParameter::strNote11, &tParameter::strNote12, &tParameter::strNote13,
    &tParameter::strNote14, &tParameter::strNote15, &tParameter::strNote16, &tParameter::strNote17,
    &tParameter::strNote18, &tParameter::strNote19, &tParameter::strNote20, &tParameter::strNote21,
    &tParameter::strNote22, &tParameter::strNote23, &tParameter::strNote24, &tParameter::strNote25,
    &tParameter::strNote26, &tParameter::strNote27, &tParameter::strNote28, &tParameter::strNote29,
    &tParameter::strNote30};

bool checkedAddress(int address, const char *routine)
{
    if (isDriveAddress(address))
        return true;
    qCCritical(lcDriveComm) << routine << "called with address" << address;
    return false;
}

} // namespace

QString &footnote(tParameter &table, int k)
{
    // The assertion disappears in release builds, so the caller has to keep k within 1..30.
    Q_ASSERT(k >= 1 && k <= kFootnoteCount);
    return table.*kFootnotes[std::size_t(k - 1)];
}

const QString &footnote(const tParameter &table, int k)
{
    Q_ASSERT(k >= 1 && k <= kFootnoteCount);
    return table.*kFootnotes[std::size_t(k - 1)];
}

bool isDescriptionLoaded(int address)
{
    if (!checkedAddress(address, "isDescriptionLoaded"))
        return false;
    const auto &exists = guParameter[std::size_t(address)].blnExists;
    return std::find(exists.begin(), exists.end(), true) != exists.end();
}

void Reset_guParameter_OneAddress(int address)
{
    if (!checkedAddress(address, "Reset_guParameter_OneAddress"))
        return;
    tParameter &table = guParameter[std::size_t(address)];
    // The eight text arrays share one type, which lets a list of pointers clear them in one loop.
    // A text array added to tParameter must be added here too, or it would keep the previous
    // model's texts.
    for (auto *texts : {&table.strNote, &table.strField12, &table.strField13, &table.strFunction,
             &table.strRange, &table.strFactory, &table.strContent, &table.strUnit}) {
        for (QString &text : *texts)
            text.clear();
    }
    table.sngStep.fill(0);
    table.sngMin.fill(0);
    table.sngMax.fill(0);
    table.intUnit.fill(0);
    table.blnExists.fill(false);
    table.blnEditable.fill(false);
    table.blnShown.fill(false);
    for (int k = 1; k <= kFootnoteCount; ++k)
        footnote(table, k).clear();
}

void Reset_guParameter_UsersSetting(int address)
{
    if (!checkedAddress(address, "Reset_guParameter_UsersSetting"))
        return;
    for (QString &content : guParameter[std::size_t(address)].strContent)
        content.clear();
}

// The text is not trimmed, so "yes" gives true but "Yes " with a trailing blank gives false.
bool Convert_YesNoToBoolean(const QString &text)
{
    return text.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
}
