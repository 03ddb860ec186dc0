/*
 * Defines the log category that the main program's warnings are written to.
 */
#include "MainLogging.h"

Q_LOGGING_CATEGORY(lcMain, "tarvenhold.main")
