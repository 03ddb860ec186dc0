/*
 * Exported access to the second library's copy of the global.
 */
#pragma once

#include "platform/Export.h"

class TARVENHOLD_EXPORT DeliverableBClass
{
public:
    void setRecord(int value);
    int record() const;
};
