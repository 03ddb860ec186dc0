// The servo keypad: its controls, loading, keys and the display of the selected parameter.
// The poll, the looks, the modes, the faults and the entry boxes are in frmHMIYBNPoll.cpp.
#include "frmHMIYBN.h"

#include "KeypadLogging.h"
#include "ServoRules.h"
#include "common/DriveAccess.h"
#include "common/Formatting.h"
#include "common/KeyedPanelBar.h"
#include "common/Records.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/StatusDecoding.h"
#include "drivecomm/ValueEntry.h"
#include "keypad/TextIds.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Builds the servo keypad window, wires its keys and shows and writes the selected parameter. The
// constructor creates the controls, connects them, loads their texts, adapts them to the servo
// model and then runs a first poll. Keys and fields both work from the number in m_txtParameter:
// browsing changes it, UpdatePXXX reads and shows it, and PROG sends the content box to it.
// m_content remembers which parameter the box was filled for and whether the user changed it,
// which keeps a poll from overwriting typed text and keeps PROG from writing a value to the wrong
// parameter.
constexpr int kNoParameter = 1000;
constexpr int kRowTwips = 300;

// A value display: a sunken panel.
QLabel *sunken(QLabel *label)
{
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    return label;
}

// A caption that is a number stays as it is (LoadResStrings would take it for a text id).
QPushButton *keepCaption(QPushButton *key)
{
    key->setProperty("tag", QString());
    return key;
}

} // namespace

// The access value is read once, here. A later change in the settings reaches this window only
// when it is created again.
frmHMIYBN::frmHMIYBN(QWidget *parent)
    : KeypadWindow(QStringLiteral("frmHMIYBN"), ybn::kTickIntervalMs, parent)
    , m_accessValue(ReadDriveAccess().strYBN04ParameterAccess)
{
    // The controls must exist before they are connected, and both come before the first texts are
    // set, so that filling the parameter field already runs its change handler.
    buildControls();
    connectControls();

    // Loading.
    LoadResStrings(this);
    // The access value is put into the tooltip after LoadResStrings, because the placeholder
    // belongs to the loaded text; done earlier, there would be only a text id to fill.
    m_cmdEnableParameterAccess->setToolTip(
        m_cmdEnableParameterAccess->toolTip().arg(m_accessValue));
    m_sbIndicators->setPanelText(QStringLiteral("OnOffLine"), QStringLiteral("Offline"));
    m_sbIndicators->setPanelText(QStringLiteral("ElapsedTime"), ElapsedTime({}, {}));
    m_shpYBNon->setFillColor(KeypadLamp::off());
    m_shpYBNFault->setFillColor(KeypadLamp::off());
    m_lblReset->hide();
    // For a model without an entry the pointer is null: the monitored rows stay hidden and the
    // access controls are left as built.
    if (const ybn::ServoModel *servo = ybn::servoModel(model())) {
        for (std::size_t k = 0; k < m_lblPxxxMsg.size(); ++k) {
            // The number serves both as the caption and as the index into the table, so each
            // monitored number must lie inside it.
            const int n = servo->monitored[k];
            m_lblPxxxMsg[k]->setText(
                FormatPXXX(n) + QStringLiteral(" - ") + table().strFunction[std::size_t(n)]);
            m_lblPxxxMsg[k]->show();
            m_lblPxxx[k]->show();
        }
        // The frame, heading, keys, lamps and status panel of the parameter access appear or
        // vanish as a group, so a model without that function shows no empty frame.
        for (QWidget *control : QList<QWidget *>{m_cmdEnableParameterAccess,
                 m_cmdDisableParameterAccess, m_shpParameterAccess, m_shpEnableParameterAccess,
                 m_shpDisableParameterAccess, m_lblParameterAccess,
                 m_sbStatusBar2->panel(QStringLiteral("EnableParameterAccess"))})
            control->setVisible(servo->hasParameterAccess);
    }
    InittxtParameter();
    InitYBNVars();
    // The window starts in the offline look; the first poll right after it can then switch to
    // online.
    SetOnOffLine(false);
    runPoll();
    finishLoading();
}

