// The parameter file of factory settings the set-up and offline commands may ask for.
#include "main/FactoryParameterFile.h"

#include "ProjectFixture.h"
#include "drivecomm/ParameterTable.h"
#include "main/ProjectCommands.h"
#include "tests/support/TestFolders.h"

#include <QLocale>
#include <QProgressBar>

namespace {

class FactoryFile : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        makeProject(QStringLiteral("Plant"));
        OpenProject(QStringLiteral("Plant"));
        MyTarvenhold.strDrivers = QStringLiteral(MAIN_TEST_DATA "/drivers");
        // Drops what opening the project showed, so the tests compare only the messages of the
        // command they run.
        boxes.clear();
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process; without this the comma of the Brazilian
        // locale would reach later tests.
        QLocale::setDefault(QLocale::c());
        ProjectTest::TearDown();
    }

    QString parameterFile(int address) const
    {
        return projectFolder("Plant") + u'/' + FormatXX(address) + QStringLiteral(".par");
    }

    // A table that describes P000, P023, P071 and P124 with numeric factory values.
    static void describeFour(int address)
    {
        // Clears what an earlier pass left at this address, so only the four parameters below are
        // described.
        Reset_guParameter_OneAddress(address);
        tParameter &table = guParameter[address];
        for (const auto &[n, factory] :
            {std::pair{0, "11"}, std::pair{23, "22"}, std::pair{71, "33"}, std::pair{124, "44"}}) {
            table.blnExists[n] = true;
            table.strFactory[n] = QLatin1String(factory);
        }
    }
};

} // namespace

