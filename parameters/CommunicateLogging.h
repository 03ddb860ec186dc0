#pragma once

#include <QLoggingCategory>

// The communication library's log category ("tarvenhold.communicate").
Q_DECLARE_LOGGING_CATEGORY(lcCommunicate)
