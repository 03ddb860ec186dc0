#pragma once

#include "wizards/drivewizard/DriveWizardWindow.h"

class QLabel;
class QPushButton;

// The self-tuning wizard's window: it waits while the drive runs its self-tuning (pages
// 0 and 1, the poll watching the operating mode), lets the user abort it, then shows the
// estimated parameters P409..P413 one by one (pages 2 to 6) and ends on page 7.
// Records: reads guDrive, guParameter.
class OstivaWindow : public DriveWizardWindow
{
    Q_OBJECT
public:
    explicit OstivaWindow(QWidget *parent = nullptr);

protected:
    void preparePage(int intStep, Direction direction) override;
    void UpdateNavButtons(int intStep) override;
    void Finish() override;
    void onPoll() override;

private:
    void cancelSelfTuning();
    void blink();

    QLabel *lblMsg = nullptr;
    QPushButton *cmdCancelOstiva = nullptr;
    bool m_messageRed = true;
};
