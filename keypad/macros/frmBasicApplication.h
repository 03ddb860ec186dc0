#pragma once

#include "BasicApplication.h"
#include "SetupWindow.h"
#include "wizards/modecheck/CommissioningCheck.h"

#include <QLineEdit>

class MacroFileControls;
class MacroFileNameBox;
class QLabel;
class QPushButton;

// A value box of a set-up window: reports when the user leaves it.
class SetupValueBox : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void left();

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

// The basic-application window: the four basic values of a KVX-09 (P100, P101, P133,
// P134) from the project, the drive or a macro file (ma1), saved, printed and sent; the
// drive's and motor's data beside them; the factory-settings window one click away.
// Works on gintDriveAddress, whose driver the launcher has loaded; sends through the
// project's selected address as the send bracket does. Its place is kept in section
// "frmBasicApplication". Runs on the GUI thread.
// Records: reads MyConf, MyProject, MyTarvenhold, guDrive; writes guParameter (the
// address's parameter file is loaded into it).
class frmBasicApplication : public SetupDialog
{
    Q_OBJECT
public:
    explicit frmBasicApplication(const CommissioningWizards &wizards, QWidget *parent = nullptr);

    void cmdSendP204_Click();
    void cmdSave_Click();
    void cmdSend_Click();
    void cmdPrint_Click();
    void cmdReadFromProjectBasicApplicationParameters_Click();
    void cmdReadFromDriveBasicApplicationParameters_Click();
    void cmdReadFromProjectDriveMotorParameters_Click();
    void cmdReadFromDriveDriveMotorParameters_Click();
    void ReadMacroFile(const QString &fileName);
    MacroFileControls *macroFile() const { return m_file; }

private:
    void buildControls();
    void Form_Load();
    void ShowBasicApplicationData(const tBasicApplication &values);
    void ShowDriveMotorData(const tDrive &drive, const tMotor &motor);
    void EnableSendButton();
    void valueChanged(SetupValueBox *box, BasicValue kind);
    void valueLeft(SetupValueBox *box, BasicValue kind);
    tBasicApplication shownValues() const;
    QLabel *valueLabel(const char *name);

    CommissioningWizards m_wizards;
    MacroFileControls *m_file = nullptr;
    SetupValueBox *txtP100Value;
    SetupValueBox *txtP101Value;
    SetupValueBox *txtP133Value;
    SetupValueBox *txtP134Value;
    QLabel *lblP100;
    QLabel *lblP101;
    QLabel *lblP133;
    QLabel *lblP134;
    MacroFileNameBox *rtfFileName;
    QPushButton *cmdBrowse;
    QPushButton *cmdSave;
    QPushButton *cmdSend;
    QPushButton *cmdPrint;
    QPushButton *cmdSendP204;
    QPushButton *cmdReadFromProjectBasicApplicationParameters;
    QPushButton *cmdReadFromDriveBasicApplicationParameters;
    QPushButton *cmdReadFromProjectDriveMotorParameters;
    QPushButton *cmdReadFromDriveDriveMotorParameters;
};
