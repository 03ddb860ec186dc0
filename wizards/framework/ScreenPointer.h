#pragma once

// The program's one mouse pointer, as the commands set it: busy while something runs,
// the default arrow afterwards. It is a single state, not a stack, so whoever sets the
// default ends every busy pointer set before it (a launcher sets the hourglass and the
// wizard window it opens sets the arrow back when it has loaded).
void setBusyPointer();
void setDefaultPointer();
