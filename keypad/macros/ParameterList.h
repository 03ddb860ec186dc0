#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace platform {
class Printer;
}

// The parameter list in which a set-up window collects the writes of one choice: ten rows
// of {parameter number, value}. Rows fill from the first; the first row whose parameter
// number is 0 ends the list, so a gap cuts it short. The value is a whole number in the
// user's notation (rpm, a code); the link converts it by the parameter's unit.
//
//   tParameterList list{};                 // all zeros: an empty list
//   list[0] = {222, 5};
//   if (!SendParameterList(list)) ok = false;  // inside the window's send bracket
//
// Runs on the GUI thread.

inline constexpr int kParameterListRows = 10;
using tParameterRow = std::array<std::int16_t, 2>; // {parameter, value}
using tParameterList = std::array<tParameterRow, kParameterListRows>;

// The rows that count: up to the first row with parameter 0.
int ParameterListLength(const tParameterList &list);

// The multispeed boxes P124..P131, in that order: the text of an enabled box, nothing for
// a disabled one. Each enabled text must be a whole number that fits 16 bits after
// rounding (halves to even); the caller checks that first.
using tMultispeedBoxes = std::array<std::optional<QString>, 8>;
// Row k becomes {123 + k, the box's value} for each enabled box; a disabled box leaves its
// row {0, 0}, which ends the list there.
void LoadMultispeedList(tParameterList &list, const tMultispeedBoxes &boxes);

// One line per row, "P124 = 90", at 9.5 cm in black Arial 10, each ending its line. The
// caller has opened the printout in centimetres and placed the line.
void PrintParameterList(platform::Printer &printer, const tParameterList &list);

// Writes the rows to the project's selected drive (MyProject.intSelectedDrive) through the
// deliverable's open link; each failed write is reported at once (CommParameterError) and
// the rest still go. True when every write succeeded.
// Records: reads MyProject, guDrive, guParameter.
bool SendParameterList(const tParameterList &list);
