#pragma once

#include "SetupWindow.h"
#include "wizards/modecheck/CommissioningCheck.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The factory-settings window: the user types the value for P204 and sends it to the drive
// at gintDriveAddress (SendFactoryDefault). Send is enabled while the box holds text; a
// text that is not a number empties the box. Opened by ShowfrmSetParameter; its place is
// kept in section "frmSetParameter". Runs on the GUI thread.
// Records: reads MyConf, MyProject, MyTarvenhold, guDrive.
class frmSetParameter : public SetupDialog
{
    Q_OBJECT
public:
    explicit frmSetParameter(const CommissioningWizards &wizards, QWidget *parent = nullptr);

    void cmdSendP204_Click();
    void cmdOK_Click();

private:
    void txtP204Value_Change();
    void EnableSendButton();

    CommissioningWizards m_wizards;
    QLabel *lblMsg;
    QLineEdit *txtP204Value;
    QPushButton *cmdSendP204;
    QPushButton *cmdOK;
};
