/*
 * Builds one row per entry of a table and moves texts between the boxes and an address's motor
 * record by row index. The caller fills the boxes, shows the window and looks at gblnMotorOK
 * afterwards to decide whether to write. The boxes must therefore outlive the showing, and it is
 * WriteMotorFile that unloads the window once the file is written.
 */
#include "frmMotor.h"

#include "DataVariables.h"
#include "common/Records.h"
#include "common/WindowHelpers.h"
#include "frmPicture.h"
#include "records/TextIds.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kHelpContext = 56;

struct Row
{
    const char *box;
    const char *label;
    int textId;
    QString tMotor::*field;
};

// WriteMotorFile hands the box texts to File_WriteMotor by position, in this row order, while
// loading goes through the field pointers. Two rows swapped here would still load correctly but be
// written into each other's place.
const Row kRows[] = {
    {"txtManufacturer", "lblManufacturer", texts::ManufacturerLabel, &tMotor::strManufacturer},
    {"txtType", "lblType", texts::MotorTypeLabel, &tMotor::strType},
    {"txtPower", "lblPower", texts::PowerLabel, &tMotor::strPower},
    {"txtRotation", "lblRotation", texts::SpeedLabel, &tMotor::strRotation},
    {"txtNumberOfPoles", "lblNumberOfPoles", texts::NumberOfPolesLabel, &tMotor::strNumberOfPoles},
    {"txtNominalVoltage", "lblNominalVoltage", texts::NominalVoltageLabel,
        &tMotor::strNominalVoltage},
    {"txtNominalCurrent", "lblNominalCurrent", texts::NominalCurrentLabel,
        &tMotor::strNominalCurrent},
    {"txtSerialNumber", "lblSerialNumber", texts::SerialNumberLabel, &tMotor::strSerialNumber},
};
// m_boxes, the values array and the File_WriteMotor call are each fixed at eight, so a row added
// or removed must be matched in all three.
static_assert(std::size(kRows) == 8);

} // namespace

frmMotor::frmMotor()
    : RecordWindow(QStringLiteral("frmMotor"), texts::MotorData, kHelpContext)
    , lblAddress(new QLabel(this))
    , cmdViewMotor(addPictureButton("cmdViewMotor", QStringLiteral("Icon/ToolBar/Edit/Motor.svg")))
{
    QGridLayout *tab = addTab(texts::Motor);
    lblAddress->setObjectName(QStringLiteral("lblAddress"));
    lblAddress->setProperty("tag", QString()); // set by the caller
    tab->addWidget(lblAddress, 0, 0, 1, 2);
    for (std::size_t k = 0; k < m_boxes.size(); ++k) {
        m_boxes[k] = namedWidget<QLineEdit>(kRows[k].box);
        m_boxes[k]->setFixedWidth(twipsToPixels(3500));
        addRow(tab, kRows[k].label, kRows[k].textId, m_boxes[k]);
    }

    QPushButton *cmdOK = addButton("cmdOK", texts::Ok, texts::OkTip);
    QPushButton *cmdCancel = addButton("cmdCancel", texts::Cancel, texts::CancelTip);
    addButtonRow(cmdViewMotor, {cmdOK, cmdCancel});
    connect(cmdOK, &QPushButton::clicked, this, &frmMotor::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMotor::cmdCancel_Click);
    connect(cmdViewMotor, &QPushButton::clicked, this, &frmMotor::cmdViewMotor_Click);
    setCancelButton(cmdCancel);

    finishLoading();
}

void frmMotor::LoadMotorDataIntoWindow(int &intDriveAddress)
{
    const tMotor record = File_ReadMotor(intDriveAddress);
    for (std::size_t k = 0; k < m_boxes.size(); ++k)
        m_boxes[k]->setText(record.*kRows[k].field);
}

bool frmMotor::WriteMotorFile(int &intDriveAddress)
{
    QString values[8];
    for (std::size_t k = 0; k < m_boxes.size(); ++k)
        values[k] = m_boxes[k]->text();
    if (!File_WriteMotor(intDriveAddress, values[0], values[1], values[2], values[3], values[4],
            values[5], values[6], values[7]))
        return false;
    unload();
    return true;
}

void frmMotor::cmdOK_Click()
{
    playClick();
    gblnMotorOK = true;
    // Naming QDialog::done bypasses any override in the classes between, so the showing ends
    // without the unloading that the close box causes and the texts can still be read.
    QDialog::done(Accepted);
}

void frmMotor::cmdCancel_Click()
{
    playClick();
    gblnMotorOK = false;
    QDialog::done(Rejected);
}

void frmMotor::cmdViewMotor_Click()
{
    playClick();
    showPicture(gstrPictureCaption, gstrPictureFile);
}
