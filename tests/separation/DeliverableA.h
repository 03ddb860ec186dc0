/*
 * Exported access to the first library's copy of the global.
 */
#pragma once

#include "platform/Export.h"

class TARVENHOLD_EXPORT DeliverableAClass
{
public:
    void setRecord(int value);
    int record() const;
};
