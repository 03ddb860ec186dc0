/*
 * Defines the log category that receives the common code's warnings.
 */
#include "common/Logging.h"

Q_LOGGING_CATEGORY(lcCommon, "tarvenhold.common")
