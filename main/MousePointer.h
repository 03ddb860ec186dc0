#pragma once

// The program's one mouse pointer: the hourglass while a command works, the default arrow
// otherwise. It is one state, not a stack: the default pointer ends every hourglass set
// before it.
void showHourglass();
void showDefaultPointer();
bool isHourglassShown();
