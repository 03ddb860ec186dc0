/*
 * Shows one recorded chart file: its points drawn in a plot that can be paged, its recording
 * details as text, and a legend with a scale for each of up to four curves. Create1Chart checks
 * the file's details, held in the shared uChartInfo, and sets up a ChartDataWindow that works out
 * which lines of the file are in view. ReadChartDataWindow reads those lines, draws them and keeps
 * them in m_plot, so a new chart type can be drawn without reading again. The option handlers
 * apply each choice to the chart and record it in MyConf, which Form_Unload writes to the settings
 * store. Create1Chart must succeed before paging or redrawing has any effect.
 */
#include "frmChart.h"

#include "ChartExport.h"
#include "ChartInfo.h"
#include "ChartLines.h"
#include "ChartLogging.h"
#include "ChartPlot.h"
#include "ShowChart.h"
#include "charts/TextIds.h"
#include "common/DriveModels.h"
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
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>
#include <optional>

namespace {

constexpr int kHelpContext = 92;
constexpr int kMaxScale = 32767;
// Serves both as the window's object name and as its section in the settings store; a new value
// would leave the options stored so far unfound.
const QString kSection = QStringLiteral("frmChart");
const QString kClickSound = QStringLiteral("NIMClick.wav");
const QString kCrLf = QStringLiteral("\r\n");

// Hands the widget back with its own type, so creating, naming and assigning it fit in one
// statement.
template <typename W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// The index counts from 0 but the names count from 1: curveName("lblPXXX", 0, "Function") gives
// "lblPXXX1Function".
QString curveName(const char *stem, std::size_t k, const char *tail = "")
{
    return QLatin1String(stem) + QString::number(k + 1) + QLatin1String(tail);
}

} // namespace

frmChart::frmChart(QWidget *parent)
    : QDialog(parent)
{
    // The widgets have to exist first, since Form_Load fills them and reads their state.
    buildWindow();
    Form_Load();
}

frmChart::~frmChart() = default;

