/*
 * Lets the user set up a data acquisition, starts it and shows its progress. Handlers check what
 * is chosen or typed, store accepted values in the shared record uChartInfo and end in
 * updateStartButtons, which shows Start or Trigger once the settings are complete. A click then
 * copies the widgets into a RunSettings for m_run, which the timers drive and which reports back
 * through the display methods at the end. Code that fills a widget calls its handler itself, and
 * the order matters, because several handlers reset the fields that depend on them.
 */
#include "frmAcquireVar.h"

#include "ChartExport.h"
#include "ChartInfo.h"
#include "ChartLogging.h"
#include "ShowChart.h"
#include "charts/TextIds.h"
#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/InputBox.h"
#include "common/Lists.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/ValueEntry.h"
#include "platform/EscapeKey.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 91;
constexpr int kFileNameHelpContext = 31;
// Twips are 1/1440 of an inch: at 96 dots per inch the idle height is 424 pixels, and the height
// with the progress area 480.
constexpr int kIdleHeightTwips = 6360;
constexpr int kSamplingHeightTwips = 7200;
constexpr int kWidthTwips = 8400;
constexpr int kDefaultEvent = 21; // "<PXXX> = Content"
// These two are list positions: resetWindow adds the Event text first and the Manual text second,
// so changing that order means changing these numbers.
constexpr int kManual = 1;
constexpr int kEvent = 0;
const QString kSection = QStringLiteral("frmAcquireVar");
const QString kClickSound = QStringLiteral("NIMClick.wav");

QLabel *captionLabel(int textId, QWidget *parent)
{
    return new QLabel(QString::number(textId), parent);
}

// Returns the widget it was given, with its own type, so that creating, naming and assigning fit
// in one expression.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The control's own Enabled setting, whatever its container's.
bool ownEnabled(const QWidget *widget)
{
    // Plain isEnabled() would be false for all the controls in a group that enableSettings has
    // switched off, and updateStartButtons would then skip their checks.
    return widget->isEnabledTo(widget->parentWidget());
}

bool ownVisible(const QWidget *widget)
{
    // Unlike isVisible(), this also answers true for a shown control while the window itself is
    // still hidden, as it is during construction.
    return widget->isVisibleTo(widget->parentWidget());
}

void exclamation(const QString &text, std::optional<int> helpContext = std::nullopt)
{
    QDMsg(text, platform::MessageStyle::Exclamation, currentHelpFile(), helpContext);
}

// The trigger indicator: a red lamp.
QPixmap lamp()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(220, 0, 0));
    painter.setPen(QColor(120, 0, 0));
    // The circle stays one pixel inside the 16 by 16 picture, which leaves room for its smoothed
    // outline.
    painter.drawEllipse(1, 1, 14, 14);
    return picture;
}

// A plain name (a name that names a folder is refused) whose chart file, point stream
// and workbook can all be created: the longest of them must fit the file system's limit.
bool isChartName(const QString &name)
{
    if (!ValidateFileName(name))
        return false;
    const QString chart = name + QStringLiteral(".cht");
    for (const QString &file : {chart, streamFileName(chart), workbookFileName(chart)}) {
        if (!ValidateFileName(file))
            return false;
    }
    return true;
}

} // namespace

// The parameter has been moved from by the time m_run is built, so m_run must be given the member
// m_freeSpace and not freeSpace.
frmAcquireVar::frmAcquireVar(FreeSpaceQuery freeSpace, QWidget *parent)
    : QDialog(parent)
    , m_freeSpace(std::move(freeSpace))
    , m_timers(this)
    , m_run(*this, m_timers, m_freeSpace)
{
    // Without this link a timer tick finds no run and does nothing, so it has to be made before a
    // run can start.
    m_timers.drive(&m_run);
    platform::EscapeKey::install();
    buildWindow();
    // Comes after buildWindow, because loading fills the widgets created there and calls handlers
    // that read nearly all of them.
    Form_Load();
}

frmAcquireVar::~frmAcquireVar()
{
    // Needed besides Form_Unload: View Chart leaves the window through hide(), which does not pass
    // through done(). After an ordinary close this is a second call, so abandon() and stopAll()
    // must both stand being repeated.
    m_run.abandon();
    m_timers.stopAll();
}

