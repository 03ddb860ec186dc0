/*
 * Runs the window in which the user sets P100, P101, P133 and P134 and looks at the drive and
 * motor data. The four value boxes are the working copy: project, drive and macro file all write
 * their texts into them, and saving, sending and printing read them back. Every change of a box's
 * text, typed or set by the program, passes through valueChanged, which checks it and updates the
 * Send button. The constructor builds the controls, connects them and only then loads the data.
 * Drive and motor data go to labels found by object name and are only shown.
 */
#include "frmBasicApplication.h"

#include "MacroFileControls.h"
#include "SetupPrinting.h"
#include "SetupServices.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Printing.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "drivecomm/DriveIdentification.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ModelSpecific.h"
#include "drivecomm/ParameterFile.h"
#include "drivecomm/ParameterTable.h"
#include "keypad/macros/TextIds.h"
#include "keypad/windows/KeypadLogging.h"
#include "platform/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kHelpContext = 27;
// Where values start, in centimetres: with labels at 2.5 this leaves them 4 cm here and 8 cm
// before kValueX, which serves the longer parameter names.
constexpr double kFileNameX = 6.5;
constexpr double kValueX = 10.5;

// The name labels: the parameter, its suffix after the function name.
struct NamedParameter
{
    const char *label;
    int parameter;
    const char *suffix;
};
// Each label must be an object name given in buildControls, since Form_Load looks the label up by
// it and uses the result at once. The parameter number also indexes the table of function names.
const NamedParameter kNamedParameters[] = {{"lblP100", 100, " (s):"}, {"lblP101", 101, " (s):"},
    {"lblP133", 133, " (RPM):"}, {"lblP134", 134, " (RPM):"}, {"lblP023", 23, ":"},
    {"lblP296", 296, " (V):"}, {"lblP295", 295, " (A):"}, {"lblP400", 400, " (V):"},
    {"lblP401", 401, " (A):"}, {"lblP402", 402, " (RPM):"}, {"lblP403", 403, " (Hz):"},
    {"lblP404", 404, ":"}, {"lblP405", 405, ":"}, {"lblP406", 406, ":"}};

} // namespace

// Tells the window that the user has finished with the box, the moment at which its text can be
// reformatted without disturbing the typing. The base class goes first, so the line edit has
// completed its own focus handling when valueLeft changes the text.
void SetupValueBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    emit left();
}

frmBasicApplication::frmBasicApplication(const CommissioningWizards &wizards, QWidget *parent)
    : SetupDialog(QStringLiteral("frmBasicApplication"), parent)
    , m_wizards(wizards)
{
    // Comes first: the file controls and the connections below use the pointers it sets.
    buildControls();
    m_file = new MacroFileControls(this, rtfFileName, cmdBrowse, cmdSave, QStringLiteral("ma1"),
        [this](const QString &path) { ReadMacroFile(path); });

    const std::pair<SetupValueBox *, BasicValue> boxes[]
        = {{txtP100Value, BasicValue::Time}, {txtP101Value, BasicValue::Time},
            {txtP133Value, BasicValue::Speed}, {txtP134Value, BasicValue::Speed}};
    for (const auto &[box, kind] : boxes) {
        // The ramps' times run to 999.9 s.
        fitValueBox(box, kind == BasicValue::Time ? QStringLiteral("999.9") : kLongestSpeed);
        // The captures are written as `box = box` because, before C++20, a lambda cannot capture a
        // structured binding by its plain name. They copy the pointer and the kind, so they
        // outlive this loop.
        connect(box, &QLineEdit::textChanged, this,
            [this, box = box, kind = kind] { valueChanged(box, kind); });
        connect(box, &SetupValueBox::left, this,
            [this, box = box, kind = kind] { valueLeft(box, kind); });
    }
    connect(cmdSendP204, &QPushButton::clicked, this, &frmBasicApplication::cmdSendP204_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmBasicApplication::cmdSave_Click);
    connect(cmdSend, &QPushButton::clicked, this, &frmBasicApplication::cmdSend_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmBasicApplication::cmdPrint_Click);
    connect(cmdReadFromProjectBasicApplicationParameters, &QPushButton::clicked, this,
        &frmBasicApplication::cmdReadFromProjectBasicApplicationParameters_Click);
    connect(cmdReadFromDriveBasicApplicationParameters, &QPushButton::clicked, this,
        &frmBasicApplication::cmdReadFromDriveBasicApplicationParameters_Click);
    connect(cmdReadFromProjectDriveMotorParameters, &QPushButton::clicked, this,
        &frmBasicApplication::cmdReadFromProjectDriveMotorParameters_Click);
    connect(cmdReadFromDriveDriveMotorParameters, &QPushButton::clicked, this,
        &frmBasicApplication::cmdReadFromDriveDriveMotorParameters_Click);
    // Loading comes last, so that the project's values pass through the checks connected above
    // just as typed ones do.
    Form_Load();
}

