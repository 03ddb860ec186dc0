/*
 * Defines the category under which the data library logs its warnings.
 */
#include "DataLogging.h"

Q_LOGGING_CATEGORY(lcData, "tarvenhold.records")