void frmAcquireVar::buildWindow()
{
    setObjectName(kSection);
    setProperty("tag", QString::number(texts::AcquireParameter));
    setWindowFlags(
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);

    m_fraFileName = named(new QGroupBox(QString::number(texts::FileName), this), "fraFileName");
    m_rtfFileName = named(new QLineEdit(m_fraFileName), "rtfFileName");
    // The name changes only through the input box or Browse, so that takeFileName can check a
    // typed name before it stands here.
    m_rtfFileName->setReadOnly(true);
    m_rtfFileName->setCursor(Qt::PointingHandCursor);
    // A line edit has no clicked signal; eventFilter turns the release of a mouse button over this
    // box into rtfFileName_Click.
    m_rtfFileName->installEventFilter(this);
    m_cmdBrowse
        = named(new QPushButton(QString::number(texts::Browse), m_fraFileName), "cmdBrowse");
    auto *fileRow = new QHBoxLayout(m_fraFileName);
    fileRow->addWidget(m_rtfFileName, 1);
    fileRow->addWidget(m_cmdBrowse);

    m_picDriveAddress = named(new QWidget(this), "picDriveAddress");
    m_cboDriveAddress = named(new QComboBox(m_picDriveAddress), "cboDriveAddress");
    auto *addressRow = new QHBoxLayout(m_picDriveAddress);
    addressRow->setContentsMargins(0, 0, 0, 0);
    addressRow->addWidget(captionLabel(texts::DriveAddress, m_picDriveAddress));
    addressRow->addWidget(m_cboDriveAddress);
    addressRow->addStretch();

    m_picNumberOfParameters = named(new QWidget(this), "picNumberOfParameters");
    m_cboNumberOfParameters
        = named(new QComboBox(m_picNumberOfParameters), "cboNumberOfParameters");
    auto *parameterGrid = new QGridLayout(m_picNumberOfParameters);
    parameterGrid->setContentsMargins(0, 0, 0, 0);
    parameterGrid->addWidget(
        captionLabel(texts::NumberOfParameters, m_picNumberOfParameters), 0, 0);
    parameterGrid->addWidget(m_cboNumberOfParameters, 0, 1);
    parameterGrid->addWidget(captionLabel(texts::Parameters, m_picNumberOfParameters), 1, 0);
    auto *parameterRow = new QHBoxLayout;
    for (int n = 1; n <= 4; ++n) {
        QComboBox *list = new QComboBox(m_picNumberOfParameters);
        list->setObjectName(QStringLiteral("cboPXXX%1").arg(n));
        // Object names count from 1 and the array from 0: cboPXXX1 is m_cboPXXXn[0].
        m_cboPXXXn[std::size_t(n - 1)] = list;
        parameterRow->addWidget(list);
    }
    parameterGrid->addLayout(parameterRow, 1, 1, 1, 3);

    m_picTime = named(new QWidget(this), "picTime");
    m_txtTimeBetweenPoints = named(new QLineEdit(m_picTime), "txtTimeBetweenPoints");
    m_mebTimeBetweenPoints = named(new QLineEdit(m_picTime), "mebTimeBetweenPoints");
    // The mask takes digits at six places and shows an underscore for a missing one; the colons
    // cannot be deleted.
    m_mebTimeBetweenPoints->setInputMask(QStringLiteral("99:99:99;_"));
    // eventFilter watches both interval boxes for the loss of focus, when the checks that would
    // disturb typing are made.
    m_txtTimeBetweenPoints->installEventFilter(this);
    m_mebTimeBetweenPoints->installEventFilter(this);
    m_cboTimeBetweenPointsUnit = named(new QComboBox(m_picTime), "cboTimeBetweenPointsUnit");
    m_lblTimeBetweenPointsRange = named(new QLabel(m_picTime), "lblTimeBetweenPointsRange");
    m_lblTimeBetweenPointsRange->setProperty("tag", QString());
    m_lblElapsedTime = named(new QLabel(QStringLiteral("00:00:00"), m_picTime), "lblElapsedTime");
    m_lblElapsedTime->setProperty("tag", QString());
    m_lblTimeBetweenPointsPB = named(new QLabel(m_picTime), "lblTimeBetweenPointsPB");
    m_txtNumberOfPoints = named(new QLineEdit(m_picTime), "txtNumberOfPoints");
    auto *timeGrid = new QGridLayout(m_picTime);
    timeGrid->setContentsMargins(0, 0, 0, 0);
    timeGrid->addWidget(captionLabel(texts::TimeAmongPoints, m_picTime), 0, 0);
    timeGrid->addWidget(m_txtTimeBetweenPoints, 0, 1);
    timeGrid->addWidget(m_mebTimeBetweenPoints, 0, 1); // the two lie one over the other
    timeGrid->addWidget(m_cboTimeBetweenPointsUnit, 0, 2);
    timeGrid->addWidget(m_lblTimeBetweenPointsRange, 0, 3);
    timeGrid->addWidget(m_lblTimeBetweenPointsPB, 1, 1);
    timeGrid->addWidget(m_lblElapsedTime, 1, 2);
    timeGrid->addWidget(captionLabel(texts::NumberOfPoints, m_picTime), 2, 0);
    timeGrid->addWidget(m_txtNumberOfPoints, 2, 1);
    timeGrid->addWidget(
        named(captionLabel(texts::RangePoints, m_picTime), "lblNumberOfPointsRange"), 2, 2, 1, 2);

    m_picMode = named(new QWidget(this), "picMode");
    m_cboTriggerMode = named(new QComboBox(m_picMode), "cboTriggerMode");
    m_cboEvent = named(new QComboBox(m_picMode), "cboEvent");
    m_cboPXXX = named(new QComboBox(m_picMode), "cboPXXX");
    m_cboPXXX->setToolTip(QString::number(texts::Parameter));
    m_txtContent = named(new QLineEdit(m_picMode), "txtContent");
    m_txtContent->setToolTip(QString::number(texts::Content));
    auto *modeGrid = new QGridLayout(m_picMode);
    modeGrid->setContentsMargins(0, 0, 0, 0);
    modeGrid->addWidget(captionLabel(texts::TriggerMode, m_picMode), 0, 0);
    modeGrid->addWidget(m_cboTriggerMode, 0, 1);
    modeGrid->addWidget(captionLabel(texts::Event, m_picMode), 1, 0);
    modeGrid->addWidget(m_cboEvent, 1, 1, 1, 2);
    modeGrid->addWidget(captionLabel(texts::ParameterContent, m_picMode), 2, 0);
    modeGrid->addWidget(m_cboPXXX, 2, 1);
    modeGrid->addWidget(m_txtContent, 2, 2);
    modeGrid->setColumnStretch(2, 1);

    m_cmdStart
        = named(new QPushButton(QString::number(texts::StartDataAcquisition), this), "cmdStart");
    m_cmdTrigger = named(new QPushButton(QString::number(texts::Trigger), this), "cmdTrigger");
    m_lblStart = named(captionLabel(texts::PressEscToCancel, this), "lblStart");
    m_lblTrigger = named(captionLabel(texts::PressEscToCancel, this), "lblTrigger");
    m_imgTrigger1 = named(new QLabel(this), "imgTrigger1");
    m_imgTrigger1->setPixmap(lamp());
    m_imgTrigger1->setFixedSize(16, 16);
    m_imgTrigger1->hide();
    m_cmdViewChart
        = named(new QPushButton(QString::number(texts::ViewChart), this), "cmdViewChart");
    m_cmdReset = named(new QPushButton(QString::number(texts::EraseFields), this), "cmdReset");
    m_cmdReset->setToolTip(QString::number(texts::ResetTip));
    m_cmdOK = named(new QPushButton(QString::number(texts::Ok), this), "cmdOK");
    m_cmdOK->setToolTip(QString::number(texts::OkTip));
    setEnterButton(this);

    auto *startGrid = new QGridLayout;
    startGrid->addWidget(m_cmdStart, 0, 0); // Start and Trigger lie one over the other
    startGrid->addWidget(m_cmdTrigger, 0, 0);
    startGrid->addWidget(m_imgTrigger1, 0, 1);
    startGrid->addWidget(m_lblStart, 1, 0, 1, 2);
    startGrid->addWidget(m_lblTrigger, 1, 0, 1, 2);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addLayout(startGrid);
    buttonRow->addStretch();
    buttonRow->addWidget(m_cmdViewChart);
    buttonRow->addWidget(m_cmdReset);
    buttonRow->addWidget(m_cmdOK);

    m_fraProgress = named(new QWidget(this), "fraProgress");
    m_prgProgress = named(new QProgressBar(m_fraProgress), "prgProgress");
    // The bar has ten thousand steps, so 2500 fills a quarter of it; showProgress expects values
    // already scaled to this range.
    m_prgProgress->setRange(0, 10000);
    m_prgProgress->setTextVisible(false);
    m_lblProgress = named(new QLabel(m_fraProgress), "lblProgress");
    m_lblProgress->setProperty("tag", QString());
    m_lblProgress->setMinimumWidth(twipsToPixels(1200));
    auto *progressRow = new QHBoxLayout(m_fraProgress);
    progressRow->setContentsMargins(0, 0, 0, 0);
    progressRow->addWidget(m_prgProgress, 1);
    progressRow->addWidget(m_lblProgress);
    m_fraProgress->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fraFileName);
    layout->addWidget(m_picDriveAddress);
    layout->addWidget(m_picNumberOfParameters);
    layout->addWidget(m_picTime);
    layout->addWidget(m_picMode);
    layout->addStretch();
    layout->addLayout(buttonRow);
    layout->addWidget(m_fraProgress);

    // A user's choice runs the handler; code that chooses calls it itself.
    connect(m_cboDriveAddress, &QComboBox::activated, this, &frmAcquireVar::cboDriveAddress_Click);
    connect(m_cboNumberOfParameters, &QComboBox::activated, this,
        &frmAcquireVar::cboNumberOfParameters_Click);
    for (QComboBox *list : m_cboPXXXn)
        connect(list, &QComboBox::activated, this, &frmAcquireVar::cboPXXX_Click);
    connect(m_cboPXXX, &QComboBox::activated, this, &frmAcquireVar::cboPXXX_Click);
    connect(m_cboEvent, &QComboBox::activated, this, &frmAcquireVar::cboEvent_Click);
    connect(m_cboTriggerMode, &QComboBox::activated, this, &frmAcquireVar::cboTriggerMode_Click);
    connect(m_cboTimeBetweenPointsUnit, &QComboBox::activated, this,
        &frmAcquireVar::cboTimeBetweenPointsUnit_Click);
    // textEdited, not textChanged: the handlers put corrected text into the same box with setText,
    // and textChanged would enter them again for each correction.
    connect(m_txtTimeBetweenPoints, &QLineEdit::textEdited, this,
        &frmAcquireVar::txtTimeBetweenPoints_Change);
    connect(m_txtNumberOfPoints, &QLineEdit::textEdited, this,
        &frmAcquireVar::txtNumberOfPoints_Change);
    connect(m_txtContent, &QLineEdit::textEdited, this, &frmAcquireVar::txtContent_Change);
    connect(m_cmdBrowse, &QPushButton::clicked, this, &frmAcquireVar::cmdBrowse_Click);
    connect(m_cmdReset, &QPushButton::clicked, this, &frmAcquireVar::cmdReset_Click);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmAcquireVar::cmdOK_Click);
    connect(m_cmdViewChart, &QPushButton::clicked, this, &frmAcquireVar::cmdViewChart_Click);
    connect(m_cmdStart, &QPushButton::clicked, this, &frmAcquireVar::cmdStart_Click);
    connect(m_cmdTrigger, &QPushButton::clicked, this, &frmAcquireVar::cmdTrigger_Click);
}

