#pragma once

#include <QLoggingCategory>

// The main program's log category ("tarvenhold.main").
Q_DECLARE_LOGGING_CATEGORY(lcMain)
