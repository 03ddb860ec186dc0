/*
 * Defines the category that tools code logs through.
 */
#include "ToolsLogging.h"

Q_LOGGING_CATEGORY(lcTools, "tarvenhold.tools")
