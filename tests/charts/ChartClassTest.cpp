// The chart library as the main program reaches it: ChartClass from the shared library,
// with the settings it loads from the store and a drive on the simulator.
#include "charts/ChartClass.h"

#include "ChartsFixture.h"
#include "common/HandOff.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using sim::parameter;

namespace {

class ChartClassTest : public ChartsTest
{
protected:
    void SetUp() override
    {
        ChartsTest::SetUp();
        // The library loads its drive records from the project's files.
        tDrive drive;
        drive.strAddress = QStringLiteral("01");
        drive.strType = QStringLiteral("KVX-09");
        drive.strFirmwareVersion = QStringLiteral("2.61");
        ASSERT_TRUE(File_WriteDrive(drive));
        MyProject.intSelectedDrive = 1;
        publishSettings();
    }

    // Plays the user at the chart window once it is up.
    static void atChart(std::function<void(QWidget *)> play)
    {
        QTimer::singleShot(0, [play] {
            QWidget *window = QApplication::activeModalWidget();
            ASSERT_TRUE(window);
            ASSERT_EQ(window->objectName(), "frmChart");
            play(window);
        });
    }

    // Plays the user at the acquisition window once it is up.
    void atWindow(std::function<void(QWidget *)> play)
    {
        QTimer::singleShot(0, [play] {
            QWidget *window = QApplication::activeModalWidget();
            ASSERT_TRUE(window);
            ASSERT_EQ(window->objectName(), "frmAcquireVar");
            play(window);
        });
    }
};

void choose(QWidget *window, const char *list, int index)
{
    auto *box = window->findChild<QComboBox *>(QLatin1String(list));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void paste(QWidget *window, const char *name, const QString &text)
{
    auto *box = window->findChild<QLineEdit *>(QLatin1String(name));
    box->setText(text);
    emit box->textEdited(text);
}

QPushButton *button(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QLatin1String(name));
}

TEST_F(ChartClassTest, aUserRecordsADriveIntoAChartFileAndLooksAtIt)
{
    sim::NetworkDescription network;
    network.drives.emplace(1, kvx09Drive().set(parameter(4), 540).set(parameter(7), 380));
    startSimulator(network, false);

    const QString chart = chartPath("Test");
    atWindow([](QWidget *window) {
        choose(window, "cboNumberOfParameters", 1);
        choose(window, "cboPXXX1", window->findChild<QComboBox *>("cboPXXX1")->findText("004"));
        choose(window, "cboPXXX2", window->findChild<QComboBox *>("cboPXXX2")->findText("007"));
        choose(window, "cboTimeBetweenPointsUnit", 0);
        paste(window, "txtTimeBetweenPoints", "200");
        paste(window, "txtNumberOfPoints", "3");
        QTest::mouseClick(button(window, "cmdStart"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(button(window, "cmdViewChart")->isVisible(), 5000);
        atChart([](QWidget *chart) {
            EXPECT_EQ(chart->findChild<QLabel *>("lblPXXX2")->text(), "P007");
            QTest::mouseClick(button(chart, "cmdOK"), Qt::LeftButton);
        });
        QTest::mouseClick(button(window, "cmdViewChart"), Qt::LeftButton);
    });
    {
        ChartClass library;
        library.AcquireVar();
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join(u'|'));
    const QStringList data = dataLines(chart);
    ASSERT_EQ(data.size(), 3);
    for (const QString &line : data)
        EXPECT_TRUE(line.endsWith("#540#380###")) << qPrintable(line);
    EXPECT_TRUE(chartText(chart).contains("Number of Parameters=02\nPXXX1=004\nPXXX2=007\n"));
}

TEST_F(ChartClassTest, theWindowOpensAgainAfterViewChartWithoutASerialPort)
{
    writeTestFile(chartPath("Test"), readTestFile(CHARTS_TEST_DATA "/TakeOver.cht"));
    atWindow([](QWidget *window) {
        ASSERT_TRUE(button(window, "cmdViewChart")->isVisible());
        atChart([](QWidget *chart) { chart->close(); });
        QTest::mouseClick(button(window, "cmdViewChart"), Qt::LeftButton);
    });
    ChartClass().AcquireVar();

    // The library keeps the chart's file name; opening again measures no disk before the
    // window names its chart file, and a port that does not open still gives the window.
    MyConf.intSerialPort = 77; // no such device
    publishSettings();
    boxes.clear();
    atWindow([](QWidget *window) {
        EXPECT_TRUE(window->findChild<QLineEdit *>("rtfFileName")->text().endsWith("/Test.cht"));
        QTest::mouseClick(button(window, "cmdOK"), Qt::LeftButton);
    });
    ChartClass().AcquireVar();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << qPrintable(boxes.texts().join(u'|'));
}

// Without the drive's driver files the window still opens over the link: one box names the
// files looked for, nothing is offered to record, and the drive is sent nothing.
TEST_F(ChartClassTest, withoutTheDrivesDriverFilesTheWindowTellsOnceAndOffersNothing)
{
    sim::NetworkDescription network;
    network.drives.emplace(1, kvx09Drive());
    startSimulator(network, false);
    MyTarvenhold.strDrivers = TestEnvironment::instance().makeFolder(QStringLiteral("NoDrivers"));
    publishSettings();
    const QString told = QStringLiteral("No communication driver was loaded for address 01. File "
                                        "looked for: %1/KVX09V261E.wcd, %1/KVX09E.wcd")
                             .arg(MyTarvenhold.strDrivers);
    QStringList toldAtOpening;
    atWindow([&](QWidget *window) {
        toldAtOpening = boxes.texts();
        EXPECT_EQ(window->findChild<QComboBox *>("cboPXXX1")->count(), 0);
        EXPECT_FALSE(button(window, "cmdStart")->isVisible());
        QTest::mouseClick(button(window, "cmdReset"), Qt::LeftButton);
        QTest::mouseClick(button(window, "cmdOK"), Qt::LeftButton);
    });
    ChartClass().AcquireVar();
    EXPECT_EQ(toldAtOpening, QStringList({told}));
    EXPECT_EQ(boxes.texts(), QStringList({told}));
    EXPECT_TRUE(simulator->log().empty()) << "nothing is read or written";
}

TEST_F(ChartClassTest, createChartShowsTheFileAndKeepsItsOptionsInTheStore)
{
    const QString chart = chartPath("Test");
    writeTestFile(chart, readTestFile(CHARTS_TEST_DATA "/TakeOver.cht"));
    atChart([](QWidget *window) {
        window->findChild<QCheckBox *>("chkMarker")->click();
        QTest::mouseClick(button(window, "cmdOK"), Qt::LeftButton);
    });
    ChartClass().CreateChart(chart);
    EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join(u'|'));
    // The option travels in the settings to the next library object.
    ClassVars_Read();
    EXPECT_EQ(MyConf.strMarker, "Yes");

    // A file that is gone is named.
    const QString missing = chartPath("Gone");
    ChartClass().CreateChart(missing);
    EXPECT_EQ(boxes.texts(),
        QStringList{"It was not possible to load " + missing
            + "\r\nThe file could not be read: " + missing});
}

} // namespace
