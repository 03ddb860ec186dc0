/*
 * Answers the questions the grid asks about an entry: which parameter it writes, whose limits and
 * unit apply, what follows an offline entry, and which row a click means. Two tables drive this,
 * the vector twins and the offline rules. Row-based functions recognise a twin by its displayed
 * name, while entryUnit, which gets only a number, relies on the control mode in intP202. Nothing
 * here changes the grid or the parameter tables.
 */
#include "GridEntry.h"

#include "common/DriveModels.h"
#include "drivecomm/ParameterTable.h"

#include <map>
#include <utility>

namespace {

using RuleKey = std::pair<QString, int>;

// The KVX-09's vector-mode rows: shown as "P136V" and "P169V", they edit and write P136
// and P169, but show the quantity of rows 990 and 991 of the description.
struct VectorTwin
{
    QStringView name;
    int parameter;
    int descriptionRow;
};
constexpr VectorTwin kVectorTwins[] = {{u"P136V", 136, 990}, {u"P169V", 169, 991}};

// The name is upper-cased first, so "p136v" matches too. The returned pointer refers to the
// constant table and stays valid; null means an ordinary row.
const VectorTwin *vectorTwinOf(const ParameterGridModel &model, int row)
{
    const QString name = model.pxxx(row).toUpper();
    for (const VectorTwin &twin : kVectorTwins) {
        if (name == twin.name)
            return &twin;
    }
    return nullptr;
}

const std::map<RuleKey, OfflineEntryRule> &rules()
{
    // Built once, on the first call. The values in braces follow the field order of
    // OfflineEntryRule: tested, min, max, storesAndArranges, reminder, remindOnlyFor. The entry
    // for KVX-09 P202 thus accepts 0 to 4, stores the value, rearranges the rows and reminds of
    // P136 and P169.
    static const std::map<RuleKey, OfflineEntryRule> table = [] {
        const QString kvx09 = model::KVX09;
        std::map<RuleKey, OfflineEntryRule> list;
        list[{kvx09, 202}] = {true, 0, 4, true, {"P136", "P169"}, {}};
        list[{kvx09, 295}] = {false, 0, 0, false, {"P156...P158", "P169 (V/F)", "P290"}, {}};
        list[{kvx09, 296}] = {false, 0, 0, false, {"P151", "P153", "P321...P323", "P400"}, {}};
        list[{kvx09, 203}] = {false, 0, 0, false, {"P223", "P225", "P226", "P228", "P265"}, 1};
        list[{kvx09, 320}] = {false, 0, 0, false, {"P214"}, {}};
        list[{kvx09, 402}] = {
            false, 0, 0, false, {"P122...P131", "P133...P134", "P138", "P208", "P288...P289"}, {}};
        list[{kvx09, 403}] = {false, 0, 0, false,
            {"P402", "P202", "P122...P131", "P133...P134", "P138", "P208", "P288...P289"}, {}};
        list[{QString(model::YBN04), 28}] = {true, 0, 3, true, {}, {}};
        list[{QString(model::YBN05), 202}] = {true, 1, 4, true, {}, {}};
        return list;
    }();
    return table;
}

} // namespace

std::optional<OfflineEntryRule> offlineEntryRule(const QString &model, int parameter)
{
    // The model text must match the key exactly, including case; a pair without a rule gives
    // nullopt.
    const auto rule = rules().find({model, parameter});
    if (rule == rules().end())
        return std::nullopt;
    return rule->second;
}

int entryUnit(const ParameterGrid &grid, int parameter)
{
    const tParameter &table = guParameter[std::size_t(grid.address())];
    // With intP202 at 3, parameter 136 takes the unit of row 990; at 1 it takes its own. A number
    // that isParameterNumber rejects gives 0 instead of indexing the table.
    if (grid.intP202 == 3 || grid.intP202 == 4) {
        for (const VectorTwin &twin : kVectorTwins) {
            if (parameter == twin.parameter)
                return table.intUnit[std::size_t(twin.descriptionRow)];
        }
    }
    return isParameterNumber(parameter) ? table.intUnit[std::size_t(parameter)] : 0;
}

int entryParameter(const ParameterGridModel &model, int row)
{
    const VectorTwin *twin = vectorTwinOf(model, row);
    return twin ? twin->parameter : model.parameterNumber(row);
}

int entryLimitsParameter(const ParameterGridModel &model, int row)
{
    const VectorTwin *twin = vectorTwinOf(model, row);
    return twin ? twin->descriptionRow : model.parameterNumber(row);
}

// Walks upwards until a shown row with a name or a hidden row without one. If row 5 is a shown
// parameter and row 6 a shown row without a name, a click on 6 gives 5. Hidden rows with a name
// are passed over. The heading row 0 is never returned, so a click on it gives -1.
int parameterRowOfClick(const ParameterGridModel &model, int clickedRow)
{
    int row = clickedRow;
    while (row >= 1) {
        const bool named = !model.pxxx(row).isEmpty();
        if (model.isShown(row) ? named : !named)
            break;
        --row;
    }
    // A hidden secondary row stops the walk too: it belongs to no parameter shown.
    return row >= 1 && model.isShown(row) && !model.pxxx(row).isEmpty() ? row : -1;
}