frmHMIYBN::~frmHMIYBN() = default;

void frmHMIYBN::buildControls()
{
    setFixedSize(twipsToPixels(10260), twipsToPixels(7380, Qt::Vertical));

    // The selected parameter: its number with the up-down arrows, its content with the step
    // keys, PROG, Up and Down; each caption as wide as its longest language needs.
    addLabel(QStringLiteral("lblParameterMsg"), idText(texts::ParameterNumber), 240, 60, 2100, 255);
    m_txtParameter = addEntry(QStringLiteral("txtParameter"), 240, 375, 780, 360);
    // Three characters limit the number to 999, which is why 1000 can stand for no parameter in
    // UpdatePXXX.
    m_txtParameter->setMaxLength(3);
    // A plain holder for the two arrow buttons. They are its children, so their positions count
    // from its corner, and Qt deletes them with it.
    auto *updPxxx = new QWidget(this);
    updPxxx->setObjectName(QStringLiteral("updPxxx"));
    placeTwips(updPxxx, 1020, 375, 255, 360);
    m_updPxxxUp = new QToolButton(updPxxx);
    m_updPxxxUp->setObjectName(QStringLiteral("updPxxxUp"));
    m_updPxxxUp->setArrowType(Qt::UpArrow);
    m_updPxxxUp->setGeometry(0, 0, updPxxx->width(), updPxxx->height() / 2);
    m_updPxxxDown = new QToolButton(updPxxx);
    m_updPxxxDown->setObjectName(QStringLiteral("updPxxxDown"));
    m_updPxxxDown->setArrowType(Qt::DownArrow);
    // The lower arrow takes what the halving leaves: with a height of 25 pixels the upper one gets
    // 12 and the lower one 13, and no gap remains.
    m_updPxxxDown->setGeometry(
        0, updPxxx->height() / 2, updPxxx->width(), updPxxx->height() - updPxxx->height() / 2);
    addLabel(QStringLiteral("lblContentMsg"), idText(texts::ParameterContent), 2400, 60, 2280, 255);
    m_txtContent = addEntry(QStringLiteral("txtContent"), 2400, 375, 1440, 360);
    m_cmdContentUp
        = addKey(QStringLiteral("cmdContentUp"), QStringLiteral("+"), 3870, 375, 300, 360);
    m_cmdContentDown
        = addKey(QStringLiteral("cmdContentDown"), QStringLiteral("-"), 4200, 375, 300, 360);
    m_cmdProg = addKey(QStringLiteral("cmdProg"), QStringLiteral("PROG"), 4740, 240, 660, 540);
    m_cmdProg->setToolTip(idText(texts::Program));
    // Each lamp is centred under its key: PROG spans 4740 to 5400 with its middle at 5070, and the
    // lamp starts at 4980 with a width of 180.
    m_shpProg = addLamp(QStringLiteral("shpProg"), KeypadLamp::off(), 4980, 840, 180, 180);
    m_cmdUp = addKey(QStringLiteral("cmdUp"), QStringLiteral("\u25B2"), 5460, 240, 660, 540);
    m_cmdUp->setToolTip(idText(texts::Increment));
    m_shpUp = addLamp(QStringLiteral("shpUp"), KeypadLamp::off(), 5700, 840, 180, 180);
    m_cmdDown = addKey(QStringLiteral("cmdDown"), QStringLiteral("\u25BC"), 6180, 240, 660, 540);
    m_cmdDown->setToolTip(idText(texts::Decrement));
    m_shpDown = addLamp(QStringLiteral("shpDown"), KeypadLamp::off(), 6420, 840, 180, 180);

    // The description of the selected parameter.
    m_lblMessage = sunken(addLabel(QStringLiteral("lblMessage"), QString(), 240, 1080, 6300, 600));
    addLabel(QStringLiteral("lblNote"), idText(texts::Note), 240, 1740, 2400, 255);
    m_rtfNote = addTextBox(QStringLiteral("rtfNote"), 240, 1995, 6300, 720);
    addLabel(
        QStringLiteral("lblAdjustableRange"), idText(texts::AdjustableRange), 240, 2775, 2400, 255);
    m_rtfAdjustableRange = addTextBox(QStringLiteral("rtfAdjustableRange"), 240, 3030, 6300, 540);
    addLabel(
        QStringLiteral("lblFactorySetting"), idText(texts::FactorySetting), 240, 3630, 2400, 255);
    m_rtfFactorySetting = addTextBox(QStringLiteral("rtfFactorySetting"), 240, 3885, 6300, 360);

    // The five monitored parameters; shown once the model is known.
    for (std::size_t k = 0; k < m_lblPxxx.size(); ++k) {
        // Rows are 300 twips apart and 285 high, which leaves 15 between them. The fifth row
        // starts at 4440 + 4 * 300 = 5640 and ends at 5925, above the bars.
        const int top = 4440 + int(k) * kRowTwips;
        m_lblPxxxMsg[k]
            = addLabel(QStringLiteral("lblPxxx%1Msg").arg(k + 1), QString(), 240, top, 4200, 285);
        m_lblPxxx[k] = sunken(
            addLabel(QStringLiteral("lblPxxx%1").arg(k + 1), QString(), 4500, top, 2040, 285));
        m_lblPxxxMsg[k]->hide();
        m_lblPxxx[k]->hide();
    }
    buildDrivePanel();

    m_sbStatusBar2
        = addBar(QStringLiteral("sbStatusBar2"), 6600, {QStringLiteral("EnableParameterAccess")});
    m_sbStatusBar2->setPanelToolTip(
        QStringLiteral("EnableParameterAccess"), idText(texts::ParameterAccessState));
    // These keys are how the rest of the class finds its panels. setRefreshPanel uses the Refresh
    // panel without a null test, so a renamed key must be changed there too.
    m_sbIndicators = addBar(QStringLiteral("sbIndicators"), 6960,
        {QStringLiteral("OnOffLine"), QStringLiteral("ElapsedTime"), QStringLiteral("Type"),
            QStringLiteral("DriveAddress"), QStringLiteral("Refresh")});
    m_sbIndicators->setPanelToolTip(QStringLiteral("OnOffLine"), idText(texts::OnOffLineTip));
    m_sbIndicators->setPanelToolTip(QStringLiteral("ElapsedTime"), idText(texts::ElapsedTimeTip));
    m_sbIndicators->setPanelToolTip(QStringLiteral("Type"), idText(texts::TypeTip));
    m_sbIndicators->setPanelToolTip(QStringLiteral("DriveAddress"), idText(texts::Address));
    m_sbIndicators->setPanelToolTip(QStringLiteral("Refresh"), idText(texts::Refreshing));
}