// Creates the controls with text ids as captions and tooltips, which Form_Load turns into texts.
// The object names are more than decoration: valueLabel finds the data and name labels by them, so
// a name changed here must change there too.
void frmBasicApplication::buildControls()
{
    auto *layout = new QGridLayout(this);

    auto *description = new QGroupBox(this);
    auto *descriptionLayout = new QVBoxLayout(description);
    descriptionLayout->addWidget(makeSetupLabel(description, "lblDescription", texts::Description));
    QLabel *text
        = makeSetupLabel(description, "lblDescription1", texts::BasicApplicationDescription);
    text->setWordWrap(true);
    descriptionLayout->addWidget(text);
    layout->addWidget(description, 0, 0, 1, 2);

    // Drive and motor data.
    auto *data = new QGroupBox(this);
    auto *dataLayout = new QGridLayout(data);
    dataLayout->addWidget(makeSetupLabel(data, "lblDriveData", texts::DriveData), 0, 0, 1, 2);
    dataLayout->addWidget(makeSetupLabel(data, "lblDriveType", texts::TypeLabel), 1, 0);
    dataLayout->addWidget(makeSetupLabel(data, "lblDriveTypeValue"), 1, 1);
    int row = 2;
    // The row counter moves on with the second label of each pair. Drive data takes rows 2 to 4,
    // the motor heading row 5, P400 to P406 rows 6 to 12, and the two read buttons share row 13.
    for (const char *name : {"P023", "P296", "P295"}) {
        // The name's temporary buffer lasts until the end of the statement, which is enough
        // because makeSetupLabel copies it into a QString.
        dataLayout->addWidget(
            makeSetupLabel(data, qPrintable(QStringLiteral("lbl") + name)), row, 0);
        dataLayout->addWidget(
            makeSetupLabel(data, qPrintable(QStringLiteral("lbl%1Value").arg(name))), row++, 1);
    }
    dataLayout->addWidget(makeSetupLabel(data, "lblMotorData", texts::MotorData), row++, 0, 1, 2);
    for (int parameter = 400; parameter <= 406; ++parameter) {
        dataLayout->addWidget(
            makeSetupLabel(data, qPrintable(QStringLiteral("lblP%1").arg(parameter))), row, 0);
        dataLayout->addWidget(
            makeSetupLabel(data, qPrintable(QStringLiteral("lblP%1Value").arg(parameter))), row++,
            1);
    }
    cmdReadFromProjectDriveMotorParameters
        = makeSetupButton(data, "cmdReadFromProjectDriveMotorParameters", texts::ReadFromProject,
            texts::ReadFromProjectTip);
    cmdReadFromDriveDriveMotorParameters = makeSetupButton(data,
        "cmdReadFromDriveDriveMotorParameters", texts::ReadFromDrive, texts::ReadFromDriveTip);
    dataLayout->addWidget(cmdReadFromProjectDriveMotorParameters, row, 0);
    dataLayout->addWidget(cmdReadFromDriveDriveMotorParameters, row, 1);
    layout->addWidget(data, 1, 0);

    // The four values.
    auto *values = new QGroupBox(this);
    auto *valuesLayout = new QGridLayout(values);
    valuesLayout->addWidget(
        makeSetupLabel(values, "lblParameters", texts::BasicApplicationParameters), 0, 0, 1, 2);
    // Makes one row of name and box and returns both, so the std::tie lines below can set two
    // members at once. The name stays empty until Form_Load has the function names.
    const auto addValue = [&](const char *label, const char *box, int line) {
        QLabel *name = makeSetupLabel(values, label);
        auto *edit = new SetupValueBox(values);
        edit->setObjectName(QLatin1String(box));
        valuesLayout->addWidget(name, line, 0);
        valuesLayout->addWidget(edit, line, 1);
        return std::pair{name, edit};
    };
    std::tie(lblP100, txtP100Value) = addValue("lblP100", "txtP100Value", 1);
    std::tie(lblP101, txtP101Value) = addValue("lblP101", "txtP101Value", 2);
    std::tie(lblP133, txtP133Value) = addValue("lblP133", "txtP133Value", 3);
    std::tie(lblP134, txtP134Value) = addValue("lblP134", "txtP134Value", 4);
    cmdReadFromProjectBasicApplicationParameters
        = makeSetupButton(values, "cmdReadFromProjectBasicApplicationParameters",
            texts::ReadFromProject, texts::ReadFromProjectTip);
    cmdReadFromDriveBasicApplicationParameters
        = makeSetupButton(values, "cmdReadFromDriveBasicApplicationParameters",
            texts::ReadFromDrive, texts::ReadFromDriveTip);
    valuesLayout->addWidget(cmdReadFromProjectBasicApplicationParameters, 5, 0);
    valuesLayout->addWidget(cmdReadFromDriveBasicApplicationParameters, 5, 1);
    valuesLayout->addWidget(makeSetupLabel(values, "lblFileName", texts::FileNameLabel), 6, 0);
    rtfFileName = new MacroFileNameBox(values);
    rtfFileName->setToolTip(QString::number(texts::FileNameTip));
    valuesLayout->addWidget(rtfFileName, 6, 1);
    cmdBrowse = makeSetupButton(values, "cmdBrowse", texts::Browse, texts::BrowseTip);
    cmdSave = makeSetupButton(values, "cmdSave", texts::Save, texts::SaveBasicApplicationTip);
    valuesLayout->addWidget(cmdBrowse, 7, 0);
    valuesLayout->addWidget(cmdSave, 7, 1);
    layout->addWidget(values, 1, 1);

    auto *buttons = new QHBoxLayout;
    cmdSendP204
        = makeSetupButton(this, "cmdSendP204", texts::FactoryDefault, texts::FactoryDefaultTip);
    cmdSend = makeSetupButton(this, "cmdSend", texts::Send, texts::SendTip);
    cmdPrint = makeSetupButton(this, "cmdPrint", texts::Print, texts::PrintTip);
    for (QPushButton *button : {cmdSendP204, cmdSend, cmdPrint})
        buttons->addWidget(button);
    layout->addLayout(buttons, 2, 0, 1, 2);
}