// Most captions and tool tips are set to text id numbers here; Form_Load then passes the window to
// LoadResStrings. The signals are connected last, so the ranges and start values set while
// building run no handler.
void frmChart::buildWindow()
{
    setObjectName(kSection);
    setProperty("tag", QString::number(texts::ViewChart));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_rtfInfo = named(new QTextEdit(this), QStringLiteral("rtfInfo"));
    m_rtfInfo->setReadOnly(true);
    m_rtfInfo->setMinimumWidth(twipsToPixels(3600));

    auto *legend = new QGridLayout;
    m_lblScaleMsg = named(
        new QLabel(QString::number(texts::ScaleRange), this), QStringLiteral("lblScaleMsg"));
    legend->addWidget(m_lblScaleMsg, 0, 2, 1, 2);
    for (std::size_t k = 0; k < 4; ++k) {
        // Row 0 holds the scale message and each curve takes two rows below it: curve index 2 has
        // its controls in row 5 and its description in row 6.
        const int row = int(k) * 2 + 1;
        m_picPXXX[k] = named(new QLabel(this), curveName("picPXXX", k));
        m_picPXXX[k]->setFixedSize(twipsToPixels(300), twipsToPixels(300, Qt::Vertical));
        // Without this the label would not paint its palette's Window colour, and the swatch would
        // stay blank.
        m_picPXXX[k]->setAutoFillBackground(true);
        QPalette palette = m_picPXXX[k]->palette();
        palette.setColor(QPalette::Window, kCurveColors[k]);
        m_picPXXX[k]->setPalette(palette);
        m_lblPXXX[k] = named(new QLabel(this), curveName("lblPXXX", k));
        m_lblPXXX[k]->setProperty("tag", QString());
        m_lblPXXXFunction[k] = named(new QLabel(this), curveName("lblPXXX", k, "Function"));
        m_lblPXXXFunction[k]->setProperty("tag", QString());
        m_lblPXXXFunction[k]->setWordWrap(true);
        m_txtScale[k] = named(new QLineEdit(QStringLiteral("1"), this), curveName("txtScale", k));
        // The text changes only through the spin box beside it, so ReadChartDataWindow can turn it
        // into a number without checking it.
        m_txtScale[k]->setReadOnly(true);
        m_txtScale[k]->setAlignment(Qt::AlignCenter);
        m_txtScale[k]->setFixedWidth(twipsToPixels(900));
        m_upd[k] = named(new QSpinBox(this), curveName("upd", k));
        m_upd[k]->setRange(1, kMaxScale);
        m_upd[k]->setFixedWidth(twipsToPixels(300) + 16);
        m_upd[k]->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        legend->addWidget(m_picPXXX[k], row, 0);
        legend->addWidget(m_lblPXXX[k], row, 1);
        legend->addWidget(m_txtScale[k], row, 2);
        legend->addWidget(m_upd[k], row, 3);
        legend->addWidget(m_lblPXXXFunction[k], row + 1, 1, 1, 3);
    }

    m_mscChart1 = named(new QChartView(this), QStringLiteral("mscChart1"));
    m_mscChart1->setRenderHint(QPainter::Antialiasing);
    m_mscChart1->setFrameShape(QFrame::Box);
    m_mscChart1->setMinimumSize(twipsToPixels(8400), twipsToPixels(5400, Qt::Vertical));
    // The swatches and labels built above take the place of the chart's own legend.
    m_mscChart1->chart()->legend()->hide();
    // The point numbers follow the chart's width, so each shows whole in its division.
    connect(
        m_mscChart1->chart(), &QChart::plotAreaChanged, this, [this] { fitPointLabels(chart()); });

    m_hsbGraph = named(new QScrollBar(Qt::Horizontal, this), QStringLiteral("hsbGraph"));
    m_sldPointsPerDivision
        = named(new QSlider(Qt::Horizontal, this), QStringLiteral("sldPointsPerDivision"));
    m_sldPointsPerDivision->setRange(1, ChartDataWindow::kMaxPointsPerDivision);
    m_sldPointsPerDivision->setTickInterval(10);
    m_sldPointsPerDivision->setTickPosition(QSlider::TicksBelow);
    m_lblPointsPerDivision = named(new QLabel(QStringLiteral("Pontos por divisao"), this),
        QStringLiteral("lblPointsPerDivision"));

    m_lblChartType = named(
        new QLabel(QString::number(texts::ChartType), this), QStringLiteral("lblChartType"));
    m_cboChartType = named(new QComboBox(this), QStringLiteral("cboChartType"));
    m_chkGrid = named(new QCheckBox(QString::number(texts::Grid), this), QStringLiteral("chkGrid"));
    m_chkMarker
        = named(new QCheckBox(QString::number(texts::Marker), this), QStringLiteral("chkMarker"));
    m_chkLine = named(new QCheckBox(QString::number(texts::Line), this), QStringLiteral("chkLine"));

    m_cmdOK = named(new QPushButton(QString::number(texts::Ok), this), QStringLiteral("cmdOK"));
    m_cmdOK->setToolTip(QString::number(texts::OkTip));
    m_cmdPrint
        = named(new QPushButton(QString::number(texts::Print), this), QStringLiteral("cmdPrint"));
    m_cmdPrint->setToolTip(QString::number(texts::PrintTip));
    m_cmdUpdateChart = named(new QPushButton(QString::number(texts::UpdateChart), this),
        QStringLiteral("cmdUpdateChart"));
    m_cmdExport
        = named(new QPushButton(QString::number(texts::Export), this), QStringLiteral("cmdExport"));
    m_cmdExport->setToolTip(QString::number(texts::ExportTip));

    auto *left = new QVBoxLayout;
    left->addWidget(m_rtfInfo, 1);
    left->addLayout(legend);

    auto *paging = new QHBoxLayout;
    paging->addWidget(m_hsbGraph, 3);
    paging->addWidget(m_lblPointsPerDivision);
    paging->addWidget(m_sldPointsPerDivision, 1);

    auto *options = new QHBoxLayout;
    options->addWidget(m_lblChartType);
    options->addWidget(m_cboChartType);
    options->addWidget(m_chkGrid);
    options->addWidget(m_chkMarker);
    options->addWidget(m_chkLine);
    options->addStretch(1);
    for (QPushButton *button : {m_cmdUpdateChart, m_cmdExport, m_cmdPrint, m_cmdOK})
        options->addWidget(button);
    setEnterButton(this);

    auto *right = new QVBoxLayout;
    right->addWidget(m_mscChart1, 1);
    right->addLayout(paging);
    right->addLayout(options);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // clicked and activated come only from the user, not from setChecked() or setCurrentIndex().
    // Code that changes these controls must call the handler itself, as UpdateControls does.
    connect(m_chkGrid, &QCheckBox::clicked, this, &frmChart::chkGrid_Click);
    connect(m_chkMarker, &QCheckBox::clicked, this, &frmChart::chkMarker_Click);
    connect(m_chkLine, &QCheckBox::clicked, this, &frmChart::chkLine_Click);
    connect(m_cboChartType, &QComboBox::activated, this, &frmChart::cboChartType_Click);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmChart::cmdOK_Click);
    connect(m_cmdPrint, &QPushButton::clicked, this, &frmChart::cmdPrint_Click);
    connect(m_cmdUpdateChart, &QPushButton::clicked, this, &frmChart::cmdUpdateChart_Click);
    connect(m_cmdExport, &QPushButton::clicked, this, &frmChart::cmdExport_Click);
    // Unlike clicked, valueChanged also fires when code sets the value, which is why
    // syncScrollControls blocks these two signals.
    connect(m_hsbGraph, &QScrollBar::valueChanged, this, &frmChart::hsbGraph_Change);
    connect(m_sldPointsPerDivision, &QSlider::valueChanged, this,
        &frmChart::sldPointsPerDivision_Change);
    for (std::size_t k = 0; k < 4; ++k) {
        // A new scale only changes the text and enables the update button; the curves keep their
        // old scale until the next ReadChartDataWindow.
        connect(m_upd[k], &QSpinBox::valueChanged, this, [this, k](int value) {
            m_txtScale[k]->setText(QString::number(value));
            m_cmdUpdateChart->setEnabled(true);
        });
    }
}

