#pragma once

#include "CopyCommands.h"
#include "KeypadLink.h"
#include "common/LibraryWindow.h"

#include <QList>
#include <utility>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

// The keypad memory copy window of one drive address: the direction (keypad to PC or PC
// to keypad), its transfer button, progress and Esc notice, and a hidden serial test
// panel (F5) that answers every message of the keypad with the test frame. The window
// holds the keypad port only during a transfer and while the test runs.
//
// Everything runs on the GUI thread; a transfer blocks it frame by frame.
// Records: reads MyConf, MyProject, guDrive; the transfers write guParameter.
class frmCopyHMI : public LibraryWindow, private keypad::CopyHost
{
    Q_OBJECT

public:
    static constexpr int kWidthTwips = 4380;

    explicit frmCopyHMI(int address);
    ~frmCopyHMI() override;

    // The window's height without and with the test panel (F5), in pixels: down to the
    // OK button or to the test panel, after the controls have grown to their texts.
    int normalHeight() const { return m_normalHeight; }
    int testPanelHeight() const { return m_testHeight; }

    keypad::KeypadLink &link() { return m_link; }
    // Reads keypad addresses 0..intTotalBytes-1 into the library's keypad image buffer.
    bool LeBytesDaHMI(int intTotalBytes);
    void cmdStartTest_Click();
    void cmdStopTest_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void optHMIPC_Click();
    void optPCHMI_Click();
    void cmdOK_Click();
    void cmdHMIPC_Click();
    void cmdPCHMI_Click();
    void toggleTestPanel();
    void showTestPanel(bool shown);
    void fitTexts();
    QList<QWidget *> testPanel() const;
    void comPortaSerial_OnComm();

    void lockWindow() override;
    void releaseWindow() override;
    void showProgress(int value, int maximum) override;
    void letEventsIn() override;

    int m_address;
    keypad::KeypadLink m_link;
    QWidget *m_picSelecao;
    QWidget *m_picHMIPC;
    QWidget *m_picPCHMI;
    QRadioButton *m_optHMIPC;
    QRadioButton *m_optPCHMI;
    QProgressBar *m_prgHMIPC;
    QProgressBar *m_prgPCHMI;
    QLabel *m_lblProgressHMIPC;
    QLabel *m_lblProgressPCHMI;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdStartTest;
    QPushButton *m_cmdStopTest;
    QLabel *m_lblMsgBufferEntrada;
    QLabel *m_lblBufferEntrada;
    QLabel *m_lblMsgTickCount;
    QLabel *m_lblTickCount;
    QTimer *m_receiveWatch; // the test mode's receive event
    int m_normalHeight = 0;
    int m_testHeight = 0;
    // While a transfer runs: the window's events come in between frames, but only Esc
    // counts (it cancels the transfer); keys, buttons and closing wait until it ends.
    bool m_transferring = false;
    // The buttons outside the panels and whether each was enabled when the transfer began.
    std::vector<std::pair<QPushButton *, bool>> m_heldButtons;
};