// The search goes down through the group boxes, not just the window's direct children. It gives
// null for a name that no label carries, and the callers use the result unchecked, so pass only
// names from buildControls.
QLabel *frmBasicApplication::valueLabel(const char *name)
{
    return findChild<QLabel *>(QLatin1String(name));
}

// Fills the window in a fixed order: texts, drive description, project parameters, values, names,
// and finally size and place. Both early returns leave the boxes empty, but only the first keeps
// the window from opening.
void frmBasicApplication::Form_Load()
{
    // Runs while the captions still hold nothing but the ids from buildControls, before any drive
    // data is put into the labels.
    LoadResStrings(this);
    // Saving needs a file name, and there is none until m_file has opened one and enabled the
    // button.
    cmdSave->setEnabled(false);
    const int address = gintDriveAddress;
    // On failure opens() turns false and the opener does not show the window, so nothing more
    // needs filling in.
    if (!loadDescription(address))
        return;
    ReadFile_ParametersXX(address, false);
    if (!AtualizaDriverComunicacaoBaseadoPxxx(address)) {
        qCWarning(lcKeypad) << "basic application: P202 of address" << address
                            << "is not a number; the window shows its fixed texts only";
        // The boxes are still empty here, so this disables Send until all four have been filled
        // in.
        EnableSendButton();
        return;
    }
    // Both handlers take their data from the project, so opening the window needs no link to the
    // drive.
    cmdReadFromProjectDriveMotorParameters_Click();
    cmdReadFromProjectBasicApplicationParameters_Click();
    const tParameter &table = guParameter[std::size_t(address)];
    // For P133 the text is FormatPXXX(133), " - ", the function name from the table and " (RPM):".
    // cmdPrint_Click prints the names of the four values from these same labels.
    for (const NamedParameter &named : kNamedParameters) {
        valueLabel(named.label)
            ->setText(FormatPXXX(named.parameter) + QStringLiteral(" - ")
                + table.strFunction[std::size_t(named.parameter)] + QLatin1String(named.suffix));
    }
    const std::pair<SetupValueBox *, int> tips[]
        = {{txtP100Value, 100}, {txtP101Value, 101}, {txtP133Value, 133}, {txtP134Value, 134}};
    for (const auto &[box, parameter] : tips)
        box->setToolTip(table.strRange[std::size_t(parameter)]);
    // Needed although valueChanged does the same: setting an empty text on an empty box emits no
    // textChanged, so a project without values would otherwise leave Send enabled.
    EnableSendButton();
    // Comes after the labels have their texts, because it works out the window's minimum height
    // from the layout's contents.
    finishLoading(kHelpContext);
    Cursor_Initialize();
    for (QPushButton *button : {cmdPrint, cmdReadFromDriveBasicApplicationParameters,
             cmdReadFromDriveDriveMotorParameters, cmdReadFromProjectBasicApplicationParameters,
             cmdReadFromProjectDriveMotorParameters, cmdSave, cmdSend})
        Cursor_SetCommandButton(button);
    showDefaultPointer();
}

