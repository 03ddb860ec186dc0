#pragma once

#include "charts/AcquisitionRun.h"
#include "sim/SimulatedNetwork.h"
#include "tests/support/RecordedSounds.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QLocale>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The timers of a run as a test holds them: which run, at what interval; the test calls
// the ticks itself.
class TestTimers : public AcquisitionTimers
{
public:
    void start(AcquisitionTimer timer, int intervalMs) override { intervals[timer] = intervalMs; }
    void stop(AcquisitionTimer timer) override { intervals.remove(timer); }
    bool isActive(AcquisitionTimer timer) const override { return intervals.contains(timer); }
    int interval(AcquisitionTimer timer) const { return intervals.value(timer, -1); }

    QMap<AcquisitionTimer, int> intervals; // the running timers
};

// What the window would show of a run.
class TestDisplay : public AcquisitionDisplay
{
public:
    void enableSettings(bool enabled) override { settingsEnabled = enabled; }
    void showProgressArea(bool shown) override { progressArea = shown; }
    void showProgress(int value, qint64 count) override
    {
        bar = value;
        progressText = QString::number(count);
    }
    void clearProgressText() override { progressText.clear(); }
    void showTriggerIndicator(bool shown) override
    {
        indicator = shown;
        ++indicatorChanges;
    }
    bool isTriggerIndicatorShown() const override { return indicator; }
    void showElapsedTime(const QString &text) override { elapsed = text; }
    void updateViewChartButton() override { ++viewChartUpdates; }

    bool settingsEnabled = true;
    bool progressArea = false;
    int bar = -1;
    QString progressText;
    bool indicator = false;
    int indicatorChanges = 0;
    QString elapsed;
    int viewChartUpdates = 0;
};

// A chart test starts from empty settings and records, in English, with a fresh base
// folder, the shipped driver files, an open project "Charts" and the options a link object
// loads: the simulator's port, few attempts and a short time-out.
class ChartsTest : public ::testing::Test
{
protected:
    static constexpr int kPort = 11;
    static constexpr int kTrials = 2;
    // Link objects wait this long for an answer: far above a loaded machine's delays, so a
    // drive that answers is never taken for a silent one. A test of a drive (or item) that
    // stays silent calls useShortTimeout first, so the silence costs little.
    static constexpr int kTimeoutMs = 2000;
    static constexpr int kShortTimeoutMs = 150;

    void SetUp() override;
    void TearDown() override;

    // The options, folders and project that link objects and libraries load.
    static void publishSettings();
    // Link objects, the open one too, wait kShortTimeoutMs for an answer from now on.
    static void useShortTimeout();
    // A drive in the project's records (in memory) with its driver loaded.
    static void addDrive(int address, const QString &model, const QString &firmware);
    // Starts the simulator on the test's port and opens the test's own link to it (leave
    // the port to a library that opens its own).
    void startSimulator(const sim::NetworkDescription &network, bool withLink = true);
    void openLink();
    // The requests so far, once `count` have come (or a moment passed).
    sim::RequestLog requests(std::size_t count = 0) const;
    // "P210", "BV2" ... of the requests that were answered, in order.
    static QStringList items(const sim::RequestLog &log);

    QString chartPath(const QString &name) const { return project + u'/' + name + ".cht"; }

    // A manual run of drive 1 into chart `name`: the record as the window leaves it and
    // the settings latched at Start.
    RunSettings manualRun(const QString &name, const std::array<int, 4> &parameters,
        int numberOfParameters, qint64 points);

    QString base;
    QString project;
    std::unique_ptr<sim::SimulatedNetwork> simulator;
    ScriptedMessageBoxes boxes;
    RecordedSounds sounds;
};

// A KVX-09 (firmware 2.61) holding every parameter and basic variable, 0 unless given.
sim::Drive kvx09Drive();

// The file as text, each CR LF made a line feed; "<not CR LF>" when a line ends otherwise.
QString chartText(const QString &path);
// The same with the dates and times of a run replaced by <date> and <time>.
QString maskedChartText(const QString &path);
// The data lines of a chart file (after "[TIME/CONTENT]").
QStringList dataLines(const QString &path);

inline const QLocale kCommaLocale{QLocale::Portuguese, QLocale::Brazil};

class QChart;
// What is wrong with the point numbers under a shown chart's X axis, as drawn: a text cut
// short ("..."), a number missing or out of order, two that overlap; "" when each of the
// axis's labels shows whole, left to right.
QString pointLabelFault(QChart *chart);
