#pragma once

#include "wizards/drivewizard/DriveWizardWindow.h"

// The initial power-up wizard's window: keypad language, inverter rated voltage and the
// motor rating in eight steps; Finish ends the drive's initial power-up.
// Records: reads guDrive, guParameter.
class QuendaWindow : public DriveWizardWindow
{
    Q_OBJECT
public:
    explicit QuendaWindow(QWidget *parent = nullptr);

protected:
    void Finish() override;
    void onPoll() override;
};
