/*
 * Defines the one logging category that the document windows write their warnings to.
 */
#include "DocumentLogging.h"

Q_LOGGING_CATEGORY(lcDocument, "tarvenhold.document")
