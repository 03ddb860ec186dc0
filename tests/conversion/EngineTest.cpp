// The conversion engine on the shipped KVX-09 descriptions: the automatic walk through the
// versions, the conversion by hand, the carry-over of contents and factory settings, and
// the conversion log.
#include "ConversionFixture.h"
#include "common/Records.h"
#include "conversion/ConversionLog.h"
#include "conversion/ParameterConversion.h"
#include "conversion/frmParameterConversion.h"
#include "drivecomm/ParameterTable.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <cctype>
#include <memory>

namespace {

// The Comparison column of each listed parameter, by the name column.
using GridStatuses = QMap<QString, QString>;

// Reads the grid as it stands, so it has to be called while the review is open, from within the
// action. Rows with an empty name are skipped, and if a name came twice the later row would win.
GridStatuses statusesOf(frmParameterConversion &window)
{
    GridStatuses statuses;
    QTableWidget *grid = window.msgGrid();
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QString name = grid->item(row, frmParameterConversion::ColName)->text();
        if (!name.isEmpty())
            statuses[name] = grid->item(row, frmParameterConversion::ColComparison)->text();
    }
    return statuses;
}

class Engine : public ConversionTest
{
protected:
    void SetUp() override
    {
        ConversionTest::SetUp();
        openProject(QStringLiteral("Engine"));
    }

    // A KVX-09 at address 1 with the factory set of its version and the given contents.
    void kvx09(const QString &firmware, const QMap<int, QString> &contents = {})
    {
        // The order matters: the drive record selects the description that loadDriver reads, the
        // description supplies the factory texts, and the given contents go in last so that the
        // factory set does not overwrite them.
        setTestDrive(1, QStringLiteral("KVX-09"), firmware);
        loadDriver(1);
        RestoreParametersDefault(1);
        for (auto it = contents.cbegin(); it != contents.cend(); ++it)
            guParameter[1].strContent[std::size_t(it.key())] = it.value();
    }

    QStringList log() const { return logMessages(conversionLogPath()); }
};

TEST_F(Engine, convert24To31InTwoStepsWithOneReview)
{
    // P204, P275 and P521 hold values that the rules change on the way to 3.1x, while P23 and P100
    // must come through as they are.
    kvx09(QStringLiteral("2.40"),
        {{204, "1"}, {275, "28"}, {521, "4.000"}, {23, "2.40"}, {100, "12.5"}});
    GridStatuses shown;
    ReviewWindows reviews([&shown](frmParameterConversion &window) {
        // Copied before OK is clicked, because the grid belongs to the window and the checks run
        // after Conversao has returned.
        shown = statusesOf(window);
        window.cmdOK()->click();
    });

    // The route goes from 2.4x through 2.6x to 3.1x, yet the user sees a single review that spans
    // both steps.
    EXPECT_TRUE(Conversao(1, QStringLiteral("2.4"), QStringLiteral("3.1")));

    EXPECT_EQ(reviews.shown(), 1);
    EXPECT_EQ(reviews.versions(), QStringList{QStringLiteral("2.4x -> 3.1x")});
    // The two-part version given to Conversao gains a zero in the drive record: "3.1" becomes
    // "3.10".
    EXPECT_EQ(guDrive[1].strFirmwareVersion, QStringLiteral("3.10"));
    const tParameter &table = guParameter[1];
    EXPECT_TRUE(table.blnExists[132] && table.blnExists[340]); // new in 2.6x and 3.1x
    EXPECT_EQ(table.strContent[132], QStringLiteral("10"));
    EXPECT_EQ(table.strContent[340], QStringLiteral("0"));
    EXPECT_EQ(table.strContent[23], QStringLiteral("2.40")); // the source set's own
    EXPECT_EQ(table.strContent[100], QStringLiteral("12.5")); // carried over
    EXPECT_EQ(table.strContent[204], QStringLiteral("0"));
    EXPECT_EQ(table.strContent[275], QStringLiteral("29"));
    EXPECT_EQ(table.strContent[521], QStringLiteral("0.500"));

    // The first step's correction of P204 stays when the second finds it already 0.
    EXPECT_EQ(shown.value(QStringLiteral("P204")), QStringLiteral("Automatically corrected"));
    EXPECT_EQ(shown.value(QStringLiteral("P132")), QStringLiteral("Modified to factory default"));
    EXPECT_FALSE(shown.contains(QStringLiteral("P100")));

    const QStringList messages = log();
    // Stops the test here if the log is too short, as last() needs an entry. The first five are
    // the headings of the two steps; the parameter lines come after both.
    ASSERT_GE(messages.size(), 6);
    EXPECT_EQ(messages.mid(0, 5),
        (QStringList{"Automatic conversion started.", "Updating parameters for version: 2.6x",
            "Updating parameters content: v2.4x -> v2.6x", "Updating parameters for version: 3.1x",
            "Updating parameters content: v2.6x -> v3.1x"}));
    EXPECT_EQ(messages.last(), QStringLiteral("Automatic conversion finished."));
    EXPECT_TRUE(messages.contains(
        QStringLiteral("Parameter 204 - Original Content: 1, Updated Content: 0")));
    EXPECT_TRUE(messages.contains(
        QStringLiteral("Parameter 521 - Original Content: 4.000, Updated Content: 0.500")));
    // Every parameter with a status is logged, in ascending order, changed or not.
    EXPECT_TRUE(messages.contains(
        QStringLiteral("Parameter 132 - Original Content: , Updated Content: 10")));
    // indexOf gives -1 for an absent line, which would satisfy this comparison, so it relies on
    // the checks above that both lines are present.
    EXPECT_LT(
        messages.indexOf(QStringLiteral("Parameter 132 - Original Content: , Updated Content: 10")),
        messages.indexOf(
            QStringLiteral("Parameter 204 - Original Content: 1, Updated Content: 0")));
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u'|').toStdString();
}

