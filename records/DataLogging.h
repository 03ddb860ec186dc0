#pragma once

#include <QLoggingCategory>

// The data library's log category ("tarvenhold.records").
Q_DECLARE_LOGGING_CATEGORY(lcData)