void frmHMIYBN::buildDrivePanel()
{
    // The drive: its two status lamps, the enable state and keys, the parameter access, the
    // reference and the fault.
    m_shpYBNon = addLamp(QStringLiteral("shpYBNon"), KeypadLamp::off(), 6840, 240, 240, 240);
    addLabel(QStringLiteral("lblYBNOn"), QStringLiteral("ON"), 7140, 240, 600, 255);
    m_shpYBNFault = addLamp(QStringLiteral("shpYBNFault"), KeypadLamp::off(), 7800, 240, 240, 240);
    addLabel(QStringLiteral("lblYBNFault"), QStringLiteral("FAULT"), 8100, 240, 900, 255);
    addLabel(QStringLiteral("lblStatusMsg"), idText(texts::DriveStatus), 6840, 600, 3000, 255);
    m_lblStatus = sunken(addLabel(QStringLiteral("lblStatus"), QString(), 6840, 855, 3000, 330));
    // The empty tag keeps LoadResStrings from treating this label as one with a text to load.
    m_lblStatus->setProperty("tag", QString());

    // The captions 1, 2 and 0 of the three keys are the same values their click handlers write to
    // the enable parameter.
    m_cmdEnable = keepCaption(
        addKey(QStringLiteral("cmdEnable"), QStringLiteral("1"), 6840, 1260, 1500, 420));
    m_cmdEnable->setToolTip(idText(texts::EnableServoTip));
    m_shpEnable = addLamp(QStringLiteral("shpEnable"), KeypadLamp::off(), 8460, 1350, 240, 240);
    m_cmdEnableDoNotSave = keepCaption(
        addKey(QStringLiteral("cmdEnableDoNotSave"), QStringLiteral("2"), 6840, 1740, 1500, 420));
    m_cmdEnableDoNotSave->setToolTip(idText(texts::EnableServoDoNotSaveTip));
    m_shpEnableDoNotSave
        = addLamp(QStringLiteral("shpEnableDoNotSave"), KeypadLamp::off(), 8460, 1830, 240, 240);
    m_cmdDisable = keepCaption(
        addKey(QStringLiteral("cmdDisable"), QStringLiteral("0"), 6840, 2220, 1500, 420));
    m_cmdDisable->setToolTip(idText(texts::DisableServoTip));
    m_shpDisable = addLamp(QStringLiteral("shpDisable"), KeypadLamp::off(), 8460, 2310, 240, 240);

    // Created before the controls it surrounds, because Qt stacks later siblings on top. It spans
    // 2760 to 4140, and the last key inside ends at 3720 + 360 = 4080.
    m_shpParameterAccess = new QFrame(this);
    m_shpParameterAccess->setObjectName(QStringLiteral("shpParameterAccess"));
    m_shpParameterAccess->setFrameShape(QFrame::Box);
    placeTwips(m_shpParameterAccess, 6780, 2760, 3240, 1380);
    // Two lines: the heading is long in Portuguese and Spanish.
    m_lblParameterAccess = addLabel(QStringLiteral("lblParameterAccess"),
        idText(texts::ParameterAccessState), 6840, 2820, 3120, 420);
    m_lblParameterAccess->setWordWrap(true);
    m_cmdEnableParameterAccess
        = addKey(QStringLiteral("cmdEnableParameterAccess"), QString(), 6840, 3300, 1500, 360);
    m_cmdEnableParameterAccess->setIcon(keypadPicture(QStringLiteral("Unlocked")));
    m_cmdEnableParameterAccess->setToolTip(idText(texts::EnableParameterAccessTip));
    m_shpEnableParameterAccess = addLamp(
        QStringLiteral("shpEnableParameterAccess"), KeypadLamp::off(), 8460, 3360, 240, 240);
    m_cmdDisableParameterAccess
        = addKey(QStringLiteral("cmdDisableParameterAccess"), QString(), 6840, 3720, 1500, 360);
    m_cmdDisableParameterAccess->setIcon(keypadPicture(QStringLiteral("Locked")));
    m_cmdDisableParameterAccess->setToolTip(idText(texts::DisableParameterAccessTip));
    m_shpDisableParameterAccess = addLamp(
        QStringLiteral("shpDisableParameterAccess"), KeypadLamp::off(), 8460, 3780, 240, 240);

    m_lblReferenceMsg
        = addLabel(QStringLiteral("lblReferenceMsg"), QString(), 6840, 4200, 3120, 255);
    m_lblReferenceMsg->setEnabled(false);
    m_lblReference
        = sunken(addLabel(QStringLiteral("lblReference"), QString(), 6840, 4455, 3120, 330));
    m_lblReference->setEnabled(false);
    Cursor_SetLabel(m_lblReference);
    // Lies exactly over m_lblReference and stays hidden until an entry starts. OK begins at 4455 +
    // 330 = 4785, right under the box, and Cancel at 4785 + 330 = 5115.
    m_txtReference = addEntry(QStringLiteral("txtReference"), 6840, 4455, 3120, 330);
    m_txtReference->hide();
    m_cmdEnter = addKey(QStringLiteral("cmdEnter"), idText(texts::Ok), 6840, 4785, 3120, 330);
    m_cmdEnter->setToolTip(idText(texts::OkTip));
    m_cmdEnter->hide();
    m_cmdEsc = addKey(QStringLiteral("cmdEsc"), idText(texts::Cancel), 6840, 5115, 3120, 330);
    m_cmdEsc->setToolTip(idText(texts::CancelTip));
    m_cmdEsc->hide();

    m_rtfError = addTextBox(QStringLiteral("rtfError"), 6840, 5520, 3240, 660);
    m_rtfError->setToolTip(idText(texts::ErrorMessage));
    m_lblReset
        = addLabel(QStringLiteral("lblReset"), idText(texts::PressOffReset), 6840, 6240, 3240, 255);
    m_lblReset->setStyleSheet(QStringLiteral("color:#d01010; font-weight:bold"));
}

