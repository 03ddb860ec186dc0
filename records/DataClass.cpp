/*
 * Opens the record windows and the print selection, each as a local object that runs modally. The
 * motor, drive and print methods first check the address, because it indexes guDrive, and then
 * work on a copy of it. The motor and print windows report back through the shared flags
 * gblnMotorOK and gblnPrintRequested, read once exec has returned. The constructor loads the
 * settings the windows use and the destructor writes them back, so the object must outlive the
 * showings.
 */
#include "DataClass.h"

#include "ContactRecordWindow.h"
#include "DataLogging.h"
#include "DataVariables.h"
#include "Pictures.h"
#include "common/Formatting.h"
#include "common/HandOff.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "frmApplication.h"
#include "frmDrive.h"
#include "frmMotor.h"
#include "frmPrint.h"
#include "platform/MessageBox.h"
#include "records/TextIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// guDrive has slots 0..30; 0 stands for "no drive".
bool acceptsAddress(int address, const char *method)
{
    // Address 0 passes, so a window can open without a drive; with 31 slots, -1 and 31 are
    // refused.
    if (address >= 0 && address < int(guDrive.size()))
        return true;
    qCWarning(lcData) << method << "refused the address" << address;
    return false;
}

// The record windows that write their file themselves: filled from it, then shown.
template <typename Window, void (Window::*load)()> bool showRecordWindow()
{
    Window window;
    (window.*load)();
    window.exec();
    // There is no address to refuse here, so the result is true even when the user cancelled.
    return true;
}

} // namespace

DataClass::DataClass()
{
    ClassVars_Read();
}

DataClass::~DataClass()
{
    ClassVars_Write();
}

bool DataClass::showfrmApplication()
{
    return showRecordWindow<frmApplication, &frmApplication::LoadApplicationDataIntoWindow>();
}

bool DataClass::showfrmCustomer()
{
    return showRecordWindow<frmCustomer, &frmCustomer::LoadCustomerDataIntoWindow>();
}

bool DataClass::showfrmEndUser()
{
    return showRecordWindow<frmEndUser, &frmEndUser::LoadEndUserDataIntoWindow>();
}

bool DataClass::showfrmMotor(int &intDriveAddress)
{
    if (!acceptsAddress(intDriveAddress, "showfrmMotor"))
        return false;
    // A copy, so that nothing called below can change the caller's variable through the reference.
    int address = intDriveAddress;
    frmMotor window;
    window.LoadMotorDataIntoWindow(address);

    const bool servomotor = drivesServomotor(guDrive[std::size_t(address)].strType);
    window.cmdViewMotor->setToolTip(
        languageText(servomotor ? texts::ViewServomotor : texts::ViewMotor));
    // Picture, caption and tooltip all follow the same servomotor value, so the view button shows
    // what its tooltip promises.
    gstrPictureFile = motorPicturePath(servomotor);
    gstrPictureCaption = languageText(servomotor ? texts::Servomotor : texts::Motor);
    window.lblAddress->setText(languageText(texts::AddressCaption) + FormatXX(address));

    // OK ends the showing before the record is written: a record that cannot be written
    // is named and the window shown again with what was typed.
    for (;;) {
        // Cleared before each showing, because the flag outlives the window. After OK and a failed
        // write it is still true; without this, a Cancel in the second showing would count as OK
        // and write the file.
        gblnMotorOK = false;
        window.exec();
        // The order matters: WriteMotorFile runs only after OK. The loop ends on a cancel or a
        // successful write, and only a failed write reaches the message.
        if (!gblnMotorOK || window.WriteMotorFile(address))
            break;
        showFileNotWritten(ConcFileName_Motor(address));
    }
    window.unload();
    return true;
}

bool DataClass::showfrmDrive(int &intDriveAddress)
{
    if (!acceptsAddress(intDriveAddress, "showfrmDrive"))
        return false;
    int address = intDriveAddress;
    frmDrive window;
    window.LoadguDriveIntouDrive(address);
    if (window.lacksFirmwareVersion()) {
        using namespace platform::MessageStyle;
        QDMsg(languageText(texts::NoDeviceDriver) + QStringLiteral("\r\n")
                + languageText(texts::UseExistingVersion),
            Ok | Exclamation, currentHelpFile());
        // Set before exec, so that the window opens with the focus on the list the message has
        // just asked the user to choose from.
        window.setFocusOnShow(window.firmwareList());
    }
    window.exec();
    return true;
}

bool DataClass::PrintAllData(int &intDriveAddress)
{
    if (!acceptsAddress(intDriveAddress, "PrintAllData"))
        return false;
    int address = intDriveAddress;
    showHourglass(); // the window restores the default pointer when it has loaded
    frmPrint window;
    const tDrive &drive = guDrive[std::size_t(address)];
    window.lblType->setText(languageText(texts::MotorTypeLabel) + drive.strType);
    window.lblAddress->setText(languageText(texts::AddressLabel) + QString::number(address));
    window.lblTag->setText(languageText(texts::TagLabel) + drive.strTag);
    // With a drive, the captions of the motor boxes name a motor or a servomotor according to the
    // drive's model.
    if (address != 0) {
        const bool servomotor = drivesServomotor(drive.strType);
        window.chkMotor->setText(
            languageText(servomotor ? texts::ServomotorData : texts::MotorData));
        window.chkMotorImage->setText(
            languageText(servomotor ? texts::ServomotorImage : texts::MotorImage));
    } else {
        // Without a drive only the record parts can be printed; the boxes keep their state.
        for (QCheckBox *box : {window.chkDrive, window.chkDriveImage, window.chkMotor,
                 window.chkMotorImage, window.chkParameters})
            box->setEnabled(false);
    }
    window.exec();
    // Printing waits until the modal selection window has closed, but comes before unload, as
    // PrintNow is called on that window.
    if (gblnPrintRequested)
        window.PrintNow(address);
    window.unload();
    return true;
}