void frmAcquireVar::Form_Load()
{
    // The captions are still bare text numbers here, so this has to follow the creation of the
    // widgets.
    LoadResStrings(this);
    // Runs while the file name box is empty, so the number of points is set without a disk check;
    // LoadFileUpdateWindow resets again once the name is known.
    resetWindow();
    // Without a project folder the name stays empty, and updateStartButtons then keeps Start and
    // Trigger hidden until a file is chosen.
    m_rtfFileName->setText(MyProject.strFolder.isEmpty()
            ? QString()
            : MyProject.strFolder + QStringLiteral("/Test.cht"));
    LoadFileUpdateWindow();
    resize(twipsToPixels(kWidthTwips), height());
    // Sets the default size before the stored placement is restored or the window maximized, so
    // that either can still replace it.
    setHeightTwips(kIdleHeightTwips);
    LoadFormIcon(this);
    if (MyConf.strMaximizedfrmErr != u"Yes")
        restoreWindowPlacement(this, kSection);
    else
        setWindowState(Qt::WindowMaximized);
    Cursor_Initialize();
    Cursor_SetCommandButton(m_cmdOK);
    showDefaultPointer();
}

void frmAcquireVar::setHeightTwips(int twips)
{
    // A maximized window keeps its size when the progress area comes and goes; resizing it would
    // break the maximized state.
    if (isMaximized())
        return;
    // Showing or hiding a widget only marks the layout as outdated. Activating it first makes
    // minimumSizeHint() count the present widgets, so the height never falls below what they need.
    layout()->activate();
    resize(width(), std::max(minimumSizeHint().height(), twipsToPixels(twips, Qt::Vertical)));
}

// ---- Reset and the lists ----

void frmAcquireVar::cmdReset_Click()
{
    RunWaveFileIfPossible(kClickSound, true);
    resetWindow();
}

