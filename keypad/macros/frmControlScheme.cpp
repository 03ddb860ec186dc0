#include "frmControlScheme.h"

#include "ConnectorGrid.h"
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
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ModelSpecific.h"
#include "drivecomm/ParameterFile.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/ValueEntry.h"
#include "keypad/macros/TextIds.h"
#include "keypad/windows/KeypadLogging.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace {

constexpr int kFirstSpeed = 124;
constexpr int kSpeedCount = 8;
constexpr double kFileNameX = 6.5;
constexpr double kChoiceX = 9.5;
constexpr double kInputLevelX[] = {12, 14, 16};
constexpr int kDIxHelpContext = 30;
constexpr qint32 kBlack = 0;
const QString kArial = QStringLiteral("Arial");

bool isCommandScheme(SchemeKind kind)
{
    return kind == SchemeKind::AlwaysRemote || kind == SchemeKind::AlwaysLocal;
}

// A description box shows each entry ("P222=8") on a line of its own: lines break only
// at blanks (the control-board note may wrap), and the box is wide enough for an entry.
void keepEntriesWhole(QPlainTextEdit *lines)
{
    lines->setWordWrapMode(QTextOption::WordWrap);
    const int entry = lines->fontMetrics().horizontalAdvance(QStringLiteral("P000=-00000"));
    const int margins = 2 * (lines->frameWidth() + int(lines->document()->documentMargin()));
    lines->setMinimumWidth(entry + margins + lines->verticalScrollBar()->sizeHint().width());
}

