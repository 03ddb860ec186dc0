#pragma once

#include <QLoggingCategory>

// The conversion library's log category ("tarvenhold.conversion").
Q_DECLARE_LOGGING_CATEGORY(lcConversion)
