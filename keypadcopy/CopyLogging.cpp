/*
 * Gives the log category declared in the header its one definition.
 */
#include "CopyLogging.h"

Q_LOGGING_CATEGORY(lcCopy, "tarvenhold.copy")
