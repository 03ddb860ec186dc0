/*
 * Defines the one integer that the header declares, zero at start.
 */
#include "SharedRecord.h"

int gSharedRecord = 0;
