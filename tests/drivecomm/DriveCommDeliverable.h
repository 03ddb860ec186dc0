/*
 * Declares, through one macro, two exported classes with the same members and different names, so
 * that separate deliverables can each offer the same small set of calls. Neither class has data
 * members; a loaded driver or an open link is therefore state of the library that the class is
 * linked with, not of the object. A member added to the macro appears in both classes.
 */
#pragma once

#include "platform/Export.h"

#include <QString>

// A deliverable that links the drive communication library, as far as its own tables and
// link object go.
#define DRIVECOMM_DELIVERABLE(Name)                                                                \
    class TARVENHOLD_EXPORT Name                                                                   \
    {                                                                                              \
    public:                                                                                        \
        void loadDriver(const QString &driversFolder, int address, const QString &model,           \
            const QString &firmware);                                                              \
        QString function(int address, int parameter) const;                                        \
        void openLink();                                                                           \
        void closeLink();                                                                          \
        bool holdsLink() const;                                                                    \
    };

DRIVECOMM_DELIVERABLE(DriveCommAClass)
DRIVECOMM_DELIVERABLE(DriveCommBClass)
