#pragma once

#include <QString>

// The KVX-09 rated-current table: the inverter's rated current (in the unit of P401's
// content) for each rated-current code 0..81 of P295.

inline constexpr int kRatedCurrentCodes = 82;

// The current of a code given as P295's text, matched exactly ("5" matches, "05" and
// "5.0" do not); 0 for a text that is no code of the table.
double ratedCurrent(const QString &code);
