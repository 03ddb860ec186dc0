#pragma once

#include "SerialDevices.h"
#include "common/Settings.h"

#include <QDialog>
#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The serial-link settings: the port number and the device it opens, the attempts per
// telegram, the telegram time-out, the modem delay and the check of the connected drive.
// It edits a copy of MyConf (uConfEdit) and, on OK, copies it into MyConf and hands the
// devices chosen for port numbers over; both reach the settings store when the class is
// released. Cancel and the close box keep everything as it was. The window stores only its
// position (section "frmCommSettings").
//
// Reads MyConf when it loads and writes it on OK.
class frmCommSettings : public QDialog
{
    Q_OBJECT
public:
    using DeviceList = std::function<QList<SerialDevice>()>;
    explicit frmCommSettings(
        DeviceList listDevices = systemSerialDevices, QWidget *parent = nullptr);

    const tConf &uConfEdit() const { return m_uConfEdit; }

    QComboBox *cboCommPort() const { return m_cboCommPort; }
    QComboBox *cboDevice() const { return m_cboDevice; }
    QLabel *lblCommStatus() const { return m_lblCommStatus; }
    QLabel *lblDeviceProblem() const { return m_lblDeviceProblem; }
    QComboBox *cboTrials() const { return m_cboTrials; }
    QComboBox *cboTelegramTimeout() const { return m_cboTelegramTimeout; }
    QComboBox *cboModemDelay() const { return m_cboModemDelay; }
    QCheckBox *chkCommunicateWithTest() const { return m_chkCommunicateWithTest; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildWindow();
    void fillLists();
    void cboCommPort_Click(int index);
    void cboDevice_Click(int index);
    void showPortDevices();
    void testPort();
    void cmdOK_Click();
    void cmdCancel_Click();

    tConf m_uConfEdit;
    DeviceList m_listDevices;
    std::map<int, QString> m_chosenDevices; // by port number, until OK
    bool m_unloaded = false;

    QLabel *m_lblCommPort;
    QComboBox *m_cboCommPort;
    QLabel *m_lblCommStatus;
    QLabel *m_lblDevice;
    QComboBox *m_cboDevice;
    QLabel *m_lblDeviceProblem;
    QLabel *m_lblTrials;
    QComboBox *m_cboTrials;
    QLabel *m_lblTelegramTimeout;
    QComboBox *m_cboTelegramTimeout;
    QLabel *m_lblModemDelay;
    QComboBox *m_cboModemDelay;
    QCheckBox *m_chkCommunicateWithTest;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
};