void frmHMIYBN::connectControls()
{
    connect(m_cmdEnable, &QPushButton::clicked, this, &frmHMIYBN::cmdEnable_Click);
    connect(
        m_cmdEnableDoNotSave, &QPushButton::clicked, this, &frmHMIYBN::cmdEnableDoNotSave_Click);
    connect(m_cmdDisable, &QPushButton::clicked, this, &frmHMIYBN::cmdDisable_Click);
    connect(m_cmdEnableParameterAccess, &QPushButton::clicked, this,
        &frmHMIYBN::cmdEnableParameterAccess_Click);
    connect(m_cmdDisableParameterAccess, &QPushButton::clicked, this,
        &frmHMIYBN::cmdDisableParameterAccess_Click);
    connect(m_cmdProg, &QPushButton::clicked, this, &frmHMIYBN::cmdProg_Click);
    connect(m_cmdUp, &QPushButton::clicked, this, &frmHMIYBN::cmdUp_Click);
    connect(m_cmdDown, &QPushButton::clicked, this, &frmHMIYBN::cmdDown_Click);
    // The small arrows share the slots of the large Up and Down keys, so both pairs browse in the
    // same way.
    connect(m_updPxxxUp, &QToolButton::clicked, this, &frmHMIYBN::cmdUp_Click);
    connect(m_updPxxxDown, &QToolButton::clicked, this, &frmHMIYBN::cmdDown_Click);
    connect(m_cmdContentUp, &QPushButton::clicked, this, &frmHMIYBN::cmdContentUp_Click);
    connect(m_cmdContentDown, &QPushButton::clicked, this, &frmHMIYBN::cmdContentDown_Click);
    connect(m_cmdEnter, &QPushButton::clicked, this, &frmHMIYBN::cmdEnter_Click);
    connect(m_cmdEsc, &QPushButton::clicked, this, &frmHMIYBN::cmdEsc_Click);
    connect(m_txtReference, &ValueEntryEdit::keyPressed, this, &frmHMIYBN::txtReference_KeyPress);
    connect(m_txtReference, &ValueEntryEdit::focusEntered, this,
        [this] { ShowEnterEsc(m_txtReference); });
    // One invalid character discards the whole entry. clear() raises textChanged once more with an
    // empty text, but clearing an empty box changes nothing, so the handler does not call itself
    // without end.
    connect(m_txtReference, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!ValidateNumeric(text))
            m_txtReference->clear();
    });
    connect(m_txtParameter, &QLineEdit::textChanged, this, &frmHMIYBN::txtParameter_Change);
    connect(m_txtParameter, &ValueEntryEdit::focusEntered, this, &frmHMIYBN::HideEnterEsc);
    connect(m_txtParameter, &ValueEntryEdit::keyPressed, this, &frmHMIYBN::txtParameter_KeyPress);
    connect(m_txtContent, &ValueEntryEdit::focusEntered, this, &frmHMIYBN::txtContent_GotFocus);
    connect(m_txtContent, &ValueEntryEdit::keyPressed, this, [this](int keyAscii) {
        if (keyAscii == kKeyEnter)
            cmdProg_Click();
    });
    // textEdited reports typing only, while textChanged would also fire on setText. With the
    // latter, each value filled in by a poll would count as a change by the user, and PROG could
    // write it back.
    connect(m_txtContent, &QLineEdit::textEdited, this, [this] { m_content.changedByUser(); });
}

