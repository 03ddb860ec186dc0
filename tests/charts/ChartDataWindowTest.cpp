// The chart window's data window without a window: the scroll bar and slider arithmetic,
// and reading one window of a chart file.
#include "charts/ChartDataWindow.h"

#include "GeneratedChart.h"
#include "charts/ChartLines.h"
#include "tests/support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kFirstDataLine = 21;

struct Opened
{
    explicit Opened(qint64 points)
        : window(points, [this] { ++reads; })
    {
        window.open();
        window.placeAt(kFirstDataLine);
    }
    // The points the window shows, by their number in the file.
    std::pair<qint64, qint64> shownPoints() const
    {
        const qint64 first = window.firstPointNumber();
        return {first, first + window.capacity() - 1};
    }
    ChartDataWindow window;
    int reads = 0;
};

struct ScrollCase
{
    qint64 points;
    bool visible;
    int maximum;
    int smallChange;
    int largeChange;
    int lastPosition; // the window at this position ...
    std::pair<qint64, qint64> lastShown; // ... shows these points
};

class ScrollBarSetUp : public ::testing::TestWithParam<ScrollCase>
{
};

TEST_P(ScrollBarSetUp, givesRangeStepsAndTheLastWindow)
{
    const ScrollCase &c = GetParam();
    Opened opened(c.points);
    const ChartDataWindow::ScrollBar &scroll = opened.window.scrollBar();
    EXPECT_EQ(scroll.visible, c.visible);
    EXPECT_EQ(opened.shownPoints().first, 1);
    if (!c.visible) {
        EXPECT_EQ(opened.shownPoints().second, c.points); // one window holds the file
        return;
    }
    EXPECT_EQ(scroll.maximum, c.maximum);
    EXPECT_EQ(scroll.smallChange, c.smallChange);
    EXPECT_EQ(scroll.largeChange, c.largeChange);
    opened.window.scrollTo(c.lastPosition);
    EXPECT_EQ(opened.reads, 1);
    EXPECT_EQ(opened.shownPoints(), c.lastShown);
    EXPECT_EQ(opened.window.windowEndLine(), opened.window.windowFirstLine() + 25);
}

INSTANTIATE_TEST_SUITE_P(ChartDataWindow, ScrollBarSetUp,
    ::testing::Values(
        // 25 points or fewer: no scroll bar, no slider.
        ScrollCase{25, false, 0, 1, 1, 0, {1, 25}}, ScrollCase{3, false, 0, 1, 1, 0, {1, 3}},
        // A large change of 0 is refused: the scroll bar keeps its own.
        ScrollCase{26, true, 1, 1, 1, 1, {2, 26}},
        ScrollCase{1000, true, 975, 1, 98, 975, {976, 1000}},
        ScrollCase{32767, true, 32742, 1, 3274, 32742, {32743, 32767}},
        // From 32768 points on the file is spread over the scroll bar's 32767 positions.
        ScrollCase{100000, true, 32742, 1, 3274, 32742, {99976, 100000}},
        ScrollCase{2000000000, true, 32742, 1, 3274, 32742, {1999999976, 2000000000}}));

TEST(ChartDataWindow, aLargeFileSpreadsItsPositionsEvenly)
{
    Opened opened(100000);
    opened.window.scrollTo(10000); // 10000 × 99975 / 32742 = 30534.2 lines on
    EXPECT_EQ(opened.window.firstPointNumber(), 30535);
    opened.window.scrollTo(40000); // beyond the range: the last position
    EXPECT_EQ(opened.window.scrollBar().position, 32742);
    EXPECT_EQ(opened.shownPoints().second, 100000);
}

TEST(ChartDataWindow, theSliderStopsWhereTheWindowWouldOutgrowTheFile)
{
    Opened opened(1000);
    opened.window.scrollTo(300);
    opened.reads = 0;

    opened.window.slideTo(41); // steps back to 40: 40 × 25 = 1000
    EXPECT_EQ(opened.window.sliderValue(), 40);
    EXPECT_EQ(opened.window.pointsPerDivision(), 40);
    EXPECT_EQ(opened.window.width(), 1000);
    EXPECT_EQ(opened.window.scrollBar().maximum, 0);
    EXPECT_EQ(opened.window.scrollBar().position, 0);
    EXPECT_EQ(opened.shownPoints(), (std::pair<qint64, qint64>{1, 1000}));
    EXPECT_GE(opened.reads, 1);

    opened.reads = 0;
    opened.window.slideTo(40); // unchanged: nothing read
    EXPECT_EQ(opened.reads, 0);
}

