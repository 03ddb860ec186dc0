/*
 * Defines the category object that the header declares, under the name used by logging filter
 * rules.
 */
#include "CommunicateLogging.h"

Q_LOGGING_CATEGORY(lcCommunicate, "tarvenhold.communicate")
