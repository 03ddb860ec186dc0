// The chart window headless on small chart files: the legend, the curves and their scales,
// the chart types, the options kept in the settings store, a file the window refuses, and
// how the window is left.
#include "ChartsFixture.h"
#include "GeneratedChart.h"
#include "charts/ChartInfo.h"
#include "charts/ChartPlot.h"
#include "charts/ShowChart.h"
#include "charts/frmChart.h"
#include "common/DriveModels.h"
#include "common/Settings.h"
#include "common/WindowHelpers.h"
#include "drivecomm/ParameterTable.h"
#include "platform/SettingsStore.h"
#include "tests/support/EnterKey.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

namespace {

// Tests of what the window draws create frmChart themselves and call Create1Chart, which loads
// without an event loop. Tests of how the window is left go through ShowChart, where showChart
// queues the user's part. The widgets are reached by object name, so renaming one in the form
// breaks these tests. MyConf, uChartInfo and gblnPrintChart are globals that the window and the
// tests share.
class ChartWindowTest : public ChartsTest
{
protected:
    void SetUp() override
    {
        ChartsTest::SetUp();
        addDrive(1, model::KVX09, QStringLiteral("2.61"));
        // A global outlives the test that set it, and a request left over would look like a press
        // of Print.
        gblnPrintChart = false;
    }

    // Works on a copy in the project folder, so the test data stays as it is and the paths in
    // messages are known.
    QString fixture(const QString &name)
    {
        const QString path = project + u'/' + name;
        writeTestFile(path, readTestFile(QStringLiteral(CHARTS_TEST_DATA "/") + name));
        return path;
    }

    // Shows the chart file through ShowChart and plays the user at the window once it is up.
    void showChart(const QString &path, std::function<void(frmChart *)> play)
    {
        // Without this flag a ShowChart that returned before the window came up would pass, as
        // none of the checks in play would have run.
        bool played = false;
        QTimer::singleShot(0, [&] {
            auto *window = qobject_cast<frmChart *>(QApplication::activeModalWidget());
            ASSERT_TRUE(window);
            played = true;
            play(window);
        });
        ShowChart(path);
        EXPECT_TRUE(played);
    }

