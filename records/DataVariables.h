#pragma once

#include <QString>

// The data library's own variables: one set per loaded library, shared by DataClass and
// its windows. They keep their values for as long as the library stays loaded.

// The picture the motor window's view button shows, and that picture window's caption;
// set by showfrmMotor by the drive's model.
extern QString gstrPictureFile;
extern QString gstrPictureCaption;
// Height / width of the picture the picture viewer shows last; set when it opens.
extern double gdblPictureRatio;
// The motor window was left with OK in its current showing (showfrmMotor clears it first).
extern bool gblnMotorOK;
// The print selection window was left with Print in its current showing.
extern bool gblnPrintRequested;
