/*
 * Puts the global records that chart tests share into a known state, then turns chart files and
 * drawn charts into text a test can compare. SetUp fills the globals and publishes them last, so
 * link objects load the same values. A test then adds its drives, starts the simulator with or
 * without a link, and takes its run from manualRun. Afterwards the free functions read the
 * results: maskedChartText and dataLines both build on chartText, so its marker texts reach their
 * callers' results in place of a chart.
 */
#include "ChartsFixture.h"

#include "charts/ChartInfo.h"
#include "common/DriveModels.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "tests/support/LinkTimeout.h"
#include "tests/support/SimulatedDrives.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFolders.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <algorithm>

void ChartsTest::SetUp()
{
    TestEnvironment::instance().clearSettings();
    QLocale::setDefault(QLocale::c());
    base = makeTestBaseFolder(QStringLiteral("base"));
    MyTarvenhold.strDrivers = QStringLiteral(SHIPPED_DRIVERS);
    MyConf = defaultConf();
    MyConf.strLanguage = QStringLiteral("English");
    MyConf.intSerialPort = kPort;
    MyConf.intTrials = kTrials;
    MyConf.intTelegramTimeout = kTimeoutMs;
    MyProject = tProject{};
    gintLanguage = 1000;
    gintDriveAddress = 0;
    Reset_guDrive();
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address)
        Reset_guParameter_OneAddress(address);
    uChartInfo = tChartInfo{};
    gStopwatch = Stopwatch{};
    project = openTestProject(QStringLiteral("Charts"));
    publishSettings();
}

void ChartsTest::TearDown()
{
    // The link is closed while the simulator at its other end still exists.
    SerialPortKill();
    simulator.reset();
    // The default locale belongs to the whole process, so one that a test switched to kCommaLocale
    // must not reach the next test.
    QLocale::setDefault(QLocale::c());
}

void ChartsTest::publishSettings()
{
    WinReg_SaveMyconf();
    WinReg_SaveMyTarvenhold();
    WinReg_SaveMyProject();
}

void ChartsTest::useShortTimeout()
{
    useTelegramTimeout(kShortTimeoutMs);
}

void ChartsTest::addDrive(int address, const QString &model, const QString &firmware)
{
    setTestDrive(address, model, firmware);
    // A failed ASSERT leaves this function but not the calling test body, which runs on with the
    // failure recorded.
    ASSERT_TRUE(ReadFile_Driver(address)) << qPrintable(model);
}

void ChartsTest::startSimulator(const sim::NetworkDescription &network, bool withLink)
{
    // Tests call this repeatedly in a loop, so a link from the previous round is closed before the
    // simulator is replaced.
    SerialPortKill();
    simulator = startSimulatorOnPort(network, kPort);
    ASSERT_TRUE(simulator);
    if (withLink)
        openLink();
}

void ChartsTest::openLink()
{
    SerialPortInitialize();
}

sim::RequestLog ChartsTest::requests(std::size_t count) const
{
    return requestsAfter(*simulator, count);
}

QStringList ChartsTest::items(const sim::RequestLog &log)
{
    QStringList names;
    for (const sim::LoggedRequest &request : log) {
        // A retry has a higher attempt number, so a request sent twice is listed once, at the
        // place of its first attempt.
        if (request.attempt == 1)
            names << (request.item ? request.item->toString() : QStringLiteral("?"));
    }
    return names;
}

RunSettings ChartsTest::manualRun(const QString &name, const std::array<int, 4> &parameters,
    int numberOfParameters, qint64 points)
{
    // The run is described twice, as strings in the global record and as typed values in the
    // returned settings. A change to one side needs the same change on the other.
    uChartInfo.strFileName = chartPath(name);
    uChartInfo.strDriveAddress = QStringLiteral("01");
    // The fixed zero gives two digits for counts from 1 to 9: 1 becomes "01".
    uChartInfo.strNumberOfParameters = QStringLiteral("0%1").arg(numberOfParameters);
    uChartInfo.strNumberOfPoints = QString::number(points);
    uChartInfo.strScanTime = QStringLiteral("1");
    uChartInfo.strContent = QStringLiteral("0");
    RunSettings settings;
    settings.chartFile = chartPath(name);
    settings.chart.parameters = parameters;
    settings.chart.unit = IntervalUnit::S;
    settings.chart.hmsInterval = QStringLiteral("00:00:01");
    settings.chart.triggerMode = 1;
    settings.chart.event = 21;
    settings.chart.comparedParameter = 0;
    settings.chart.contentEmpty = false;
    settings.intervalText = QStringLiteral("1");
    settings.content = QStringLiteral("0");
    return settings;
}