TEST_F(Engine, convert31To24RunsBothRuleSetsBackwards)
{
    // P132 and P283 do not exist in 2.4x and must disappear, while P404 exists in both and is
    // rewritten from 9 to 41.
    kvx09(QStringLiteral("3.10"), {{132, "50"}, {283, "5.0"}, {404, "9"}});
    GridStatuses shown;
    ReviewWindows reviews([&shown](frmParameterConversion &window) {
        shown = statusesOf(window);
        window.cmdOK()->click();
    });

    EXPECT_TRUE(Conversao(1, QStringLiteral("3.1"), QStringLiteral("2.4")));

    EXPECT_EQ(guDrive[1].strFirmwareVersion, QStringLiteral("2.40"));
    EXPECT_FALSE(guParameter[1].blnExists[132]);
    EXPECT_FALSE(guParameter[1].blnExists[340]);
    EXPECT_EQ(guParameter[1].strContent[404], QStringLiteral("41"));
    const QString missing = QStringLiteral("Parameter not found on the destination version");
    EXPECT_EQ(shown.value(QStringLiteral("P132")), missing);
    EXPECT_EQ(shown.value(QStringLiteral("P283")), missing);
    // Gone from the table, the set's content survives only in the source column and log.
    EXPECT_TRUE(
        log().contains(QStringLiteral("Parameter 132 - Original Content: 50, Updated Content: ")));
    QStringList labels;
    for (const QString &message : log()) {
        // The prefix keeps the two headings of each step and drops the lines for single
        // parameters, which begin with "Parameter". What remains is the route: 3.1x to 2.6x, then
        // 2.6x to 2.4x.
        if (message.startsWith(QStringLiteral("Updating parameters")))
            labels << message;
    }
    EXPECT_EQ(labels,
        (QStringList{"Updating parameters for version: 2.6x",
            "Updating parameters content: v3.1x -> v2.6x", "Updating parameters for version: 2.4x",
            "Updating parameters content: v2.6x -> v2.4x"}));
}

// Cancel in the review keeps the engine's result; OK writes the window's corrections.
TEST_F(Engine, keepTheConvertedTableWhenTheReviewIsCancelled)
{
    kvx09(QStringLiteral("2.60"), {{204, "3"}});
    ReviewWindows reviews([](frmParameterConversion &window) { window.cmdCancel()->click(); });
    EXPECT_TRUE(Conversao(1, QStringLiteral("2.6"), QStringLiteral("3.1")));
    // The engine had already corrected 3 to 0 before the window opened, so Cancel does not undo it
    // and Conversao still reports success.
    EXPECT_EQ(guParameter[1].strContent[204], QStringLiteral("0"));
    EXPECT_EQ(guDrive[1].strFirmwareVersion, QStringLiteral("3.10"));
}

// A pair of versions that the engine cannot convert by itself, and whether the question should
// also point the user to a newer program.
struct ManualCase
{
    const char *from;
    const char *to;
    bool suggestsNewerProgram;
};

