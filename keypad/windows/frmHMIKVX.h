#pragma once

#include "KeypadWindow.h"

#include <QHash>
#include <array>
#include <functional>
#include <optional>

class KeyedPanelBar;
class QLabel;
class QPushButton;
class QTextEdit;
class QToolButton;
class ValueEntryEdit;
namespace kvx {
enum class SerialCommand;
}

// The keypad of the inverters (KVX-02 .. KVX-09, XKA-01) and DC drives (DQV-04, DQV-(A)03):
// one parameter at a time (number, content, two-line display, footnotes, range, factory
// setting), three monitor fields, the status and fault lines with their lamps, the digital
// inputs and outputs, the speed reference by serial link (typed in place), the keys I, O
// (stop, or reset of a fault), general enable, direction, JOG, LOC/REM as control words, the
// keys that switch command by serial link on and off, and the DC drive's operation-mode and
// EEPROM keys. Polls once a second.
//
// Works on gintDriveAddress through the library's link, always reached as gobjPellor (the
// operating-mode check may replace it). The poll yields to the window between its
// telegrams; a tick never starts while another is running.
//
// guDrive: read (the model at gintDriveAddress).
// guParameter: written (the table of gintDriveAddress: the KVX-09 control-mode swap of
//   entries 136 and 169, the shown flags of 990 and 991, the DQV-04's editable P056/P057).
// guParameterBackup: read (the fresh description the launcher kept).
// MyProject: read (the selected drive of the operating-mode check).
// MyConf: read (the sounds).
class frmHMIKVX : public KeypadWindow
{
    Q_OBJECT
public:
    // The operating-mode check the poll runs for the selected drive while not in a modem
    // session; false closes the window.
    using ModeCheck = std::function<bool(int &intDriveAddress)>;

    // Loads the window: it arranges itself for the model, polls once and takes its place.
    explicit frmHMIKVX(ModeCheck operatingModeCheck, QWidget *parent = nullptr);
    ~frmHMIKVX() override;

    // What the launcher adds once the window has loaded: the JOG keys and the status size by
    // model.
    void adjustForLauncher();

    void InitKVXVars();
    void UpdatePXXX();
    QString UpdatePXXX_01(const QString &strParameter);
    void Update2ParametersSameNumber();
    void EnableDisabletxtContent();
    // Every field of entry `source` of the address's guParameterBackup into entry
    // `destination` of its guParameter.
    void LoadguParameterPxxxIntoguParameterPyyy(int address, int source, int destination);
    // The same within guParameter of gintDriveAddress; nothing in the window calls it.
    void ChangeParameterNrInguParameter(int source, int destination);
    void FaultCodeIntoFaultTextKVX();
    void FaultCodeIntoFaultTextDQV();
    void CmdResetVisible();
    void CmdResetInvisible();
    void CloseWindow();
    void HideEnterEsc();

    // The keys, as the user presses them.
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdContentUp_Click();
    void cmdContentDown_Click();
    void cmdProg_Click();
    void cmdEnter_Click();
    void cmdEsc_Click();
    void cmdSaveParameters_Click();
    void cmdI_Click();
    void cmdO_Click();
    void cmdGeneralEnableOn_Click();
    void cmdGeneralEnableOff_Click();
    void cmdDirection_Click();
    void cmdLocRem_Click();
    void cmdJog_MouseDown();
    void cmdJog_MouseUp();
    void cmdJogPlus_MouseDown();
    void cmdJogPlus_MouseUp();
    void cmdJogMinus_MouseDown();
    void cmdJogMinus_MouseUp();
    void cmdEnableVirtualKeypadLocal_Click();
    void cmdDisableVirtualKeypadLocal_Click();
    void cmdEnableVirtualKeypadRemote_Click();
    void cmdDisableVirtualKeypadRemote_Click();
    void cmdIndefinite_Click();
    void cmdDefinite_Click();
    void lblSerialReference_Click();
    void txtSerialReference_KeyPress(int keyAscii);
    void txtParameter_KeyPress(int keyAscii);
    void txtContent_GotFocus();
    void txtContent_KeyPress(int keyAscii);
    void Form_KeyUp(int keyCode);

