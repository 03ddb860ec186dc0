/*
 * Gives the library's shared variables their storage and starting values.
 */
#include "DataVariables.h"

QString gstrPictureFile;
QString gstrPictureCaption;
double gdblPictureRatio = 0.0;
bool gblnMotorOK = false;
bool gblnPrintRequested = false;
