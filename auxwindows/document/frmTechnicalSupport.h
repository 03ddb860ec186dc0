#pragma once

#include "DocumentWindow.h"

// The maker's technical-support contacts, one line with its icon each; the toll-free line
// is a service of the Portuguese-speaking market and is shown only in Portuguese.
// Records: reads MyConf (the language).
class frmTechnicalSupport : public DocumentWindow
{
    Q_OBJECT

public:
    frmTechnicalSupport();
};