void frmHMIYBN::InittxtParameter()
{
    m_txtParameter->setText(QStringLiteral("000"));
}

// The number is used as an index without a range test, so callers must pass one that lies inside
// the table.
bool frmHMIYBN::isPresentAndShown(int n) const
{
    const tParameter &parameters = table();
    return parameters.blnExists[std::size_t(n)] && parameters.blnShown[std::size_t(n)];
}

// Gives nothing both for unreadable text and for a parameter that is absent or not shown, so PROG
// has a single case to test.
std::optional<int> frmHMIYBN::selectedParameter() const
{
    const std::optional<int> n = parameterNumber(m_txtParameter->text());
    if (!n || !isPresentAndShown(*n))
        return std::nullopt;
    return n;
}

// Shared by the three enable keys. The parameter number comes from the servo model; for an unknown
// model the key only clicks and nothing is sent.
void frmHMIYBN::writeEnable(const QString &value)
{
    clickSound();
    const ybn::ServoModel *servo = ybn::servoModel(model());
    if (!servo)
        return;
    const int code = Parameter_Send(gintDriveAddress, servo->enableParameter, value);
    if (code != 0) {
        // The poll rests while the error is reported and resumes when this block ends.
        PollPause pause(this);
        CommParameterError(code, servo->enableParameter);
    }
}