sim::Drive kvx09Drive()
{
    return fullDrive('8');
}

QString chartText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    const QByteArray bytes = file.readAll();
    // Each CR LF contains one line feed, so the counts differ as soon as one line feed stands
    // alone: "a\r\nb\n" gives 1 against 2.
    if (bytes.count("\r\n") != bytes.count('\n'))
        return QStringLiteral("<not CR LF>");
    return QString::fromLatin1(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString maskedChartText(const QString &path)
{
    QString text = chartText(path);
    static const QRegularExpression dates(
        QStringLiteral("^((Start|End) Date=).*$"), QRegularExpression::MultilineOption);
    static const QRegularExpression times(
        QStringLiteral("^((Start|End) Time=).*$"), QRegularExpression::MultilineOption);
    // The second # is part of the match and is put back by the replacement: "#10:00:00#5###"
    // becomes "#<time>#5###".
    static const QRegularExpression stamps(
        QStringLiteral("^#\\d\\d:\\d\\d:\\d\\d#"), QRegularExpression::MultilineOption);
    text.replace(dates, QStringLiteral("\\1<date>"));
    text.replace(times, QStringLiteral("\\1<time>"));
    text.replace(stamps, QStringLiteral("#<time>#"));
    return text;
}

QStringList dataLines(const QString &path)
{
    const QStringList lines = chartText(path).split(u'\n');
    const qsizetype start = lines.indexOf(QStringLiteral("[TIME/CONTENT]"));
    if (start < 0)
        return {};
    QStringList data = lines.mid(start + 1);
    // A file that ends in CR LF splits into one last empty string, which is no data line. Just one
    // is dropped, so a further blank line still shows up in the result.
    if (!data.isEmpty() && data.last().isEmpty())
        data.removeLast();
    return data;
}

QString pointLabelFault(QChart *chart)
{
    auto *axis = qobject_cast<QCategoryAxis *>(chart->axes(Qt::Horizontal).value(0));
    if (!axis || !chart->scene())
        return QStringLiteral("no X axis shown");
    // The plot area is in the chart's coordinates and the text boxes are in the scene's, so it is
    // mapped before they are compared.
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    QList<QGraphicsTextItem *> below;
    for (QGraphicsItem *item : chart->scene()->items()) {
        auto *text = dynamic_cast<QGraphicsTextItem *>(item);
        if (!text || !text->isVisible())
            continue;
        const QString shown = text->toPlainText();
        if (shown.endsWith(QStringLiteral("...")))
            return QStringLiteral("cut short: ") + shown;
        const QRectF box = text->sceneBoundingRect();
        // Being below the plot is not enough: the centre must also not lie left of the plot's
        // edge, which keeps out texts beside the Y axis.
        if (!shown.isEmpty() && box.top() >= plot.bottom() && box.center().x() >= plot.left())
            below << text;
    }
    // The scene lists its items by stacking, not by position, so they are sorted from left to
    // right before the comparison with the axis's labels.
    std::sort(below.begin(), below.end(), [](QGraphicsTextItem *a, QGraphicsTextItem *b) {
        return a->sceneBoundingRect().left() < b->sceneBoundingRect().left();
    });
    QStringList shown;
    for (const QGraphicsTextItem *text : below)
        shown << text->toPlainText();
    if (shown != axis->categoriesLabels())
        return QStringLiteral("shown: ") + shown.join(u' ');
    // With the texts sorted by left edge, any overlap also shows between two neighbours, so
    // checking pairs is enough. Edges that just touch pass.
    for (qsizetype i = 1; i < below.size(); ++i) {
        if (below[i - 1]->sceneBoundingRect().right() > below[i]->sceneBoundingRect().left())
            return QStringLiteral("overlapping: ") + shown[i - 1] + u' ' + shown[i];
    }
    return {};
}
