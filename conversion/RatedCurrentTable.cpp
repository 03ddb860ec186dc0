/*
 * Finds a rated current by using its code as the position in a fixed list.
 */
#include "conversion/RatedCurrentTable.h"

#include <array>

namespace {

// The index is the code: "5" finds 9 and "38" finds 2. The values are unsorted, and inserting one
// would shift the codes after it.
constexpr std::array<double, kRatedCurrentCodes> kCurrents{3.6, 4, 5.5, 6, 7, 9, 10, 13, 16, 24, //
    28, 30, 38, 45, 54, 60, 70, 86, 105, 130, //
    142, 180, 240, 361, 450, 600, 200, 230, 320, 400, //
    570, 700, 900, 686, 855, 1140, 1283, 1710, 2, 2.9, //
    4.2, 12, 14, 22, 27, 32, 44, 53, 63, 79, //
    100, 107, 127, 147, 179, 211, 225, 247, 259, 305, //
    315, 340, 343, 418, 428, 472, 33, 312, 492, 515, //
    580, 646, 652, 794, 813, 869, 897, 969, 978, 1191, //
    1220, 1345};

} // namespace

double ratedCurrent(const QString &code)
{
    for (int k = 0; k < kRatedCurrentCodes; ++k) {
        if (code == QString::number(k))
            return kCurrents[std::size_t(k)];
    }
    return 0.0;
}