// Puts the fields back to their defaults from the top down, calling each handler after its field
// is set. The drive address comes first because it fills the parameter lists; the trigger mode
// comes last because Manual switches off the event fields that the event's handler has just
// switched on. The chart file name is left alone.
void frmAcquireVar::resetWindow()
{
    showHourglass();
    // Stays hidden until updateViewChartButton finds the named file on disk.
    m_cmdViewChart->hide();

    m_cboDriveAddress->clear();
    // The list holds only the addresses that have a drive entered, so an index in it is not an
    // address; the handlers read the text instead.
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        if (!guDrive[std::size_t(address)].strAddress.isEmpty())
            m_cboDriveAddress->addItem(FormatXX(address));
    }
    selectByText(m_cboDriveAddress, FormatXX(MyProject.intSelectedDrive),
        &frmAcquireVar::cboDriveAddress_Click);

    LoadComboBoxWithNumbers(m_cboNumberOfParameters, 1, 4);
    m_cboNumberOfParameters->setCurrentIndex(0);
    cboNumberOfParameters_Click();

    // The handler takes this over only when a file name is known; before that it returns early and
    // the 5 merely stands in the box.
    m_txtNumberOfPoints->setText(QStringLiteral("5"));
    txtNumberOfPoints_Change();

    m_cboTimeBetweenPointsUnit->clear();
    // The codes must stand in the order of IntervalUnit, because unit() turns the list index
    // straight into that type.
    for (const char *code : kUnitCodes)
        m_cboTimeBetweenPointsUnit->addItem(QLatin1String(code));
    m_cboTimeBetweenPointsUnit->setCurrentIndex(int(IntervalUnit::S));
    cboTimeBetweenPointsUnit_Click();

    m_cboEvent->clear();
    for (int index = 0; index < kEventCount; ++index)
        m_cboEvent->addItem(eventText(index));
    m_cboEvent->setCurrentIndex(kDefaultEvent);
    cboEvent_Click();

    // Set after the event, whose handler empties this box when the chosen event compares nothing.
    m_txtContent->setText(QStringLiteral("0"));
    txtContent_Change();

    m_cboTriggerMode->clear();
    m_cboTriggerMode->addItem(languageText(texts::Event));
    m_cboTriggerMode->addItem(languageText(texts::Manual));
    m_cboTriggerMode->setCurrentIndex(kManual);
    cboTriggerMode_Click();

    m_lblProgress->clear();
    updateStartButtons();
    repaint();
    // The first resets run from the constructor, before the window is shown, and leave the focus
    // alone.
    if (ownVisible(m_cboDriveAddress) && isVisible())
        m_cboDriveAddress->setFocus();
    showDefaultPointer();
}

// setCurrentIndex() does not emit activated, so the handler is called by hand. It also runs when
// the list ends up without a selection, so a handler passed here has to cope with an index of -1.
void frmAcquireVar::selectByText(
    QComboBox *list, const QString &text, void (frmAcquireVar::*handler)())
{
    list->setCurrentIndex(FindIndexInCombobox(list, text));
    (this->*handler)();
}

void frmAcquireVar::cboDriveAddress_Click()
{
    if (m_cboDriveAddress->currentIndex() < 0)
        return;
    showHourglass();
    uChartInfo.strDriveAddress = m_cboDriveAddress->currentText();
    fillParameterLists(uChartInfo.strDriveAddress.toInt());
    // fillParameterLists leaves all five lists disabled. At least one parameter is recorded
    // whatever the chosen number, so the first list is switched on again here.
    m_cboPXXXn[0]->setEnabled(true);
    // Which events are available depends on the drive's model, so an event chosen for the former
    // drive is checked again. This also switches the compared parameter back on where the event
    // needs it.
    if (ownEnabled(m_cboEvent))
        cboEvent_Click();
    updateStartButtons();
    showDefaultPointer();
}

// Fills the four recorded-parameter lists and the compared-parameter list with the numbers the
// drive's table marks as existing. It selects the first entry of each and leaves them disabled,
// since the callers know which ones apply.
void frmAcquireVar::fillParameterLists(int address)
{
    QStringList numbers;
    // The address comes from text, so it is checked before it is used as an index into the drive
    // and parameter tables.
    if (isDriveAddress(address)) {
        // Without its description the drive offers no parameter. The user hears which files
        // were looked for once when the address is chosen, not again at each reset that
        // chooses it anew.
        const bool told = m_toldNoDriverAt == address;
        const bool loaded
            = ReadFile_Driver(address, told ? MissingDriver::CallerTells : MissingDriver::TellUser);
        // Only the last failing address is remembered. If 5 fails, the user is told; a reset
        // choosing 5 again is silent; if 7 then fails, the user is told about 7, and going back to
        // 5 tells about 5 anew. A successful load sets 0, so a later failure is told again.
        m_toldNoDriverAt = loaded ? 0 : address;
        const tParameter &table = guParameter[std::size_t(address)];
        const bool kvx09 = guDrive[std::size_t(address)].strType == model::KVX09;
        for (int n = 0; n < kParameterCount; ++n) {
            // 990 and 991 hold a KVX-09's second description of P136 and P169.
            if (table.blnExists[std::size_t(n)] && !(kvx09 && (n == 990 || n == 991)))
                numbers << FormatPXXXNew(n);
        }
    }
    for (QComboBox *list :
        {m_cboPXXXn[0], m_cboPXXXn[1], m_cboPXXXn[2], m_cboPXXXn[3], m_cboPXXX}) {
        list->clear();
        list->addItems(numbers);
        // With no numbers the lists keep index -1, which makes updateStartButtons hide Start and
        // Trigger as long as such a list is enabled.
        if (!numbers.isEmpty()) {
            list->setCurrentIndex(0);
            cboPXXX_Click();
        }
        list->setEnabled(false);
    }
}

void frmAcquireVar::cboNumberOfParameters_Click()
{
    const int index = m_cboNumberOfParameters->currentIndex();
    if (index < 0)
        return;
    showHourglass();
    uChartInfo.strNumberOfParameters = m_cboNumberOfParameters->currentText();
    // Changing the number sends all four choices back to the first parameter, so code restoring
    // saved parameters has to select them after the number.
    for (QComboBox *list : m_cboPXXXn) {
        if (list->count() > 0) {
            list->setCurrentIndex(0);
            cboPXXX_Click();
        }
    }
    // Index 0 stands for one parameter: with "2" chosen the index is 1, and lists 0 and 1 are
    // enabled while 2 and 3 are not.
    for (int n = 0; n < 4; ++n)
        m_cboPXXXn[std::size_t(n)]->setEnabled(n <= index);
    txtNumberOfPoints_Change(); // the estimate depends on the number of parameters
    showDefaultPointer();
}

void frmAcquireVar::cboPXXX_Click()
{
    // The chosen parameter is not written to uChartInfo here; latchedSettings reads it from the
    // list when the run starts.
    updateStartButtons();
}

void frmAcquireVar::cboTriggerMode_Click()
{
    const int mode = m_cboTriggerMode->currentIndex();
    if (mode == kEvent) {
        m_cboEvent->setEnabled(true);
        // Start and Trigger share one grid cell, so one is hidden as the other is shown.
        // updateStartButtons below may still hide both when a setting is missing.
        m_cmdStart->hide();
        m_lblStart->hide();
        m_cmdTrigger->show();
        m_lblTrigger->show();
        // Passing through "no event" first takes the branch of cboEvent_Click that goes back to
        // the first parameter and empties the content. The default event then opens both fields
        // without values left from earlier.
        m_cboEvent->setCurrentIndex(-1);
        cboEvent_Click();
        m_cboEvent->setCurrentIndex(kDefaultEvent);
        cboEvent_Click();
    } else if (mode == kManual) {
        // Disabled event fields no longer count as missing in updateStartButtons, so a manual
        // start needs neither an event nor a content.
        m_cboEvent->setEnabled(false);
        m_cboPXXX->setEnabled(false);
        m_txtContent->setEnabled(false);
        m_cmdStart->show();
        m_lblStart->show();
        m_cmdTrigger->hide();
        m_lblTrigger->hide();
    }
    updateStartButtons();
}