TEST(ChartDataWindow, aWiderWindowKeepsItsFirstPointOrEndsWithTheFile)
{
    Opened opened(1000);
    opened.window.scrollTo(100);
    opened.window.slideTo(2); // 50 points a window: the first point stays
    EXPECT_EQ(opened.window.firstPointNumber(), 101);
    EXPECT_EQ(opened.window.scrollBar().maximum, 950);
    EXPECT_EQ(opened.window.scrollBar().smallChange, 2);
    EXPECT_EQ(opened.window.scrollBar().position, 100);
    EXPECT_EQ(opened.window.windowEndLine(), opened.window.windowFirstLine() + 50);

    opened.window.scrollTo(950);
    opened.window.slideTo(10); // 250 points: position 950 lies beyond the new maximum 750
    EXPECT_EQ(opened.window.scrollBar().position, 750);
    EXPECT_EQ(opened.shownPoints(), (std::pair<qint64, qint64>{751, 1000}));
}

// ---- Reading a window ----

class ReadWindow : public ::testing::Test
{
protected:
    QString write(const QByteArray &text)
    {
        const QString path = folder.filePath(QStringLiteral("Window.cht"));
        writeTestFile(path, text);
        return path;
    }
    QTemporaryDir folder;
};

TEST_F(ReadWindow, takesTheCurvesOfItsLinesAndReportsBadOnes)
{
    const QString path = write("[INFO]\r\nNumber of Parameters=02\r\n[TIME/CONTENT]\r\n"
                               "#10:00:00#1#2###\r\n"
                               "#10:00:01#3#4##\r\n" // five "#"
                               "note\r\n" // no "#": passed over silently
                               "  #10:00:02# 5,5 #6###  \r\n"
                               "#10:00:03#7#8###\n" // LF alone
                               "#10:00:04#9#10###"); // no line end at all
    EXPECT_EQ(findChartDataSection(path), 4);

    const DataWindowRead all = readDataWindow(path, 4, 0, 2, 5);
    EXPECT_EQ(all.values[0], (QStringList{"1", "5,5", "7", "9", QString()}));
    EXPECT_EQ(all.values[1], (QStringList{"2", "6", "8", "10", QString()}));
    EXPECT_TRUE(all.values[2].isEmpty());
    ASSERT_EQ(all.badLines.size(), 1);
    EXPECT_EQ(all.badLines[0].number, 5);
    EXPECT_EQ(all.badLines[0].text, "#10:00:01#3#4##");

    // Lines 6 and 7 only: the end line is not part of the window.
    const DataWindowRead part = readDataWindow(path, 6, 8, 2, 3);
    EXPECT_EQ(part.values[0], (QStringList{"5,5", QString(), QString()}));
    EXPECT_TRUE(part.badLines.isEmpty());

    // More point lines than the window holds: the surplus is passed over.
    EXPECT_EQ(readDataWindow(path, 4, 0, 1, 2).values[0], (QStringList{"1", "5,5"}));
}

TEST_F(ReadWindow, aFileWithoutDataSectionOrUnreadableGivesNoPoints)
{
    EXPECT_EQ(findChartDataSection(write("[INFO]\r\n#1#2#3#4#5#\r\n")), 0);
    EXPECT_EQ(findChartDataSection(folder.filePath("missing.cht")), 0);
    EXPECT_FALSE(readDataWindow(folder.filePath("missing.cht"), 1, 0, 1, 5).readable);
    // A line holding the mark in other letters is no data section.
    EXPECT_EQ(findChartDataSection(write("[time/content]\r\n")), 0);
}

TEST_F(ReadWindow, windowsOfALongFileFollowTheScrollBar)
{
    const QString path = folder.filePath(QStringLiteral("Long.cht"));
    ASSERT_TRUE(writeGeneratedChart(path, 100000));
    ASSERT_EQ(findChartDataSection(path), kGeneratedFirstDataLine);
    Opened opened(100000);
    opened.window.scrollTo(32742);
    const DataWindowRead read = readDataWindow(path, opened.window.windowFirstLine(),
        opened.window.windowEndLine(), 2, opened.window.capacity());
    EXPECT_EQ(read.values[0].first(), "99976");
    EXPECT_EQ(read.values[0].last(), "100000");
    EXPECT_EQ(read.values[1].last(), "1100000");
}

TEST(ChartNumber, readsEitherDecimalSeparator)
{
    const std::pair<const char *, std::optional<double>> cases[]
        = {{"12.5", 12.5}, {"12,5", 12.5}, {"-3", -3.0}, {" 7 ", 7.0}, {"abc", std::nullopt},
            {"", std::nullopt}, {"1,2,3", std::nullopt}};
    for (const auto &[text, number] : cases)
        EXPECT_EQ(chartNumber(QString::fromLatin1(text)), number) << text;
}

} // namespace
