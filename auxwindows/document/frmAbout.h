#pragma once

#include "DocumentWindow.h"

class QLabel;

// The about window: cover picture, the about text of the language, the legal notice, and
// a button that starts the desktop's system-information program.
// Records: reads MyConf (the language of the about text).
class frmAbout : public DocumentWindow
{
    Q_OBJECT

public:
    frmAbout();

    // Starts the system-information program without waiting for it; when there is none,
    // or it cannot be started, says so and the window stays open.
    void StartSysInfo();

private:
    void loadAboutText();

    QLabel *lblAbout;
};