void frmAcquireVar::cboEvent_Click()
{
    const int event = m_cboEvent->currentIndex();
    bool refused = false;
    // Without a drive there is no model to judge the event by, so any event is accepted until an
    // address is chosen; cboDriveAddress_Click repeats the check then.
    if (m_cboDriveAddress->currentIndex() >= 0) {
        const int address = uChartInfo.strDriveAddress.toInt();
        const QString model
            = isDriveAddress(address) ? guDrive[std::size_t(address)].strType : QString();
        if (event >= 0 && !eventAvailable(event, model)) {
            exclamation(languageText(texts::EventNotAvailable), kHelpContext);
            refused = true;
        }
    }
    // Only a comparison event uses a parameter and a content. For any other, and for a refused
    // one, both are reset and disabled, so no leftover value can look like part of the trigger.
    if (!refused && isComparisonEvent(event)) {
        m_cboPXXX->setEnabled(true);
        m_txtContent->setEnabled(true);
    } else {
        if (m_cboPXXX->count() > 0) {
            m_cboPXXX->setCurrentIndex(0);
            cboPXXX_Click();
        }
        m_cboPXXX->setEnabled(false);
        m_txtContent->clear();
        txtContent_Change();
        m_txtContent->setEnabled(false);
    }
    updateStartButtons();
    if (refused) {
        // The refused event is replaced by the default one and handled again. The default must be
        // available for all models, or this call would repeat without end.
        m_cboEvent->setCurrentIndex(kDefaultEvent);
        cboEvent_Click();
    }
}

// ---- The interval ----

std::optional<IntervalUnit> frmAcquireVar::unit() const
{
    const int index = m_cboTimeBetweenPointsUnit->currentIndex();
    // Hms is the last unit, so this range check is what makes the cast below valid; an index of -1
    // means nothing is selected.
    if (index < 0 || index > int(IntervalUnit::Hms))
        return std::nullopt;
    return IntervalUnit(index);
}

void frmAcquireVar::cboTimeBetweenPointsUnit_Click()
{
    if (!unit()) {
        // A chart file's unit the list does not hold: no range to show, and no start
        // until the user chooses a unit.
        m_lblTimeBetweenPointsRange->clear();
        updateStartButtons();
        return;
    }
    // Every unit starts at one second: 1000 in ms, 1 in s, 00:00:01 as a time of day pattern.
    const bool hms = unit() == IntervalUnit::Hms;
    if (hms) {
        m_lblTimeBetweenPointsRange->setText(languageText(texts::HhMmSs));
        m_mebTimeBetweenPoints->setText(QStringLiteral("00:00:01"));
    } else {
        const bool ms = unit() == IntervalUnit::Ms;
        m_lblTimeBetweenPointsRange->setText(languageText(ms ? texts::RangeMs : texts::RangeS));
        m_txtTimeBetweenPoints->setText(ms ? QStringLiteral("1000") : QStringLiteral("1"));
        // The handler also stores the new default in m_lastInterval. Without that, a refused entry
        // in seconds could bring back a number that was accepted as milliseconds.
        txtTimeBetweenPoints_Change();
    }
    // The two interval boxes lie in the same cell, so exactly one of them is made visible; the
    // elapsed time belongs to the hh:mm:ss unit alone.
    m_txtTimeBetweenPoints->setVisible(!hms);
    m_mebTimeBetweenPoints->setVisible(hms);
    m_lblElapsedTime->setVisible(hms);
    m_lblTimeBetweenPointsPB->setVisible(hms);
    updateStartButtons();
}

// Restores the last accepted text after a refusal and runs the check on it, so that the record and
// the buttons match the box again.
void frmAcquireVar::putBack(QLineEdit *box, const QString &text, void (frmAcquireVar::*check)())
{
    // Ends the mutual calls: if the restored text is refused as well, the check comes back here
    // with the box already holding it, and nothing more happens.
    if (box->text() == text)
        return;
    box->setText(text);
    (this->*check)();
}

// Checks the interval in three steps: it must be a number, be written as a whole number, and lie
// within the unit's range. A failure at the first or last step restores m_lastInterval.
void frmAcquireVar::txtTimeBetweenPoints_Change()
{
    const QString text = m_txtTimeBetweenPoints->text();
    const std::optional<double> value = wholeNumber(text);
    if (!value) {
        m_txtTimeBetweenPoints->setFocus();
        putBack(
            m_txtTimeBetweenPoints, m_lastInterval, &frmAcquireVar::txtTimeBetweenPoints_Change);
        return;
    }
    // The text is replaced by its whole-number form and checked from the start. The second pass
    // finds both texts equal and goes on to the range.
    if (const QString whole = wholeNumberText(*value); whole != text) {
        m_txtTimeBetweenPoints->setText(whole);
        txtTimeBetweenPoints_Change();
        return;
    }
    // With hh:mm:ss or no unit this box has no range of its own; the masked box is checked when it
    // loses the focus.
    if (unit() == IntervalUnit::Ms || unit() == IntervalUnit::S) {
        const double highest = unit() == IntervalUnit::Ms ? kMaximumIntervalMs : kMaximumIntervalS;
        if (*value < 1 || *value > highest) {
            exclamation(languageText(texts::ValueOutOfRange));
            m_txtTimeBetweenPoints->setFocus();
            putBack(m_txtTimeBetweenPoints, m_lastInterval,
                &frmAcquireVar::txtTimeBetweenPoints_Change);
            return;
        }
        // 1..199 ms stands while the user types on; leaving the box refuses it.
        if (unit() == IntervalUnit::S || *value >= kMinimumIntervalMs)
            m_lastInterval = text;
    }
    // This happens on each accepted keystroke. While 250 ms is typed, 2 and 25 reach the record
    // too, but only 250 becomes the value to fall back on.
    uChartInfo.strScanTime = text;
    updateStartButtons();
}

