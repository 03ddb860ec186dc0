#pragma once

#include "ParameterGrid.h"

#include <QStringList>
#include <optional>

// The rules of a value typed into the grid, apart from the window that takes it: what an
// offline entry of a mode-changing parameter does, and the unit code an online write uses.
//
// Records: reads guDrive, guParameter (the address's table).

// What the offline editor does after an entry of one of the parameters that change which
// other parameters apply (KVX-09 P202, P295, P296, P203, P320, P402, P403; YBN-04 P028;
// YBN-05 P202).
struct OfflineEntryRule
{
    // The value, as an integer, must lie in min..max; otherwise nothing is stored.
    bool tested = false;
    int min = 0;
    int max = 0;
    // The integer's text becomes the parameter's content and the rows are rearranged.
    bool storesAndArranges = false;
    // The parameters to check again (text 1020), shown after the entry.
    QStringList reminder;
    // P203 reminds only when the value is 1.
    std::optional<int> remindOnlyFor;
};
std::optional<OfflineEntryRule> offlineEntryRule(const QString &model, int parameter);

// The unit code an online write of parameter n uses: its own, except P136 and P169 of a
// KVX-09 in a vector control mode (intP202 3 or 4), which take those of rows 990 and 991.
int entryUnit(const ParameterGrid &grid, int parameter);

// The parameter an entry on a grid row edits (its editable flag, the number written):
// "P136V" and "P169V" edit P136 and P169.
int entryParameter(const ParameterGridModel &model, int row);
// The parameter whose limits an entry on a grid row must keep: "P136V" and "P169V" show
// the vector-mode quantities of rows 990 and 991 and keep their limits (P136's 0..9 would
// refuse a percentage).
int entryLimitsParameter(const ParameterGridModel &model, int row);

// The row a click belongs to: from the clicked row up past shown secondary and group rows
// and hidden parameter rows; -1 when there is none above.
int parameterRowOfClick(const ParameterGridModel &model, int clickedRow);