void frmBasicApplication::cmdSendP204_Click()
{
    ShowfrmSetParameter(m_wizards);
}

// Checks the text after every change and replaces one that is refused. The setText inside starts
// this method again; that ends because an empty text comes back from CheckedBasicValue unchanged,
// a property the check must keep.
void frmBasicApplication::valueChanged(SetupValueBox *box, BasicValue kind)
{
    const QString kept = CheckedBasicValue(box->text(), kind);
    if (kept != box->text())
        box->setText(kept); // runs this check once more, on the empty text
    EnableSendButton();
}

// Puts the finished entry into its display form. The new text passes through valueChanged like any
// other, so whatever FormattedBasicValue returns must also be accepted by CheckedBasicValue, or
// leaving the box would empty it.
void frmBasicApplication::valueLeft(SetupValueBox *box, BasicValue kind)
{
    const QString formatted = FormattedBasicValue(box->text(), kind);
    // An equal text is not set again, since setText would clear the box's undo history.
    if (formatted != box->text())
        box->setText(formatted);
    EnableSendButton();
}

// Tests only that no box is empty. That is enough because valueChanged has already emptied a box
// whose text was refused.
void frmBasicApplication::EnableSendButton()
{
    cmdSend->setEnabled(!txtP100Value->text().isEmpty() && !txtP101Value->text().isEmpty()
        && !txtP134Value->text().isEmpty() && !txtP133Value->text().isEmpty());
}

tBasicApplication frmBasicApplication::shownValues() const
{
    // The texts are matched by position, with the speeds before the times, while cmdSave_Click
    // lists the times first. All four are strings, so the compiler does not notice a swap.
    return {txtP133Value->text(), txtP134Value->text(), txtP100Value->text(), txtP101Value->text()};
}

// Replaces all four values, including with empty texts: a value that could not be had clears its
// box and so disables Send. Each text is checked on the way in by valueChanged.
void frmBasicApplication::ShowBasicApplicationData(const tBasicApplication &values)
{
    txtP100Value->setText(values.strP100);
    txtP101Value->setText(values.strP101);
    txtP134Value->setText(values.strP134);
    txtP133Value->setText(values.strP133);
}

void frmBasicApplication::ShowDriveMotorData(const tDrive &drive, const tMotor &motor)
{
    const std::pair<const char *, QString> shown[] = {{"lblDriveTypeValue", drive.strType},
        {"lblP023Value", drive.strFirmwareVersion}, {"lblP296Value", drive.strNominalVoltage},
        {"lblP295Value", drive.strNominalCurrent}, {"lblP400Value", motor.strNominalVoltage},
        {"lblP401Value", motor.strNominalCurrent}, {"lblP402Value", motor.strP402},
        {"lblP403Value", motor.strP403}, {"lblP404Value", motor.strPower},
        {"lblP405Value", motor.strP405}, {"lblP406Value", motor.strP406}};
    // The texts are shown as they come, without the checks of the value boxes, because nothing in
    // this window sends or saves them.
    for (const auto &[name, text] : shown)
        valueLabel(name)->setText(text);
}

