#pragma once

#include <QLoggingCategory>

// The common library's log category ("tarvenhold.common").
Q_DECLARE_LOGGING_CATEGORY(lcCommon)
