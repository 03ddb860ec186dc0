/*
 * Defines the link's log category with info as its lowest default level.
 */
#include "LinkLogging.h"

Q_LOGGING_CATEGORY(lcLink, "tarvenhold.link", QtInfoMsg)
