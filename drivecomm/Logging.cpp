/*
 * Defines the log category the library's other sources write to.
 */
#include "drivecomm/Logging.h"

Q_LOGGING_CATEGORY(lcDriveComm, "tarvenhold.drivecomm")
