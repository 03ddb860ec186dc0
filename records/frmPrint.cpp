/*
 * Lays out the print choices beside the printer and drive details and ties each check box to one
 * text member of MyConf. The constructor connects the boxes first and then sets them from MyConf,
 * so stored choices and user clicks run through the same handler. The buttons end the showing and
 * leave the answer in gblnPrintRequested, and the printing follows in PrintNow. Cancel undoes the
 * immediate edits by copying back the settings taken at construction.
 */
#include "frmPrint.h"

#include "DataVariables.h"
#include "PrintRun.h"
#include "common/WindowHelpers.h"
#include "platform/PrintJob.h"
#include "records/TextIds.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 37;

// The caption is set to the text id in digits, unlike valueLabel, whose text is not an id.
QCheckBox *choiceBox(const char *name, int captionId)
{
    auto *box = namedWidget<QCheckBox>(name);
    box->setText(QString::number(captionId));
    return box;
}

QFrame *separator()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A label whose text the program sets: never loaded as a text id.
QLabel *valueLabel(const char *name)
{
    auto *label = namedWidget<QLabel>(name);
    label->setProperty("tag", QString());
    return label;
}

// The group box takes ownership of the layout and becomes the parent of the widgets in it, so a
// layout can be given to one frame only.
QGroupBox *frame(const char *name, int captionId, QLayout *contents)
{
    auto *box = new QGroupBox(QString::number(captionId));
    box->setObjectName(QLatin1String(name));
    box->setLayout(contents);
    return box;
}

} // namespace

// Members are initialised in the order the class declares them: m_choices copies the check box
// pointers, so the boxes must stay declared before it. m_confAtLoad is copied before the body
// connects anything, so it holds the settings as they were on opening.
frmPrint::frmPrint()
    : DataWindow(QStringLiteral("frmPrint"), texts::Print, kHelpContext)
    , chkApplication(choiceBox("chkApplication", texts::ApplicationData))
    , chkCustomer(choiceBox("chkCustomer", texts::CustomerData))
    , chkEndUser(choiceBox("chkEndUser", texts::EndUserData))
    , chkDrive(choiceBox("chkDrive", texts::DriveData))
    , chkDriveImage(choiceBox("chkDriveImage", texts::DriveImage))
    , chkMotor(choiceBox("chkMotor", texts::MotorData))
    , chkMotorImage(choiceBox("chkMotorImage", texts::MotorImage))
    , chkParameters(choiceBox("chkParameters", texts::Parameters))
    , lblPrinter(valueLabel("lblPrinter"))
    , lblType(valueLabel("lblType"))
    , lblAddress(valueLabel("lblAddress"))
    , lblTag(valueLabel("lblTag"))
    , m_choices{{
          {chkApplication, &tConf::strPrintApplicationData},
          {chkCustomer, &tConf::strPrintCustomerData},
          {chkEndUser, &tConf::strPrintEndUserData},
          {chkDrive, &tConf::strPrintDriveData},
          {chkDriveImage, &tConf::strPrintDriveImage},
          {chkMotor, &tConf::strPrintMotorData},
          {chkMotorImage, &tConf::strPrintMotorImage},
          {chkParameters, &tConf::strPrintParameters},
      }}
    , cmdPrint(addButton("cmdPrint", texts::Print, texts::PrintTip))
    , m_confAtLoad(MyConf)
{
    // Left: what to print, in three groups; right: the printer, the drive and Print.
    auto *what = new QVBoxLayout;
    // The separators fall before indices 3 and 7, giving the groups 0 to 2 (application, customer,
    // end user), 3 to 6 (drive and motor) and 7 (parameters). Reordering m_choices means moving
    // these indices too.
    for (std::size_t k = 0; k < m_choices.size(); ++k) {
        if (k == 3 || k == 7)
            what->addWidget(separator());
        what->addWidget(m_choices[k].first);
    }
    auto *printer = new QVBoxLayout;
    printer->addWidget(lblPrinter);
    auto *drive = new QVBoxLayout;
    for (QLabel *label : {lblType, lblAddress, lblTag})
        drive->addWidget(label);
    auto *driveAndPrint = new QHBoxLayout;
    driveAndPrint->addWidget(frame("fraPrint", texts::DriveTab, drive), 1);
    driveAndPrint->addWidget(cmdPrint, 0, Qt::AlignBottom);
    auto *right = new QVBoxLayout;
    right->addWidget(frame("fraPrinter", texts::Printer, printer));
    right->addLayout(driveAndPrint);
    right->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addWidget(frame("fraPrintWhat", texts::Print, what));
    columns->addLayout(right);
    lblPrinter->setMinimumWidth(twipsToPixels(3000));
    windowLayout()->addLayout(columns);

    QPushButton *cmdOK = addButton("cmdOK", texts::Ok, texts::OkTip);
    QPushButton *cmdCancel = addButton("cmdCancel", texts::Cancel, texts::CancelTip);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    windowLayout()->addLayout(buttons);

    // A box changed by the user or by the stored choices writes its choice back at once.
    for (const auto &[box, option] : m_choices) {
        // The init-capture copies the member pointer, since a structured binding cannot be
        // captured by its plain name before C++20. The signal is toggled, not clicked, because
        // clicked is not sent when setChecked changes a box.
        connect(box, &QCheckBox::toggled, this, [this, option = option](bool checked) {
            MyConf.*option = checked ? QStringLiteral("Yes") : QStringLiteral("No");
            EnableDisablecmdPrint();
        });
    }
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrint::cmdPrint_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmPrint::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrint::cmdCancel_Click);
    setCancelButton(cmdCancel);

    UpdateSettings();
    // toggled is sent only on a change, so when no stored choice is "Yes" no handler has run and
    // the button's state must be set here.
    EnableDisablecmdPrint();
    finishLoading();
    gblnPrintRequested = false; // only Print in this showing sets it
}

void frmPrint::UpdateSettings()
{
    for (const auto &[box, option] : m_choices) {
        // The comparison is exact: "yes" in small letters counts as neither text and changes
        // nothing.
        if (MyConf.*option == u"Yes")
            box->setChecked(true);
        else if (MyConf.*option == u"No")
            box->setChecked(false);
    }
    // The name is looked up with the project folder, so it reflects the project open when the
    // window is built.
    lblPrinter->setText(platform::currentPrinterName(MyProject.strFolder));
}

void frmPrint::EnableDisablecmdPrint()
{
    bool any = false;
    for (const auto &choice : m_choices)
        any = any || choice.first->isChecked();
    cmdPrint->setEnabled(any);
}

void frmPrint::PrintNow(int &intDriveAddress)
{
    printProjectDocumentation(intDriveAddress);
}

void frmPrint::cmdPrint_Click()
{
    playClick();
    gblnPrintRequested = true;
    // Print and OK both end with Accepted; the flag set above is what tells them apart.
    QDialog::done(Accepted);
}

void frmPrint::cmdOK_Click()
{
    playClick();
    gblnPrintRequested = false;
    QDialog::done(Accepted);
}

void frmPrint::cmdCancel_Click()
{
    playClick();
    gblnPrintRequested = false;
    // This puts back the whole of MyConf, not just the eight choices, so other settings changed
    // since the window was built return to their earlier values as well.
    MyConf = m_confAtLoad;
    QDialog::done(Rejected);
}
