#pragma once

#include <QDialog>

class KeypadLamp;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The modem window: dials a remote drive through a modem on the serial port (an AT command,
// the number, CR LF), hangs up, shows the modem's four lines as lamps, and opens the keypad
// of the selected drive's family over the call. It talks to the modem only through the
// library's open link (gobjPellor): raw text out, DTR and RTS set, the four lines read. The
// modem's replies are never read.
//
// guDrive: read (the model of the project's selected drive).
// MyProject: read (the selected drive).
// MyConf: read (the sounds, the closing effect).
class frmModem : public QDialog
{
    Q_OBJECT
public:
    // The keypad launchers Start Monitoring uses (the library's by default).
    struct Launchers
    {
        void (*inverter)() = nullptr;
        void (*softStarter)() = nullptr;
        void (*servo)() = nullptr;
    };

    explicit frmModem(Launchers launchers, QWidget *parent = nullptr);
    ~frmModem() override;

    void cmdDiscar_Click();
    void cmdHangup_Click();
    void cmdStartMonitoring_Click();
    void cmdExit_Click();
    void tmrModem_Timer();

    QTimer *modemTimer() const { return m_tmrModem; }

private:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

    Launchers m_launchers;
    QLineEdit *m_txtModemCommand = nullptr;
    QLineEdit *m_txtPhoneNumber = nullptr;
    QLabel *m_lblDialing = nullptr;
    KeypadLamp *m_shpDTR = nullptr;
    KeypadLamp *m_shpRTS = nullptr;
    KeypadLamp *m_shpCD = nullptr;
    KeypadLamp *m_shpCTS = nullptr;
    QTimer *m_tmrModem = nullptr;
    bool m_unloaded = false;
};
