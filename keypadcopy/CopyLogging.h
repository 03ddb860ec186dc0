#pragma once

#include <QLoggingCategory>

// The keypad copy library's log category.
Q_DECLARE_LOGGING_CATEGORY(lcCopy)
