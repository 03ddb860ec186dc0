#pragma once

#include "DataWindow.h"
#include "common/Settings.h"

#include <array>

class QCheckBox;
class QLabel;

// The print selection: which parts of the project documentation to print for one drive
// address. The eight boxes edit MyConf's print choices directly ("Yes" or "No"; another
// stored text leaves its box unchecked and the choice as it is); Cancel restores the
// choices the window opened with, OK and the close box keep them. Print is enabled
// exactly when a box is checked, disabled boxes included. Print, OK and Cancel end the
// showing; only Print sets gblnPrintRequested, after which the class calls PrintNow.
// Reads and writes MyConf; reads MyProject (where a PDF printout goes).
class frmPrint : public DataWindow
{
    Q_OBJECT

public:
    frmPrint();

    // Prints the chosen parts for the address (0: the record parts only). Reads only the
    // print choices of MyConf, not the boxes.
    void PrintNow(int &intDriveAddress);
    void EnableDisablecmdPrint();

    QCheckBox *chkApplication;
    QCheckBox *chkCustomer;
    QCheckBox *chkEndUser;
    QCheckBox *chkDrive;
    QCheckBox *chkDriveImage;
    QCheckBox *chkMotor;
    QCheckBox *chkMotorImage;
    QCheckBox *chkParameters;
    QLabel *lblPrinter;
    QLabel *lblType;
    QLabel *lblAddress;
    QLabel *lblTag;

private:
    void UpdateSettings();
    void cmdPrint_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The box of each print choice, in the order of the window.
    std::array<std::pair<QCheckBox *, QString tConf::*>, 8> m_choices;
    QPushButton *cmdPrint;
    tConf m_confAtLoad;
};