void frmBasicApplication::cmdReadFromProjectBasicApplicationParameters_Click()
{
    ShowBasicApplicationData(BasicApplicationFromProject(gintDriveAddress));
}

void frmBasicApplication::cmdReadFromDriveBasicApplicationParameters_Click()
{
    showHourglass();
    ShowBasicApplicationData(ReadBasicApplicationFromDrive(gintDriveAddress));
    showDefaultPointer();
}

void frmBasicApplication::cmdReadFromProjectDriveMotorParameters_Click()
{
    tDrive drive;
    tMotor motor;
    // Fills both records through its arguments; they are local, and only the labels keep the data
    // afterwards.
    DriveMotorFromProject(gintDriveAddress, drive, motor);
    ShowDriveMotorData(drive, motor);
}

void frmBasicApplication::cmdReadFromDriveDriveMotorParameters_Click()
{
    showHourglass();
    // The drive is identified first because ReadMotorInfo takes the result. Both calls address the
    // project's selected drive.
    const tDrive drive = VerifyIfDriveConnected(MyProject.intSelectedDrive);
    const tMotor motor = ReadMotorInfo(MyProject.intSelectedDrive, drive);
    ShowDriveMotorData(drive, motor);
    showDefaultPointer();
}

// Puts the values of a macro file into the boxes; m_file calls it when an existing file is opened.
// The `::` on the call below is needed because this method hides the free function of the same
// name.
void frmBasicApplication::ReadMacroFile(const QString &fileName)
{
    const std::pair<QString, SetupValueBox *> boxes[]
        = {{QStringLiteral("P100"), txtP100Value}, {QStringLiteral("P101"), txtP101Value},
            {QStringLiteral("P133"), txtP133Value}, {QStringLiteral("P134"), txtP134Value}};
    ::ReadMacroFile(
        fileName, BasicApplicationMacro(), [&](const QString &key, const QString &value) {
            // A key that matches no box is ignored, a box whose key is not reported keeps its
            // text, and for a key reported twice the last value stays.
            for (const auto &[name, box] : boxes) {
                if (name == key)
                    box->setText(value);
            }
        });
}

void frmBasicApplication::cmdSave_Click()
{
    // The texts are handed over without their keys, so only their order, P100, P101, P133, P134,
    // ties them to the macro's entries.
    WriteMacroFile(m_file->fileName(), BasicApplicationMacro(),
        {txtP100Value->text(), txtP101Value->text(), txtP133Value->text(), txtP134Value->text()});
}

void frmBasicApplication::cmdSend_Click()
{
    // Taken before the bracket asks its questions, so what is sent is what the boxes showed at the
    // click. The lambda may hold it by reference because RunSendBracket calls it before returning.
    const tBasicApplication values = shownValues();
    RunSendBracket(m_wizards, [&] { return SendBasicApplication(gintDriveAddress, values); });
}

void frmBasicApplication::cmdPrint_Click()
{
    // Asked first, so a refusal leaves before the hourglass is shown and before a print job is
    // created.
    if (!ConfirmAction(texts::PrintQuestion, kHelpContext))
        return;
    showHourglass();
    SetupPrintout printout;
    platform::Printer &printer = printout.printer();
    PrintHeader(printer);
    PrintOnlyCRLF(printer, 2);
    printLabelValue(printer, languageText(texts::ProjectNameLabel), MyProject.strName, kFileNameX);
    printLabelValue(printer, languageText(texts::FileNameLabel), m_file->fileName(), kFileNameX);
    PrintOnlyCRLF(printer, 1);
    printTitle(printer, languageText(texts::BasicApplication));
    PrintOnlyCRLF(printer, 1);
    const std::pair<QLabel *, SetupValueBox *> lines[] = {{lblP100, txtP100Value},
        {lblP101, txtP101Value}, {lblP133, txtP133Value}, {lblP134, txtP134Value}};
    // Prints the boxes as they stand, so values that were neither saved nor sent appear on paper
    // too, and an empty box leaves its value blank.
    for (const auto &[label, box] : lines)
        printLabelValue(printer, label->text(), box->text(), kValueX);
    // Its result is not needed here: it reports a failed printout itself, and in either case it
    // restores the pointer changed above.
    endSetupPrintout(printout, objectName());
}
