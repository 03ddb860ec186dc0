#pragma once

#include "DocumentWindow.h"

// The licence text of the language, read-only. A missing text leaves the box empty; the
// window opens all the same. Records: reads MyConf (the language).
class frmLicense : public DocumentWindow
{
    Q_OBJECT

public:
    frmLicense();
};