void frmHMIYBN::cmdEnable_Click()
{
    writeEnable(QStringLiteral("1"));
}

void frmHMIYBN::cmdEnableDoNotSave_Click()
{
    writeEnable(QStringLiteral("2"));
}

void frmHMIYBN::cmdDisable_Click()
{
    writeEnable(QStringLiteral("0"));
}

void frmHMIYBN::cmdEnableParameterAccess_Click()
{
    clickSound();
    // Not looked at: the access lamps show at the next poll whether the drive took it.
    Parameter_Send(gintDriveAddress, ybn::kParameterAccess, m_accessValue);
}

// Writes 0 to the same parameter that the enable key sets to the stored access value. The result
// of the send is not used here either.
void frmHMIYBN::cmdDisableParameterAccess_Click()
{
    clickSound();
    Parameter_Send(gintDriveAddress, ybn::kParameterAccess, QStringLiteral("0"));
}

void frmHMIYBN::cmdProg_Click()
{
    clickSound();
    HideEnterEsc();
    const std::optional<int> n = selectedParameter();
    // Only what the user changed for this very parameter is written; anything else the
    // next poll replaces with the drive's value.
    if (!n || !m_content.mayWrite(*n))
        return;
    // Sent as it is: the drive refuses what it does not take, and the next poll shows its value.
    const int code = Parameter_Send(gintDriveAddress, *n, m_txtContent->text());
    if (code != 0) {
        PollPause pause(this);
        CommParameterError(code, *n);
    }
}

// Starts from the typed number even if that parameter is absent or not shown, so the user can
// browse away from it. When no suitable neighbour is found, the field keeps its number.
void frmHMIYBN::browse(Browse direction)
{
    clickSound();
    HideEnterEsc();
    const std::optional<int> number = parameterNumber(m_txtParameter->text());
    if (!number)
        return;
    // The condition passed in restricts the result to parameters that exist and are shown; if 008
    // is hidden, Up from 007 does not stop on it.
    const std::optional<int> next
        = nextParameter(*number, direction, [this](int n) { return isPresentAndShown(n); });
    if (!next)
        return;
    m_txtParameter->setText(FormatXXX(*next));
    // Shows the new parameter at once instead of leaving the old description up until the next
    // poll.
    UpdatePXXX();
}

void frmHMIYBN::cmdUp_Click()
{
    browse(Browse::Up);
}

void frmHMIYBN::cmdDown_Click()
{
    browse(Browse::Down);
}

// Changes only the text in the box; the drive gets the value when PROG is pressed. An empty or
// non-numeric content is left alone.
void frmHMIYBN::stepContent(Browse direction)
{
    const std::optional<int> number = parameterNumber(m_txtParameter->text());
    if (!number || !isNumeric(m_txtContent->text().trimmed()))
        return;
    // The editable test comes first, so stepValueBox is never run for a read-only parameter.
    // changedByUser has to be called here because a change made by code raises no textEdited, and
    // without the mark PROG would refuse to send.
    if (table().blnEditable[std::size_t(*number)]
        && stepValueBox(m_txtContent, *number, direction, ZeroMaximum::MeansNoLimit))
        m_content.changedByUser();
}

