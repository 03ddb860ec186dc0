/*
 * Defines the logging category for calls made out of order and for steps outside the range.
 */
#include "LumenoLogging.h"

Q_LOGGING_CATEGORY(lcLumeno, "tarvenhold.lumeno")
