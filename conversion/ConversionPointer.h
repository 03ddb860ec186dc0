#pragma once

// The program's mouse pointer as the conversion sets it: the hourglass while it works,
// the default arrow otherwise. One state, not a stack, as in the main program: the
// default pointer ends every hourglass set before it.
void showConversionHourglass();
void showConversionDefaultPointer();
