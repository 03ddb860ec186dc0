#pragma once

#include <QLoggingCategory>

// The keypad library's log category ("tarvenhold.keypad").
Q_DECLARE_LOGGING_CATEGORY(lcKeypad)
