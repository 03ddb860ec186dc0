#pragma once

#include "RecordWindow.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// The record of the motor (or servomotor) at one address: eight free-text boxes in record
// order. OK and Cancel only end the showing, setting or clearing gblnMotorOK, so that
// showfrmMotor can still read the boxes and have WriteMotorFile write them; the close box
// unloads the window and leaves gblnMotorOK cleared. View Motor shows gstrPictureFile
// captioned gstrPictureCaption. Reads MyProject (the motor record file).
class frmMotor : public RecordWindow
{
    Q_OBJECT

public:
    frmMotor();

    // Fills the boxes from the address's motor record (empty boxes without one).
    void LoadMotorDataIntoWindow(int &intDriveAddress);
    // Writes the boxes as the address's motor record and unloads the window; false (the
    // window kept) when the file could not be written.
    bool WriteMotorFile(int &intDriveAddress);

    QLabel *lblAddress;
    QPushButton *cmdViewMotor;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdViewMotor_Click();

    std::array<QLineEdit *, 8> m_boxes; // txtManufacturer .. txtSerialNumber
};
