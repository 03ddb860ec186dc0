/*
 * Same accessors as DeliverableAClass, bound to this library's own gSharedRecord.
 */
#include "DeliverableB.h"

#include "SharedRecord.h"

void DeliverableBClass::setRecord(int value)
{
    gSharedRecord = value;
}

int DeliverableBClass::record() const
{
    return gSharedRecord;
}