void frmHMIYBN::cmdContentUp_Click()
{
    stepContent(Browse::Up);
}

void frmHMIYBN::cmdContentDown_Click()
{
    stepContent(Browse::Down);
}

void frmHMIYBN::cmdEnter_Click()
{
    clickSound();
    // isHidden() is true only after an explicit hide, so this asks whether an entry is open. If
    // so, the key takes the same path as Enter on the keyboard.
    if (!m_txtReference->isHidden())
        txtReference_KeyPress(kKeyEnter);
}

void frmHMIYBN::cmdEsc_Click()
{
    clickSound();
    if (!m_txtReference->isHidden())
        txtReference_KeyPress(kKeyEsc);
}

void frmHMIYBN::Form_KeyDown(int keyCode)
{
    switch (keyCode) {
    case kKeyP:
        cmdProg_Click();
        break;
    case kKeyAdd:
        cmdUp_Click();
        break;
    case kKeySubtract:
        cmdDown_Click();
        break;
    default:
        // The three handlers above make their own click, so only the remaining keys need one here.
        clickSound();
    }
}

// Reads the selected parameter and refreshes its description and content box. Both ways out switch
// the refresh panel off, so an exit added here must do the same.
void frmHMIYBN::UpdatePXXX()
{
    const std::optional<int> number = parameterNumber(m_txtParameter->text());
    if (!number || !isPresentAndShown(*number)) {
        m_lblMessage->clear();
        m_rtfNote->clear();
        m_rtfAdjustableRange->clear();
        m_rtfFactorySetting->clear();
        // Remembers the number whose texts were just cleared, or 1000 if it was unreadable. The
        // next parameter that can be shown then differs from it, and its note, range and factory
        // setting are filled in again.
        intShownParameter = number.value_or(kNoParameter);
        setRefreshPanel(false);
        return;
    }
    const int n = *number;
    const std::size_t i = std::size_t(n);
    const tParameter &parameters = table();
    const tCommResult read = Parameter_Receive(gintDriveAddress, n);
    // A failed read gives an empty value, so the display goes blank instead of keeping a number
    // the drive did not confirm.
    const QString value = read.blnError ? QString() : ConvertToUserValue(n, read.strValue, model());
    // Typed text stays in the content box until the drive's value changes, but only under
    // its own parameter.
    if (value != strLastContent || !m_content.holds(n)) {
        // Suppose the drive reports 50 and the user types 60. The next poll reads 50 again, equal
        // to strLastContent, and the 60 stays; a reading of 55 replaces it. Moving to another
        // parameter that also reads 50 refills the box, because it is held for the old one.
        m_txtContent->setText(value);
        strLastContent = value;
        m_content.filledFor(n);
    }
    m_lblMessage->setText(parameters.strFunction[i] + u'\n' + FormatPXXX(n) + QStringLiteral(" = ")
        + value + u' ' + parameters.strUnit[i]);
    // These three texts depend only on the number, so they are set when it changes. Setting them
    // on each poll would reset the scroll position and selection in the text boxes.
    if (n != intShownParameter) {
        intShownParameter = n;
        m_rtfNote->setPlainText(parameters.strNote[i].isEmpty()
                ? QString()
                : markedFootnotes(
                    parameters, parameters.strNote[i], FootnoteLines::AfterFirstLine));
        m_rtfAdjustableRange->setPlainText(parameters.strRange[i]);
        m_rtfFactorySetting->setPlainText(parameters.strFactory[i]);
    }
    setRefreshPanel(false);
}

void frmHMIYBN::setRefreshPanel(bool refreshing)
{
    KeyedPanel *panel = m_sbIndicators->panel(QStringLiteral("Refresh"));
    panel->setText(refreshing ? languageText(texts::Refreshing) : QString());
    // The picture is loaded or removed only when the state changes, although polls call this again
    // and again.
    if (panel->hasPicture() != refreshing)
        panel->setPicture(refreshing ? keypadPicture(QStringLiteral("Refresh")) : QPixmap());
    // Drawn immediately, since a drive read that follows would keep the event loop from painting
    // the change.
    m_sbIndicators->repaint();
}
