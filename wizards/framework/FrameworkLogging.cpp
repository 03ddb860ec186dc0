/*
 * Defines the wizards' log category; debug messages stay off by default.
 */
#include "FrameworkLogging.h"

Q_LOGGING_CATEGORY(lcWizards, "tarvenhold.wizards", QtInfoMsg)
