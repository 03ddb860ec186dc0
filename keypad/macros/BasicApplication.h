#pragma once

#include "MacroFile.h"
#include "common/Records.h"

#include <QString>

// The rules of the basic-application window without its widgets: the four values P100 and
// P101 (acceleration and deceleration time, s) and P133 and P134 (minimum and maximum
// speed, rpm), where they come from, how a box checks and formats them, their macro file
// (ma1) and their writes. Runs on the GUI thread.

// The four values, in the order of the record.
struct tBasicApplication
{
    QString strP133;
    QString strP134;
    QString strP100;
    QString strP101;
};

// "[BASIC APPLICATION MACRO]" with the keys P100, P101, P133, P134.
const MacroFileFormat &BasicApplicationMacro();

// The contents of the project's parameter file, as loaded into guParameter.
// Records: reads guParameter.
tBasicApplication BasicApplicationFromProject(int address);
// P133, P134, P100, P101 read from the drive over a link object of its own; a read that
// fails leaves its value empty.
// Records: reads guDrive, guParameter.
tBasicApplication ReadBasicApplicationFromDrive(int address);

// The drive and motor data the project holds for a KVX-09 (P023, P296, P295 and P400 to
// P406 of the parameter file, the codes as the rating tables describe them).
// Records: reads guParameter.
void DriveMotorFromProject(int address, tDrive &drive, tMotor &motor);

enum class BasicValue { Time, Speed };
// What a box keeps of a changed text: a text that is no number (ValidateNumeric) becomes
// empty; a time below 0 or above 999, or one that is only a sign or a separator, too.
QString CheckedBasicValue(const QString &text, BasicValue kind);
// What a box shows when it is left: times with one decimal, speeds whole, rounded; an empty
// box or an unfinished entry becomes empty.
QString FormattedBasicValue(const QString &text, BasicValue kind);

// Writes P100, P101, P133 and P134 in this order to the drive at `address` through the
// deliverable's open link; each failure is reported at once (CommParameterError) and the
// others still go. True when all four were written.
// Records: reads guDrive, guParameter.
bool SendBasicApplication(int address, const tBasicApplication &values);
