#pragma once

#include <QLoggingCategory>

// The chart library's log category ("tarvenhold.chart").
Q_DECLARE_LOGGING_CATEGORY(lcChart)
