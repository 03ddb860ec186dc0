/*
 * Declares two classes with an identical interface and different names, so that one test can hold
 * objects of two libraries side by side. The getters expose what each library holds in its own
 * globals, which is how the tests tell a private copy from the shared store.
 */
#pragma once

#include "platform/Export.h"

#include <QString>

// A component library's public class as far as the hand-off goes: creating an object
// reads the published settings, releasing it writes its copy back.
#define HANDOFF_DELIVERABLE(Name)                                                                  \
    class TARVENHOLD_EXPORT Name                                                                   \
    {                                                                                              \
    public:                                                                                        \
        Name();                                                                                    \
        ~Name();                                                                                   \
        QString language() const;                                                                  \
        void setLanguage(const QString &language);                                                 \
        int languageOffset() const;                                                                \
        QString helpFile() const;                                                                  \
        QString projectName() const;                                                               \
        QString driveType(int address) const;                                                      \
    };

// Both classes come from the one macro, so a member added there needs a body in the source that is
// written for DELIVERABLE_CLASS, which serves either name.
HANDOFF_DELIVERABLE(HandOffAClass)
HANDOFF_DELIVERABLE(HandOffBClass)