// Combines the Engine helpers with a parameter, so the one test body below runs once for each pair
// of versions.
class ManualQuestion : public Engine, public ::testing::WithParamInterface<ManualCase>
{
};

TEST_P(ManualQuestion, askedWhenAVersionIsNotConvertibleAndDeclinedChangesNothing)
{
    const ManualCase c = GetParam();
    // The drive is a 2.60 in each case; the versions under test reach Conversao only as arguments.
    kvx09(QStringLiteral("2.60"), {{100, "7.0"}});
    // The engine works on guParameter in place, so the table has to be copied before the call to
    // have something to compare with.
    const auto before = std::make_unique<tParameter>(guParameter[1]);
    // Queued in advance, because the question is asked and answered inside Conversao.
    boxes.answerNext(platform::MessageAnswer::No);
    ReviewWindows reviews;

    EXPECT_FALSE(Conversao(1, QLatin1String(c.from), QLatin1String(c.to)));

    // Stops the test if there is no box, since first() needs a list that is not empty.
    ASSERT_EQ(boxes.boxes().size(), 1);
    const platform::MessageBoxRequest &box = boxes.boxes().first();
    const QString first = QStringLiteral("The automatic conversion cannot be performed.");
    const QString newer = QStringLiteral("Verify if there is an updated version of Tarvenhold that "
                                         "is able to perform this operation.");
    const QString byHand = QStringLiteral("Do you want to manually update parameters?");
    // The hint about a newer program follows the first sentence after a space, while the question
    // starts a new line in both forms.
    EXPECT_EQ(box.text,
        c.suggestsNewerProgram ? first + u' ' + newer + "\r\n" + byHand : first + "\r\n" + byHand);
    EXPECT_EQ(box.style, 4 + 32 + 16384);
    EXPECT_EQ(box.helpContext, 75);
    EXPECT_EQ(reviews.shown(), 0);
    EXPECT_EQ(guDrive[1].strFirmwareVersion, QStringLiteral("2.60"));
    EXPECT_EQ(guParameter[1].strContent, before->strContent);
    EXPECT_EQ(log(), (QStringList{"Manual conversion started.", "Operation cancelled."}));
}

