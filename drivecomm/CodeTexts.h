#pragma once

#include "common/Texts.h"

#include <QString>

// A few messages of this library have one wording per language held in the code rather
// than in a deliverable's string table: the unknown-unit message, the driver-line error
// and the write errors. This picks the wording of the current language (gintLanguage).
inline QString textOfLanguage(
    const QString &portuguese, const QString &english, const QString &spanish)
{
    switch (gintLanguage) {
    case 1000:
        return english;
    case 2000:
        return spanish;
    default:
        return portuguese;
    }
}
