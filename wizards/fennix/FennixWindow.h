#pragma once

#include "wizards/drivewizard/DriveWizardWindow.h"

class QLabel;
class QTextEdit;

// The vector-control wizard's window: control type, motor rating, ventilation, the choice
// of self-tuning and the motor model parameters P409..P413 in fourteen steps; Finish
// ends the drive's vector-control set-up. When the drive turns to initial power-up or
// self-tuning meanwhile, the poll runs that wizard itself.
// Records: reads guDrive, guParameter; reads MyConf, MyProject when a nested wizard runs.
class FennixWindow : public DriveWizardWindow
{
    Q_OBJECT
public:
    explicit FennixWindow(QWidget *parent = nullptr);

    // Fills the finish page with P409..P413 and tells whether Finish may be used.
    bool IsP409P413Ok();

protected:
    bool finishPageAllowed() override { return IsP409P413Ok(); }
    void afterNavigation(int index, int stepBefore) override;
    bool refusesEntry(int intStep, const QString &text) override;
    void Finish() override;
    void onPoll() override;

private:
    void runNestedWizard(void (*launcher)());
    void afterSelfTuning();
    // P202 as the drive holds it; "" when it does not answer.
    QString controlType();

    QTextEdit *rtbP409P413 = nullptr;
    QLabel *lblMsg = nullptr;
    bool blnFirstNext = true;
};