void frmAcquireVar::txtTimeBetweenPoints_LostFocus()
{
    // In ms, leaving the box with 25 shows the message, empties the box and lets the change
    // handler restore the last accepted interval, for example 1000. Seconds need no such check, as
    // their lowest value is already refused during typing.
    const std::optional<double> value = parseNumber(m_txtTimeBetweenPoints->text());
    if (unit() == IntervalUnit::Ms && value && *value < kMinimumIntervalMs) {
        exclamation(languageText(texts::ValueOutOfRange));
        m_txtTimeBetweenPoints->clear();
        txtTimeBetweenPoints_Change();
    }
}

void frmAcquireVar::mebTimeBetweenPoints_LostFocus()
{
    // displayText() keeps the underscores of missing digits, so an unfinished time can be told
    // from a full one; text() would leave them out.
    switch (checkHms(m_mebTimeBetweenPoints->displayText())) {
    case HmsVerdict::NotNumeric:
        exclamation(languageText(texts::IncorrectHhMmSs));
        // The wrong time stays in the box for correction instead of being replaced, and the focus
        // goes back to it.
        m_mebTimeBetweenPoints->setFocus();
        return;
    case HmsVerdict::OutOfRange:
        exclamation(languageText(texts::ValueOutOfRange));
        m_mebTimeBetweenPoints->setFocus();
        return;
    case HmsVerdict::Accepted:
        break;
    }
    updateStartButtons();
}

// ---- Number of points and content ----

void frmAcquireVar::txtNumberOfPoints_Change()
{
    // Until a file name is taken over there is no disk to check against. That holds for
    // the window's own box too: the opening resets the window before it names Test.cht,
    // and a record still named from an earlier window (View Chart) must not make that
    // reset measure a disk of no name.
    if (uChartInfo.strFileName.isEmpty() || m_rtfFileName->text().isEmpty())
        return;
    // Past this point the count must be a number, be whole, lie in range and fit on the disk, in
    // that order, so the disk is asked only about a count that could be used.
    const QString text = m_txtNumberOfPoints->text();
    const std::optional<double> value = wholeNumber(text);
    if (!value) {
        putBack(m_txtNumberOfPoints, m_lastPoints, &frmAcquireVar::txtNumberOfPoints_Change);
        return;
    }
    if (const QString whole = wholeNumberText(*value); whole != text) {
        m_txtNumberOfPoints->setText(whole);
        txtNumberOfPoints_Change();
        return;
    }
    if (*value < 1 || *value > double(kMaximumPoints)) {
        exclamation(languageText(texts::ValueOutOfRange));
        putBack(m_txtNumberOfPoints, m_lastPoints, &frmAcquireVar::txtNumberOfPoints_Change);
        return;
    }
    // Without a number of parameters (a chart file may state any), the largest estimate.
    const int parameters = m_cboNumberOfParameters->currentIndex() >= 0
        ? m_cboNumberOfParameters->currentIndex() + 1
        : 4;
    const double required = requiredChartBytes(*value, parameters);
    // Asked anew at each check, since the free space may have changed since the last one.
    const qint64 freeBytes = m_freeSpace(m_rtfFileName->text());
    if (!fitsOnDisk(freeBytes, required)) {
        exclamation(languageText(texts::InsufficientDiskSpace) + formatBytes(double(freeBytes))
            + languageText(texts::RequiredSpace) + formatBytes(required));
        m_txtNumberOfPoints->setFocus();
        // The restored count goes through the disk check too. If it no longer fits either, the
        // message appears a second time and the count then stays in the box.
        putBack(m_txtNumberOfPoints, m_lastPoints, &frmAcquireVar::txtNumberOfPoints_Change);
        return;
    }
    // Reached only when all checks passed, so putBack never restores a count that was refused when
    // it was typed.
    m_lastPoints = text;
    uChartInfo.strNumberOfPoints = text;
    updateStartButtons();
}

void frmAcquireVar::txtContent_Change()
{
    const QString text = m_txtContent->text();
    if (!ValidateNumeric(text)) {
        // There is no last accepted value here: one wrong character empties the whole box.
        // ValidateNumeric has to accept the empty text, or this second call would never end.
        m_txtContent->clear();
        txtContent_Change();
        return;
    }
    uChartInfo.strContent = text;
    updateStartButtons();
}

// Decides whether a run can be started, and is called after nearly every change. Start and Trigger
// stay hidden while a needed field is empty, and a field counts as needed only while its own
// Enabled setting is on.
void frmAcquireVar::updateStartButtons()
{
    bool incomplete
        = m_cboDriveAddress->currentIndex() < 0 || m_cboNumberOfParameters->currentIndex() < 0;
    // With two parameters chosen, the third and fourth lists are disabled and may be without a
    // selection.
    for (const QComboBox *list : m_cboPXXXn)
        incomplete = incomplete || (ownEnabled(list) && list->currentIndex() < 0);
    incomplete = incomplete || m_rtfFileName->text().isEmpty() || !unit()
        || m_txtTimeBetweenPoints->text().isEmpty() || m_txtNumberOfPoints->text().isEmpty()
        || (ownEnabled(m_cboEvent) && m_cboEvent->currentIndex() < 0)
        || (ownEnabled(m_cboPXXX) && m_cboPXXX->currentIndex() < 0)
        // An unfinished number ("-", ",") has nothing to compare with.
        || (ownEnabled(m_txtContent) && !parseNumber(m_txtContent->text()));
    if (incomplete) {
        m_cmdStart->hide();
        m_lblStart->hide();
        m_cmdTrigger->hide();
        m_lblTrigger->hide();
        return;
    }
    const int mode = m_cboTriggerMode->currentIndex();
    if (mode == kEvent || mode == kManual) {
        // The mode decides which of the two buttons in the shared cell appears, each together with
        // its Esc hint.
        m_cmdTrigger->setVisible(mode == kEvent);
        m_lblTrigger->setVisible(mode == kEvent);
        m_cmdStart->setVisible(mode == kManual);
        m_lblStart->setVisible(mode == kManual);
    }
}

// ---- The chart file ----

void frmAcquireVar::rtfFileName_Click()
{
    takeFileName(inputBox(languageText(texts::EnterFileName), languageText(texts::ChartFile),
        QString(), kFileNameHelpContext, this));
}

