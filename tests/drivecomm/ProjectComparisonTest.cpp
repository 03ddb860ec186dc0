/*
 * Checks the comparison of the project's record of a drive with what the connected drive reports.
 * IsDriveSimilarToProject takes no arguments: it works on MyProject.intSelectedDrive, the matching
 * guDrive entry and the communication setting, so these must be set before the call. The returned
 * bool says whether to go on, and the style and number of message boxes show how serious the
 * difference is. The simulator holds drives at addresses 3 and 4, and address 5 stands for one
 * that does not answer.
 */
#include "DriveCommFixture.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "drivecomm/DriveIdentification.h"

namespace {

using sim::parameter;
using namespace platform::MessageAnswer;

constexpr int kInformation = 64, kCritical = 16, kQuestionYesNo = 32 | 4;

class ProjectComparison : public DriveCommTest
{
protected:
    void SetUp() override
    {
        DriveCommTest::SetUp();
        // With any requests wanted at all, this setting has to be Yes; the last test turns it off.
        MyConf.strCommunicateWithTest = QStringLiteral("Yes");
        sim::NetworkDescription network;
        // These values identify the drive as firmware 2.61, 400-415V and 28, the same data
        // project() gives by default for voltage and current.
        network.drives.emplace(3,
            fullDrive('8').set(parameter(23), 261).set(parameter(296), 2).set(parameter(295), 10));
        network.drives.emplace(4, fullDrive('2')); // KVX-03: nothing to read but its type
        startSimulator(network);
    }

    // The project's record of the selected address.
    static void project(int address, const char *type, const char *firmware,
        const char *voltage = "400-415V", const char *current = "28")
    {
        MyProject.intSelectedDrive = address;
        setTestDrive(address, QString::fromLatin1(type), QString::fromLatin1(firmware));
        guDrive[std::size_t(address)].strNominalVoltage = QString::fromLatin1(voltage);
        guDrive[std::size_t(address)].strNominalCurrent = QString::fromLatin1(current);
    }
};

TEST_F(ProjectComparison, theResultAndTheBoxesFollowWhatDiffers)
{
    useShortTimeout(); // reads that get no answer
    const QString question = QStringLiteral("Continue even so ?");
    const struct
    {
        const char *situation;
        int address;
        const char *type, *firmware, *current;
        std::vector<int> answers;
        bool result;
        std::vector<int> styles; // of the boxes shown, in order
    } cases[] = {
        {"equal", 3, "KVX-09", "2.61", "28", {}, true, {}},
        {"rated current differs", 3, "KVX-09", "2.61", "24", {}, true, {kInformation}},
        {"last firmware digit differs, go on", 3, "KVX-09", "2.60", "28", {Ok, Yes}, true,
            {kCritical, kQuestionYesNo}},
        {"last firmware digit differs, stop", 3, "KVX-09", "2.60", "28", {Ok, No}, false,
            {kCritical, kQuestionYesNo}},
        {"firmware differs more", 3, "KVX-09", "2.70", "28", {}, false, {kCritical}},
        {"model differs", 3, "KVX-08", "2.61", "28", {Ok, No}, false, {kCritical, kQuestionYesNo}},
        {"no drive answers", 5, "KVX-09", "2.60", "28", {}, false, {kCritical}},
        {"no firmware on either side", 4, "KVX-03", "", "", {}, true, {}},
        {"a firmware on one side only", 4, "KVX-03", "2.60", "", {}, false, {kCritical}},
    };
    // The reaction grows with the difference. A different current only informs and returns true. A
    // last firmware digit that differs, 2.60 against 2.61, or another model leaves the decision to
    // the user. Firmware 2.70, or a silent drive, ends in false with no question.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        boxes.clear();
        for (int answer : c.answers)
            boxes.answerNext(answer);
        // The drive at address 4 reports no voltage, so its project record must have none either
        // for the two to count as equal.
        project(c.address, c.type, c.firmware, c.address == 4 ? "" : "400-415V", c.current);
        EXPECT_EQ(IsDriveSimilarToProject(), c.result);
        std::vector<int> styles;
        for (const auto &box : boxes.boxes())
            styles.push_back(box.style);
        EXPECT_EQ(styles, c.styles);
        // Two boxes mean that the differences were shown first and the question followed.
        if (c.styles.size() == 2) {
            EXPECT_EQ(boxes.boxes()[1].text, question);
        }
    }
}

TEST_F(ProjectComparison, theBoxesSetBothRecordsSideBySide)
{
    useShortTimeout(); // reads that get no answer
    project(3, "KVX-09", "2.61", "400-415V", "24");
    IsDriveSimilarToProject();
    project(5, "KVX-09", "2.60");
    IsDriveSimilarToProject();
    // The closing line follows the outcome: an update is recommended when only the current differs
    // and required when no drive answered, whose data then appear as question marks. Those are
    // escaped in the literal because two of them before a hyphen would form a trigraph in older
    // language standards.
    EXPECT_EQ(boxes.texts(),
        QStringList({QStringLiteral("Project data and connected drive data are not the same.\r\n"
                                    "\r\nProject data :\r\nKVX-09 V2.61  400-415V  24\r\n"
                                    "\r\nConnected drive data :\r\nKVX-09 V2.61  400-415V  28\r\n"
                                    "\r\nIt is recommended to update the Project data !"),
            QStringLiteral("Project data and connected drive data are not the same.\r\n"
                           "\r\nProject data :\r\nKVX-09 V2.60  400-415V  28\r\n"
                           "\r\nConnected drive data :\r\n\?\?\?-\?\? V?.\?\?    \r\n"
                           "\r\nProject data must be updated !")}));
}

TEST_F(ProjectComparison, withoutTheTestNothingIsAsked)
{
    MyConf.strCommunicateWithTest = QStringLiteral("No");
    // No drive sits at address 5, so a true result is possible only if the comparison is skipped
    // altogether.
    project(5, "KVX-09", "2.60");
    EXPECT_TRUE(IsDriveSimilarToProject());
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(requests().empty());
}

} // namespace