    void tmrReset_Timer() override { }

protected:
    void tmrHMI_Timer() override;
    void Form_KeyDown(int keyCode) override;
    void Form_Unload() override;
    KeyedPanelBar *indicatorBar() const override { return m_sbIndicatorsKVX; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildKeys();
    void connectControls();
    void arrangeForModel();
    void UpdateLabels();
    void InittxtParameter();
    void ShowStatusKVX();
    void ShowStatusDQV();
    void SetOnOffLine(bool blnOnline);
    void keypadControl(kvx::SerialCommand command, int questionId, std::optional<int> helpContext);
    void operationMode(int questionId, int parameter);
    void stepContent(Browse direction);
    void browse(Browse direction);
    void showInputsAndOutputs();
    void showReference();
    // Processes pending events once; true when the window has started to close meanwhile.
    bool yieldEnds();
    // The number in txtParameter when it is one of the table (0..999).
    std::optional<int> parameterInField() const;
    bool isPresent(int n) const;
    std::optional<double> readParameterValue(int n);
    void setStatusBar2(const QString &key, int textId, qint64 ms);
    void shiftTwips(QWidget *control, int dxTwips, int dyTwips = 0);
    QList<QWidget *> onlineControls() const;

    ModeCheck m_operatingModeCheck;
    QHash<QString, QWidget *> m_controls; // every named control, for the layout by model

    ValueEntryEdit *m_txtParameter = nullptr;
    QToolButton *m_updPxxxUp = nullptr;
    QToolButton *m_updPxxxDown = nullptr;
    ValueEntryEdit *m_txtContent = nullptr;
    std::array<ValueEntryEdit *, 3> m_txtPxxx{};
    std::array<QLabel *, 3> m_lblContent{};
    QTextEdit *m_rtfNote = nullptr;
    QTextEdit *m_rtfAdjustableRange = nullptr;
    QTextEdit *m_rtfFactorySetting = nullptr;
    QLabel *m_lblMessage = nullptr;
    QLabel *m_lblStatus = nullptr;
    QLabel *m_lblError = nullptr;
    QLabel *m_lblReset = nullptr;
    QLabel *m_lblSerialReference = nullptr;
    QLabel *m_lblSerialReferenceMsg = nullptr;
    ValueEntryEdit *m_txtSerialReference = nullptr;
    QLabel *m_lblDIMsg = nullptr;
    QLabel *m_imgReset = nullptr;
    QLabel *m_imgO = nullptr;
    QPushButton *m_cmdEnter = nullptr;
    QPushButton *m_cmdEsc = nullptr;
    QPushButton *m_cmdI = nullptr;
    QPushButton *m_cmdO = nullptr;
    QPushButton *m_cmdJog = nullptr;
    QPushButton *m_cmdJogPlus = nullptr;
    QPushButton *m_cmdJogMinus = nullptr;
    QPushButton *m_cmdDirection = nullptr;
    QPushButton *m_cmdLocRem = nullptr;
    QPushButton *m_cmdProg = nullptr;
    QPushButton *m_cmdUp = nullptr;
    QPushButton *m_cmdDown = nullptr;
    QPushButton *m_cmdGeneralEnableOn = nullptr;
    QPushButton *m_cmdGeneralEnableOff = nullptr;
    QPushButton *m_cmdContentUp = nullptr;
    QPushButton *m_cmdContentDown = nullptr;
    QPushButton *m_cmdEnableVirtualKeypadLocal = nullptr;
    QPushButton *m_cmdDisableVirtualKeypadLocal = nullptr;
    QPushButton *m_cmdEnableVirtualKeypadRemote = nullptr;
    QPushButton *m_cmdDisableVirtualKeypadRemote = nullptr;
    QPushButton *m_cmdIndefinite = nullptr;
    QPushButton *m_cmdDefinite = nullptr;
    QPushButton *m_cmdSaveParameters = nullptr;
    KeypadLamp *m_shpI = nullptr;
    KeypadLamp *m_shpO = nullptr;
    KeypadLamp *m_shpJog = nullptr;
    KeypadLamp *m_shpJogPlus = nullptr;
    KeypadLamp *m_shpJogMinus = nullptr;
    KeypadLamp *m_shpDirection = nullptr;
    KeypadLamp *m_shpClockwise = nullptr;
    KeypadLamp *m_shpCounterclockwise = nullptr;
    KeypadLamp *m_shpLocRem = nullptr;
    KeypadLamp *m_shpLocal = nullptr;
    KeypadLamp *m_shpRemote = nullptr;
    KeypadLamp *m_shpGeneralEnableOn = nullptr;
    KeypadLamp *m_shpGeneralEnableOff = nullptr;
    std::array<KeypadLamp *, 8> m_lblDI{};
    std::array<KeypadLamp *, 5> m_outputs{}; // lblDO1, lblDO2, lblRL1, lblRL2, lblRL3
    QHash<QObject *, KeypadLamp *> m_keyFrames; // a key and the frame lit while it is held
    KeyedPanelBar *m_sbIndicatorsKVX = nullptr;
    KeyedPanelBar *m_sbStatusBar2 = nullptr;

    bool blnFirstTime = false;
    int intShownParameter = 1000; // the first display and a swap rewrite the panes
    int intLastP202 = 999;
    QString strLastContent;
    ContentOwner m_content; // whose value txtContent holds, and whether the user changed it
    qint64 m_previousCycleStart = 0;
};