void frmAcquireVar::takeFileName(const QString &answer)
{
    // An empty answer keeps the present name. The file is loaded again below all the same, so
    // changes made in the fields since then are replaced by its values, or by the defaults when
    // there is no such file.
    if (!answer.isEmpty() && !MyProject.strFolder.isEmpty()) {
        // The answer is checked without folder or extension, both of which are added here: Line1
        // becomes Line1.cht in the project folder.
        if (isChartName(answer))
            m_rtfFileName->setText(MyProject.strFolder + u'/' + answer + QStringLiteral(".cht"));
        else
            exclamation(languageText(texts::InvalidFileName) + answer);
    }
    showHourglass();
    LoadFileUpdateWindow();
    showDefaultPointer();
}

void frmAcquireVar::cmdBrowse_Click()
{
    RunWaveFileIfPossible(kClickSound, true);
    QFileDialog dlgFileOpen(
        this, QString(), MyProject.strFolder, QStringLiteral("Chart Files (*.cht)"));
    dlgFileOpen.setObjectName(QStringLiteral("dlgFileOpen"));
    dlgFileOpen.setFileMode(QFileDialog::ExistingFile);
    dlgFileOpen.setAcceptMode(QFileDialog::AcceptOpen);
    dlgFileOpen.setOption(QFileDialog::DontUseNativeDialog);
    // A cancelled dialog leaves the name and all fields as they are, unlike a cancelled input box,
    // which reloads the file.
    if (dlgFileOpen.exec() != QDialog::Accepted)
        return;
    // value(0) gives an empty string for an empty selection, where indexing the list would be
    // invalid.
    const QString chosen = dlgFileOpen.selectedFiles().value(0);
    if (!chosen.isEmpty())
        m_rtfFileName->setText(QDir::cleanPath(chosen));
    LoadFileUpdateWindow();
}

// Brings the fields in line with the named file: its stored settings when it exists, otherwise the
// defaults for a new chart. Called after each choice of a name and once when the window opens.
void frmAcquireVar::LoadFileUpdateWindow()
{
    const QString name = m_rtfFileName->text();
    if (!name.isEmpty() && FileExists(name)) {
        // The reset has to come before the file is read, because its handlers write defaults into
        // uChartInfo and would overwrite what was read. Settings that cannot be taken from the
        // file then stand at their defaults.
        cmdReset_Click();
        m_rtfFileName->setText(name);
        if (File_ReadChartInfo(name))
            takeOverChartInfo();
        else
            exclamation(languageText(texts::FileNotRead) + name);
        updateViewChartButton();
    } else {
        // The name must be in the record before the reset. With an empty one,
        // txtNumberOfPoints_Change would return early and neither check the default count nor keep
        // it as the value to fall back on.
        uChartInfo.strFileName = name;
        resetWindow();
    }
    updateStartButtons();
}

void frmAcquireVar::takeOverChartInfo()
{
    // The handlers below change the record; take everything from the file's copy.
    const tChartInfo info = uChartInfo;
    // The order follows what the handlers reset: the address refills the parameter lists, the
    // number of parameters sends them back to their first entry, the unit sets a default interval,
    // the trigger mode chooses a default event, and the event may empty the parameter and the
    // content. Each dependent value is therefore set after the one that would overwrite it.
    selectByText(m_cboDriveAddress, info.strDriveAddress, &frmAcquireVar::cboDriveAddress_Click);
    selectByText(m_cboNumberOfParameters, info.strNumberOfParameters,
        &frmAcquireVar::cboNumberOfParameters_Click);
    const QString *numbers[] = {&info.strPXXX1, &info.strPXXX2, &info.strPXXX3, &info.strPXXX4};
    for (int n = 0; n < 4; ++n)
        selectByText(m_cboPXXXn[std::size_t(n)], *numbers[n], &frmAcquireVar::cboPXXX_Click);
    selectByText(
        m_cboTimeBetweenPointsUnit, info.strUnit, &frmAcquireVar::cboTimeBetweenPointsUnit_Click);
    // The interval is checked as if typed and left, so a file cannot set what the window
    // refuses: out of range, the message and the unit's last accepted interval.
    if (unit() == IntervalUnit::Hms) {
        switch (checkHms(info.strScanTime)) {
        case HmsVerdict::Accepted:
            m_mebTimeBetweenPoints->setText(info.strScanTime);
            break;
        // After either message the box keeps 00:00:01, which the unit's handler has just put
        // there.
        case HmsVerdict::OutOfRange:
            exclamation(languageText(texts::ValueOutOfRange));
            break;
        case HmsVerdict::NotNumeric:
            exclamation(languageText(texts::IncorrectHhMmSs));
            break;
        }
    } else {
        m_txtTimeBetweenPoints->setText(info.strScanTime);
        txtTimeBetweenPoints_Change();
        // Typing alone would let a file's 50 ms stand. This second step refuses it and restores
        // the 1000 that the unit's handler set.
        txtTimeBetweenPoints_LostFocus();
    }
    m_txtNumberOfPoints->setText(info.strNumberOfPoints);
    // The count is judged by today's free space, so a count stored when the disk was emptier can
    // be refused and the earlier accepted one restored.
    txtNumberOfPoints_Change();
    selectByText(m_cboTriggerMode, Convert_TriggerModeToText(info.strTriggerMode),
        &frmAcquireVar::cboTriggerMode_Click);
    selectByText(m_cboEvent, Convert_EventToText(info.strEvent), &frmAcquireVar::cboEvent_Click);
    selectByText(m_cboPXXX, info.strPXXX, &frmAcquireVar::cboPXXX_Click);
    m_txtContent->setText(info.strContent);
    // A stored content that is not numeric is emptied by the handler, like a typed one.
    txtContent_Change();
}

// ---- Buttons and closing ----

void frmAcquireVar::cmdOK_Click()
{
    // Marks that no file is in use, so the next window's first reset skips the disk check until it
    // has a name.
    uChartInfo.strFileName.clear();
    RunWaveFileIfPossible(kClickSound, true);
    // accept() reaches done(), which ends a run and stores the window's placement before the
    // dialog closes.
    accept();
}

void frmAcquireVar::cmdViewChart_Click()
{
    RunWaveFileIfPossible(kClickSound, true);
    // Hiding ends the modal display once this click is handled; the link closes then.
    hide();
    // ShowChart works with uChartInfo, so the record has to name the file before the call.
    uChartInfo.strFileName = m_rtfFileName->text();
    ShowChart(m_rtfFileName->text());
}

