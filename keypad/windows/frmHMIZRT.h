#pragma once

#include "KeypadWindow.h"

#include <optional>

class KeyedPanelBar;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class ValueEntryEdit;

// The keypad of the soft-starters ZRT-03 .. ZRT-06: one parameter at a time (number,
// function, value, unit, footnotes, range, factory setting), the keys I, O (stop, or reset
// of a fault), JOG, the direction and general enable as control words, and PROG, Up and
// Down to browse and change parameters. Polls the status and fault words once a second.
//
// Works on gintDriveAddress through the library's open link (gobjPellor); writes guZRTStatus
// (the decoder and the fault texts).
//
// guDrive: read (the model at gintDriveAddress).
// guParameter: read (the table of gintDriveAddress).
// MyConf: read (the sounds).
class frmHMIZRT : public KeypadWindow
{
    Q_OBJECT
public:
    // Loads the window: it starts offline, polls once, and takes its place.
    explicit frmHMIZRT(QWidget *parent = nullptr);
    ~frmHMIZRT() override;

    void InitZRTVars() { }
    // Shows the parameter named by the number box, its value read from the drive.
    void UpdatePXXX();
    void FaultCodeIntoFaultTextZRT();

    // The keys, as the user presses them.
    void cmdProg_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdI_Click();
    void cmdO_Click();
    void cmdJog_MouseDown();
    void cmdJog_MouseUp();
    void cmdClockwise_Click();
    void cmdCounterClockwise_Click();
    void cmdGeneralEnableOn_Click();
    void cmdGeneralEnableOff_Click();

    void tmrReset_Timer() override;

protected:
    void tmrHMI_Timer() override;
    void Form_KeyDown(int keyCode) override;
    KeyedPanelBar *indicatorBar() const override { return m_sbIndicatorsZRT; }

private:
    void buildControls();
    void InitmebParameter();
    void ShowStatusZRT();
    void SetOnOffLine(bool blnOnline);
    void mebParameter_KeyPress(int keyAscii);
    void txtContent_GotFocus();
    void txtContent_Change();
    void txtContent_KeyPress(int keyAscii);
    void browse(Browse direction);
    void sendGeneralEnable(bool on);
    // The number in the number box ("P" and three digits), when it names a parameter that
    // exists; nothing otherwise.
    std::optional<int> shownNumber() const;
    bool inEditMode() const;
    QList<QWidget *> onlineControls() const;

    ValueEntryEdit *m_mebParameter = nullptr;
    ValueEntryEdit *m_txtContent = nullptr;
    QGroupBox *m_fraPxxx = nullptr;
    QTextEdit *m_rtfMessage = nullptr;
    QTextEdit *m_rtfNote = nullptr;
    QTextEdit *m_rtfAdjustableRange = nullptr;
    QTextEdit *m_rtfFactorySetting = nullptr;
    QTextEdit *m_rtfHwError = nullptr;
    QTextEdit *m_rtfSwError = nullptr;
    QPushButton *m_cmdProg = nullptr;
    QPushButton *m_cmdUp = nullptr;
    QPushButton *m_cmdDown = nullptr;
    QPushButton *m_cmdI = nullptr;
    QPushButton *m_cmdO = nullptr;
    QPushButton *m_cmdJog = nullptr;
    QPushButton *m_cmdClockwise = nullptr;
    QPushButton *m_cmdCounterClockwise = nullptr;
    QPushButton *m_cmdGeneralEnableOn = nullptr;
    QPushButton *m_cmdGeneralEnableOff = nullptr;
    KeypadLamp *m_shpI = nullptr;
    KeypadLamp *m_shpO = nullptr;
    KeypadLamp *m_shpJog = nullptr;
    KeypadLamp *m_shpClockwise = nullptr;
    KeypadLamp *m_shpCounterClockwise = nullptr;
    KeypadLamp *m_shpGeneralEnableOn = nullptr;
    KeypadLamp *m_shpGeneralEnableOff = nullptr;
    QLabel *m_imgReset1 = nullptr;
    QLabel *m_imgReset2 = nullptr;
    KeyedPanelBar *m_sbStatusZRT = nullptr;
    KeyedPanelBar *m_sbIndicatorsZRT = nullptr;

    int intShownParameter = 1000; // 1000: none, the description is filled again
    QString strLastContent;
};