// Restores the stored options into MyConf and from there into the controls. It runs before any
// chart is open, so the handlers it sets off find no data to draw.
void frmChart::Form_Load()
{
    LoadResStrings(this);
    platform::SettingsStore store;
    MyConf.strGrid = store.get(kSection, QStringLiteral("strGrid"), QStringLiteral("No"));
    MyConf.strMarker = store.get(kSection, QStringLiteral("strMarker"), QStringLiteral("No"));
    MyConf.strLine = store.get(kSection, QStringLiteral("strLine"), QStringLiteral("Yes"));
    bool ok = false;
    const int type = store.get(kSection, QStringLiteral("intChartType"), QStringLiteral("3"))
                         .trimmed()
                         .toInt(&ok);
    // A stored type the list does not hold draws as the default.
    MyConf.intChartType = ok && type >= 0 && type < kChartTypeCount ? type : kDefaultChartType;
    // This already selects the stored type, so UpdateControls finds the list unchanged and does
    // not run cboChartType_Click.
    LoadComboBoxWithChartType(m_cboChartType);
    UpdateControls();
    for (std::size_t k = 0; k < 4; ++k) {
        // With the signal blocked, the connected code neither copies the value nor enables the
        // update button, so the text is set here as well.
        const QSignalBlocker blocker(m_upd[k]);
        m_upd[k]->setValue(1);
        m_txtScale[k]->setText(QStringLiteral("1"));
    }
    LoadFormIcon(this);
    adjustSize();
    // Comes after adjustSize(), which would otherwise resize the window again once its stored
    // placement was restored.
    restoreWindowPlacement(this, kSection);
    Cursor_Initialize();
    for (QPushButton *button : {m_cmdOK, m_cmdPrint, m_cmdUpdateChart, m_cmdExport})
        Cursor_SetCommandButton(button);
    m_sldPointsPerDivision->setValue(1);
    showDefaultPointer();
}