// Copies the settings out of the widgets at the moment of the click, so the run receives one fixed
// set and does not read the widgets itself.
RunSettings frmAcquireVar::latchedSettings() const
{
    RunSettings settings;
    settings.chartFile = m_rtfFileName->text();
    for (int n = 0; n < 4; ++n) {
        // All four lists are read, also those beyond the chosen number: a disabled list keeps its
        // selection, so kNoParameter appears only where nothing is selected.
        const QComboBox *list = m_cboPXXXn[std::size_t(n)];
        settings.chart.parameters[std::size_t(n)]
            = list->currentIndex() >= 0 ? list->currentText().toInt() : kNoParameter;
    }
    settings.chart.unit = unit().value_or(IntervalUnit::S); // Start shows only with a unit
    settings.chart.hmsInterval = m_mebTimeBetweenPoints->displayText();
    settings.chart.triggerMode = m_cboTriggerMode->currentIndex();
    settings.chart.event = m_cboEvent->currentIndex();
    // The value -1 stands for no compared parameter, as when the drive offers none.
    settings.chart.comparedParameter
        = m_cboPXXX->currentIndex() >= 0 ? m_cboPXXX->currentText().toInt() : -1;
    settings.chart.contentEmpty = m_txtContent->text().isEmpty();
    settings.intervalText = m_txtTimeBetweenPoints->text();
    settings.content = m_txtContent->text();
    return settings;
}

void frmAcquireVar::cmdStart_Click()
{
    // Forgets an Esc pressed before the run. The Esc timer's first tick would otherwise find that
    // old press and pass it to the new run.
    platform::EscapeKey::clear();
    m_run.cmdStart(latchedSettings());
}

void frmAcquireVar::cmdTrigger_Click()
{
    // The same holds for a triggered run, which may wait long for its event while Esc is being
    // watched.
    platform::EscapeKey::clear();
    m_run.cmdTrigger(latchedSettings());
}

void frmAcquireVar::keyPressEvent(QKeyEvent *event)
{
    // Esc ends a run (through the Esc timer) and never closes the window: closing would
    // end the run without its chart file.
    if (event->key() == Qt::Key_Escape) {
        // Passing the key on to QDialog would reject the dialog, which is why it is accepted here
        // and goes no further.
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        platform::showHelp(currentHelpFile(), kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmAcquireVar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another program or opening a menu is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The filter sees the event before the box does, so a refused value is already
            // corrected or the focus asked back when the box handles the loss.
            if (watched == m_txtTimeBetweenPoints)
                txtTimeBetweenPoints_LostFocus();
            else if (watched == m_mebTimeBetweenPoints)
                mebTimeBetweenPoints_LostFocus();
        }
    } else if (watched == m_rtfFileName && event->type() == QEvent::MouseButtonRelease
        && m_rtfFileName->isEnabled()) {
        // enableSettings(false) disables the group around this box, which makes isEnabled() false,
        // so a click cannot change the file name during a run.
        rtfFileName_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog brings OK, the close button and reject() all through here, so the clean-up has one
// place. It runs first, while the window still has its shown position and size.
void frmAcquireVar::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void frmAcquireVar::Form_Unload()
{
    // Closing during a run ends it without a chart file.
    m_run.abandon();
    // Follows abandon(), so no timer is left to call a run that has ended.
    m_timers.stopAll();
    platform::SettingsStore store;
    // Only a normal window's placement is stored. The geometry of a maximized or minimized one
    // would replace the size the user wants back.
    const bool normal = !isMinimized() && !isMaximized();
    // A minimized window is stored as "No", so it opens at its last stored normal placement.
    MyConf.strMaximizedfrmErr = isMaximized() ? QStringLiteral("Yes") : QStringLiteral("No");
    store.save(
        QStringLiteral("MyConf"), QStringLiteral("strMaximizedfrmErr"), MyConf.strMaximizedfrmErr);
    if (normal)
        storeWindowPlacement(this, kSection);
    Sound_CloseWindow();
    if (normal)
        WipeForm(int(pixelsToTwips(x())), int(pixelsToTwips(y(), Qt::Vertical)), this);
}

// ---- What the run shows ----

void frmAcquireVar::enableSettings(bool enabled)
{
    for (QWidget *settings : {static_cast<QWidget *>(m_fraFileName), m_picDriveAddress, m_picMode,
             m_picNumberOfParameters, m_picTime}) {
        // Switching the containers leaves each child's own setting untouched. When they come back
        // on, a parameter list that was disabled before the run is still disabled.
        settings->setEnabled(enabled);
        // Painted at once, because a run that keeps the thread busy would delay the ordinary
        // repaint.
        settings->repaint();
    }
    (m_cboTriggerMode->currentIndex() == kEvent ? m_cmdTrigger : m_cmdStart)->setEnabled(enabled);
    for (QPushButton *button : {m_cmdOK, m_cmdReset, m_cmdViewChart}) {
        button->setEnabled(enabled);
        button->repaint();
    }
}

void frmAcquireVar::showProgressArea(bool shown)
{
    // Must come before the height is set, since setHeightTwips measures the layout with or without
    // this area.
    m_fraProgress->setVisible(shown);
    setHeightTwips(shown ? kSamplingHeightTwips : kIdleHeightTwips);
}

void frmAcquireVar::showProgress(int barValue, qint64 pointCount)
{
    // QProgressBar ignores a value outside its range, so a wrongly scaled one would leave the bar
    // standing still.
    m_prgProgress->setValue(barValue);
    m_lblProgress->setText(QString::number(pointCount));
    // Painted immediately, so the count keeps up even when the next point follows before the event
    // loop gets to painting.
    m_lblProgress->repaint();
}

void frmAcquireVar::clearProgressText()
{
    m_lblProgress->clear();
}

void frmAcquireVar::showTriggerIndicator(bool shown)
{
    m_imgTrigger1->setVisible(shown);
    m_imgTrigger1->repaint();
}

bool frmAcquireVar::isTriggerIndicatorShown() const
{
    // The label itself holds the state. Its own setting is asked, so the answer stays right while
    // the window is hidden.
    return ownVisible(m_imgTrigger1);
}

void frmAcquireVar::showElapsedTime(const QString &text)
{
    m_lblElapsedTime->setText(text);
}

void frmAcquireVar::updateViewChartButton()
{
    const QString name = m_rtfFileName->text();
    // Looks at the disk at the moment of the call and does not watch the file afterwards, so code
    // that creates or removes the chart has to call this again.
    m_cmdViewChart->setVisible(!name.isEmpty() && FileExists(name));
}
