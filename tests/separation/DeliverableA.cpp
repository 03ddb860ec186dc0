/*
 * Writes and reads the gSharedRecord linked into this library.
 */
#include "DeliverableA.h"

#include "SharedRecord.h"

void DeliverableAClass::setRecord(int value)
{
    gSharedRecord = value;
}

int DeliverableAClass::record() const
{
    return gSharedRecord;
}