// An item's position is its chart type code, and the text ids run on from ChartType3DBar in the
// same order: code 2 takes the id ChartType3DBar + 2. cboChartType_Click relies on this when it
// takes the index as the type.
void frmChart::LoadComboBoxWithChartType(QComboBox *box)
{
    box->clear();
    for (int code = 0; code < kChartTypeCount; ++code)
        box->addItem(languageText(texts::ChartType3DBar + code));
    box->setCurrentIndex(MyConf.intChartType);
}

void frmChart::UpdateControls()
{
    // Setting a box runs its click handler, which applies and stores the option.
    const auto set = [](QCheckBox *box, const QString &option, auto handler, frmChart *window) {
        // An option that is neither "Yes" nor "No" leaves the box as it stands, and its handler
        // does not run.
        if (option == u"Yes")
            box->setChecked(true);
        else if (option == u"No")
            box->setChecked(false);
        else
            return;
        (window->*handler)();
    };
    set(m_chkGrid, MyConf.strGrid, &frmChart::chkGrid_Click, this);
    set(m_chkMarker, MyConf.strMarker, &frmChart::chkMarker_Click, this);
    set(m_chkLine, MyConf.strLine, &frmChart::chkLine_Click, this);
    if (MyConf.intChartType >= 0 && MyConf.intChartType < kChartTypeCount) {
        // setCurrentIndex() does not emit activated, so the handler is called by hand, and only
        // for a real change, to save a needless redraw.
        const int previous = m_cboChartType->currentIndex();
        m_cboChartType->setCurrentIndex(MyConf.intChartType);
        if (previous != MyConf.intChartType)
            cboChartType_Click();
    }
}

QChart *frmChart::chart() const
{
    return m_mscChart1->chart();
}

// Tells the user why the file cannot be shown and marks the window as refused, which makes
// showEvent close it. It returns false so that Create1Chart can report and leave in one statement.
bool frmChart::refuse(const QString &reason)
{
    QDMsg(languageText(texts::NotPossibleToLoad) + uChartInfo.strFileName + kCrLf + reason,
        platform::MessageStyle::Exclamation, currentHelpFile());
    m_refused = true;
    return false;
}

// Checks everything that later serves as an index or a size before keeping any of it: the address,
// the number of curves and the number of points. On the first failure it returns false with m_data
// not yet created by this call.
bool frmChart::Create1Chart(const QString &strFileName)
{
    if (!File_ReadChartInfo(strFileName))
        return refuse(languageText(texts::FileNotRead) + strFileName);
    const tChartInfo &info = uChartInfo;
    const std::optional<qint64> address
        = wholeNumberWithin(info.strDriveAddress, kFirstDriveAddress, kLastDriveAddress);
    // The address is tested first because it is the index into guDrive. A drive with no firmware
    // version counts as not configured.
    if (!address || guDrive[std::size_t(*address)].strFirmwareVersion.isEmpty()) {
        return refuse(languageText(texts::AddressWord) + info.strDriveAddress
            + languageText(texts::DoesNotExist));
    }
    // The file's counts size every read; one the window cannot hold refuses the file.
    const std::optional<qint64> curves = wholeNumberWithin(info.strNumberOfParameters, 1, 4);
    if (!curves)
        return refuse(QStringLiteral("Number of Parameters=") + info.strNumberOfParameters);
    // Half the largest qint64 is the limit, so even doubling the count cannot overflow.
    const std::optional<qint64> points
        = wholeNumberWithin(info.strNumberOfPoints, 1, std::numeric_limits<qint64>::max() / 2);
    if (!points)
        return refuse(QStringLiteral("Number of Points=") + info.strNumberOfPoints);
    m_address = int(*address);
    m_curves = int(*curves);

    // A drive without a readable driver file shows empty descriptions.
    if (!ReadFile_Driver(m_address))
        qCInfo(lcChart) << "no driver descriptions for address" << m_address;

    // The callback holds a bare pointer to this window, which is sound because the window owns
    // m_data.
    m_data = std::make_unique<ChartDataWindow>(*points, [this] { ReadChartDataWindow(); });
    m_data->open();
    syncScrollControls();
    // The place of the data section must be known before the read below, which takes no points
    // from the file while firstDataLine() is 0.
    m_data->placeAt(findChartDataSection(strFileName));
    ReadChartDataWindow();
    return true;
}

