#pragma once

#include <QLoggingCategory>

// The wizards' log category ("tarvenhold.wizards").
Q_DECLARE_LOGGING_CATEGORY(lcWizards)
