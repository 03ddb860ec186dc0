/*
 * Defines once the category that the keypad code's log messages use.
 */
#include "KeypadLogging.h"

Q_LOGGING_CATEGORY(lcKeypad, "tarvenhold.keypad")