// Copies the paging state from m_data to the scroll bar and slider; m_data is the master and the
// controls follow it. With signals live, each value set here would run its handler, which pages
// m_data and calls this method again.
void frmChart::syncScrollControls()
{
    const ChartDataWindow::ScrollBar &scroll = m_data->scrollBar();
    const QSignalBlocker scrollBlocker(m_hsbGraph);
    const QSignalBlocker sliderBlocker(m_sldPointsPerDivision);
    // The range goes before the value, because a scroll bar clamps its value to the current range:
    // with an old maximum of 0, position 40 would end up as 0.
    m_hsbGraph->setRange(0, scroll.maximum);
    m_hsbGraph->setSingleStep(scroll.smallChange);
    m_hsbGraph->setPageStep(scroll.largeChange);
    m_hsbGraph->setValue(scroll.position);
    m_hsbGraph->setEnabled(scroll.visible);
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_hsbGraph, m_sldPointsPerDivision, m_lblPointsPerDivision})
        control->setVisible(scroll.visible);
    m_sldPointsPerDivision->setEnabled(scroll.visible);
    m_sldPointsPerDivision->setValue(m_data->sliderValue());
}

// Reads the lines in view, refreshes the text and legend, and draws the chart anew. Both
// Create1Chart and the update button call it directly, and m_data holds it as its callback.
void frmChart::ReadChartDataWindow()
{
    if (!m_data)
        return;
    PlotWindow plot;
    plot.curves = m_curves;
    plot.chartType = MyConf.intChartType;
    plot.pointsPerDivision = m_data->pointsPerDivision();
    plot.firstPointNumber = m_data->firstPointNumber();
    // A file without a data section shows no points.
    if (m_data->firstDataLine() > 0) {
        const DataWindowRead read = readDataWindow(uChartInfo.strFileName,
            m_data->windowFirstLine(), m_data->windowEndLine(), m_curves, m_data->capacity());
        // Each bad line gets its own message, and the drawing then goes on with the values that
        // were read.
        for (const DataWindowRead::BadLine &bad : read.badLines) {
            QDMsg(languageText(texts::LineError) + QString::number(bad.number)
                    + QStringLiteral(" : <<") + bad.text + QStringLiteral(">>"),
                platform::MessageStyle::Exclamation, currentHelpFile());
        }
        if (!read.readable) {
            QDMsg(languageText(texts::FileNotRead) + uChartInfo.strFileName,
                platform::MessageStyle::Exclamation, currentHelpFile());
        }
        plot.values = read.values;
    }
    LoadDataIntofrmChartWindow();
    // The scales are taken afresh on every read, so no scale change is pending afterwards and the
    // update button is disabled below.
    for (std::size_t k = 0; k < 4; ++k)
        plot.scales[k] = m_txtScale[k]->text().toDouble();
    fillChart(chart(), plot);
    // Kept for cboChartType_Click; the move must follow fillChart, which still needs the contents.
    m_plot = std::move(plot);
    m_cmdUpdateChart->setEnabled(false);
    // PlotWindow is given no grid, marker or line setting, so these are applied again to the newly
    // filled chart.
    chkGrid_Click();
    chkMarker_Click();
    chkLine_Click();
}