// The rich-text boxes show the lines without their carriage returns.
QString shownLines(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

frmControlScheme::frmControlScheme(
    SchemeKind kind, const CommissioningWizards &wizards, QWidget *parent)
    : SetupDialog(SchemeDefinition(kind).windowName, parent)
    , m_definition(SchemeDefinition(kind))
    , m_wizards(wizards)
    // Until a choice is made (and in a window whose drive refused its choices) every list
    // is there and empty: Print shows the choices not made with no parameter lines.
    , m_build(BuildScheme(kind, {}))
{
    buildControls();
    m_file = new MacroFileControls(this, rtfFileName, cmdBrowse, cmdSave, m_definition.extension,
        [this](const QString &path) { ReadMacroFile(path); });
    for (std::size_t choice = 0; choice < m_combos.size(); ++choice) {
        connect(m_combos[choice], &QComboBox::activated, this,
            [this, choice] { choiceClicked(int(choice)); });
    }
    for (QLineEdit *box : m_speedBoxes)
        connect(box, &QLineEdit::textChanged, this, [this, box] { CheckMultispeedValue(box); });
    connect(cmdSend, &QPushButton::clicked, this, &frmControlScheme::cmdSend_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmControlScheme::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmControlScheme::cmdPrint_Click);
    connect(cmdSendP204, &QPushButton::clicked, this, [this] { ShowfrmSetParameter(m_wizards); });
    connect(cmdViewConnectorDetails, &QPushButton::clicked, this, [] { ShowfrmConnector(); });
    if (m_definition.speedBoxes) {
        connect(cmdReadFromProjectMultispeedParameters, &QPushButton::clicked, this,
            &frmControlScheme::cmdReadFromProjectMultispeedParameters_Click);
        connect(cmdReadFromDriveMultispeedParameters, &QPushButton::clicked, this,
            &frmControlScheme::cmdReadFromDriveMultispeedParameters_Click);
    }
    if (cmdHelpDIx)
        connect(cmdHelpDIx, &QPushButton::clicked, this, &frmControlScheme::cmdHelpDIx_Click);
    Form_Load();
}

void frmControlScheme::buildControls()
{
    auto *layout = new QGridLayout(this);

    auto *description = new QGroupBox(this);
    auto *descriptionLayout = new QVBoxLayout(description);
    descriptionLayout->addWidget(makeSetupLabel(description, "lblDescription", texts::Description));
    QLabel *text = makeSetupLabel(description, "lblDescription1", m_definition.descriptionId);
    text->setToolTip(QString::number(texts::Description));
    text->setWordWrap(true);
    descriptionLayout->addWidget(text);
    layout->addWidget(description, 0, 0, 1, 2);

    auto *choices = new QGroupBox(this);
    auto *choicesLayout = new QGridLayout(choices);
    int row = 0;
    for (const tSchemeChoice &choice : m_definition.choices) {
        choicesLayout->addWidget(makeSetupLabel(choices, choice.label, choice.labelId), row, 0);
        auto *combo = new QComboBox(choices);
        combo->setObjectName(QLatin1String(choice.combo));
        // A list opens as wide as its longest choice, but on a narrower screen the window
        // may take the list narrower (the longest Spanish choices alone are 672 pixels).
        combo->setMinimumWidth(twipsToPixels(4000));
        choicesLayout->addWidget(combo, row, 1);
        auto *lines = new QPlainTextEdit(choices);
        lines->setObjectName(QLatin1String(choice.descriptionBox));
        lines->setReadOnly(true);
        lines->setMaximumHeight(twipsToPixels(900, Qt::Vertical));
        keepEntriesWhole(lines);
        choicesLayout->addWidget(lines, row, 2);
        m_combos.push_back(combo);
        m_descriptions.push_back(lines);
        ++row;
    }
    layout->addWidget(choices, 1, 0);

    if (m_definition.speedBoxes) {
        auto *speeds = new QGroupBox(this);
        speeds->setObjectName(QStringLiteral("shpMultispeed"));
        buildSpeedBoxes(speeds);
        layout->addWidget(speeds, 2, 0);
    }

    auto *terminals = new QHBoxLayout;
    if (m_definition.sketch) {
        picConnector = new QLabel(this);
        picConnector->setObjectName(QStringLiteral("picConnector"));
        picConnector->setFixedSize(kConnectorSketchWidth, kConnectorSketchHeight);
        terminals->addWidget(picConnector, 0, Qt::AlignTop);
    }
    flexConnector = new QTableWidget(this);
    flexConnector->setObjectName(QStringLiteral("flexConnector"));
    flexConnector->setFixedSize(twipsToPixels(6400), kConnectorGridHeight);
    terminals->addWidget(flexConnector, 0, Qt::AlignTop);
    cmdViewConnectorDetails = makeSetupButton(
        this, "cmdViewConnectorDetails", texts::SeeOrientativeDiagram, texts::ConnectorDiagramTip);
    auto *right = new QVBoxLayout;
    right->addLayout(terminals);
    right->addWidget(cmdViewConnectorDetails);
    layout->addLayout(right, 1, 1, 2, 1);

    auto *file = new QHBoxLayout;
    QLabel *fileLabel = makeSetupLabel(this, "lblFileName", texts::FileNameLabel);
    fileLabel->setToolTip(QString::number(texts::FileNameTip));
    file->addWidget(fileLabel);
    rtfFileName = new MacroFileNameBox(this);
    rtfFileName->setToolTip(QString::number(texts::FileNameTip));
    file->addWidget(rtfFileName, 1);
    cmdBrowse = makeSetupButton(this, "cmdBrowse", texts::Browse, texts::BrowseTip);
    cmdSave = makeSetupButton(this, "cmdSave", texts::Save, texts::SaveApplicationTip);
    file->addWidget(cmdBrowse);
    file->addWidget(cmdSave);
    layout->addLayout(file, 3, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    cmdSendP204
        = makeSetupButton(this, "cmdSendP204", texts::FactoryDefault, texts::FactoryDefaultTip);
    cmdSend = makeSetupButton(this, "cmdSend", texts::Send, texts::SendTip);
    cmdPrint = makeSetupButton(this, "cmdPrint", texts::Print, texts::PrintTip);
    for (QPushButton *button : {cmdSendP204, cmdSend, cmdPrint})
        buttons->addWidget(button);
    layout->addLayout(buttons, 4, 0, 1, 2);
}

void frmControlScheme::buildSpeedBoxes(QWidget *parent)
{
    auto *grid = new QGridLayout(parent);
    // The multispeed window's speeds stand in two columns of four (1 to 4, then 5 to 8), so
    // that the window, with its limits under them, fits a screen of 768 pixels' height.
    const bool twoColumns = m_definition.kind == SchemeKind::Multispeed;
    const int perColumn = twoColumns ? kSpeedCount / 2 : kSpeedCount;
    for (int k = 0; k < kSpeedCount; ++k) {
        const int parameter = kFirstSpeed + k;
        QLabel *label = makeSetupLabel(parent, qPrintable(QStringLiteral("lblP%1").arg(parameter)));
        auto *box = new QLineEdit(parent);
        box->setObjectName(QStringLiteral("txtP%1Value").arg(parameter));
        fitValueBox(box, kLongestSpeed);
        const int column = 2 * (k / perColumn);
        grid->addWidget(label, k % perColumn, column);
        grid->addWidget(box, k % perColumn, column + 1);
        m_speedLabels.push_back(label);
        m_speedBoxes.push_back(box);
    }
    int row = perColumn;
    if (m_definition.kind == SchemeKind::Multispeed) {
        lblP133 = makeSetupLabel(parent, "lblP133");
        lblP133Value = makeSetupLabel(parent, "lblP133Value");
        lblP134 = makeSetupLabel(parent, "lblP134");
        lblP134Value = makeSetupLabel(parent, "lblP134Value");
        cmdHelpDIx = new QPushButton(QStringLiteral("?"), parent);
        cmdHelpDIx->setObjectName(QStringLiteral("cmdHelpDIx"));
        grid->addWidget(lblP133, row, 0);
        grid->addWidget(lblP133Value, row, 1);
        grid->addWidget(cmdHelpDIx, row++, 3, Qt::AlignRight);
        grid->addWidget(lblP134, row, 0);
        grid->addWidget(lblP134Value, row++, 1);
    }
    cmdReadFromProjectMultispeedParameters
        = makeSetupButton(parent, "cmdReadFromProjectMultispeedParameters", texts::ReadFromProject,
            texts::ReadFromProjectTip);
    cmdReadFromDriveMultispeedParameters = makeSetupButton(parent,
        "cmdReadFromDriveMultispeedParameters", texts::ReadFromDrive, texts::ReadFromDriveTip);
    const int span = twoColumns ? 2 : 1;
    grid->addWidget(cmdReadFromProjectMultispeedParameters, row, 0, 1, span);
    grid->addWidget(cmdReadFromDriveMultispeedParameters, row, span, 1, span);
}

void frmControlScheme::Form_Load()
{
    LoadResStrings(this);
    if (picConnector)
        picConnector->setPixmap(WiringSketch(m_definition.kind, gintLanguage == 1000));
    const int address = gintDriveAddress;
    if (!loadDescription(address))
        return;
    ReadFile_ParametersXX(address, false);
    if (!AtualizaDriverComunicacaoBaseadoPxxx(address)) {
        qCWarning(lcKeypad) << m_definition.windowName << ": P202 of address" << address
                            << "is not a number; the window opens without its choices";
        for (QComboBox *combo : m_combos)
            combo->setEnabled(false);
        EnableSendButton();
        finishLoading(m_definition.helpContext);
        return;
    }
    FormatConnectorGrid(flexConnector);
    FillConnectorGrid(flexConnector);
    if (m_definition.sketch) {
        flexConnector->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        flexConnector->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    FillChoiceLists();
    const tParameter &table = guParameter[std::size_t(address)];
    if (isCommandScheme(m_definition.kind)) {
        EnableMultispeedValues(false);
        m_combos[1]->setEnabled(false);
        m_combos[2]->setEnabled(false);
    } else if (m_definition.kind == SchemeKind::Multispeed) {
        m_combos[1]->setEnabled(false);
        m_combos[2]->setEnabled(false);
        EnableSpeedBoxes(0);
        const std::pair<QLabel *, int> limits[] = {{lblP133, 133}, {lblP134, 134}};
        for (const auto &[label, parameter] : limits) {
            label->setText(FormatPXXX(parameter) + QStringLiteral(" - ")
                + table.strFunction[std::size_t(parameter)] + QStringLiteral(" (RPM)"));
        }
        lblP133Value->setText(table.strContent[133]);
        lblP134Value->setText(table.strContent[134]);
    }
    for (std::size_t k = 0; k < m_speedBoxes.size(); ++k) {
        const std::size_t parameter = std::size_t(kFirstSpeed) + k;
        m_speedLabels[k]->setText(FormatPXXX(int(parameter)) + QStringLiteral(" - ")
            + table.strFunction[parameter] + QStringLiteral(" (RPM)"));
        m_speedBoxes[k]->setToolTip(table.strRange[parameter]);
    }
    EnableSendButton();
    finishLoading(m_definition.helpContext);
    Cursor_Initialize();
    for (QPushButton *button : {cmdBrowse, cmdPrint, cmdReadFromProjectMultispeedParameters,
             cmdSave, cmdSend, cmdViewConnectorDetails}) {
        if (button)
            Cursor_SetCommandButton(button);
    }
    showDefaultPointer();
}

void frmControlScheme::FillChoiceLists()
{
    for (std::size_t choice = 0; choice < m_combos.size(); ++choice) {
        QComboBox *combo = m_combos[choice];
        combo->clear();
        for (const int item : m_definition.choices[choice].items)
            combo->addItem(languageText(item));
        combo->setCurrentIndex(-1);
    }
    if (m_definition.kind == SchemeKind::Multispeed) {
        m_combos[3]->addItems(NumberOfSpeedsItems());
        m_combos[3]->setCurrentIndex(-1);
    }
}

std::vector<int> frmControlScheme::choices() const
{
    std::vector<int> indexes;
    for (const QComboBox *combo : m_combos)
        indexes.push_back(combo->currentIndex());
    return indexes;
}

QString frmControlScheme::chosenText(int choice) const
{
    return m_combos[std::size_t(choice)]->currentText();
}

void frmControlScheme::choiceClicked(int choice)
{
    QComboBox *combo = m_combos[std::size_t(choice)];
    const int index = combo->currentIndex();
    if (isCommandScheme(m_definition.kind) && choice < 2) {
        m_combos[std::size_t(choice) + 1]->setEnabled(true);
    } else if (m_definition.kind == SchemeKind::Multispeed && choice == 0) {
        // A new local/remote choice offers its own start/stop entry and discards the
        // direction and start/stop choices.
        if (index == 0 || index == 1) {
            m_combos[1]->setCurrentIndex(-1);
            m_combos[2]->clear();
            m_combos[2]->addItem(languageText(index == 0 ? texts::LocalItem : texts::RemoteItem));
            m_combos[2]->setCurrentIndex(-1);
        }
        m_combos[1]->setEnabled(true);
        m_combos[2]->setEnabled(true);
    } else if (m_definition.kind == SchemeKind::Multispeed && choice == 3) {
        EnableSpeedBoxes(NumberOfSpeeds(index));
        cmdReadFromProjectMultispeedParameters_Click();
    }
    BuildParameterLists();
    combo->setToolTip(combo->currentText());
}

void frmControlScheme::BuildParameterLists()
{
    flexConnector->setUpdatesEnabled(false);
    ClearConnectorFunctions(flexConnector);
    m_build = BuildScheme(m_definition.kind, choices());
    for (std::size_t choice = 0; choice < m_descriptions.size(); ++choice)
        m_descriptions[choice]->setPlainText(shownLines(m_build.descriptions[choice]));
    for (const tTerminalMark &mark : m_build.marks) {
        if (!ConnectorFunction(flexConnector, mark.row).isEmpty())
            ShowProgrammingConflict();
        SetConnectorFunction(flexConnector, mark.row, languageText(mark.textId));
    }
    if (isCommandScheme(m_definition.kind))
        EnableMultispeedValues(m_build.speedBoxesEnabled);
    flexConnector->setUpdatesEnabled(true);
    EnableSendButton();
}

void frmControlScheme::EnableSendButton()
{
    bool enabled = true;
    for (const QComboBox *combo : m_combos)
        enabled = enabled && combo->currentIndex() >= 0;
    for (const QLineEdit *box : m_speedBoxes)
        enabled = enabled && (!box->isEnabled() || !box->text().isEmpty());
    cmdSend->setEnabled(enabled);
}

void frmControlScheme::EnableMultispeedValues(bool enabled)
{
    for (int k = 0; k < kSpeedCount; ++k) {
        m_speedLabels[std::size_t(k)]->setEnabled(enabled);
        m_speedBoxes[std::size_t(k)]->setEnabled(enabled);
    }
    if (enabled) {
        cmdReadFromProjectMultispeedParameters_Click();
    } else {
        for (QLineEdit *box : m_speedBoxes)
            box->clear();
    }
    cmdReadFromProjectMultispeedParameters->setEnabled(enabled);
    cmdReadFromDriveMultispeedParameters->setEnabled(enabled);
}

void frmControlScheme::EnableSpeedBoxes(int speeds)
{
    if (speeds != 0 && speeds != 2 && speeds != 4 && speeds != 8)
        return;
    for (int k = 0; k < kSpeedCount; ++k) {
        const bool enabled = k < speeds;
        m_speedLabels[std::size_t(k)]->setEnabled(enabled);
        m_speedBoxes[std::size_t(k)]->setEnabled(enabled);
        if (!enabled)
            m_speedBoxes[std::size_t(k)]->clear();
    }
    cmdReadFromProjectMultispeedParameters->setEnabled(speeds != 0);
    cmdReadFromDriveMultispeedParameters->setEnabled(speeds != 0);
}

void frmControlScheme::ShowMultispeedData(const std::array<QString, 8> &values)
{
    for (std::size_t k = 0; k < m_speedBoxes.size(); ++k) {
        if (m_speedBoxes[k]->isEnabled())
            m_speedBoxes[k]->setText(values[k]);
    }
}

void frmControlScheme::cmdReadFromProjectMultispeedParameters_Click()
{
    std::array<QString, 8> values;
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = guParameter[std::size_t(gintDriveAddress)].strContent[kFirstSpeed + k];
    ShowMultispeedData(values);
}

void frmControlScheme::cmdReadFromDriveMultispeedParameters_Click()
{
    showHourglass();
    std::vector<int> parameters;
    for (std::size_t k = 0; k < m_speedBoxes.size(); ++k) {
        if (m_speedBoxes[k]->isEnabled())
            parameters.push_back(kFirstSpeed + int(k));
    }
    const QStringList read = ReadParametersOverOwnLink(gintDriveAddress, parameters);
    std::array<QString, 8> values;
    for (std::size_t k = 0; k < parameters.size(); ++k)
        values[std::size_t(parameters[k] - kFirstSpeed)] = read.value(qsizetype(k));
    ShowMultispeedData(values);
    showDefaultPointer();
}

void frmControlScheme::CheckMultispeedValue(QLineEdit *box)
{
    if (!ValidateNumeric(box->text()))
        box->clear(); // runs this check once more, on the empty text
    EnableSendButton();
}

void frmControlScheme::cmdHelpDIx_Click()
{
    platform::showHelp(currentHelpFile(), kDIxHelpContext);
}

void frmControlScheme::ReadMacroFile(const QString &fileName)
{
    ::ReadMacroFile(fileName, SchemeMacroFormat(m_definition.kind),
        [&](const QString &key, const QString &value) {
            for (std::size_t choice = 0; choice < m_combos.size(); ++choice) {
                if (m_definition.choices[choice].key == key) {
                    ApplyMacroChoice(m_combos[choice], value, [&] { choiceClicked(int(choice)); });
                    return;
                }
            }
            for (std::size_t k = 0; k < m_speedBoxes.size(); ++k) {
                if (FormatPXXX(kFirstSpeed + int(k)) == key)
                    m_speedBoxes[k]->setText(value);
            }
        });
}

void frmControlScheme::cmdSave_Click()
{
    MacroFileFormat format = SchemeMacroFormat(m_definition.kind);
    QStringList values;
    for (const QComboBox *combo : m_combos)
        values << MacroChoiceValue(combo);
    // The always-remote/local files keep the speeds only with the Multispeed reference.
    if (isCommandScheme(m_definition.kind) && m_combos[0]->currentIndex() != kMultispeedReference)
        format.keys = format.keys.mid(0, qsizetype(m_combos.size()));
    for (const QLineEdit *box : m_speedBoxes)
        values << box->text();
    WriteMacroFile(m_file->fileName(), format, values);
}

bool frmControlScheme::speedBoxesAreNumbers()
{
    for (std::size_t k = 0; k < m_speedBoxes.size(); ++k) {
        const QLineEdit *box = m_speedBoxes[k];
        if (box->isEnabled() && !SpeedBoxValue(box->text())) {
            qCWarning(lcKeypad) << "send refused: speed box" << k << "holds" << box->text();
            QDMsg(languageText(texts::SpeedValueRefused) + FormatPXXX(kFirstSpeed + int(k))
                    + QStringLiteral(" = ") + box->text(),
                platform::MessageStyle::Ok | platform::MessageStyle::Exclamation,
                currentHelpFile());
            return false;
        }
    }
    return true;
}

void frmControlScheme::cmdSend_Click()
{
    if (!speedBoxesAreNumbers())
        return;
    RunSendBracket(m_wizards, [this] {
        bool result = true;
        if (m_definition.p220 >= 0) {
            const int code
                = Parameter_Send(gintDriveAddress, 220, QString::number(m_definition.p220));
            if (code != 0) {
                CommParameterError(code, 220);
                result = false;
            }
        }
        for (const int list : SchemeSendOrder(m_definition.kind)) {
            if (list == kSpeedList) {
                tMultispeedBoxes boxes;
                for (std::size_t k = 0; k < m_speedBoxes.size(); ++k) {
                    if (m_speedBoxes[k]->isEnabled())
                        boxes[k] = m_speedBoxes[k]->text();
                }
                LoadMultispeedList(arrintMultispeed, boxes);
                result = SendParameterList(arrintMultispeed) && result;
            } else {
                result = SendParameterList(m_build.lists[std::size_t(list)]) && result;
            }
        }
        return result;
    });
}

void frmControlScheme::printSpeedLines(platform::Printer &printer)
{
    // The always-remote/local windows print the speeds with the Multispeed reference only.
    if (isCommandScheme(m_definition.kind) && m_combos[0]->currentIndex() != kMultispeedReference)
        return;
    const int speeds = m_definition.kind == SchemeKind::Multispeed
        ? NumberOfSpeeds(m_combos[3]->currentIndex())
        : 0;
    for (std::size_t k = 0; k < m_speedBoxes.size(); ++k) {
        const QLineEdit *box = m_speedBoxes[k];
        if (!box->isEnabled())
            continue;
        const double y = printer.currentY();
        PrintLineXY(printer, FormatPXXX(kFirstSpeed + int(k)) + QStringLiteral(" = ") + box->text(),
            kChoiceX, y, kBlack, kArial, 10, false, false);
        const QStringList levels = SpeedInputLevels(int(k), speeds);
        for (qsizetype bit = 0; bit < levels.size(); ++bit)
            PrintLineXY(
                printer, levels[bit], kInputLevelX[bit], y, kBlack, kArial, 10, false, false);
        PrintOnlyCRLF(printer, 1);
    }
}

void frmControlScheme::cmdPrint_Click()
{
    if (!ConfirmAction(texts::PrintQuestion, m_definition.helpContext))
        return;
    showHourglass();
    SetupPrintout printout;
    platform::Printer &printer = printout.printer();
    PrintHeader(printer);
    PrintOnlyCRLF(printer, 2);
    printLabelValue(printer, languageText(texts::ProjectNameLabel), MyProject.strName, kFileNameX);
    printLabelValue(printer, languageText(texts::FileNameLabel), m_file->fileName(), kFileNameX);
    PrintOnlyCRLF(printer, 1);
    printTitle(printer, languageText(m_definition.titleId));
    PrintOnlyCRLF(printer, 1);
    const SchemeKind kind = m_definition.kind;
    if (m_definition.p220 >= 0) {
        printTextLine(printer,
            QStringLiteral("P220 = %1  (").arg(m_definition.p220)
                + languageText(m_definition.modeTextId) + u')');
        PrintOnlyCRLF(printer, 1);
    }
    if (kind == SchemeKind::Multispeed) {
        PrintLineXY(printer, languageText(texts::DIxLabel), kSetupLeft, printer.currentY(), kBlack,
            kArial, 10, false, false);
        PrintParameterList(printer, m_build.lists[3]);
        PrintOnlyCRLF(printer, 1);
    }
    const std::size_t listed = kind == SchemeKind::Multispeed ? 3 : m_combos.size();
    for (std::size_t choice = 0; choice < listed; ++choice) {
        printLabelValue(printer, languageText(m_definition.choices[choice].labelId),
            chosenText(int(choice)), kChoiceX);
        PrintParameterList(printer, m_build.lists[choice]);
        if (isCommandScheme(kind) && choice == 0)
            printSpeedLines(printer);
        PrintOnlyCRLF(printer, 1);
    }
    if (kind == SchemeKind::Multispeed) {
        printLabelValue(printer, languageText(texts::NumberOfSpeedsLabel), chosenText(3), kChoiceX);
        printSpeedLines(printer);
        PrintOnlyCRLF(printer, 1);
    }
    const double y = printer.currentY();
    double x = kSetupLeft;
    if (picConnector) {
        x += printGrabbedWidget(printer, picConnector, kSetupLeft, y);
        printer.setCurrentY(y);
    }
    printGrabbedWidget(printer, flexConnector, x, y);
    endSetupPrintout(printout, m_definition.windowName);
}

namespace {

// A switch from the common line to a digital input: a blade, drawn open; the English
// symbol marks its two contacts with small circles.
void drawSwitch(QPainter &painter, int row, bool english)
{
    const int y = ConnectorSketchRow(row);
    painter.drawLine(30, y, 58, y);
    painter.drawLine(58, y, 78, y - 7);
    painter.drawLine(80, y, kConnectorSketchWidth - 1, y);
    if (english) {
        painter.drawEllipse(QPoint(58, y), 2, 2);
        painter.drawEllipse(QPoint(80, y), 2, 2);
    }
    painter.drawLine(30, y, 30, ConnectorSketchRow(8));
}

// A push-button: two contacts bridged from above (normally open) or below (closed).
void drawPushButton(QPainter &painter, int row, bool normallyOpen)
{
    const int y = ConnectorSketchRow(row);
    painter.drawLine(30, y, 58, y);
    painter.drawLine(80, y, kConnectorSketchWidth - 1, y);
    const int bridge = normallyOpen ? y - 5 : y + 2;
    painter.drawLine(56, bridge, 82, bridge);
    painter.drawLine(69, bridge, 69, bridge - 6);
    painter.drawLine(30, y, 30, ConnectorSketchRow(8));
}

} // namespace

QPixmap WiringSketch(SchemeKind kind, bool english)
{
    if (kind != SchemeKind::LocalRemote && kind != SchemeKind::Local)
        return {};
    QPixmap sketch = BlankConnectorSketch();
    QPainter painter(&sketch);
    SetUpSketchPainter(painter);
    painter.drawLine(
        30, ConnectorSketchRow(8), kConnectorSketchWidth - 1, ConnectorSketchRow(8)); // COM
    if (kind == SchemeKind::LocalRemote) {
        drawSwitch(painter, 1, english); // start/stop
        drawSwitch(painter, 2, english); // direction
        drawPushButton(painter, 5, true); // JOG
        // The potentiometer between +REF and -REF, its wiper to AI1+, on a screened cable.
        const int top = ConnectorSketchRow(11);
        const int bottom = ConnectorSketchRow(14);
        painter.drawLine(40, top, kConnectorSketchWidth - 1, top);
        painter.drawLine(40, bottom, kConnectorSketchWidth - 1, bottom);
        painter.drawRect(34, top + 4, 12, bottom - top - 8);
        painter.drawLine(
            46, ConnectorSketchRow(12), kConnectorSketchWidth - 1, ConnectorSketchRow(12));
        painter.drawText(QRect(0, top - 2, 34, 10), Qt::AlignLeft, QStringLiteral("CW"));
        painter.drawText(QRect(0, bottom - 8, 34, 10), Qt::AlignLeft, QStringLiteral("CCW"));
        painter.drawText(QRect(0, ConnectorSketchRow(12) - 4, 34, 20), Qt::AlignLeft,
            QStringLiteral("\u2265 5k"));
        painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        painter.drawRect(28, top - 6, 66, bottom - top + 12);
    } else {
        drawSwitch(painter, 1, english); // general enable
        drawSwitch(painter, 2, english); // direction
        drawPushButton(painter, 3, true); // 3-wire start
        drawPushButton(painter, 4, false); // 3-wire stop
    }
    return sketch;
}
