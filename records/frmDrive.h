#pragma once

#include "RecordWindow.h"
#include "common/Records.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The drive record of one address of the open project: model, firmware version, rated
// voltage and current, tag, commercial reference and serial number. The user may switch
// to another address, empty the fields, fill them from the drive on the serial link
// (Update) and look at the model's picture. OK applies the rules for a drive whose
// identity changed: a new model deletes every file of the address, a new firmware version
// offers to, and a window emptied completely deletes the drive. A record that cannot be
// written is named in a message and the window stays open; nothing was deleted then.
//
// With no address selected, OK, Update and View Drive only beep. While no model is
// selected the firmware, voltage and current lists are empty.
//
// OK reloads guDrive with the saved address only; a save that fails restores the table
// as it was. Also writes uDrive.
// Records: reads MyConf (the serial port), MyProject (the record files), guDrive; writes guDrive.
class frmDrive : public RecordWindow
{
    Q_OBJECT

public:
    frmDrive();

    // Shows the address's record from guDrive (the address only when it has none).
    void LoadguDriveIntouDrive(int &intDriveAddress);
    // A model is selected but no firmware version: the record's version has no driver.
    bool lacksFirmwareVersion() const;
    // The widget that takes the focus when the window is shown.
    void setFocusOnShow(QWidget *widget) { m_focusOnShow = widget; }
    QComboBox *firmwareList() const { return cboFirmwareVersion; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ClearDriveFields();
    void LoadDriveRecordIntoWindow(const tDrive &record);
    // The address selected, or 0 when none is.
    int selectedAddress() const;
    // The first step of OK, Update and View Drive: the click and the address selected;
    // without one a beep, and 0.
    int addressForCommand() const;

    void cboDriveAddress_Click();
    void cboDriveType_Click();
    void cmdReset_Click();
    void cmdUpdate_Click();
    void cmdViewDrive_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    QComboBox *cboDriveAddress;
    QComboBox *cboDriveType;
    QComboBox *cboFirmwareVersion;
    QComboBox *cboNominalVoltage;
    QComboBox *cboNominalCurrent;
    QLineEdit *txtTag;
    QLineEdit *txtCommercialReference;
    QLineEdit *txtSerialNumber;
    QLabel *lblOnOffLine;
    QString mstrLastDriveType; // the model whose lists are loaded
    QWidget *m_focusOnShow = nullptr;
};
