#pragma once

#include <QLoggingCategory>

// The tools library's log category ("tarvenhold.tools").
Q_DECLARE_LOGGING_CATEGORY(lcTools)
