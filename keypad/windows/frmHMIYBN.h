#pragma once

#include "KeypadWindow.h"

#include <array>
#include <optional>

class KeyedPanelBar;
class QLabel;
class QPushButton;
class QTextEdit;
class QToolButton;
class ValueEntryEdit;
struct tCommResult;
namespace ybn {
struct ServoModel;
}

// The keypad of the servo drives YBN-04 and YBN-05: five monitored parameters, the enable
// state with its three keys, the YBN-04's parameter access, the fault, the reference of the
// operating mode (typed in place), and one selected parameter with its description, browsed
// with Up and Down and written with PROG. Polls every 200 ms.
//
// Works on gintDriveAddress through the library's open link (gobjPellor); writes guYBNStatus
// (the decoder and the fault text).
//
// guDrive: read (the model at gintDriveAddress).
// guParameter: read (the table of gintDriveAddress); its blnShown flags are written (the
//   positioning-board parameters of the operating mode).
// MyConf: read (the sounds).
class frmHMIYBN : public KeypadWindow
{
    Q_OBJECT
public:
    // Loads the window: it starts offline, polls once, and takes its place.
    explicit frmHMIYBN(QWidget *parent = nullptr);
    ~frmHMIYBN() override;

    // Shows the selected parameter, its value read from the drive.
    void UpdatePXXX();
    void ShowHideParametersYBN();
    void ShowHideZtl01Parameters(bool blnShown);
    void ShowHideZtl02Parameters(bool blnShown);
    void InitYBNVars();
    void EnableDisabletxtContent();

    // The keys, as the user presses them.
    void cmdEnable_Click();
    void cmdEnableDoNotSave_Click();
    void cmdDisable_Click();
    void cmdEnableParameterAccess_Click();
    void cmdDisableParameterAccess_Click();
    void cmdProg_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdContentUp_Click();
    void cmdContentDown_Click();
    void cmdEnter_Click();
    void cmdEsc_Click();
    // The reference box's keys: Enter (13) writes, Esc (27) abandons.
    void txtReference_KeyPress(int keyAscii);
    void lblReference_Click();

    void tmrReset_Timer() override;

protected:
    void tmrHMI_Timer() override;
    void Form_KeyDown(int keyCode) override;
    KeyedPanelBar *indicatorBar() const override { return m_sbIndicators; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildDrivePanel();
    void connectControls();
    void InittxtParameter();
    void SetOnOffLine(bool blnOnline);
    void FaultCodeIntoFaultText();
    void ShowFaultStatus();
    void ShowEnterEsc(QWidget *control);
    void HideEnterEsc();
    void showReference(const ybn::ServoModel &servo);
    void showEnableState(double value);
    void showParameterAccess(double value);
    void writeEnable(const QString &value);
    void browse(Browse direction);
    void stepContent(Browse direction);
    void txtParameter_Change();
    void txtParameter_KeyPress(int keyAscii);
    void txtContent_GotFocus();
    // The read of a parameter with an explicit unit code (the status of a YBN-05).
    tCommResult readWithUnit(int parameter, int unit) const;
    // The number in txtParameter when it names a parameter that is present and shown.
    std::optional<int> selectedParameter() const;
    bool isPresentAndShown(int n) const;
    void setRefreshPanel(bool refreshing);
    QList<QWidget *> onlineControls() const;
    QList<KeypadLamp *> offlineLamps() const;

    ValueEntryEdit *m_txtParameter = nullptr;
    QToolButton *m_updPxxxUp = nullptr;
    QToolButton *m_updPxxxDown = nullptr;
    ValueEntryEdit *m_txtContent = nullptr;
    QPushButton *m_cmdContentUp = nullptr;
    QPushButton *m_cmdContentDown = nullptr;
    QPushButton *m_cmdProg = nullptr;
    QPushButton *m_cmdUp = nullptr;
    QPushButton *m_cmdDown = nullptr;
    QPushButton *m_cmdEnable = nullptr;
    QPushButton *m_cmdEnableDoNotSave = nullptr;
    QPushButton *m_cmdDisable = nullptr;
    QPushButton *m_cmdEnableParameterAccess = nullptr;
    QPushButton *m_cmdDisableParameterAccess = nullptr;
    ValueEntryEdit *m_txtReference = nullptr;
    QPushButton *m_cmdEnter = nullptr;
    QPushButton *m_cmdEsc = nullptr;
    std::array<QLabel *, 5> m_lblPxxxMsg{};
    std::array<QLabel *, 5> m_lblPxxx{};
    QLabel *m_lblMessage = nullptr;
    QTextEdit *m_rtfNote = nullptr;
    QTextEdit *m_rtfAdjustableRange = nullptr;
    QTextEdit *m_rtfFactorySetting = nullptr;
    QTextEdit *m_rtfError = nullptr;
    QLabel *m_lblStatus = nullptr;
    QLabel *m_lblReferenceMsg = nullptr;
    QLabel *m_lblReference = nullptr;
    QLabel *m_lblParameterAccess = nullptr;
    QLabel *m_lblReset = nullptr;
    QFrame *m_shpParameterAccess = nullptr;
    KeypadLamp *m_shpYBNFault = nullptr;
    KeypadLamp *m_shpYBNon = nullptr;
    KeypadLamp *m_shpEnable = nullptr;
    KeypadLamp *m_shpEnableDoNotSave = nullptr;
    KeypadLamp *m_shpDisable = nullptr;
    KeypadLamp *m_shpEnableParameterAccess = nullptr;
    KeypadLamp *m_shpDisableParameterAccess = nullptr;
    KeypadLamp *m_shpProg = nullptr;
    KeypadLamp *m_shpUp = nullptr;
    KeypadLamp *m_shpDown = nullptr;
    KeyedPanelBar *m_sbIndicators = nullptr;
    KeyedPanelBar *m_sbStatusBar2 = nullptr;

    QString m_accessValue; // the drive's parameter-access value, written into P006
    bool m_accessOpenShown = false; // which picture the access panel holds
    int intShownParameter = 1000; // 1000: none
    int intLastP028 = 999; // 999: no mode read yet
    int intLastP202 = 999;
    int intReferenceParameter = 0;
    QString strLastContent;
    ContentOwner m_content; // whose value txtContent holds, and whether the user changed it
};
