/*
 * Defines the log category under which the conversion code reports its problems.
 */
#include "conversion/ConversionLogging.h"

Q_LOGGING_CATEGORY(lcConversion, "tarvenhold.conversion")
