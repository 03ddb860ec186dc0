#pragma once

#include <QLoggingCategory>

// The serial link's log category ("tarvenhold.link"). Its debug lines name why each
// answer was rejected; they are off unless enabled (QT_LOGGING_RULES="tarvenhold.link.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcLink)
