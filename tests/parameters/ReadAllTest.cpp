// Reading all parameters of a drive against the simulator: the parameter file, the
// read-error file, what the user is told, and the telegrams the drive receives.
#include "parameters/ReadAll.h"

#include "ParametersFixture.h"
#include "common/Records.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "parameters/ReadingCommand.h"
#include "tests/wizards/ModalScript.h"

#include <QDialog>
#include <QDir>
#include <QPlainTextEdit>

using sim::basicVariable;
using sim::parameter;

namespace {

constexpr int kKvx09 = 1, kKvx08 = 2, kDqv04 = 3, kYbn05 = 5;
const QString kSuccess = QStringLiteral("Parameters had been successfully read !");
const QString kStatusQuestion
    = QStringLiteral("Error : serial communication error !\r\nContinue even so ?");

// Puts four drives of different models on one simulated network, with a matching record for each
// in the project. Tests run either the whole command through ShowReadingCommand, with its status
// check and messages, or only the engine through readAll.
class ReadAll : public ParametersTest
{
protected:
    void SetUp() override
    {
        ParametersTest::SetUp();
        sim::NetworkDescription network;
        // Values are raw, as the drive holds them; P100 with 50 appears in the parameter file as
        // 5.0.
        network.drives.emplace(kKvx09,
            fullDrive('8')
                .set(parameter(3), 123)
                .set(parameter(100), 50)
                .set(parameter(133), 90)
                .set(parameter(134), 1800)
                .set(parameter(169), 150)
                .set(parameter(202), 0)
                .set(basicVariable(2), 0x0300)); // enabled and running
        // P005 reads as 3.0 and P208 as 1.50, which gives the product 4.50 expected for P002.
        network.drives.emplace(
            kKvx08, fullDrive('7').set(parameter(5), 300).set(parameter(208), 150));
        network.drives.emplace(kDqv04,
            fullDrive('@').set(parameter(14), 1).set(parameter(32), 1234).set(parameter(33), 567));
        network.drives.emplace(kYbn05, fullDrive('A').set(parameter(6), 1));
        startSimulator(network);
        setTestDrive(kKvx09, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
        setTestDrive(kKvx08, QStringLiteral("KVX-08"), QStringLiteral("3.00"));
        setTestDrive(kDqv04, QStringLiteral("DQV-04"), QStringLiteral("1.20"));
        setTestDrive(kYbn05, QStringLiteral("YBN-05"), QStringLiteral("1.10"));
    }

    // The engine alone, as the reading command runs it after the status check.
    ReadAllResult readAll(int address)
    {
        // Copied first, because loadDrive sets the record of this same address again while it
        // still holds references to the strings passed to it.
        const tDrive drive = guDrive[std::size_t(address)];
        loadDrive(address, drive.strType, drive.strFirmwareVersion);
        gintDriveAddress = address;
        SerialPortInitialize();
        // Cleared after the link is open, so the log holds only what the engine itself asks.
        simulator->clearLog();
        const ReadAllResult result = ReadAllPXXX(address);
        SerialPortKill();
        return result;
    }

    QByteArray parameterFile(int address) const
    {
        // The address is padded to two digits, so address 1 gives 01.par.
        return readTestFile(projectFile(QStringLiteral("%1.par").arg(address, 2, 10, QChar(u'0'))));
    }
    QByteArray readErrors(int address) const
    {
        return readTestFile(projectFile(QStringLiteral("%1.rer").arg(address, 2, 10, QChar(u'0'))));
    }
    // The line of parameter n in a parameter file.
    static QByteArray line(const QByteArray &file, int n)
    {
        // The number is padded to three digits: 5 gives "P005=".
        const QByteArray key = QStringLiteral("P%1=").arg(n, 3, 10, QChar(u'0')).toLatin1();
        for (const QByteArray &l : file.split('\n')) {
            // Splitting at the line feed leaves the carriage return at the end of the line;
            // trimming removes it.
            if (l.startsWith(key))
                return l.trimmed();
        }
        // A text of its own keeps a line that is absent apart from one that is there but empty,
        // such as "P100=".
        return "<none>";
    }

    ModalScript windows;
};

TEST_F(ReadAll, drivethatAnswersEverything_givesTheWholeFileNoErrorListAndTheSuccessMessage)
{
    // The old list is planted so that its absence afterwards shows that a read without failures
    // deletes it.
    writeTestFile(projectFile(QStringLiteral("01.rer")), "P100 - It was not possible to read\r\n");
    ShowReadingCommand(kKvx09);

    EXPECT_EQ(
        parameterFile(kKvx09), readTestFile(QStringLiteral(PARAMETERS_TEST_DATA "/kvx09.par")));
    EXPECT_EQ(readErrors(kKvx09), "<missing>");
    ASSERT_EQ(boxes.texts(), QStringList{kSuccess});
    EXPECT_EQ(boxes.boxes().first().style, platform::MessageStyle::Information);
    EXPECT_FALSE(gobjPellor) << "the link is closed again";

    // The status, the control mode, then each described parameter once, in ascending order;
    // the inverter status P006 comes from basic variable 2.
    const QStringList asked = items(requests());
    // BV2 is expected twice: here for the status check, and again in the loop in the place of
    // P006.
    QStringList expected{"BV2", "P202"};
    const tParameter &table = guParameter[kKvx09];
    // The loop ends at P989, so a request for a higher number would make the two lists differ.
    for (int n = 0; n < 990; ++n) {
        if (table.blnExists[std::size_t(n)])
            expected << (n == 6 ? QStringLiteral("BV2")
                                : QStringLiteral("P%1").arg(n, 3, 10, QChar(u'0')));
    }
    EXPECT_EQ(asked, expected);
}

TEST_F(ReadAll, silentParameter_isListedAndTheListIsShownInPlaceOfTheMessage)
{
    useShortTimeout(); // reads that get no answer
    simulator->addFault(sim::Fault(sim::FaultKind::Silence).at(kKvx09).on(parameter(100)));
    QString caption, shown;
    // The handler is set before the command runs, because the window is modal and the command
    // waits until cmdOK is clicked.
    windows.on(QStringLiteral("frmErr"), [&](QWidget *window) {
        caption = window->windowTitle();
        shown = window->findChild<QPlainTextEdit *>(QStringLiteral("txtError"))->toPlainText();
        clickButton(window, QStringLiteral("cmdOK"));
    });
    ShowReadingCommand(kKvx09);

    EXPECT_EQ(windows.handled(QStringLiteral("frmErr")), 1);
    EXPECT_EQ(caption, QStringLiteral("Errors"));
    EXPECT_EQ(shown, QStringLiteral("P100 - It was not possible to read\n"));
    EXPECT_EQ(readErrors(kKvx09), "P100 - It was not possible to read\r\n");
    // A failed read leaves the line in place without a value, and the next parameter is read as
    // usual.
    EXPECT_EQ(line(parameterFile(kKvx09), 100), "P100=");
    EXPECT_EQ(line(parameterFile(kKvx09), 101), "P101=0.0");
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(ReadAll, kvx08SpeedIsTheProductOfP005AndP208InTheUsersNotation)
{
    useShortTimeout(); // reads that get no answer
    // The drive's raw values are the same in both rounds; only the decimal separator follows the
    // default locale, as in 4.50 and 4,50.
    for (const QLocale &locale : {kPointLocale, kCommaLocale}) {
        QLocale::setDefault(locale);
        ASSERT_EQ(readAll(kKvx08), ReadAllResult::Read);
        const QByteArray expected = locale == kPointLocale ? "P002=4.50" : "P002=4,50";
        EXPECT_EQ(line(parameterFile(kKvx08), 2), expected);
        EXPECT_EQ(line(parameterFile(kKvx08), 5), locale == kPointLocale ? "P005=3.0" : "P005=3,0");
        EXPECT_EQ(readErrors(kKvx08), "<missing>");
        // P002 is computed from the other two values, so no telegram may ask for it.
        EXPECT_FALSE(items(requests()).contains(QStringLiteral("P002")));
    }

    // P208 silent once, when the product asks for it: P002 alone fails.
    QLocale::setDefault(kPointLocale);
    // Parameters are read in ascending order, so the product for P002 asks for P208 long before
    // P208 has its own turn. The single silence is used up there, and the later read of P208
    // succeeds with 1.50.
    simulator->addFault(sim::Fault(sim::FaultKind::Silence).at(kKvx08).on(parameter(208)).times(1));
    // The result is still Read: it says that the reading ran to its end, not that each parameter
    // got a value.
    ASSERT_EQ(readAll(kKvx08), ReadAllResult::Read);
    EXPECT_EQ(line(parameterFile(kKvx08), 2), "P002=");
    EXPECT_EQ(line(parameterFile(kKvx08), 208), "P208=1.50");
    EXPECT_EQ(readErrors(kKvx08), "P002 - It was not possible to read\r\n");
}

TEST_F(ReadAll, dqv04CurrentLimitsThatGetNoValueAreListedLikeAnyFailedRead)
{
    ASSERT_EQ(readAll(kDqv04), ReadAllResult::Read);
    // With P014 at 1, the raw 1234 becomes 12.3.
    EXPECT_EQ(line(parameterFile(kDqv04), 32), "P032=12.3");
    EXPECT_EQ(readErrors(kDqv04), "<missing>");

    // A scale P014 that selects no unit leaves the limits unread.
    simulator->setValue(kDqv04, parameter(14), 2);
    ASSERT_EQ(readAll(kDqv04), ReadAllResult::Read);
    EXPECT_EQ(line(parameterFile(kDqv04), 32), "P032=");
    // The drive does answer for both limits here; they are listed because no value can be formed
    // without a unit, not because of silence.
    EXPECT_EQ(readErrors(kDqv04),
        "P032 - It was not possible to read\r\nP033 - It was not possible to read\r\n");
}

TEST_F(ReadAll, statusOfAYbn05IsItsP006AndOfEveryOtherModelBasicVariable2)
{
    useShortTimeout(); // reads that get no answer
    SerialPortInitialize();
    for (const auto &[address, item] :
        {std::pair{kYbn05, "P006"}, std::pair{kKvx09, "BV2"}, std::pair{kDqv04, "BV2"}}) {
        // The log is emptied for each drive, so the single request found belongs to this status
        // check.
        simulator->clearLog();
        EXPECT_TRUE(IsDriveStatusOk(address));
        EXPECT_EQ(items(requests(1)), QStringList{QLatin1String(item)}) << address;
    }
    EXPECT_TRUE(boxes.texts().isEmpty());

    // The fault has no count, so the drive is silent for both calls below. Answering No makes the
    // status false, while Yes makes it true although nothing was read.
    simulator->addFault(sim::Fault(sim::FaultKind::Silence).at(kYbn05).on(parameter(6)));
    boxes.answerNext(platform::MessageAnswer::No);
    boxes.answerNext(platform::MessageAnswer::Yes);
    EXPECT_FALSE(IsDriveStatusOk(kYbn05));
    EXPECT_TRUE(IsDriveStatusOk(kYbn05));
    ASSERT_EQ(boxes.texts(), QStringList({kStatusQuestion, kStatusQuestion}));
    using namespace platform::MessageStyle;
    // The help flag is masked out, which leaves the buttons and the icon to compare.
    EXPECT_EQ(boxes.boxes().first().style & ~HelpButton, YesNo | Question);
    EXPECT_EQ(boxes.boxes().first().helpContext, 195);
}

TEST_F(ReadAll, declinedStatusOrControlModeQuestion_readsWritesAndSaysNothingMore)
{
    useShortTimeout(); // reads that get no answer
    // Recognisable old content: if these bytes are still there afterwards, the command did not
    // rewrite the file.
    writeTestFile(projectFile(QStringLiteral("01.par")), "[PARAMETERS]\r\nP000=7\r\n");
    writeTestFile(projectFile(QStringLiteral("01.rer")), "P100 - It was not possible to read\r\n");

    // The control mode does not answer: the older error list is gone, the file stays.
    simulator->addFault(sim::Fault(sim::FaultKind::Silence).at(kKvx09).on(parameter(202)));
    boxes.answerNext(platform::MessageAnswer::No);
    ShowReadingCommand(kKvx09);
    EXPECT_EQ(boxes.texts(), QStringList{kStatusQuestion});
    // The status was answered, so the command got as far as the control mode and stopped there,
    // before the first parameter.
    EXPECT_EQ(items(requests()), QStringList({"BV2", "P202"}));
    EXPECT_EQ(parameterFile(kKvx09), "[PARAMETERS]\r\nP000=7\r\n");
    EXPECT_EQ(readErrors(kKvx09), "<missing>");

    // The status does not answer: nothing is read at all.
    simulator->clearFaults();
    // Without this, the requests of the first part would be counted in the second.
    simulator->clearLog();
    boxes.clear();
    simulator->addFault(sim::Fault(sim::FaultKind::Silence).at(kKvx09).on(basicVariable(2)));
    boxes.answerNext(platform::MessageAnswer::No);
    ShowReadingCommand(kKvx09);
    EXPECT_EQ(boxes.texts(), QStringList{kStatusQuestion});
    // P202 is absent this time, which shows that the status check comes first and that declining
    // its question ends the command.
    EXPECT_EQ(items(requests()), QStringList{"BV2"});
    EXPECT_FALSE(gobjPellor);
}

TEST_F(ReadAll, parameterFileThatCannotBeWritten_isNamedAndNoSuccessIsShown)
{
    const QString blocked = projectFile(QStringLiteral("01.par"));
    // A folder with the file's name makes the write fail whatever rights the user running the test
    // has.
    ASSERT_TRUE(QDir().mkpath(blocked));
    ShowReadingCommand(kKvx09);
    // The drive answered everything, yet this box stands alone: the success message depends on the
    // file being written as well.
    ASSERT_EQ(boxes.texts(), QStringList{"The file could not be written: " + blocked});
    EXPECT_EQ(boxes.boxes().first().style, platform::MessageStyle::Exclamation);
}

// An older error list that cannot be deleted (a folder stands in its place) is never shown
// as this read's: the file is named, no list and no success follow.
TEST_F(ReadAll, oldErrorListThatCannotBeDeleted_isNamedAndNotShown)
{
    useShortTimeout(); // reads that get no answer
    const QString blocked = projectFile(QStringLiteral("01.rer"));
    // The folder inside keeps the blocking folder from being empty, so removing it as an empty
    // folder fails too.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/old")));
    windows.on(QStringLiteral("frmErr"), [&](QWidget *window) {
        ADD_FAILURE() << "an error list was shown";
        // The button is clicked even though the test has already failed, because an open modal
        // window would keep the command from returning.
        clickButton(window, QStringLiteral("cmdOK"));
    });
    // The order matters: the fault added in the second round stays in place, so the round without
    // it has to come first.
    for (bool silentParameter : {false, true}) {
        SCOPED_TRACE(silentParameter);
        boxes.clear();
        if (silentParameter)
            simulator->addFault(sim::Fault(sim::FaultKind::Silence).at(kKvx09).on(parameter(100)));
        ShowReadingCommand(kKvx09);
        EXPECT_EQ(boxes.texts(), QStringList{"The file could not be written: " + blocked});
        // The parameter file is written in both rounds; only the error list is blocked.
        EXPECT_EQ(line(parameterFile(kKvx09), 100), silentParameter ? "P100=" : "P100=5.0");
    }
}

TEST_F(ReadAll, driveWithoutDriver_isNotReadAndKeepsItsParameterFile)
{
    MyTarvenhold.strDrivers = TestEnvironment::instance().makeFolder(QStringLiteral("NoDrivers"));
    // The changed folder has to be published again, since the objects created by the command load
    // the stored settings.
    publishSettings();
    writeTestFile(projectFile(QStringLiteral("01.par")), "[PARAMETERS]\r\nP000=7\r\n");
    ShowReadingCommand(kKvx09);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().first().startsWith(
        QStringLiteral("There is no communication driver for this drive: ")));
    // The driver's file name is built from the record: KVX-09 at 2.60 gives KVX09V260E, without
    // dash or point.
    EXPECT_TRUE(boxes.texts().first().endsWith(QStringLiteral("KVX09V260E.wcd")));
    EXPECT_EQ(parameterFile(kKvx09), "[PARAMETERS]\r\nP000=7\r\n");
    // Not even the status is asked: the missing driver ends the command before the first telegram.
    EXPECT_TRUE(items(requests()).isEmpty());
}

} // namespace
