/*
 * Shows and operates a KVX inverter or a DC drive from one window. The constructor builds the
 * controls in twips, registers them by name in m_controls, connects them and then moves or hides
 * them for the model, before the first poll runs. Key handlers send control words or write
 * parameters, while UpdatePXXX reads the parameter named in the number box and fills the displays.
 * m_content ties the content box to the parameter it was filled for, which decides what PROG may
 * write. The parameter tables and decoded status are program-wide records, so handlers depend on
 * the current drive address.
 */
#include "frmHMIKVX.h"

#include "InverterRules.h"
#include "KeypadLogging.h"
#include "KeypadModule.h"
#include "ParameterBrowsing.h"
#include "common/DriveAccess.h"
#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/KeyedPanelBar.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ModelSpecific.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/StatusDecoding.h"
#include "drivecomm/ValueEntry.h"
#include "keypad/TextIds.h"
#include "platform/Clock.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

namespace {

constexpr int kPollIntervalMs = 1000;
// At 15 twips to the pixel the window measures 616 by 560 pixels. Anything placed at 9240 twips or
// further right lies outside it.
constexpr int kWindowWidthTwips = 9240;
constexpr int kWindowHeightTwips = 8400;
// One above the highest parameter number, 999, so it equals no real number. Stored in
// intShownParameter, it makes UpdatePXXX fill the text panes again.
constexpr int kNoParameter = 1000;
// The start value of intLastP202. It lies outside the modes 0 to 4, so the first of these read
// from the drive counts as a change.
constexpr int kNotYet = 999;
// The groups of the command-by-serial keys and of the DC drive's operation mode.
constexpr int kGroupTop = 3420;
constexpr int kGroupHeight = 1560;

// A display area: a frame with a picture of the same size behind its texts.
QFrame *frame(QWidget *parent, const QString &name)
{
    auto *box = new QFrame(parent);
    box->setObjectName(name);
    box->setFrameShape(QFrame::Box);
    return box;
}

// A value display: a sunken panel.
QLabel *sunken(QLabel *label)
{
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    return label;
}

QLabel *picture(QLabel *label, const QString &style)
{
    label->setStyleSheet(style);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Draws a caption as a picture, so that the O key can change its face by swapping icons. The
// transparent ground lets the button show through around the letters.
QPixmap keyPicture(const QString &text, const QColor &colour)
{
    QPixmap pixmap(48, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(colour);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}

} // namespace

// The order of the steps matters: the controls must exist before they are connected, arranged or
// given texts, and the first poll comes once the window fits its model.
frmHMIKVX::frmHMIKVX(ModeCheck operatingModeCheck, QWidget *parent)
    : KeypadWindow(QStringLiteral("frmHMIKVX"), kPollIntervalMs, parent)
    , m_operatingModeCheck(std::move(operatingModeCheck))
{
    // The fixed size also keeps the DC drive's groups out of sight, since they are built to the
    // right of the window and the user cannot widen it.
    setFixedSize(twipsToPixels(kWindowWidthTwips), twipsToPixels(kWindowHeightTwips, Qt::Vertical));
    buildControls();
    connectControls();

    // Form_Load.
    LoadResStrings(this);
    m_sbIndicatorsKVX->setPanelText(QStringLiteral("OnOffLine"), QStringLiteral("Offline"));
    m_sbIndicatorsKVX->setPanelText(QStringLiteral("ElapsedTime"), ElapsedTime({}, {}));
    CmdResetInvisible();
    for (KeypadLamp *lamp : {m_shpLocal, m_shpRemote, m_shpLocRem, m_shpClockwise,
             m_shpCounterclockwise, m_shpDirection})
        lamp->setFillColor(KeypadLamp::off());
    // Follows LoadResStrings, so that the captions which depend on the model are written after the
    // general ones.
    arrangeForModel();
    UpdateLabels();
    // The textChanged handler is already connected, so putting the first number in the box also
    // enables or disables the content box for that parameter.
    InittxtParameter();
    InitKVXVars();
    SetOnOffLine(false);
    runPoll();
    finishLoading();
}

frmHMIKVX::~frmHMIKVX() = default;

// Creates each control at its common position, in twips, whatever the model; arrangeForModel makes
// the differences afterwards. Controls it has to find by name must go through the helpers below or
// be inserted into m_controls by hand.
void frmHMIKVX::buildControls()
{
    // Registers a control under its object name and returns it, so the call can wrap a creation or
    // be chained. Two controls of the same name would leave only the later one reachable.
    const auto named = [this](QWidget *control) {
        m_controls.insert(control->objectName(), control);
        return control;
    };
    const auto lamp
        = [&](const QString &name, int left, int top, int width = 240, int height = 240) {
              auto *created = addLamp(name, KeypadLamp::off(), left, top, width, height);
              named(created);
              return created;
          };
    // The areas are created before the labels and entries that stand on them. Later siblings lie
    // on top in Qt, so the order of creation keeps the texts visible.
    const auto area = [&](const QString &name, int left, int top, int width, int height) {
        QFrame *box = frame(this, name);
        placeTwips(box, left, top, width, height);
        named(box);
        return box;
    };
    const auto label = [&](const QString &name, const QString &caption, int left, int top,
                           int width, int height) {
        QLabel *created = addLabel(name, caption, left, top, width, height);
        named(created);
        return created;
    };
    // Created without a size: arrangeForModel gives most pictures the geometry of their display
    // area, which can depend on the model. imgDI is the exception and is placed further down.
    const auto image = [&](const QString &name, const QString &style) {
        QLabel *created = picture(addLabel(name, QString(), 0, 0, 0, 0), style);
        named(created);
        return created;
    };

    // The display areas; their pictures take the frames' places once the model is known.
    area(QStringLiteral("shpParameter"), 120, 300, 1560, 540);
    area(QStringLiteral("shpPxxx"), 1740, 300, 2760, 540);
    area(QStringLiteral("shpMessage"), 120, 1200, 4380, 780);
    area(QStringLiteral("shpStatus"), 120, 2100, 2100, 900);
    area(QStringLiteral("shpError"), 2340, 2100, 2160, 900);
    // The I/O area starts just below the serial reference's Cancel, shown under its entry
    // while a reference is typed: a KVX-05, -07 or -08 raises its top by 1080 twips to just
    // above the monitor fields, taking them and the reference's entry in whole.
    area(QStringLiteral("shpIO"), 120, 6150, 9000, 1140);
    const QString display = QStringLiteral("background:#1f3a2a;");
    image(QStringLiteral("imgPxxx"), display);
    image(QStringLiteral("imgMessage"), display);
    image(QStringLiteral("imgStatus"), display);
    image(QStringLiteral("imgError"), display);
    image(QStringLiteral("imgIO"), QStringLiteral("background:#d8d8d0;"));
    image(QStringLiteral("imgEmpty"), QStringLiteral("background:palette(window);"));
    m_controls.value(QStringLiteral("imgEmpty"))->hide();

    // The parameter on show.
    label(QStringLiteral("lblParameterMsg"), idText(texts::ParameterNumber), 120, 60, 2160, 240);
    m_txtParameter = addEntry(QStringLiteral("txtParameter"), 240, 390, 900, 360);
    // Three characters are enough for 999, but they also admit a text such as -12, which
    // parameterNumber rejects.
    m_txtParameter->setMaxLength(3);
    named(m_txtParameter);
    auto *updPxxx = new QWidget(this);
    updPxxx->setObjectName(QStringLiteral("updPxxx"));
    placeTwips(updPxxx, 1140, 390, 255, 360);
    named(updPxxx);
    m_updPxxxUp = new QToolButton(updPxxx);
    m_updPxxxUp->setObjectName(QStringLiteral("updPxxxUp"));
    m_updPxxxUp->setArrowType(Qt::UpArrow);
    m_updPxxxUp->setGeometry(0, 0, updPxxx->width(), updPxxx->height() / 2);
    m_updPxxxDown = new QToolButton(updPxxx);
    m_updPxxxDown->setObjectName(QStringLiteral("updPxxxDown"));
    m_updPxxxDown->setArrowType(Qt::DownArrow);
    // The lower arrow takes what the upper one leaves, so an odd height has no gap: 25 pixels
    // split into 12 and 13.
    m_updPxxxDown->setGeometry(
        0, updPxxx->height() / 2, updPxxx->width(), updPxxx->height() - updPxxx->height() / 2);
    label(QStringLiteral("lblContentMsg"), idText(texts::ParameterContent), 2340, 60, 2340, 240);
    m_txtContent = addEntry(QStringLiteral("txtContent"), 1860, 390, 1560, 360);
    named(m_txtContent);
    label(QStringLiteral("lblNumeroP"), QStringLiteral("PXXX"), 120, 900, 900, 240);
    label(QStringLiteral("lblConteudoP"), QStringLiteral("[PXXX]"), 1800, 900, 900, 240);
    m_lblMessage = label(QStringLiteral("lblMessage"), QString(), 240, 1260, 4140, 660);
    m_lblMessage->setWordWrap(true); // a long function takes two lines above the value
    m_lblMessage->setStyleSheet(QStringLiteral("color:#b8f0b8;"));
    label(QStringLiteral("lblStatusMsg"), idText(texts::DriveStatus), 240, 2130, 1860, 240);
    m_lblStatus = label(QStringLiteral("lblStatus"), QString(), 240, 2400, 1860, 540);
    m_lblStatus->setStyleSheet(QStringLiteral("color:#b8f0b8;"));
    QFont statusFont = m_lblStatus->font();
    statusFont.setPointSize(12);
    statusFont.setBold(true);
    m_lblStatus->setFont(statusFont);
    m_lblStatus->setWordWrap(true); // a DC drive's state text takes two lines
    m_lblError = label(QStringLiteral("lblError"), QString(), 2400, 2160, 2040, 420);
    m_lblError->setWordWrap(true);
    m_lblError->setStyleSheet(QStringLiteral("color:#f0c0b0;"));
    // "Press Off/Reset key" takes two lines in Portuguese and Spanish.
    m_lblReset
        = label(QStringLiteral("lblReset"), idText(texts::PressOffReset), 2400, 2580, 2040, 420);
    m_lblReset->setWordWrap(true);
    m_lblReset->setStyleSheet(QStringLiteral("color:#f0c0b0;"));
    // A hidden label that only keeps the picture; CmdResetVisible takes the pixmap from it for the
    // O key. imgO below does the same for the normal face.
    m_imgReset = label(QStringLiteral("imgReset"), QString(), 0, 0, 0, 0);
    m_imgReset->setPixmap(keyPicture(QStringLiteral("O/R"), QColor(200, 0, 0)));
    m_imgReset->hide();
    m_imgO = label(QStringLiteral("imgO"), QString(), 0, 0, 0, 0);
    m_imgO->setPixmap(keyPicture(QStringLiteral("O"), Qt::black));
    m_imgO->hide();

    // The parameter's texts.
    label(QStringLiteral("lblNote"), idText(texts::Note), 120, 3120, 1500, 240);
    m_rtfNote = addTextBox(QStringLiteral("rtfNote"), 120, 3360, 4380, 780);
    named(m_rtfNote);
    label(
        QStringLiteral("lblAdjustableRange"), idText(texts::AdjustableRange), 120, 4200, 2100, 240);
    m_rtfAdjustableRange = addTextBox(QStringLiteral("rtfAdjustableRange"), 120, 4440, 2100, 600);
    named(m_rtfAdjustableRange);
    label(
        QStringLiteral("lblFactorySetting"), idText(texts::FactorySetting), 2400, 4200, 2100, 240);
    m_rtfFactorySetting = addTextBox(QStringLiteral("rtfFactorySetting"), 2400, 4440, 2100, 600);
    named(m_rtfFactorySetting);

    // The monitor fields and the serial reference.
    for (std::size_t k = 0; k < m_txtPxxx.size(); ++k) {
        // The rows start at 5100, 5440 and 5780 twips. The last ends at 6080, just above the I/O
        // area at 6150.
        const int top = 5100 + int(k) * 340;
        m_txtPxxx[k] = addEntry(QStringLiteral("txtPxxx0%1").arg(k + 1), 120, top, 600, 300);
        m_txtPxxx[k]->setMaxLength(3);
        named(m_txtPxxx[k]);
        m_lblContent[k] = sunken(
            label(QStringLiteral("lblContent0%1").arg(k + 1), QString(), 780, top, 1380, 300));
    }
    m_lblSerialReferenceMsg = label(QStringLiteral("lblSerialReferenceMsg"),
        idText(texts::SerialReference), 2400, 5100, 2100, 240);
    // The entry is 18 pixels high: its Enter and Cancel, as high as it, stand under it above
    // the I/O area.
    m_lblSerialReference
        = sunken(label(QStringLiteral("lblSerialReference"), QString(), 2400, 5340, 1500, 270));
    Cursor_SetLabel(m_lblSerialReference);
    // Lies exactly over lblSerialReference: the label shows the value, and the entry covers it
    // only while a reference is typed. Keep the two geometries equal.
    m_txtSerialReference = addEntry(QStringLiteral("txtSerialReference"), 2400, 5340, 1500, 270);
    named(m_txtSerialReference)->hide();

    // The digital inputs and the outputs.
    for (std::size_t k = 0; k < m_lblDI.size(); ++k) {
        // Eight lamps at a pitch of 540 twips: the first starts at 240, the last at 4020 and ends
        // at 4440, left of the outputs.
        const int left = 240 + int(k) * 540;
        m_lblDI[k] = lamp(QStringLiteral("lblDI%1").arg(k + 1), left, 6240, 420, 240);
        m_lblDI[k]->setRectangular(true);
        label(QStringLiteral("lblDI%1Msg1").arg(k + 1), QStringLiteral("DI%1").arg(k + 1), left,
            6510, 420, 240);
    }
    const QStringList outputs{QStringLiteral("DO1"), QStringLiteral("DO2"), QStringLiteral("RL1"),
        QStringLiteral("RL2"), QStringLiteral("RL3")};
    for (std::size_t k = 0; k < m_outputs.size(); ++k) {
        // The five outputs start at 4860 and the last ends at 7440, which leaves the connector
        // hint its place at 7560.
        const int left = 4860 + int(k) * 540;
        m_outputs[k] = lamp(QStringLiteral("lbl") + outputs[int(k)], left, 6780, 420, 240);
        m_outputs[k]->setRectangular(true);
        label(QStringLiteral("lbl%1Msg1").arg(outputs[int(k)]), outputs[int(k)], left, 7020, 420,
            240);
    }
    image(QStringLiteral("imgDI"), QStringLiteral("background:#c8c8c0;"));
    // The connector hint, right of the output lamps.
    placeTwips(m_controls.value(QStringLiteral("imgDI")), 7560, 6780, 1500, 420);
    label(QStringLiteral("lblDI"), idText(texts::ConnectorPin), 7560, 6240, 1500, 240);
    m_lblDIMsg = label(QStringLiteral("lblDIMsg"), QString(), 7560, 6510, 1500, 240);

    buildKeys();

    m_sbStatusBar2 = addBar(QStringLiteral("sbStatusBar2"), 7620,
        {QStringLiteral("ScanTime"), QStringLiteral("StatusReadingTime"),
            QStringLiteral("ParameterReadingTime")});
    // Three panels of 3000 twips take 9000 of the window's 9240.
    for (const QString &key : m_sbStatusBar2->keys())
        m_sbStatusBar2->panel(key)->setMinimumWidth(twipsToPixels(3000));
    m_sbIndicatorsKVX = addBar(QStringLiteral("sbIndicatorsKVX"), 7980,
        {QStringLiteral("OnOffLine"), QStringLiteral("ElapsedTime"), QStringLiteral("Refresh"),
            QStringLiteral("Type"), QStringLiteral("DriveAddress")});
}

// Creates the command keys with their lamps and frames. All of them go into m_controls, so
// arrangeForModel can move a key and its lamp together.
void frmHMIKVX::buildKeys()
{
    const auto key = [this](const QString &name, const QString &caption, int left, int top,
                         int width = 900, int height = 480) {
        QPushButton *created = addKey(name, caption, left, top, width, height);
        m_controls.insert(name, created);
        return created;
    };
    const auto lamp
        = [this](const QString &name, int left, int top, int width = 240, int height = 240) {
              KeypadLamp *created = addLamp(name, KeypadLamp::off(), left, top, width, height);
              m_controls.insert(name, created);
              return created;
          };
    // A key with the frame that lights while the mouse holds it.
    const auto framedKey = [&](const QString &name, const QString &caption, int left, int top,
                               int width = 900, int height = 480) {
        // The frame's name swaps the prefix: cmdProg gets shpProg. It reaches 60 twips beyond the
        // key on each side, hence the 120 more in width and height, and is created first so that
        // it lies behind the key.
        KeypadLamp *shape = lamp(
            QStringLiteral("shp") + name.mid(3), left - 60, top - 60, width + 120, height + 120);
        shape->setRectangular(true);
        QPushButton *created = key(name, caption, left, top, width, height);
        // eventFilter finds the frame to light through this map; a key that is missing from it
        // simply has no lit frame.
        m_keyFrames.insert(created, shape);
        return created;
    };

    m_cmdContentUp = key(QStringLiteral("cmdContentUp"), QStringLiteral("+"), 3480, 390, 330, 360);
    m_cmdContentDown
        = key(QStringLiteral("cmdContentDown"), QStringLiteral("-"), 3840, 390, 330, 360);
    m_cmdEnter = key(QStringLiteral("cmdEnter"), idText(texts::Ok), 3960, 5340, 540, 300);
    m_cmdEnter->setToolTip(idText(texts::OkTip));
    m_cmdEnter->hide();
    m_cmdEsc = key(QStringLiteral("cmdEsc"), idText(texts::Cancel), 3960, 5640, 540, 300);
    m_cmdEsc->setToolTip(idText(texts::CancelTip));
    m_cmdEsc->hide();

    m_cmdProg = framedKey(QStringLiteral("cmdProg"), QStringLiteral("PROG"), 4740, 180);
    m_cmdUp = framedKey(QStringLiteral("cmdUp"), QStringLiteral("\u25B2"), 5880, 180);
    m_cmdDown = framedKey(QStringLiteral("cmdDown"), QStringLiteral("\u25BC"), 7020, 180);
    m_cmdI = key(QStringLiteral("cmdI"), QStringLiteral("I"), 4740, 780, 900, 540);
    m_shpI = lamp(QStringLiteral("shpI"), 5700, 930);
    // Without a caption because its face is an icon, set by CmdResetInvisible and CmdResetVisible.
    m_cmdO = key(QStringLiteral("cmdO"), QString(), 6060, 780, 900, 540);
    m_shpO = lamp(QStringLiteral("shpO"), 7020, 930);
    m_cmdJog = key(QStringLiteral("cmdJog"), idText(texts::Jog), 4740, 1380);
    m_shpJog = lamp(QStringLiteral("shpJog"), 5700, 1500);
    m_cmdJogPlus = key(QStringLiteral("cmdJogPlus"), QStringLiteral("JOG+"), 6060, 1380);
    m_shpJogPlus = lamp(QStringLiteral("shpJogPlus"), 7020, 1500);
    m_cmdJogMinus = key(QStringLiteral("cmdJogMinus"), QStringLiteral("JOG-"), 7380, 1380);
    m_shpJogMinus = lamp(QStringLiteral("shpJogMinus"), 8340, 1500);
    m_cmdDirection
        = key(QStringLiteral("cmdDirection"), QStringLiteral("\u21BB / \u21BA"), 4740, 1920);
    m_shpDirection = lamp(QStringLiteral("shpDirection"), 5700, 2040);
    m_shpClockwise = lamp(QStringLiteral("shpClockwise"), 6000, 1920);
    m_shpCounterclockwise = lamp(QStringLiteral("shpCounterclockwise"), 6000, 2160);
    m_cmdLocRem = key(QStringLiteral("cmdLocRem"), QStringLiteral("LOC/REM"), 7380, 1920);
    m_shpLocRem = lamp(QStringLiteral("shpLocRem"), 8340, 2040);
    m_shpLocal = lamp(QStringLiteral("shpLocal"), 8640, 1920);
    m_shpRemote = lamp(QStringLiteral("shpRemote"), 8640, 2160);
    m_cmdGeneralEnableOn
        = key(QStringLiteral("cmdGeneralEnableOn"), QStringLiteral("I"), 4740, 2460, 900, 420);
    m_shpGeneralEnableOn = lamp(QStringLiteral("shpGeneralEnableOn"), 5700, 2550);
    addLabel(
        QStringLiteral("lblGeneralEnableOn"), idText(texts::GeneralEnable), 6000, 2520, 2400, 300);
    m_cmdGeneralEnableOff
        = key(QStringLiteral("cmdGeneralEnableOff"), QStringLiteral("O"), 4740, 2940, 900, 420);
    m_shpGeneralEnableOff = lamp(QStringLiteral("shpGeneralEnableOff"), 5700, 3030);
    addLabel(QStringLiteral("lblGeneralEnableOff"), idText(texts::GeneralDisable), 6000, 3000, 2400,
        300);

    // Command by serial link, local and remote: the caption on two lines, the two keys one
    // under the other, so that every language's word fits its key. The DC drive's operation
    // mode and EEPROM keys sit to the right, outside the window, until a DC drive moves them in.
    const auto group = [&](const QString &side, int left) {
        m_controls.insert(QStringLiteral("shpVirtualKeypad") + side, [&] {
            QFrame *box = frame(this, QStringLiteral("shpVirtualKeypad") + side);
            placeTwips(box, left, kGroupTop, 2160, kGroupHeight);
            box->lower();
            return box;
        }());
        m_controls.insert(QStringLiteral("lblVirtualKeypad") + side,
            addLabel(QStringLiteral("lblVirtualKeypad") + side,
                idText(side == u"Local" ? texts::CommandsViaSerialLocal
                                        : texts::CommandsViaSerialRemote),
                left + 60, kGroupTop + 60, 2040, 420));
        // Within the group that starts at 3420, this key runs from 3990 to 4380 and the one below
        // from 4500 to 4890. Both stay inside the frame, which ends at 4980.
        QPushButton *enable = framedKey(QStringLiteral("cmdEnableVirtualKeypad") + side,
            idText(texts::Enable), left + 180, kGroupTop + 570, 1800, 390);
        QPushButton *disable = framedKey(QStringLiteral("cmdDisableVirtualKeypad") + side,
            idText(texts::Disable), left + 180, kGroupTop + 1080, 1800, 390);
        return std::pair{enable, disable};
    };
    std::tie(m_cmdEnableVirtualKeypadLocal, m_cmdDisableVirtualKeypadLocal)
        = group(QStringLiteral("Local"), 4740);
    std::tie(m_cmdEnableVirtualKeypadRemote, m_cmdDisableVirtualKeypadRemote)
        = group(QStringLiteral("Remote"), 6960 + 0);
    static_cast<QLabel *>(m_controls.value(QStringLiteral("lblVirtualKeypadLocal")))
        ->setWordWrap(true);
    static_cast<QLabel *>(m_controls.value(QStringLiteral("lblVirtualKeypadRemote")))
        ->setWordWrap(true);

    // Beyond the window's width of 9240. For a DC drive the shift of -3240 brings the group to
    // 6960, the place of the remote group, which is hidden then.
    constexpr int kOffRight = 10200;
    QFrame *operation = frame(this, QStringLiteral("shpOperationMode"));
    placeTwips(operation, kOffRight, kGroupTop, 2160, kGroupHeight);
    operation->lower();
    m_controls.insert(operation->objectName(), operation);
    m_controls.insert(QStringLiteral("lblOperationMode"),
        addLabel(QStringLiteral("lblOperationMode"), idText(texts::OperationMode), kOffRight + 60,
            kGroupTop + 60, 2040, 420));
    m_cmdIndefinite = framedKey(
        QStringLiteral("cmdIndefinite"), QStringLiteral("0"), kOffRight + 120, kGroupTop + 570);
    m_cmdIndefinite->setToolTip(idText(texts::SetIndefiniteState));
    m_cmdDefinite = framedKey(
        QStringLiteral("cmdDefinite"), QStringLiteral("1"), kOffRight + 1140, kGroupTop + 570);
    m_cmdDefinite->setToolTip(idText(texts::SetDefiniteState));
    QFrame *save = frame(this, QStringLiteral("shpSaveP"));
    placeTwips(save, kOffRight, 5100, 2160, 900);
    save->lower();
    m_controls.insert(save->objectName(), save);
    m_cmdSaveParameters = framedKey(
        QStringLiteral("cmdSaveParameters"), QStringLiteral("EEPROM"), kOffRight + 600, 5310);
    m_cmdSaveParameters->setToolTip(idText(texts::SaveToEeprom));
    // Captions that are numbers are not text ids.
    for (QPushButton *numbered : {m_cmdIndefinite, m_cmdDefinite})
        numbered->setProperty("tag", QString());
}

// Joins the controls to their handlers. It runs before the first texts are set, so even the
// constructor's changes to the number box pass through the handlers.
void frmHMIKVX::connectControls()
{
    connect(m_cmdUp, &QPushButton::clicked, this, &frmHMIKVX::cmdUp_Click);
    connect(m_cmdDown, &QPushButton::clicked, this, &frmHMIKVX::cmdDown_Click);
    connect(m_updPxxxUp, &QToolButton::clicked, this, &frmHMIKVX::cmdUp_Click);
    connect(m_updPxxxDown, &QToolButton::clicked, this, &frmHMIKVX::cmdDown_Click);
    connect(m_cmdContentUp, &QPushButton::clicked, this, &frmHMIKVX::cmdContentUp_Click);
    connect(m_cmdContentDown, &QPushButton::clicked, this, &frmHMIKVX::cmdContentDown_Click);
    connect(m_cmdProg, &QPushButton::clicked, this, &frmHMIKVX::cmdProg_Click);
    connect(m_cmdEnter, &QPushButton::clicked, this, &frmHMIKVX::cmdEnter_Click);
    connect(m_cmdEsc, &QPushButton::clicked, this, &frmHMIKVX::cmdEsc_Click);
    connect(m_cmdSaveParameters, &QPushButton::clicked, this, &frmHMIKVX::cmdSaveParameters_Click);
    connect(m_cmdI, &QPushButton::clicked, this, &frmHMIKVX::cmdI_Click);
    connect(m_cmdO, &QPushButton::clicked, this, &frmHMIKVX::cmdO_Click);
    connect(
        m_cmdGeneralEnableOn, &QPushButton::clicked, this, &frmHMIKVX::cmdGeneralEnableOn_Click);
    connect(
        m_cmdGeneralEnableOff, &QPushButton::clicked, this, &frmHMIKVX::cmdGeneralEnableOff_Click);
    connect(m_cmdDirection, &QPushButton::clicked, this, &frmHMIKVX::cmdDirection_Click);
    connect(m_cmdLocRem, &QPushButton::clicked, this, &frmHMIKVX::cmdLocRem_Click);
    // The jog keys use press and release instead of a click, because the jog lasts as long as the
    // key is held: one word starts it and another ends it.
    connect(m_cmdJog, &QPushButton::pressed, this, &frmHMIKVX::cmdJog_MouseDown);
    connect(m_cmdJog, &QPushButton::released, this, &frmHMIKVX::cmdJog_MouseUp);
    connect(m_cmdJogPlus, &QPushButton::pressed, this, &frmHMIKVX::cmdJogPlus_MouseDown);
    connect(m_cmdJogPlus, &QPushButton::released, this, &frmHMIKVX::cmdJogPlus_MouseUp);
    connect(m_cmdJogMinus, &QPushButton::pressed, this, &frmHMIKVX::cmdJogMinus_MouseDown);
    connect(m_cmdJogMinus, &QPushButton::released, this, &frmHMIKVX::cmdJogMinus_MouseUp);
    connect(m_cmdEnableVirtualKeypadLocal, &QPushButton::clicked, this,
        &frmHMIKVX::cmdEnableVirtualKeypadLocal_Click);
    connect(m_cmdDisableVirtualKeypadLocal, &QPushButton::clicked, this,
        &frmHMIKVX::cmdDisableVirtualKeypadLocal_Click);
    connect(m_cmdEnableVirtualKeypadRemote, &QPushButton::clicked, this,
        &frmHMIKVX::cmdEnableVirtualKeypadRemote_Click);
    connect(m_cmdDisableVirtualKeypadRemote, &QPushButton::clicked, this,
        &frmHMIKVX::cmdDisableVirtualKeypadRemote_Click);
    connect(m_cmdIndefinite, &QPushButton::clicked, this, &frmHMIKVX::cmdIndefinite_Click);
    connect(m_cmdDefinite, &QPushButton::clicked, this, &frmHMIKVX::cmdDefinite_Click);

    // clear() emits textChanged once more with an empty text, so this handler can run nested.
    // Clearing an empty box emits nothing, which ends the nesting.
    connect(m_txtParameter, &QLineEdit::textChanged, this, [this] {
        if (!ValidateNumeric(m_txtParameter->text()))
            m_txtParameter->clear();
        EnableDisabletxtContent();
    });
    // Going back to the number box closes a serial reference that is still being typed.
    connect(m_txtParameter, &ValueEntryEdit::focusEntered, this, &frmHMIKVX::HideEnterEsc);
    connect(m_txtParameter, &ValueEntryEdit::keyPressed, this, &frmHMIKVX::txtParameter_KeyPress);
    connect(m_txtContent, &ValueEntryEdit::focusEntered, this, &frmHMIKVX::txtContent_GotFocus);
    connect(m_txtContent, &ValueEntryEdit::keyPressed, this, &frmHMIKVX::txtContent_KeyPress);
    // textEdited reports typing only, while textChanged would also fire for setText. The refills
    // by UpdatePXXX therefore do not count as a change by the user.
    connect(m_txtContent, &QLineEdit::textEdited, this, [this] { m_content.changedByUser(); });
    // All three monitor fields keep only what may become a number.
    for (ValueEntryEdit *field : m_txtPxxx) {
        connect(field, &QLineEdit::textChanged, this, [field] {
            if (!ValidateNumeric(field->text()))
                field->clear();
        });
    }
    connect(m_txtSerialReference, &ValueEntryEdit::focusEntered, this,
        [this] { EnterEscVisible(m_txtSerialReference, m_cmdEnter, m_cmdEsc); });
    connect(m_txtSerialReference, &QLineEdit::textChanged, this, [this] {
        if (!ValidateNumeric(m_txtSerialReference->text()))
            m_txtSerialReference->clear();
    });
    connect(m_txtSerialReference, &ValueEntryEdit::keyPressed, this,
        &frmHMIKVX::txtSerialReference_KeyPress);
    // Without tracking, Qt reports mouse moves only while a button is held, and the connector hint
    // in eventFilter would not follow the pointer.
    setMouseTracking(true);
    for (KeypadLamp *input : m_lblDI)
        input->setMouseTracking(true);
}

// Moves relative to the present position, so a second call with the same distance moves the
// control again.
void frmHMIKVX::shiftTwips(QWidget *control, int dxTwips, int dyTwips)
{
    control->move(
        control->x() + twipsToPixels(dxTwips), control->y() + twipsToPixels(dyTwips, Qt::Vertical));
}

// Adapts the common layout to the model by moving, hiding and recaptioning controls. Because the
// shifts are relative it must run once per window, after buildControls has registered every name
// used here.
void frmHMIKVX::arrangeForModel()
{
    const QString drive = model();
    // Looks a control up by name. Q_ASSERT reports an unknown name in debug builds only, so a
    // control renamed in buildControls or buildKeys must be renamed here as well.
    const auto c = [this](const char *name) {
        QWidget *control = m_controls.value(QString::fromLatin1(name));
        Q_ASSERT(control);
        return control;
    };
    const auto hide = [&](std::initializer_list<const char *> names) {
        for (const char *name : names)
            c(name)->hide();
    };
    const auto shift = [&](std::initializer_list<const char *> names, int dx) {
        for (const char *name : names)
            shiftTwips(c(name), dx);
    };
    if (kvx::isDcDrive(drive)) {
        // The DC drive has no LOC/REM key, so JOG- and its lamp take that key's place. The
        // positions are read before anything is shifted.
        c("cmdJogMinus")->move(c("cmdLocRem")->pos());
        c("shpJogMinus")->move(c("shpLocRem")->pos());
        hide({"shpClockwise", "shpCounterclockwise", "cmdJog", "shpJog", "cmdLocRem", "shpLocRem",
            "shpLocal", "shpRemote", "shpVirtualKeypadRemote", "lblVirtualKeypadRemote",
            "cmdEnableVirtualKeypadRemote", "shpEnableVirtualKeypadRemote",
            "cmdDisableVirtualKeypadRemote", "shpDisableVirtualKeypadRemote"});
        // Brings the operation mode and EEPROM groups from 10200 to 6960 twips, into the space of
        // the hidden remote group. Each key has to travel with its frame, or the light would
        // appear elsewhere.
        shift(
            {"shpOperationMode", "lblOperationMode", "cmdIndefinite", "shpIndefinite",
                "cmdDefinite", "shpDefinite", "shpSaveP", "cmdSaveParameters", "shpSaveParameters"},
            -3240);
        static_cast<QLabel *>(c("lblVirtualKeypadLocal"))
            ->setText(languageText(texts::VirtualKeypad));
    } else {
        // Without JOG+ and JOG- the inverter's direction and LOC/REM keys move towards each other:
        // the first from 4740 to 5220, the second from 7380 to 6900. Their lamps follow at nearly
        // the same distance.
        shift({"cmdDirection", "shpDirection"}, 480);
        shift({"shpClockwise", "shpCounterclockwise"}, 420);
        shift({"cmdLocRem", "shpLocRem"}, -480);
        shift({"shpLocal", "shpRemote"}, -420);
        static_cast<QLabel *>(c("lblVirtualKeypadLocal"))
            ->setText(languageText(texts::CommandsViaSerialLocal));
        hide({"shpOperationMode", "lblOperationMode", "cmdIndefinite", "shpIndefinite",
            "cmdDefinite", "shpDefinite", "cmdSaveParameters", "shpSaveParameters", "imgDI",
            "lblDI", "lblDIMsg"});
    }
    if (drive == model::KVX05 || drive == model::KVX07 || drive == model::KVX08) {
        for (std::size_t k = 0; k < m_lblDI.size(); ++k) {
            m_lblDI[k]->hide();
            c(qPrintable(QStringLiteral("lblDI%1Msg1").arg(k + 1)))->hide();
        }
        QWidget *io = c("shpIO");
        // The top goes from 6150 to 5070 twips, just above the monitor fields at 5100. The height
        // grows by 1110 to 2250, so the bottom drops by 30, from 7290 to 7320.
        io->setGeometry(io->x(), io->y() - twipsToPixels(1080, Qt::Vertical), io->width(),
            io->height() + twipsToPixels(1110, Qt::Vertical));
    } else if (drive == model::KVX09) {
        // The output lamps move left together with their captions: DO1 goes from 4860 to 1800.
        // They stand lower than the input lamps, so the two rows do not collide.
        shift({"lblDO1Msg1", "lblDO2Msg1", "lblRL1Msg1", "lblRL2Msg1", "lblRL3Msg1", "lblDO1",
                  "lblDO2", "lblRL1", "lblRL2", "lblRL3"},
            -3060);
        // Only the frame comes in, since the EEPROM key was hidden above; imgEmpty then fills the
        // same rectangle from behind.
        shift({"shpSaveP"}, -3240);
        QWidget *empty = c("imgEmpty");
        empty->setGeometry(c("shpSaveP")->geometry());
        empty->show();
        empty->lower();
    }
    // The pictures behind the display areas.
    const std::pair<const char *, const char *> pictures[]
        = {{"imgPxxx", "shpParameter"}, {"imgMessage", "shpMessage"}, {"imgStatus", "shpStatus"},
            {"imgError", "shpError"}, {"imgIO", "shpIO"}};
    // Comes after the model's changes because the I/O picture must take the area's final geometry.
    // Lowering the pictures keeps them behind the frames, lamps and texts.
    for (const auto &[image, area] : pictures) {
        c(image)->setGeometry(c(area)->geometry());
        c(image)->lower();
    }
    if (drive == model::KVX09) {
        // DI1 is the word's highest bit on a KVX-09: its lamps run the other way.
        std::array<int, 8> lefts{};
        // All positions are saved before the first move, because the loop below overwrites them
        // while later lamps still need them.
        for (std::size_t k = 0; k < 8; ++k)
            lefts[k] = m_lblDI[k]->x();
        for (std::size_t k = 0; k < 8; ++k) {
            // DI1 takes the old place of DI8, from 240 to 4020 twips, and DI8 that of DI1. Only
            // the position changes: m_lblDI keeps its order, so an index still means the same
            // input.
            m_lblDI[k]->move(lefts[7 - k], m_lblDI[k]->y());
            QWidget *caption = c(qPrintable(QStringLiteral("lblDI%1Msg1").arg(k + 1)));
            caption->move(lefts[7 - k], caption->y());
        }
    }
}

// Further adjustments by model: an inverter loses JOG+ and JOG-, a DQV-04 has jog and LOC/REM
// disabled. The status text, built at 12 points, becomes 18 for an inverter and 8 for a DQV-04,
// whose texts need more room.
void frmHMIKVX::adjustForLauncher()
{
    const QString drive = model();
    if (kvx::family(drive) == kvx::Family::Inverter) {
        for (QWidget *control :
            QList<QWidget *>{m_cmdJogPlus, m_shpJogPlus, m_cmdJogMinus, m_shpJogMinus})
            control->hide();
        QFont font = m_lblStatus->font();
        font.setPointSize(18);
        m_lblStatus->setFont(font);
    } else if (drive == model::DQV04) {
        m_cmdJog->setEnabled(false);
        m_cmdLocRem->setEnabled(false);
        QFont font = m_lblStatus->font();
        font.setPointSize(8);
        m_lblStatus->setFont(font);
    }
}

// Builds the caption from the language text each time instead of extending the present one, so
// repeated calls do not pile up suffixes. A model without a suffix keeps its caption.
void frmHMIKVX::UpdateLabels()
{
    if (const std::optional<QString> suffix = kvx::serialReferenceSuffix(model()))
        m_lblSerialReferenceMsg->setText(languageText(texts::SerialReference) + *suffix);
}

// A model without a first parameter leaves the box as it is, which is empty when the window opens.
void frmHMIKVX::InittxtParameter()
{
    if (const std::optional<QString> first = kvx::firstParameterText(model()))
        m_txtParameter->setText(*first);
}

void frmHMIKVX::InitKVXVars()
{
    blnFirstTime = true;
    intLastP202 = kNotYet;
}

// Lets waiting events run, and one of them may close the window. On true the caller must return at
// once, without reading the drive or touching the display.
bool frmHMIKVX::yieldEnds()
{
    WaitForEventsToFinish(1);
    return isUnloaded();
}

std::optional<int> frmHMIKVX::parameterInField() const
{
    return parameterNumber(m_txtParameter->text());
}

// The range test comes first because the two arrays are indexed with n. Existing is not enough: an
// entry that is present but not shown, such as 990 after the exchange on a KVX-09, is skipped by
// browsing and cannot be written with PROG.
bool frmHMIKVX::isPresent(int n) const
{
    const tParameter &parameters = table();
    return isParameterNumber(n) && parameters.blnExists[std::size_t(n)]
        && parameters.blnShown[std::size_t(n)];
}

// Ends the typing of a serial reference without sending it: the label returns, and the entry with
// its Enter and Cancel keys goes. It may be called when nothing is open, and then changes nothing.
void frmHMIKVX::HideEnterEsc()
{
    // isHidden asks whether the control itself was hidden, while isVisible would also be false as
    // long as the window is not on screen. The test precedes the hiding below, which would change
    // its answer.
    if (!m_txtSerialReference->isHidden())
        m_lblSerialReference->show();
    if (!m_cmdEnter->isHidden()) {
        m_cmdEnter->hide();
        m_cmdEsc->hide();
        m_txtSerialReference->hide();
    }
}

// Allows typing only for a parameter the table marks as editable. Text that is no number, such as
// an empty box in the middle of typing, leaves the state alone; a number outside the table, such
// as -5, disables the content box.
void frmHMIKVX::EnableDisabletxtContent()
{
    if (!isNumeric(m_txtParameter->text().trimmed()))
        return;
    const std::optional<int> n = parameterInField();
    const tParameter &parameters = table();
    if (!n || !parameters.blnEditable[std::size_t(*n)]) {
        m_txtContent->setEnabled(false);
        m_cmdContentUp->hide();
        m_cmdContentDown->hide();
        return;
    }
    m_txtContent->setEnabled(true);
    // A step of 0 means that the content keys would change nothing, so they are hidden while
    // typing stays possible.
    const bool steps = parameters.sngStep[std::size_t(*n)] != 0;
    m_cmdContentUp->setVisible(steps);
    m_cmdContentDown->setVisible(steps);
}

namespace {

// Every per-parameter field of entry `source` of one table into entry `destination` of another
// (or the same) table.
void copyEntry(const tParameter &from, int source, tParameter &to, int destination)
{
    // A field added to tParameter for each parameter must be added here as well, or the
    // destination keeps its old value for it and mixes two parameters.
    const std::size_t s = std::size_t(source);
    const std::size_t d = std::size_t(destination);
    to.blnExists[d] = from.blnExists[s];
    to.blnShown[d] = from.blnShown[s];
    to.blnEditable[d] = from.blnEditable[s];
    to.intUnit[d] = from.intUnit[s];
    to.sngStep[d] = from.sngStep[s];
    to.sngMax[d] = from.sngMax[s];
    to.sngMin[d] = from.sngMin[s];
    to.strRange[d] = from.strRange[s];
    to.strFactory[d] = from.strFactory[s];
    to.strNote[d] = from.strNote[s];
    to.strField12[d] = from.strField12[s];
    to.strField13[d] = from.strField13[s];
    to.strFunction[d] = from.strFunction[s];
    to.strUnit[d] = from.strUnit[s];
    to.strContent[d] = from.strContent[s];
}

} // namespace

// Copies from the backup table into the live one. The backup is not changed here, so an entry
// overwritten earlier can be brought back by giving its own number as the source. Numbers or
// addresses out of range do nothing.
void frmHMIKVX::LoadguParameterPxxxIntoguParameterPyyy(int address, int source, int destination)
{
    if (!isDriveAddress(address) || !isParameterNumber(source) || !isParameterNumber(destination))
        return;
    copyEntry(guParameterBackup[std::size_t(address)], source, guParameter[std::size_t(address)],
        destination);
}

// Works within the live table of the current drive: the destination is overwritten, and the source
// entry stays where it is.
void frmHMIKVX::ChangeParameterNrInguParameter(int source, int destination)
{
    if (!isDriveAddress(gintDriveAddress) || !isParameterNumber(source)
        || !isParameterNumber(destination))
        return;
    tParameter &parameters = guParameter[std::size_t(gintDriveAddress)];
    copyEntry(parameters, source, parameters, destination);
}

// On a KVX-09, P136 and P169 have two meanings, chosen by the control mode in P202. For modes 0 to
// 2 the entries come from the backup's own 136 and 169, for modes 3 and 4 from 990 and 991. Going
// from mode 2 to 3, for example, puts entry 990 under the number 136.
void frmHMIKVX::Update2ParametersSameNumber()
{
    if (model() != model::KVX09)
        return;
    constexpr int kControlMode = 202;
    const tCommResult read = Parameter_Receive(gintDriveAddress, kControlMode);
    const QString text
        = read.blnError ? QString() : ConvertToUserValue(kControlMode, read.strValue, model());
    // A failed read and a text that is no number both count as mode 0 and so select the V/F
    // entries.
    const int mode = read.blnError ? 0 : int(parseNumber(text).value_or(0));
    // Nothing is copied while the mode stays the same, so repeated calls cost one read and leave
    // the display alone.
    if (mode == intLastP202)
        return;
    showHourglass();
    const bool vfControl = mode >= 0 && mode <= 2;
    const bool vectorControl = mode == 3 || mode == 4;
    if (vfControl || vectorControl) {
        LoadguParameterPxxxIntoguParameterPyyy(gintDriveAddress, vfControl ? 136 : 990, 136);
        LoadguParameterPxxxIntoguParameterPyyy(gintDriveAddress, vfControl ? 169 : 991, 169);
        tParameter &parameters = table();
        // The copies are reached as 136 and 169; hiding the source entries keeps Up and Down from
        // stopping at 990 and 991 too.
        parameters.blnShown[990] = false;
        parameters.blnShown[991] = false;
        // The panes of P136 or P169 on show take their other meaning at once.
        intShownParameter = kNoParameter;
        UpdatePXXX();
    }
    showDefaultPointer();
    // Noted for a mode outside 0 to 4 as well, so that it is not examined again at the next call.
    intLastP202 = mode;
}

// repaint draws at once instead of waiting for the event loop, so the time appears even if another
// read of the drive follows directly.
void frmHMIKVX::setStatusBar2(const QString &key, int textId, qint64 ms)
{
    m_sbStatusBar2->setPanelText(key,
        languageText(textId) + QStringLiteral(" = ") + QString::number(ms) + QStringLiteral(" ms"));
    m_sbStatusBar2->repaint();
}

// Refreshes everything that belongs to the number in the box: content, message and text panes.
// Values are read from the drive each time, while the table's fixed texts are filled only when the
// number changes. A bad or absent number empties the display without any communication.
void frmHMIKVX::UpdatePXXX()
{
    // Leaves the content box untouched. m_content still names the parameter the box was filled
    // for, so PROG refuses to write it under the number now typed.
    const auto emptyDisplay = [this](int shown) {
        m_lblMessage->clear();
        m_rtfNote->clear();
        m_rtfAdjustableRange->clear();
        m_rtfFactorySetting->clear();
        intShownParameter = shown;
        m_sbIndicatorsKVX->setPanelText(QStringLiteral("Refresh"), QString());
        m_sbIndicatorsKVX->repaint();
    };
    const QString text = m_txtParameter->text().trimmed();
    // A number outside the table (a negative one can be typed) shows nothing, as text does.
    const std::optional<int> number = parameterNumber(text);
    if (!number) {
        emptyDisplay(kNoParameter);
        return;
    }
    const int n = *number;
    if (!isPresent(n)) {
        emptyDisplay(n);
        return;
    }
    // The user's input gets its turn before the read. If that closed the window, the controls must
    // not be used any further.
    if (yieldEnds())
        return;
    const std::uint32_t t0 = platform::tickCount();
    QString value;
    qint64 elapsed = 0;
    // Some parameters need their own way of reading. True means that the case is dealt with, even
    // when value comes back empty, so the ordinary read must not follow.
    if (ReadIfExceptionParameter(n, value)) {
        elapsed = value.isEmpty() ? 0 : qint64(platform::tickCount() - t0);
    } else {
        const tCommResult read = Parameter_Receive(gintDriveAddress, n);
        // A failed read leaves value empty and elapsed at 0, so the message shows no content and
        // the panel 0 ms.
        if (!read.blnError) {
            value = ConvertToUserValue(n, read.strValue, model());
            elapsed = qint64(platform::tickCount() - t0);
        }
    }
    setStatusBar2(QStringLiteral("ParameterReadingTime"), texts::PxxxReadingTime, elapsed);
    // Typed text stays while the drive keeps its value, but only under its own parameter.
    if (value != strLastContent || !m_content.holds(n)) {
        // If the drive holds 10 and the user has typed 12, a refresh that reads 10 again leaves
        // the 12 alone. Should the drive change to 11, the box is overwritten and filledFor drops
        // the mark of the user's change.
        m_txtContent->setText(value);
        strLastContent = value;
        m_content.filledFor(n);
    }
    const tParameter &parameters = table();
    const std::size_t i = std::size_t(n);
    const QString message = parameters.strFunction[i] + QStringLiteral("\r\n") + FormatXXX(n)
        + QStringLiteral(" = ") + value + u' ' + parameters.strUnit[i];
    // The message is set only when it differs, which spares a redraw at each refresh with an
    // unchanged value.
    if (m_lblMessage->text() != message)
        m_lblMessage->setText(message);
    // Code that exchanges table entries under the same number must set intShownParameter to
    // kNoParameter first, or the panes keep the old texts.
    if (n != intShownParameter) {
        intShownParameter = n;
        showText(m_rtfNote,
            parameters.strNote[i].isEmpty() ? QString()
                                            : markedFootnotes(parameters, parameters.strNote[i],
                                                FootnoteLines::Joined, kFootnoteCount));
        showText(m_rtfAdjustableRange, parameters.strRange[i]);
        showText(m_rtfFactorySetting, parameters.strFactory[i]);
    }
    m_sbIndicatorsKVX->setPanelText(QStringLiteral("Refresh"), QString());
    m_sbIndicatorsKVX->repaint();
}

// Reads one parameter as display text without touching the main display. An invalid or hidden
// number, a failed read and a closing window all return an empty text, so the caller cannot tell
// them apart.
QString frmHMIKVX::UpdatePXXX_01(const QString &strParameter)
{
    const std::optional<int> n = parameterNumber(strParameter);
    if (!n || !isPresent(*n))
        return {};
    if (yieldEnds())
        return {};
    QString value;
    if (ReadIfExceptionParameter(*n, value))
        return value;
    const tCommResult read = Parameter_Receive(gintDriveAddress, *n);
    return read.blnError ? QString() : ConvertToUserValue(*n, read.strValue, model());
}

// Steps to the next parameter that exists and is shown. With 1000 numbers, a typed -5 is first
// raised to -1 and becomes 999, so Up tries 0 first and Down 998. A box without a number is left
// as it is.
void frmHMIKVX::browse(Browse direction)
{
    txtContent_GotFocus();
    clickSound();
    HideEnterEsc();
    const QString text = m_txtParameter->text().trimmed();
    if (!isNumeric(text))
        return;
    // A number outside the table steps from its nearest end.
    const int from = std::clamp(int(parseNumber(text).value_or(0)), -1, kParameterCount);
    // An empty or all-hidden table leaves the field as it is.
    const std::optional<int> next = nextParameter((from + kParameterCount) % kParameterCount,
        direction, [this](int n) { return isPresent(n); });
    if (!next)
        return;
    // The new number must be in the box before UpdatePXXX, which takes the number from there.
    m_txtParameter->setText(FormatXXX(*next));
    UpdatePXXX();
    EnableDisabletxtContent();
}

void frmHMIKVX::cmdUp_Click()
{
    browse(Browse::Up);
}

void frmHMIKVX::cmdDown_Click()
{
    browse(Browse::Down);
}

// Steps the content only when the box holds a number and the parameter is editable.
void frmHMIKVX::stepContent(Browse direction)
{
    const std::optional<int> n = parameterInField();
    if (!n || !isNumeric(m_txtContent->text().trimmed()) || !table().blnEditable[std::size_t(*n)])
        return;
    // The box is changed by the program here, which textEdited does not report, so the change has
    // to be noted by hand. Otherwise PROG would ignore a stepped value.
    if (stepValueBox(m_txtContent, *n, direction, ZeroMaximum::MeansNoLimit))
        m_content.changedByUser();
}

void frmHMIKVX::cmdContentUp_Click()
{
    stepContent(Browse::Up);
}

void frmHMIKVX::cmdContentDown_Click()
{
    stepContent(Browse::Down);
}

// Writes the content box to the drive after three tests: the number is valid, the parameter is
// shown, and the user changed the box under this number. If the box was filled for P100 and the
// number is then changed to 105, nothing is written until P105 has been read and edited.
void frmHMIKVX::cmdProg_Click()
{
    clickSound();
    HideEnterEsc();
    const std::optional<int> n = parameterInField();
    if (!n || !isPresent(*n))
        return;
    // Only what the user changed for this very parameter is written; anything else the
    // next refresh replaces with the drive's value.
    if (!m_content.mayWrite(*n))
        return;
    const tCommResult present = Parameter_Receive(gintDriveAddress, *n);
    const QString typed = m_txtContent->text();
    // A text equal to the value just read is not written again; upper and lower case count as the
    // same.
    if (present.strValue.compare(typed, Qt::CaseInsensitive) == 0)
        return;
    // A refusal is not reported: the next refresh shows what the drive holds.
    const int code = Parameter_Send(gintDriveAddress, *n, typed);
    if (code != 0)
        qCInfo(lcKeypad) << "P" << *n << "not written, code" << code;
}

// Passes the click on as the Enter key, so that key and mouse share one path in
// txtSerialReference_KeyPress. Cancel does the same with Esc.
void frmHMIKVX::cmdEnter_Click()
{
    clickSound();
    if (!m_txtSerialReference->isHidden())
        txtSerialReference_KeyPress(kKeyEnter);
}

void frmHMIKVX::cmdEsc_Click()
{
    clickSound();
    if (!m_txtSerialReference->isHidden())
        txtSerialReference_KeyPress(kKeyEsc);
}

// Asks first and goes on only for the answer 6. Saving is then triggered by writing the access
// value from ReadDriveAccess to parameter 0, and a refusal is reported to the user.
void frmHMIKVX::cmdSaveParameters_Click()
{
    clickSound();
    const QString question = languageText(texts::SaveToEeprom) + QStringLiteral("\r\n")
        + languageText(texts::AreYouSure);
    if (QDMsg(question, 36, currentHelpFile()) != 6)
        return;
    constexpr int kAccess = 0;
    const int code
        = Parameter_Send(gintDriveAddress, kAccess, ReadDriveAccess().strDQVParameterAccess);
    if (code != 0)
        CommParameterError(code, kAccess);
}

// Sends the start word first, then general enable if the last decoded status shows the drive
// disabled. The status comes from a record, not from a fresh read. A model of neither family
// counts as enabled and gets the start word alone.
void frmHMIKVX::cmdI_Click()
{
    clickSound();
    HideEnterEsc();
    SendControlWord(kvx::kStart);
    const kvx::Family kind = kvx::family(model());
    const bool enabled = kind == kvx::Family::Inverter ? guKVXStatus.blnGeneralEnable
        : kind == kvx::Family::DcDrive                 ? guDQVStatus.blnGeneralEnable
                                                       : true;
    if (!enabled)
        cmdGeneralEnableOn_Click();
}

void frmHMIKVX::cmdO_Click()
{
    clickSound();
    HideEnterEsc();
    // The models whose status is not decoded are stopped too (never reset): a keypad that
    // can start a drive must be able to stop it.
    const kvx::Family kind = kvx::family(model());
    const bool reset = kind == kvx::Family::Inverter ? guKVXStatus.blnResetFault
        : kind == kvx::Family::DcDrive               ? guDQVStatus.blnResetFault
                                                     : false;
    // One key serves for stop and reset: the word depends on the fault state in the status record,
    // which must be tested before sending.
    SendControlWord(kvx::stopWord(reset));
}

void frmHMIKVX::cmdGeneralEnableOn_Click()
{
    clickSound();
    HideEnterEsc();
    SendControlWord(kvx::kGeneralEnableOn);
}

void frmHMIKVX::cmdGeneralEnableOff_Click()
{
    clickSound();
    HideEnterEsc();
    SendControlWord(kvx::kGeneralEnableOff);
}

// Turns the remembered direction round before sending. A second press therefore asks for the
// opposite direction even if no new status has been read in between.
void frmHMIKVX::cmdDirection_Click()
{
    clickSound();
    HideEnterEsc();
    guKVXStatus.blnDirection = !guKVXStatus.blnDirection;
    SendControlWord(guKVXStatus.blnDirection ? kvx::kClockwise : kvx::kCounterclockwise);
}

void frmHMIKVX::cmdLocRem_Click()
{
    clickSound();
    HideEnterEsc();
    // Works like the direction key: true stands for remote, and the word sent follows the value
    // just changed.
    guKVXStatus.blnLocRem = !guKVXStatus.blnLocRem;
    SendControlWord(guKVXStatus.blnLocRem ? kvx::kRemote : kvx::kLocal);
}

void frmHMIKVX::cmdJog_MouseDown()
{
    clickSound();
    HideEnterEsc();
    SendControlWord(kvx::kJogPressed);
}

// Also reached from Form_KeyUp for the letter J, not only from the mouse.
void frmHMIKVX::cmdJog_MouseUp()
{
    SendControlWord(kvx::kJogReleased);
}

// JOG+ sends the same words as JOG; only JOG- has a pair of its own. Each press needs the release
// of its own key, because the two pairs differ.
void frmHMIKVX::cmdJogPlus_MouseDown()
{
    clickSound();
    HideEnterEsc();
    SendControlWord(kvx::kJogPressed);
}

void frmHMIKVX::cmdJogPlus_MouseUp()
{
    clickSound();
    HideEnterEsc();
    SendControlWord(kvx::kJogReleased);
}

void frmHMIKVX::cmdJogMinus_MouseDown()
{
    clickSound();
    HideEnterEsc();
    SendControlWord(kvx::kJogMinusPressed);
}

void frmHMIKVX::cmdJogMinus_MouseUp()
{
    clickSound();
    HideEnterEsc();
    SendControlWord(kvx::kJogMinusReleased);
}

// Shared by the four serial-command keys: asks for confirmation, then writes the model's list of
// parameters in its given order.
void frmHMIKVX::keypadControl(
    kvx::SerialCommand command, int questionId, std::optional<int> helpContext)
{
    // The list goes out without polls in between; every way out starts the poll again.
    PollPause pause(this);
    clickSound();
    const QString question
        = languageText(questionId) + QStringLiteral("\r\n") + languageText(texts::AreYouSure);
    if (QDMsg(question, 36, currentHelpFile(), helpContext) != 6)
        return;
    // Each refused row is reported and the rest still written, so the user learns which
    // parameters did not take; the confirmation sounds only for a list written whole.
    bool allWritten = true;
    for (const auto &[parameter, value] : kvx::serialCommandList(model(), command)) {
        const int code = Parameter_Send(gintDriveAddress, parameter, QString::number(value));
        if (code != 0) {
            allWritten = false;
            CommParameterError(code, parameter);
        }
    }
    if (allWritten)
        RunWaveFileIfPossible(QStringLiteral("NewItem.wav"), true);
}

void frmHMIKVX::cmdEnableVirtualKeypadLocal_Click()
{
    keypadControl(kvx::SerialCommand::EnableLocal, texts::EnableSerialLocal, std::nullopt);
}

void frmHMIKVX::cmdDisableVirtualKeypadLocal_Click()
{
    keypadControl(kvx::SerialCommand::DisableLocal, texts::DisableSerialLocal, kHelpContext);
}

void frmHMIKVX::cmdEnableVirtualKeypadRemote_Click()
{
    keypadControl(kvx::SerialCommand::EnableRemote, texts::EnableSerialRemote, std::nullopt);
}

void frmHMIKVX::cmdDisableVirtualKeypadRemote_Click()
{
    keypadControl(kvx::SerialCommand::DisableRemote, texts::DisableSerialRemote, std::nullopt);
}

// Shared by the two operation mode keys. The mode is chosen by which parameter receives the text
// 1, number 13 or number 4, and not by the value.
void frmHMIKVX::operationMode(int questionId, int parameter)
{
    clickSound();
    const QString question
        = languageText(questionId) + QStringLiteral(".\r\n") + languageText(texts::AreYouSure);
    if (QDMsg(question, 36, currentHelpFile()) != 6)
        return;
    const int code = Parameter_Send(gintDriveAddress, parameter, QStringLiteral("1"));
    if (code != 0)
        CommParameterError(code, parameter);
}

void frmHMIKVX::cmdIndefinite_Click()
{
    operationMode(texts::SetIndefiniteState, 13);
}

void frmHMIKVX::cmdDefinite_Click()
{
    operationMode(texts::SetDefiniteState, 4);
}

// Turns the O key into the reset key. The text is set again because CmdResetInvisible clears it,
// and the property names the picture on show, which the icon itself cannot tell.
void frmHMIKVX::CmdResetVisible()
{
    m_lblReset->setText(languageText(texts::PressOffReset));
    m_lblReset->show();
    m_cmdO->setIcon(QIcon(m_imgReset->pixmap()));
    m_cmdO->setProperty("picture", QStringLiteral("imgReset"));
}

void frmHMIKVX::CmdResetInvisible()
{
    m_lblReset->clear();
    m_lblReset->hide();
    m_cmdO->setIcon(QIcon(m_imgO->pixmap()));
    m_cmdO->setProperty("picture", QStringLiteral("imgO"));
}

void frmHMIKVX::CloseWindow()
{
    clickSound();
    reject();
}

// Gives the keyboard the functions of the window's keys. The handlers sound the click themselves,
// so only a key without a function needs it here.
void frmHMIKVX::Form_KeyDown(int keyCode)
{
    switch (keyCode) {
    case kKeyP:
        cmdProg_Click();
        break;
    case kKeyI:
        cmdI_Click();
        break;
    case kKeyO:
        cmdO_Click();
        break;
    // Either letter switches over from the present state; L does not choose local and R does not
    // choose remote.
    case Qt::Key_L:
    case Qt::Key_R:
        cmdLocRem_Click();
        break;
    case kKeyAdd:
        cmdUp_Click();
        break;
    case kKeySubtract:
        cmdDown_Click();
        break;
    default:
        clickSound();
    }
}

void frmHMIKVX::Form_KeyUp(int keyCode)
{
    clickSound();
    // J has a release but no press: the JOG key's press needs the mouse.
    if (keyCode == Qt::Key_J)
        cmdJog_MouseUp();
}

void frmHMIKVX::Form_Unload()
{
    qCDebug(lcKeypad) << "inverter keypad unloading";
}

// Watches mouse and keyboard events of the controls on their way. It consumes none itself: each
// event goes on to KeypadWindow::eventFilter, whose answer is returned.
bool frmHMIKVX::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const bool press = event->type() == QEvent::MouseButtonPress;
        // For a control that is not a framed key the map returns null and nothing lights. Press
        // and release are both handled for every mouse button.
        if (KeypadLamp *shape = m_keyFrames.value(watched))
            shape->setFillColor(press ? KeypadLamp::yellow() : KeypadLamp::off());
        // QLabel has no clicked signal, so the release of the left button on the reference label
        // serves as its click.
        if (!press && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            if (watched == m_lblSerialReference && m_lblSerialReference->isEnabled())
                lblSerialReference_Click();
            else if (watched == m_txtContent)
                txtContent_GotFocus();
        }
        break;
    }
    case QEvent::MouseMove: {
        // The position in m_lblDI picks the terminal, so both arrays must keep the order DI1 to
        // DI8: the fourth lamp, DI4, shows XC1:31. Over the bare window the hint is cleared.
        const auto found = std::find(m_lblDI.begin(), m_lblDI.end(), watched);
        static const char *const terminals[]
            = {"XC1:27", "XC1:29", "XC1:35", "XC1:31", "XC1:33", "XC1:39", "XC1:41", "XC1:37"};
        if (found != m_lblDI.end())
            m_lblDIMsg->setText(QLatin1String(terminals[found - m_lblDI.begin()]));
        else if (watched == this)
            m_lblDIMsg->clear();
        break;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        QWidget *start = focusWidget() ? focusWidget() : this;
        // The same release can reach the filter for several controls as it passes from child to
        // parent; only the one with the focus counts. Holding a key down also produces repeated
        // releases, which are ignored so that J sends its word once.
        if (watched == start && !key->isAutoRepeat() && !isUnloaded())
            Form_KeyUp(keyCodeOf(key));
        break;
    }
    default:
        break;
    }
    return KeypadWindow::eventFilter(watched, event);
}
