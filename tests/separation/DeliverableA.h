#pragma once

#include "Export.h"

class TARVENHOLD_EXPORT DeliverableAClass
{
public:
    void setRecord(int value);
    int record() const;
};
