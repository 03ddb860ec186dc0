#pragma once

#include <QLoggingCategory>

// The drive communication library's log category ("tarvenhold.drivecomm").
Q_DECLARE_LOGGING_CATEGORY(lcDriveComm)