    // A missing widget is recorded as a failure under its name, but the null pointer is still
    // returned, since an assertion cannot leave a function that returns a value.
    template <typename W> static W *child(QWidget *window, const QString &name)
    {
        auto *widget = window->findChild<W *>(name);
        EXPECT_TRUE(widget) << qPrintable(name);
        return widget;
    }
    static void click(QWidget *window, const char *name)
    {
        child<QPushButton>(window, QLatin1String(name))->click();
    }
    // Gives an empty list when there is no series at the index or when it is not a line, for
    // instance a bar or an area. A test that expects no points should therefore check the series
    // as well.
    static QList<QPointF> curve(const frmChart &window, int index)
    {
        auto *line = qobject_cast<QLineSeries *>(window.chart()->series().value(index));
        return line ? line->points() : QList<QPointF>{};
    }
};

TEST_F(ChartWindowTest, twoParametersDrawTwoCurvesWithTheirLegendAndReportABadLine)
{
    frmChart window;
    ASSERT_TRUE(window.Create1Chart(fixture("TwoCurves.cht")));

    EXPECT_EQ(window.chart()->series().size(), 2);
    // The refused line ends in two # where a whole one has three, so a field is missing. It is
    // named by its number in the whole file, not among the points.
    EXPECT_EQ(boxes.texts(), QStringList{"Line error 23 : <<#10:00:01#9#382##>>"});
    // Five points a window: four good lines, the fifth place drawn as 0; an empty value
    // draws 0.
    QList<double> first;
    for (const QPointF &point : curve(window, 0))
        first << point.y();
    // The third value is the empty field. The fifth is the place left over because the refused
    // line was skipped.
    EXPECT_EQ(first, (QList<double>{12.5, 12.5, 0, -4, 0}));
    // 384 stands in the fourth place: the refused line, with its 382, took no place of its own and
    // the later lines moved up.
    EXPECT_EQ(curve(window, 1).value(3).y(), 384);

    const tParameter &table = guParameter[1];
    const QStringList labels{"P004", "P007", "", ""};
    const QStringList descriptions{table.strFunction[4], table.strFunction[7], "", ""};
    // Keeps the comparison below from passing merely because both sides are empty.
    EXPECT_FALSE(descriptions[0].isEmpty());
    // The legend has four places. The file fills two, and the others must be blank and disabled
    // with all their controls.
    for (int k = 0; k < 4; ++k) {
        const QString n = QString::number(k + 1);
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(child<QLabel>(&window, "lblPXXX" + n)->text(), labels[k]);
        EXPECT_EQ(child<QLabel>(&window, "lblPXXX" + n + "Function")->text(), descriptions[k]);
        for (const QString &name :
            {"lblPXXX" + n, "picPXXX" + n, "txtScale" + n, "upd" + n, "lblPXXX" + n + "Function"})
            EXPECT_EQ(child<QWidget>(&window, name)->isEnabled(), k < 2) << qPrintable(name);
    }
    // Read as a property, so the test does not depend on the class of the text widget.
    const QString info = child<QWidget>(&window, "rtfInfo")->property("plainText").toString();
    EXPECT_TRUE(info.contains("Time among Points : 200 ms")) << qPrintable(info);
    EXPECT_TRUE(info.contains("Event : <PXXX> >= Content\nParameter : 004\nContent : 100"));
    // Five points: no paging.
    EXPECT_FALSE(child<QScrollBar>(&window, "hsbGraph")->isVisibleTo(&window));
    // The window is not shown in this test, so isVisible would be false either way. isVisibleTo
    // tells whether the widget would appear along with its window.
    EXPECT_FALSE(child<QSlider>(&window, "sldPointsPerDivision")->isVisibleTo(&window));
}

// The chart names no button for Enter: it presses the focused button, and in a box, list or
// slider none.
TEST_F(ChartWindowTest, enterPressesTheFocusedButtonAndElsewhereNone)
{
    frmChart window;
    ASSERT_TRUE(window.Create1Chart(fixture("TwoCurves.cht")));
    // Widgets of a hidden window cannot take the keyboard focus.
    window.show();
    expectEnterPressesTheFocusedButton(&window);
    window.close();
}

TEST_F(ChartWindowTest, aFileWithoutDataSectionShowsNoPoints)
{
    const QString path = project + "/NoData.cht";
    // Renames the heading that begins the points, so the information block stays valid while no
    // data section is found.
    writeTestFile(path,
        readTestFile(CHARTS_TEST_DATA "/TwoCurves.cht").replace("[TIME/CONTENT]", "[POINTS]"));
    frmChart window;
    ASSERT_TRUE(window.Create1Chart(path));
    EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join('|'));
    // The series come from the number of parameters, not from the data, so both exist. This also
    // makes the empty curve below a real result and not a missing series.
    EXPECT_EQ(window.chart()->series().size(), 2);
    EXPECT_TRUE(curve(window, 0).isEmpty());
}

TEST_F(ChartWindowTest, aScaleReachesTheChartAtTheNextReadWhicheverSeparatorTheLocaleUses)
{
    for (const QLocale &locale : {QLocale::c(), kCommaLocale}) {
        SCOPED_TRACE(locale.name().toStdString());
        // Set before the window is created, so that the window works in this locale from its
        // start.
        QLocale::setDefault(locale);
        frmChart window;
        ASSERT_TRUE(window.Create1Chart(fixture("TwoCurves.cht")));
        // The spin box only writes the scale into its text box and enables the update button; the
        // curve keeps its old values until the file is read again.
        child<QSpinBox>(&window, "upd1")->setValue(10);
        EXPECT_EQ(child<QLineEdit>(&window, "txtScale1")->text(), "10");
        EXPECT_TRUE(child<QPushButton>(&window, "cmdUpdateChart")->isEnabled());
        EXPECT_EQ(curve(window, 0).value(0).y(), 12.5); // not before the next read

        click(&window, "cmdUpdateChart");
        // 12.5 from the file times the new scale of 10.
        EXPECT_EQ(curve(window, 0).value(0).y(), 125);
        EXPECT_EQ(curve(window, 0).value(1).y(), 125);
        EXPECT_EQ(curve(window, 1).value(0).y(), 380); // scale 1 on curve 2
        // Disabled again, since no change is waiting after the read.
        EXPECT_FALSE(child<QPushButton>(&window, "cmdUpdateChart")->isEnabled());
    }
}

