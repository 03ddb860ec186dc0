#pragma once

// The Esc key as a long loop sees it between its steps (an acquisition, an export, a copy
// of the keypad's memory): an application-wide event filter records every press of Esc,
// whichever window has the focus, and the loop asks at its next step whether one came.
//
//   platform::EscapeKey::install();          // once the application exists
//   platform::EscapeKey::clear();            // when the loop starts
//   if (platform::EscapeKey::wasPressed())   // at each step
//       stop();
//
// Everything runs on the GUI thread. Each deliverable keeps its own record.
namespace platform::EscapeKey {

// Installs the filter on the application; later calls do nothing. Needs a QCoreApplication.
void install();
// True when Esc is held down or was pressed since the previous call (or clear()); the
// press is forgotten then.
bool wasPressed();
// Forgets a press that came before the loop started.
void clear();

} // namespace platform::EscapeKey