// The pairs cover equal versions, versions outside the convertible range on either side and one
// that is not a number. The hint is expected for 2.6 to 3.2 and for 3.2 to 3.3, but not for 2.3 to
// 3.2, where the source is too old as well.
INSTANTIATE_TEST_SUITE_P(Versions, ManualQuestion,
    ::testing::Values(ManualCase{"2.6", "2.6", false}, ManualCase{"2.6", "3.2", true},
        ManualCase{"2.3", "3.2", false}, ManualCase{"3.2", "3.3", true},
        ManualCase{"1.9", "2.4", false}, ManualCase{"2.4", "B2.", false}),
    [](const ::testing::TestParamInfo<ManualCase> &info) {
        // Test names may hold only letters, digits and underscores, so "2.6" and "3.2" become
        // "2_6to3_2". The cast to unsigned char is needed because std::isalnum is undefined for
        // negative values.
        std::string name = std::string(info.param.from) + "to" + info.param.to;
        for (char &c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

TEST_F(Engine, convertByHandMarksEveryEditableParameterAndLogsOnlyChangedOnes)
{
    // A 1.9x description under the name the engine looks for first.
    useDrivers({QStringLiteral("KVX09V260E.wcd")});
    // The conversion ends with firmware 1.90, which fits the name of the copy and not that of the
    // shipped 1.92 file.
    addDriver(QStringLiteral("KVX09V192E.wcd"), QStringLiteral("KVX09V190E.wcd"));
    kvx09(QStringLiteral("2.60"), {{132, "50"}, {100, "7.0"}});
    boxes.answerNext(platform::MessageAnswer::Yes);
    GridStatuses shown;
    ReviewWindows reviews([&shown](frmParameterConversion &window) {
        shown = statusesOf(window);
        window.cmdOK()->click();
    });

    EXPECT_TRUE(Conversao(1, QStringLiteral("2.6"), QStringLiteral("1.9")));

    EXPECT_EQ(guDrive[1].strFirmwareVersion, QStringLiteral("1.90"));
    EXPECT_EQ(reviews.versions(), QStringList{QStringLiteral("2.6x -> 1.9x")});
    EXPECT_FALSE(guParameter[1].blnExists[132]);
    // P100 exists in both versions and P132 only in the source, but in a conversion by hand both
    // are left to the user and carry the same status.
    EXPECT_EQ(shown.value(QStringLiteral("P100")), QStringLiteral("Not updated"));
    EXPECT_EQ(shown.value(QStringLiteral("P132")), QStringLiteral("Not updated"));
    EXPECT_FALSE(shown.contains(QStringLiteral("P023"))); // not editable
    const QStringList messages = log();
    EXPECT_EQ(messages.first(), QStringLiteral("Manual conversion started."));
    EXPECT_EQ(messages.last(), QStringLiteral("Manual conversion finished."));
    // P132 went from 50 to nothing, which counts as a change and is logged. P100 stayed at 7.0, so
    // its line must be absent.
    EXPECT_TRUE(messages.contains(
        QStringLiteral("Parameter 132 - Original Content: 50, Updated Content: ")));
    EXPECT_FALSE(messages.contains(
        QStringLiteral("Parameter 100 - Original Content: 7.0, Updated Content: 7.0")));
}

// A version on the way without a driver: the user is told and the drive stays as it was.
TEST_F(Engine, leaveTheDriveAsItWasWhenAVersionOnTheWayHasNoDriver)
{
    // Only the source version has a driver, so the route to 3.1 already fails at its first stop,
    // 2.60, the version named in the message.
    useDrivers({QStringLiteral("KVX09V240E.wcd")});
    kvx09(QStringLiteral("2.40"), {{204, "1"}});
    const auto before = std::make_unique<tParameter>(guParameter[1]);
    ReviewWindows reviews;

    EXPECT_FALSE(Conversao(1, QStringLiteral("2.4"), QStringLiteral("3.1")));

    EXPECT_EQ(reviews.shown(), 0);
    EXPECT_EQ(guDrive[1].strFirmwareVersion, QStringLiteral("2.40"));
    EXPECT_EQ(guParameter[1].strContent, before->strContent);
    // The existence flags are compared as well as the contents, because loading another
    // description would change them even where the texts stayed equal.
    EXPECT_EQ(guParameter[1].blnExists, before->blnExists);
    const QString text = QStringLiteral(
        "The parameters were not converted: there is no communication driver for firmware "
        "version 2.60");
    EXPECT_EQ(boxTexts(), QStringList{text});
    EXPECT_EQ(log().last(), text);
}

TEST_F(Engine, carryContentsIntoTheNewVersionAndFillNewParametersWithFactorySettings)
{
    // The empty P23 replaces the text that the factory set has just put there, so the transfer
    // finds no content to carry over for it.
    kvx09(QStringLiteral("2.40"), {{100, "30.0"}, {23, ""}});
    // Called without Conversao, so this covers the transfer alone: P100 keeps the set's 30.0,
    // while P132, new in this version, receives its factory value 10.
    ASSERT_TRUE(TransferParameterContentToVersion(1, QStringLiteral("2.6")));
    const tParameter &table = guParameter[1];
    EXPECT_EQ(guDrive[1].strFirmwareVersion, QStringLiteral("2.60"));
    EXPECT_EQ(table.strContent[100], QStringLiteral("30.0"));
    EXPECT_EQ(table.strContent[23], QStringLiteral("2.60")); // the set had none
    EXPECT_EQ(table.strContent[132], QStringLiteral("10"));
    EXPECT_EQ(table.strContent[156], QString()); // "1.1 x P401" is no factory value

    // Now downwards, on a freshly loaded set. The reference table still refers to the global entry
    // and so shows the new state. P340 has no place in 2.6x, so its flag and its content must both
    // go.
    kvx09(QStringLiteral("3.10"), {{340, "1"}});
    ASSERT_TRUE(TransferParameterContentToVersion(1, QStringLiteral("2.6")));
    EXPECT_FALSE(table.blnExists[340]);
    EXPECT_EQ(table.strContent[340], QString());
}

TEST_F(Engine, fillFactorySettingsWithTheFixedTextsOfEachDriveType)
{
    struct Row
    {
        const char *type;
        int n;
        const char *content;
    };
    // The loop below gives 20.0 as the factory text, so any other number here is a fixed text that
    // takes precedence: P124 becomes 90 on a KVX-09 but stays 20.0 on a KVX-05. P133, P134, P295,
    // P296, P400, P401 and P403 are filled even though the loop never describes them. The firmware
    // version lands in P23, P0 or P71 depending on the type, and on a KVX-08 P0 keeps 20.0.
    const Row rows[] = {{"KVX-09", 23, "2.62"}, {"KVX-09", 124, "90"}, {"KVX-09", 131, "1650"},
        {"KVX-09", 133, "90"}, {"KVX-09", 134, "1800"}, {"KVX-09", 295, "0"}, {"KVX-09", 296, "1"},
        {"KVX-09", 400, "380"}, {"KVX-09", 401, "3.6"}, {"KVX-09", 403, "60"},
        {"KVX-09", 100, "20.0"}, {"KVX-09", 132, ""}, {"KVX-05", 23, "2.62"},
        {"KVX-05", 124, "20.0"}, {"ZRT-05", 23, "2.62"}, {"YBN-04", 0, "2.62"},
        {"ZRT-03", 71, "2.62"}, {"ZRT-04", 71, "2.62"}, {"KVX-08", 0, "20.0"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.type) + " P" + std::to_string(row.n));
        // Clears what the previous row left behind; otherwise a fixed text of one drive type could
        // pass for that of the next.
        Reset_guParameter_OneAddress(1);
        setTestDrive(1, QLatin1String(row.type), QStringLiteral("2.62"));
        // Described parameters with numeric factory texts, except P132 ("according to model").
        for (int n : {0, 23, 71, 100, 124, 131})
            setParameter(1, n, QString(), QStringLiteral("20.0"));
        // A factory text that is not a number must leave the content empty, as the P132 row
        // expects.
        setParameter(1, 132, QString(), QStringLiteral("According to model"));
        RestoreParametersDefault(1);
        EXPECT_EQ(guParameter[1].strContent[std::size_t(row.n)], QLatin1String(row.content));
    }
}

TEST_F(Engine, runRuleSetsOnlyForTheKvx09AndTheirOwnSteps)
{
    setTestDrive(1, QStringLiteral("KVX-08"), QStringLiteral("2.60"));
    // P204 at 1 is a value that the step from 2.6 to 3.1 corrects, so it shows whether a rule set
    // has run.
    setParameter(1, 204, QStringLiteral("1"));
    ParameterTexts statuses;
    // Two calls that must do nothing: the first has the right step but another drive type, the
    // second the right type but a span that no single rule set covers. Neither may even create the
    // log.
    UpdateParameterContent(1, QStringLiteral("2.6"), QStringLiteral("3.1"), statuses);
    setTestDrive(1, QStringLiteral("KVX-09"), QStringLiteral("2.40"));
    UpdateParameterContent(1, QStringLiteral("2.4"), QStringLiteral("3.1"), statuses);
    EXPECT_EQ(guParameter[1].strContent[204], QStringLiteral("1"));
    EXPECT_TRUE(statuses[204].isEmpty());
    EXPECT_FALSE(QFile::exists(conversionLogPath()));

    // The drive record still says 2.40, so it is the versions passed in that select the rule set,
    // not the drive's firmware.
    UpdateParameterContent(1, QStringLiteral("2.6"), QStringLiteral("3.1"), statuses);
    EXPECT_EQ(statuses[204], ConversionStatus::Corrected);
}

TEST_F(Engine, writeLogLinesWithDateTimeAndCrLf)
{
    const QString path = conversionLogPath();
    ASSERT_TRUE(LogFileWrite(QStringLiteral("first"), path));
    // The second write must append to the first, and its accented letters show which encoding
    // reaches the file.
    ASSERT_TRUE(LogFileWrite(QStringLiteral("Ação"), path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    const QList<QByteArray> lines = bytes.split('\n');
    // Splitting at the line feed leaves the carriage return at the end of each line, and the final
    // line feed yields an empty third piece.
    ASSERT_EQ(lines.size(), 3); // two lines and the end
    EXPECT_TRUE(lines[0].endsWith(" >> first\r"));
    // Each accented letter takes one byte, where UTF-8 would use two. The escape \xe3 ends before
    // the "o" because that is not a hexadecimal digit.
    EXPECT_TRUE(lines[1].endsWith(" >> A\xe7\xe3o\r")); // Windows-1252
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+/\\d+/\\d+ \\d+:\\d\\d:\\d\\d"))
                    .match(QString::fromLatin1(lines[0]))
                    .hasMatch())
        << lines[0].toStdString();

    ASSERT_TRUE(LogFileClear(path));
    EXPECT_EQ(QFile(path).size(), 0);
    // A path that is not absolute must be refused, and the return value is the only sign of it.
    EXPECT_FALSE(LogFileWrite(QStringLiteral("x"), QStringLiteral("relative.log")));
}

} // namespace
