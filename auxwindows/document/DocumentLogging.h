#pragma once

#include <QLoggingCategory>

// The document library's log category ("tarvenhold.document").
Q_DECLARE_LOGGING_CATEGORY(lcDocument)
