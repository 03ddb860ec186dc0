#pragma once

#include <QLoggingCategory>

// The progress library's log category ("tarvenhold.lumeno").
Q_DECLARE_LOGGING_CATEGORY(lcLumeno)