// Needs m_address and m_curves from Create1Chart, since they choose the driver's descriptions and
// how many legend rows are in use.
void frmChart::LoadDataIntofrmChartWindow()
{
    const tChartInfo &info = uChartInfo;
    QStringList lines;
    const auto line = [&lines](int labelId, const QString &value) {
        lines << languageText(labelId) + QStringLiteral(" : ") + value;
    };
    line(texts::FileName, info.strFileName);
    lines << QString();
    line(texts::DriveAddress, info.strDriveAddress);
    line(texts::TimeAmongPoints, info.strScanTime + u' ' + info.strUnit);
    line(texts::NumberOfPoints, info.strNumberOfPoints);
    const bool event = info.strTriggerMode == u"Event";
    // A mode other than "Event" or "Manual" shows the label with no value.
    line(texts::TriggerMode,
        event                                  ? languageText(texts::Event)
            : info.strTriggerMode == u"Manual" ? languageText(texts::Manual)
                                               : QString());
    if (event) {
        line(texts::Event, Convert_EventToText(info.strEvent));
        // An event recorded without a parameter has no content to show either, so both lines are
        // left out.
        if (!info.strPXXX.isEmpty()) {
            line(texts::Parameter, info.strPXXX);
            line(texts::Content, info.strContent);
        }
    }
    lines << QString();
    line(texts::StartDate, info.strStartDate);
    line(texts::StartTime, info.strStartTime);
    lines << QString();
    line(texts::EndDate, info.strEndDate);
    line(texts::EndTime, info.strEndTime);
    m_rtfInfo->setPlainText(lines.join(u'\n'));

    const std::array<const QString *, 4> numbers{
        &info.strPXXX1, &info.strPXXX2, &info.strPXXX3, &info.strPXXX4};
    const tParameter &table = guParameter[std::size_t(m_address)];
    for (std::size_t k = 0; k < 4; ++k) {
        // With m_curves at 2, rows 0 and 1 are filled and enabled, while rows 2 and 3 are cleared,
        // disabled and greyed.
        const bool drawn = int(k) < m_curves;
        if (drawn) {
            m_lblPXXX[k]->setText(QStringLiteral("P") + *numbers[k]);
            // The number comes from the file and indexes the description table, so it is checked
            // first. One that is no number or out of range still shows after the "P", but with an
            // empty description.
            const std::optional<qint64> number
                = wholeNumberWithin(*numbers[k], 0, kParameterCount - 1);
            m_lblPXXXFunction[k]->setText(
                number ? table.strFunction[std::size_t(*number)] : QString());
        } else {
            m_lblPXXX[k]->clear();
            m_lblPXXXFunction[k]->clear();
        }
        for (QWidget *control : std::initializer_list<QWidget *>{
                 m_lblPXXX[k], m_picPXXX[k], m_txtScale[k], m_upd[k], m_lblPXXXFunction[k]})
            control->setEnabled(drawn);
        // A greyed swatch for a curve the chart does not draw.
        QPalette palette = m_picPXXX[k]->palette();
        palette.setColor(QPalette::Window, drawn ? kCurveColors[k] : QColor(Qt::lightGray));
        m_picPXXX[k]->setPalette(palette);
    }
}

// ---- Options ----

void frmChart::chkGrid_Click()
{
    setChartGrid(chart(), m_chkGrid->isChecked());
    // Stored as the same "Yes" and "No" that UpdateControls understands when the window is next
    // loaded.
    MyConf.strGrid = m_chkGrid->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No");
}

void frmChart::chkMarker_Click()
{
    setChartMarkers(chart(), m_chkMarker->isChecked());
    MyConf.strMarker = m_chkMarker->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No");
}

void frmChart::chkLine_Click()
{
    setChartLines(chart(), m_chkLine->isChecked());
    MyConf.strLine = m_chkLine->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No");
}

void frmChart::cboChartType_Click()
{
    const int type = m_cboChartType->currentIndex();
    // The index is -1 when nothing is selected, which is not a chart type.
    if (type < 0)
        return;
    MyConf.intChartType = type;
    // The kind of series changes: the points read last are drawn again.
    if (m_data && !m_refused) {
        // Only the type is replaced; points and scales stay as last read, so a scale changed since
        // then still waits for the update button.
        m_plot.chartType = type;
        fillChart(chart(), m_plot);
        chkGrid_Click();
        chkMarker_Click();
        chkLine_Click();
    }
}

// ---- Paging ----

void frmChart::hsbGraph_Change(int position)
{
    if (!m_data)
        return;
    // No read is started here; m_data has the callback from Create1Chart for that. The controls
    // are then set to the position m_data settled on.
    m_data->scrollTo(position);
    syncScrollControls();
}