TEST_F(FactoryFile, kvx09_fixedLinesOverTheDriversFactoryColumnInAscendingOrder)
{
    setTestDrive(1, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
    EXPECT_TRUE(EnsureParameterFile(1));
    EXPECT_EQ(boxes.texts(), QStringList({"Generate parameters file with factory settings ?"}));
    EXPECT_EQ(readTestFile(parameterFile(1)),
        readTestFile(QStringLiteral(MAIN_TEST_DATA "/kvx09-260-factory.par")));
}

TEST_F(FactoryFile, commaLocale_driverValuesTakeTheCommaAndP401KeepsItsPoint)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    setTestDrive(1, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
    ASSERT_TRUE(EnsureParameterFile(1));
    const QByteArray file = readTestFile(parameterFile(1));
    // The line breaks on both sides make this match one whole line, so a longer value such as
    // 20,05 would fail.
    EXPECT_TRUE(file.contains("\r\nP100=20,0\r\n"));
    EXPECT_TRUE(file.contains("\r\nP401=3.6\r\n"));
}

// The model decides which parameter carries the drive's firmware version in place of its factory
// value. With version 1.20 that is P000 for YBN-04, P071 for ZRT-03 and ZRT-04, and P023 for
// YBN-05, ZRT-05, KVX-05, KVX-07 and KVX-08. The remaining rows keep all four factory values.
TEST_F(FactoryFile, firmwareLineByModel)
{
    struct Case
    {
        const char *model;
        const char *lines; // after [PARAMETERS]
    };
    const Case cases[] = {
        {"YBN-04", "P000=1.20|P023=22|P071=33|P124=44"},
        {"YBN-05", "P000=11|P023=1.20|P071=33|P124=44"},
        {"ZRT-03", "P000=11|P023=22|P071=1.20|P124=44"},
        {"ZRT-04", "P000=11|P023=22|P071=1.20|P124=44"},
        {"ZRT-05", "P000=11|P023=1.20|P071=33|P124=44"},
        {"KVX-05", "P000=11|P023=1.20|P071=33|P124=44"},
        {"KVX-07", "P000=11|P023=1.20|P071=33|P124=44"},
        {"KVX-08", "P000=11|P023=1.20|P071=33|P124=44"},
        {"ZRT-06", "P000=11|P023=22|P071=33|P124=44"},
        {"KVX-02", "P000=11|P023=22|P071=33|P124=44"},
        {"KVX-06", "P000=11|P023=22|P071=33|P124=44"},
        {"DQV-(A)03", "P000=11|P023=22|P071=33|P124=44"},
        {"DQV-04", "P000=11|P023=22|P071=33|P124=44"},
        {"XKA-01", "P000=11|P023=22|P071=33|P124=44"},
        {"kvx-09", "P000=11|P023=22|P071=33|P124=44"}, // models compare exactly
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        // Each pass uses address 2 again, so the file of the model before must be replaced
        // completely.
        setTestDrive(2, QLatin1String(c.model), QStringLiteral("1.20"));
        describeFour(2);
        ASSERT_TRUE(GenerateFactoryParameterFile(2));
        // Each bar becomes a line break, so the YBN-04 row turns into the header, P000=1.20,
        // P023=22, P071=33 and P124=44 on lines of their own.
        QByteArray expected
            = "[PARAMETERS]\r\n" + QByteArray(c.lines).replace('|', "\r\n") + "\r\n";
        EXPECT_EQ(readTestFile(parameterFile(2)), expected);
    }
}

TEST_F(FactoryFile, factoryValue_isWrittenAsStoredWhenItIsANumberOfADescribedParameter)
{
    setTestDrive(4, QStringLiteral("ZRT-06"), QStringLiteral("1.00"));
    Reset_guParameter_OneAddress(4);
    tParameter &table = guParameter[4];
    // Only 10 and 14 reach the file. The spaces around 12 are kept as stored, while the value with
    // a line break, the empty one, the letters and the comma number are left out.
    const std::pair<int, const char *> factories[]
        = {{10, "  12 "}, {11, "1\r\n2"}, {12, ""}, {13, "abc"}, {14, "-1.5"}, {15, "1,5"}};
    for (const auto &[n, factory] : factories) {
        table.blnExists[n] = true;
        table.strFactory[n] = QLatin1String(factory);
    }
    // A valid number is not enough: without blnExists the parameter must stay out of the file.
    table.strFactory[16] = QStringLiteral("7"); // not described
    ASSERT_TRUE(GenerateFactoryParameterFile(4));
    EXPECT_EQ(
        readTestFile(parameterFile(4)), QByteArray("[PARAMETERS]\r\nP010=  12 \r\nP014=-1.5\r\n"));
}

TEST_F(FactoryFile, replacesTheParameterFileRemovesTheReadErrorsAndShowsItsProgress)
{
    setTestDrive(3, QStringLiteral("ZRT-06"), QStringLiteral("1.00"));
    // With no parameter described, the new file holds just its header, which shows that nothing of
    // the old P999 line is carried over.
    Reset_guParameter_OneAddress(3);
    writeTestFile(parameterFile(3), "[PARAMETERS]\r\nP999=old\r\n");
    writeTestFile(projectFolder("Plant") + QStringLiteral("/03.RER"), "old errors");

    QString title;
    // No position has been seen yet; if the progress window never appeared, the check for 999 at
    // the end would fail.
    int last = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"frmLumeno" && window->isVisible()) {
                title = window->windowTitle();
                last = window->findChild<QProgressBar *>(QStringLiteral("prgLumeno"))->value();
            }
        }
    });
    // A zero interval fires each time the command lets events run, so the title and position kept
    // are the last ones seen while the window was visible.
    watch.start(0);
    ASSERT_TRUE(GenerateFactoryParameterFile(3));

    EXPECT_EQ(readTestFile(parameterFile(3)), QByteArray("[PARAMETERS]\r\n"));
    EXPECT_EQ(entries(projectFolder("Plant")), QStringList({"03.par", "Project.qtp"}));
    EXPECT_EQ(title, QStringLiteral("Wait ..."));
    EXPECT_EQ(last, 999);
}

TEST_F(FactoryFile, fileThatCannotBeWritten_isToldAndTheCommandGetsNoFile)
{
    setTestDrive(1, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
    // A folder that is not empty takes the file's name, so the path can neither be opened for
    // writing nor removed like a plain file.
    QDir().mkpath(projectFolder("Plant") + QStringLiteral("/01.par/in-the-way"));
    EXPECT_FALSE(EnsureParameterFile(1));
    EXPECT_EQ(boxes.texts(),
        QStringList({"Generate parameters file with factory settings ?",
            QStringLiteral("It was not possible to write the file : ") + parameterFile(1)}));
}