TEST_F(ChartWindowTest, eachChartTypeDrawsItsKindOfSeries)
{
    frmChart window;
    ASSERT_TRUE(window.Create1Chart(fixture("TwoCurves.cht")));
    auto *types = child<QComboBox>(&window, "cboChartType");
    ASSERT_EQ(types->count(), 8);
    EXPECT_EQ(types->itemText(0), "3D Bar");
    EXPECT_EQ(types->itemText(7), "2D Step");
    struct Case
    {
        int code;
        QAbstractSeries::SeriesType type;
        int series;
        int pointsOfFirst; // line points of curve 1 (bars: values of the first set)
    };
    // The codes go in pairs: 0 and 1 bars, 2 and 3 lines, 4 and 5 areas, 6 and 7 steps. Bars put
    // both curves into one series as two sets, so the series count is 1. A step draws two points
    // for each of the file's five, one where the value begins and one where it ends, hence 10.
    const Case cases[] = {{0, QAbstractSeries::SeriesTypeBar, 1, 5},
        {1, QAbstractSeries::SeriesTypeBar, 1, 5}, {2, QAbstractSeries::SeriesTypeLine, 2, 5},
        {3, QAbstractSeries::SeriesTypeLine, 2, 5}, {4, QAbstractSeries::SeriesTypeArea, 2, 5},
        {5, QAbstractSeries::SeriesTypeArea, 2, 5}, {6, QAbstractSeries::SeriesTypeLine, 2, 10},
        {7, QAbstractSeries::SeriesTypeLine, 2, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        types->setCurrentIndex(c.code);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // test has to emit it to make the window redraw.
        emit types->activated(c.code);
        EXPECT_EQ(MyConf.intChartType, c.code);
        // Fetched anew for each type, because a change of type replaces the series.
        const QList<QAbstractSeries *> series = window.chart()->series();
        ASSERT_EQ(series.size(), c.series);
        EXPECT_EQ(series[0]->type(), c.type);
        int points = 0;
        if (auto *bars = qobject_cast<QBarSeries *>(series[0])) {
            ASSERT_EQ(bars->barSets().size(), 2);
            points = int(bars->barSets()[0]->count());
            EXPECT_EQ(bars->barSets()[0]->at(0), 12.5);
        } else if (auto *area = qobject_cast<QAreaSeries *>(series[0])) {
            points = int(area->upperSeries()->count());
            EXPECT_LT(area->color().alpha(), 255); // curves behind stay visible
        } else {
            points = int(qobject_cast<QLineSeries *>(series[0])->count());
        }
        EXPECT_EQ(points, c.pointsOfFirst);
    }
    // A step holds its value until the next point.
    EXPECT_EQ(curve(window, 0).mid(0, 3),
        (QList<QPointF>{QPointF(0, 12.5), QPointF(1, 12.5), QPointF(1, 12.5)}));
}

TEST_F(ChartWindowTest, optionsAndPlaceAreKeptInTheWindowsSection)
{
    {
        // A fresh installation: grid off, markers off, lines on, 2D line.
        frmChart window;
        EXPECT_FALSE(child<QCheckBox>(&window, "chkGrid")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(&window, "chkMarker")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(&window, "chkLine")->isChecked());
        // Index 3 is the 2D line.
        EXPECT_EQ(child<QComboBox>(&window, "cboChartType")->currentIndex(), 3);
        ASSERT_TRUE(window.Create1Chart(fixture("TwoCurves.cht")));
        // click toggles the box and runs the window's handler: the grid goes from off to on, and
        // the lines below from on to off.
        child<QCheckBox>(&window, "chkGrid")->click();
        child<QCheckBox>(&window, "chkLine")->click();
        auto *types = child<QComboBox>(&window, "cboChartType");
        types->setCurrentIndex(5);
        emit types->activated(5);
        EXPECT_TRUE(window.chart()->axes(Qt::Horizontal)[0]->isGridLineVisible());
        // With lines off an area keeps its fill and loses its outline.
        EXPECT_EQ(
            qobject_cast<QAreaSeries *>(window.chart()->series()[0])->pen().style(), Qt::NoPen);
        window.show();
        window.move(140, 90);
        // Read back rather than assumed, as the platform may put the window somewhere other than
        // asked.
        const QPoint placed = window.pos();
        // Leaving with OK is what writes the options and the place to the store.
        click(&window, "cmdOK");
        platform::SettingsStore store;
        EXPECT_EQ(store.get("frmChart", "strGrid"), "Yes");
        EXPECT_EQ(store.get("frmChart", "strMarker"), "No");
        EXPECT_EQ(store.get("frmChart", "strLine"), "No");
        EXPECT_EQ(store.get("frmChart", "intChartType"), "5");
        // The place is stored in twips, with the horizontal and the vertical converted separately.
        EXPECT_EQ(store.get("frmChart", "Left").toInt(), int(pixelsToTwips(placed.x())));
        EXPECT_EQ(
            store.get("frmChart", "Top").toInt(), int(pixelsToTwips(placed.y(), Qt::Vertical)));
        // A second window takes the options from the store as it is constructed, before any chart
        // is loaded.
        frmChart again;
        EXPECT_TRUE(child<QCheckBox>(&again, "chkGrid")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(&again, "chkLine")->isChecked());
        EXPECT_EQ(child<QComboBox>(&again, "cboChartType")->currentIndex(), 5);
    }
    // A stored text other than "Yes" or "No" leaves its box as loaded and stays in MyConf.
    platform::SettingsStore().save("frmChart", "strMarker", "Maybe");
    frmChart window;
    EXPECT_FALSE(child<QCheckBox>(&window, "chkMarker")->isChecked());
    // The stored text is taken over unchecked; only the check box ignores it.
    EXPECT_EQ(MyConf.strMarker, "Maybe");
}

TEST_F(ChartWindowTest, aFileTheWindowCannotShowIsNamedAndTheWindowCloses)
{
    struct Case
    {
        QByteArray replace; // in TwoCurves.cht
        QByteArray by;
        QString why;
    };
    // Only address 1 has a drive, so 05 is well formed but unknown, while x1 is no number; both
    // get the same message. For the counts the message repeats the offending line: 7 parameters,
    // no points, or a number of points that is not whole.
    const Case cases[] = {
        {"Drive Address=01", "Drive Address=05", "Address 05 does not exist."},
        {"Drive Address=01", "Drive Address=x1", "Address x1 does not exist."},
        {"Number of Parameters=02", "Number of Parameters=7", "Number of Parameters=7"},
        {"Number of Points=5", "Number of Points=0", "Number of Points=0"},
        {"Number of Points=5", "Number of Points=2.5", "Number of Points=2.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why.toStdString());
        const QString path = project + "/Refused.cht";
        // Starts from the unchanged test data each time, so a case has just its one fault.
        writeTestFile(
            path, readTestFile(CHARTS_TEST_DATA "/TwoCurves.cht").replace(c.replace, c.by));
        boxes.clear();
        bool shown = false;
        QTimer::singleShot(0, [&] { shown = QApplication::activeModalWidget() != nullptr; });
        ShowChart(path); // returns: the window closed itself
        // Exactly one box: the path, a CR LF and the reason.
        EXPECT_EQ(
            boxes.texts(), QStringList{"It was not possible to load " + path + "\r\n" + c.why});
        // A refused file must not lead on to the report.
        EXPECT_FALSE(gblnPrintChart);
    }
}

TEST_F(ChartWindowTest, onlyPrintLeavesThePrintRequestAndAsksBeforePrinting)
{
    const QString path = project + "/Short.cht";
    ASSERT_TRUE(writeGeneratedChart(path, 30));
    struct Case
    {
        const char *leave;
        bool asked;
    };
    // Print stands last on purpose: the check of the file name after the loop looks at what this
    // case left behind.
    for (const Case &c : {Case{"cmdOK", false}, Case{"close", false}, Case{"cmdPrint", true}}) {
        SCOPED_TRACE(c.leave);
        boxes.clear();
        // An image left by an earlier case or test would count as this one's.
        QGuiApplication::clipboard()->clear();
        bool requested = false;
        // Looks at the request while the question is on the screen, since it is cleared again by
        // the time ShowChart returns.
        boxes.onBox = [&](const platform::MessageBoxRequest &) { requested = gblnPrintChart; };
        boxes.answerNext(platform::MessageAnswer::No); // "Print ?"
        showChart(path, [&](frmChart *window) {
            if (QLatin1String(c.leave) == u"close")
                window->close();
            else
                click(window, c.leave);
        });
        // The hook refers to a local variable of this round, so it must go before the round ends.
        boxes.onBox = nullptr;
        const QStringList texts = boxes.texts();
        EXPECT_EQ(texts.contains("Print ?"), c.asked) << qPrintable(texts.join('|'));
        EXPECT_EQ(requested, c.asked);
        // The chart went to the clipboard only for the report; the request never outlives
        // ShowChart.
        EXPECT_EQ(!QGuiApplication::clipboard()->image().isNull(), c.asked);
        EXPECT_FALSE(gblnPrintChart);
    }
    // OK clears the chart's file name; Print keeps it for the report.
    EXPECT_EQ(uChartInfo.strFileName, path);
    showChart(path, [](frmChart *window) { click(window, "cmdOK"); });
    EXPECT_TRUE(uChartInfo.strFileName.isEmpty());
}

TEST_F(ChartWindowTest, theScrollBarAndSliderPageALongFile)
{
    const QString path = project + "/Long.cht";
    ASSERT_TRUE(writeGeneratedChart(path, 1000));
    frmChart window;
    ASSERT_TRUE(window.Create1Chart(path));
    auto *scroll = child<QScrollBar>(&window, "hsbGraph");
    auto *slider = child<QSlider>(&window, "sldPointsPerDivision");
    // A window holds 25 points at one point a division, and the bar's value is the number of
    // points skipped: 1000 - 25 = 975.
    EXPECT_EQ(scroll->maximum(), 975);
    scroll->setValue(975);
    // 975 points are skipped, so the window runs from point 976 to point 1000, and each generated
    // value equals its point's number.
    EXPECT_EQ(curve(window, 0).first().y(), 976);
    EXPECT_EQ(curve(window, 0).last().y(), 1000);
    auto *axis = qobject_cast<QCategoryAxis *>(window.chart()->axes(Qt::Horizontal)[0]);
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->categoriesLabels().first(), "976");

    slider->setValue(41); // steps back to 40: the whole file in one window
    EXPECT_EQ(slider->value(), 40);
    // 40 points in each of 25 divisions make 1000, so nothing is left to page through and the bar
    // goes back to the start.
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_EQ(curve(window, 0).size(), 1000);
    // The read replaced the axes, so the earlier pointer must not be used any more.
    axis = qobject_cast<QCategoryAxis *>(window.chart()->axes(Qt::Horizontal)[0]);
    // One label a division, so the numbers go up by 40.
    EXPECT_EQ(axis->categoriesLabels().mid(0, 3), (QStringList{"1", "41", "81"}));
}

TEST_F(ChartWindowTest, everyPointNumberShowsWholeUnderItsDivision)
{
    const QString path = project + "/Long.cht";
    ASSERT_TRUE(writeGeneratedChart(path, 100000));
    frmChart window;
    ASSERT_TRUE(window.Create1Chart(path));
    window.show();
    // Lets the layout settle, so that the width noted next is the one the window really has.
    QApplication::processEvents();
    const int defaultWidth = window.width();
    auto *scroll = child<QScrollBar>(&window, "hsbGraph");
    auto *slider = child<QSlider>(&window, "sldPointsPerDivision");
    struct Case
    {
        const char *what;
        int width; // 0: the window's default
        int perDivision;
        bool last; // the file's last window, else its first
        const char *first; // the first number shown
    };
    // The last case returns from the wide window, to catch labels that fitted there and were not
    // laid out again for less room.
    const Case cases[] = {
        {"the first window", 0, 1, false, "1"},
        {"the last window", 0, 1, true, "99976"},
        {"100 points a division", 0, 100, false, "1"},
        {"a wide window", 2000, 1, false, "1"},
        {"a wide window's last window", 2000, 1, true, "99976"},
        {"back to the default width", 0, 1, true, "99976"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        window.resize(c.width ? c.width : defaultWidth, window.height());
        // The slider comes before the scroll bar, because the points in a window decide the bar's
        // maximum. At 100 a division a window holds 2500 points.
        slider->setValue(c.perDivision);
        scroll->setValue(c.last ? scroll->maximum() : 0);
        // The axes a read replaced go at the next turn of the event loop.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // processEvents does not carry out deferred deletions, hence the separate call before it.
        // This turn then lays out and paints the new axes.
        QApplication::processEvents();
        const QStringList labels
            = qobject_cast<QCategoryAxis *>(window.chart()->axes(Qt::Horizontal)[0])
                  ->categoriesLabels();
        ASSERT_EQ(labels.size(), 25) << "one number a division";
        EXPECT_EQ(labels.first(), c.first);
        // An empty text means that no fault was found among the labels.
        EXPECT_EQ(pointLabelFault(window.chart()), "");
    }
}

} // namespace