void frmChart::sldPointsPerDivision_Change(int value)
{
    if (!m_data)
        return;
    m_data->slideTo(value);
    // A different number of points per division can change the scroll bar's range and position
    // too, so both controls are refreshed.
    syncScrollControls();
}

// ---- Buttons ----

void frmChart::cmdOK_Click()
{
    RunWaveFileIfPossible(kClickSound, true);
    uChartInfo.strFileName.clear();
    gblnPrintChart = false;
    // accept() passes through done(), so the options are stored before the window closes.
    accept();
}

void frmChart::cmdPrint_Click()
{
    RunWaveFileIfPossible(kClickSound, true);
    // Set before hide(), which lets the caller go on. hide() does not pass through done(), so
    // Form_Unload has not yet cleared the flag when the caller looks at it.
    gblnPrintChart = true;
    // Hiding ends the modal display; the window stays loaded with its chart.
    hide();
}

void frmChart::cmdUpdateChart_Click()
{
    RunWaveFileIfPossible(kClickSound, true);
    // Reads the file again instead of reusing m_plot, because that is where the new scales are
    // picked up.
    ReadChartDataWindow();
}

void frmChart::cmdExport_Click()
{
    RunWaveFileIfPossible(kClickSound, true);
    exportChart([this] { hide(); });
}

// ---- Lifecycle ----

QImage frmChart::chartPicture()
{
    // A chart that is not on screen may not have been laid out yet and could be tiny. expandedTo()
    // takes the larger of each side, so a chart already bigger than the minimum keeps its size.
    if (!m_mscChart1->isVisible())
        m_mscChart1->resize(m_mscChart1->size().expandedTo(m_mscChart1->minimumSize()));
    return m_mscChart1->grab().toImage();
}

// Takes the texts as the window shows them. Curves that are not drawn give an empty label and
// description, since LoadDataIntofrmChartWindow cleared them.
ChartReportContent frmChart::reportContent() const
{
    ChartReportContent content;
    for (std::size_t k = 0; k < 4; ++k) {
        content.curves[k].label = m_lblPXXX[k]->text();
        content.curves[k].description = m_lblPXXXFunction[k]->text();
        content.curves[k].scale = m_txtScale[k]->text();
    }
    content.grid = m_chkGrid->isChecked();
    content.marker = m_chkMarker->isChecked();
    content.line = m_chkLine->isChecked();
    content.chartType = m_cboChartType->currentText();
    return content;
}

void frmChart::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // exec() shows the window before its event loop starts, so reject() called right here would
    // come too early to end that loop. The zero timer delays it until the loop runs.
    if (m_refused)
        QTimer::singleShot(0, this, [this] { reject(); });
}

void frmChart::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        platform::showHelp(currentHelpFile(), kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmChart::done(int result)
{
    // Both accept() and reject() end here. The unloading goes first because Form_Unload needs the
    // window still on screen for its placement and the wipe.
    unload();
    QDialog::done(result);
}

void frmChart::unload()
{
    if (m_unloaded)
        return;
    // Set before Form_Unload runs, so a repeated or nested call does nothing. After Print the
    // window is only hidden, and its unloading is still to come.
    m_unloaded = true;
    Form_Unload();
}

void frmChart::Form_Unload()
{
    platform::SettingsStore store;
    // A minimized window is skipped, which keeps the placement stored earlier.
    if (!isMinimized())
        storeWindowPlacement(this, kSection);
    // The values come from MyConf, not from the boxes, so each option handler has to keep MyConf
    // up to date.
    store.save(kSection, QStringLiteral("strGrid"), MyConf.strGrid);
    store.save(kSection, QStringLiteral("strMarker"), MyConf.strMarker);
    store.save(kSection, QStringLiteral("strLine"), MyConf.strLine);
    store.save(kSection, QStringLiteral("intChartType"), QString::number(MyConf.intChartType));
    gblnPrintChart = false;
    Sound_CloseWindow();
    // A window already hidden, as after Print, has nothing on screen to wipe.
    if (isVisible() && !isMinimized())
        WipeForm(int(pixelsToTwips(x())), int(pixelsToTwips(y(), Qt::Vertical)), this);
}
