// The transfer of a project drive's parameters to a drive on the link, against the
// simulator and a fixture project "Demo": the window's choices and identification, the
// direct write with its record update, the conversion path with the real conversion engine
// and its log, and the store of the converted set as a new project.
#include "ParametersFixture.h"
#include "common/Files.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "conversion/ConversionTypes.h"
#include "drivecomm/LinkAccess.h"
#include "parameters/TransferStore.h"
#include "parameters/frmCopy.h"
#include "tests/support/FileChangeStops.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/RecordedSounds.h"
#include "tests/wizards/ModalScript.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <deque>
#include <optional>

using platform::MessageAnswer::Cancel;
using platform::MessageAnswer::No;
using platform::MessageAnswer::Yes;
using sim::parameter;

namespace {

const QString kData = QStringLiteral(PARAMETERS_TEST_DATA "/transfer");
const QString kWritten = QStringLiteral("Parameters had been successfully written !");
const QString kDifferentFirmware = QStringLiteral(
    "It is not possible to transfer parameters between different firmware versions.");

// Rating codes of the KVX-09 tables: 380V, and 24 A (the project's drive at 05).
constexpr int k380V = 1, k24A = 9;

class Transfer : public ParametersTest
{
protected:
    void SetUp() override
    {
        ParametersTest::SetUp();
        MyConf.strSound = QStringLiteral("Yes"); // the refusals are heard
        projects = MyTarvenhold.strProjects;
        copyFolder(kData + QStringLiteral("/Demo"), projects + QStringLiteral("/Demo"));
        project = openTestProject(QStringLiteral("Demo"));
        File_ReadDrive(0);
        publishSettings();
        sim::NetworkDescription network;
        network.drives.emplace(5, kvx09AtFirmware(2.61, k380V, k24A));
        network.drives.emplace(7, kvx09AtFirmware(2.13, k380V, 12));
        startSimulator(network);
    }

    static void copyFolder(const QString &from, const QString &to)
    {
        QDir().mkpath(to);
        for (const QString &name : QDir(from).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(from + u'/' + name, to + u'/' + name)) << qPrintable(name);
    }

    // Every file of `folder` equals the one of the same name in `expected`, and no other.
    static void expectSameFiles(
        const QString &folder, const QString &expected, const QStringList &ignored = {})
    {
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString &name : ignored)
            names.removeAll(name);
        EXPECT_EQ(names, QDir(expected).entryList(QDir::Files | QDir::Hidden, QDir::Name));
        for (const QString &name : names)
            EXPECT_EQ(readTestFile(folder + u'/' + name), readTestFile(expected + u'/' + name))
                << qPrintable(name);
    }

    // The window as ShowCopy opens it, source and destination `address`.
    std::unique_ptr<frmCopy> openWindow(int address, int destination = 0)
    {
        auto window = std::make_unique<frmCopy>();
        const QString xx = FormatXX(address);
        window->SearchStringInComboBox(window->cboSourceAddress(), xx);
        window->SearchStringInComboBox(
            window->cboDestinationAddressFree(), destination ? FormatXX(destination) : xx);
        return window;
    }

    // Each name the store asks for, in order; Cancel when none is left.
    void answerNames(std::deque<QString> names)
    {
        m_names = std::move(names);
        windows.on(
            QStringLiteral("frmProjectName"),
            [this](QWidget *window) {
                if (m_names.empty()) {
                    clickButton(window, QStringLiteral("cmdCancel"));
                    return;
                }
                window->findChild<QLineEdit *>(QStringLiteral("txtInput"))
                    ->setText(m_names.front());
                m_names.pop_front();
                clickButton(window, QStringLiteral("cmdOK"));
            },
            20);
    }
    // The review window of the conversion keeps what the engine proposes.
    void keepReviewedConversion()
    {
        windows.on(QStringLiteral("frmParameterConversion"),
            [](QWidget *window) { clickButton(window, QStringLiteral("cmdOK")); });
    }
    // An error list that comes up fails the test.
    void expectNoErrorList()
    {
        windows.on(QStringLiteral("frmErr"), [](QWidget *window) {
            ADD_FAILURE() << "an error list was shown: "
                          << qPrintable(
                                 window->findChild<QPlainTextEdit *>(QStringLiteral("txtError"))
                                     ->toPlainText());
            clickButton(window, QStringLiteral("cmdOK"));
        });
    }
    // Answers the box whose text starts with `start` (each time it comes).
    void answer(const QString &start, int reply)
    {
        m_replies.append({start, reply});
        boxes.onBox = [this](const platform::MessageBoxRequest &box) {
            for (const auto &[text, reply] : std::as_const(m_replies)) {
                if (box.text.startsWith(text)) {
                    boxes.answerNext(reply);
                    return;
                }
            }
        };
    }
    QStringList logLines(const QString &name = QStringLiteral("Demo")) const
    {
        QStringList lines;
        const auto file
            = readTextFileLines(projects + u'/' + name + u'/' + QLatin1String(kConversionLogName));
        for (const QString &line : file.value_or(QStringList())) {
            const qsizetype at = line.indexOf(QStringLiteral(" >> "));
            lines << QString(line.mid(at + 4)).replace(projects, QStringLiteral("<Projects>"));
        }
        return lines;
    }
    QStringList writesTo(int address) const
    {
        QStringList list;
        for (const sim::LoggedRequest &request : requests())
            if (request.isWrite() && request.address == address && request.item)
                list << request.item->toString();
        return list;
    }

    QString projects;
    ModalScript windows;
    RecordedSounds sounds;
    QList<QPair<QString, int>> m_replies;
    std::deque<QString> m_names;
};

TEST_F(Transfer, openingForAddress7_selectsItInBothListsAndIdentifiesTheDrive)
{
    QStringList sources, destinations;
    windows.on(QStringLiteral("frmCopy"), [&](QWidget *window) {
        auto *source = window->findChild<QComboBox *>(QStringLiteral("cboSourceAddress"));
        auto *destination
            = window->findChild<QComboBox *>(QStringLiteral("cboDestinationAddressFree"));
        sources << source->currentText() << destination->currentText()
                << textOf(window, QStringLiteral("lblSourceDrive"))
                << textOf(window, QStringLiteral("lblSourceTag"))
                << textOf(window, QStringLiteral("lblDestinationDriveFree"));
        for (int i = 0; i < source->count(); ++i)
            destinations << source->itemText(i);
        destinations << QString::number(destination->count());
        clickButton(window, QStringLiteral("cmdOK"));
    });
    ShowCopyCommand(7);

    EXPECT_EQ(sources, (QStringList{"07", "07", "KVX-09 v2.13", "Elevator", "KVX-09 v2.13"}));
    // Only the configured addresses are sources; every address is a destination.
    EXPECT_EQ(destinations, (QStringList{"01", "02", "03", "04", "05", "06", "07", "30"}));
    EXPECT_EQ(items(requests(), 7), (QStringList{"BV0", "P023", "P296", "P295"}));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(Transfer, anAddressWithoutRecordLeavesTheSourceEmptyAndStartDisabled)
{
    const auto window = openWindow(12);
    EXPECT_EQ(window->cboSourceAddress()->currentIndex(), -1);
    EXPECT_FALSE(window->cmdStart()->isEnabled());
    EXPECT_TRUE(items(requests()).isEmpty());
}

// What the destination's identification leads to, and where Start goes.
struct DestinationCase
{
    const char *name;
    int source;
    std::optional<sim::Drive> drive; // at address 5; none: nobody answers
    QString label; // the destination's type label
    bool startEnabled;
    QString firstBox; // at the identification, then at Start (declined)
    bool ringout;
};

class DestinationChecks : public Transfer, public ::testing::WithParamInterface<DestinationCase>
{
};

TEST_P(DestinationChecks, identificationAndStart)
{
    const DestinationCase &c = GetParam();
    if (c.drive)
        simulator->setDrive(5, *c.drive);
    else
        simulator->removeDrive(5);
    boxes.onBox = [this](const platform::MessageBoxRequest &) { boxes.answerNext(No); };
    const auto window = openWindow(c.source, 5);

    EXPECT_EQ(window->lblDestinationDriveFree()->text(), c.label);
    EXPECT_EQ(window->cmdStart()->isEnabled(), c.startEnabled);
    if (c.startEnabled)
        window->cmdStart()->click();
    const QStringList shown = boxes.texts();
    if (c.firstBox.isEmpty())
        EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join(u'|'));
    else
        EXPECT_TRUE(!shown.isEmpty() && shown.first().startsWith(c.firstBox))
            << qPrintable(shown.join(u'|'));
    EXPECT_EQ(
        !sounds.played.isEmpty() && sounds.played.last().path.endsWith("Ringout.wav"), c.ringout);
    // Declined or refused: nothing written, the window open and enabled.
    EXPECT_TRUE(writesTo(5).isEmpty());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_NE(window->result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Transfer, DestinationChecks,
    ::testing::Values(DestinationCase{"noDrive", 5, std::nullopt, "", false, "", true},
        DestinationCase{"anotherModel", 5, fullDrive('4').set(parameter(23), 130), "KVX-05 v1.30",
            false, "QOR Drives with different features !", true},
        DestinationCase{"anotherFirmwareOnAKvx05", 3, fullDrive('4').set(parameter(23), 120),
            "KVX-05 v1.20", true, kDifferentFirmware, true},
        DestinationCase{"kvx09Of260And261_direct", 5, kvx09AtFirmware(2.61, k380V, k24A),
            "KVX-09 v2.61", true, "You are attempting to write parameters", false},
        DestinationCase{"kvx09Of260And310_conversion", 5, kvx09AtFirmware(3.10, k380V, k24A),
            "KVX-09 v3.10", true, "Source and destination drives have different firmware", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Transfer, startIdentifiesTheDriveAnew)
{
    const auto window = openWindow(5);
    ASSERT_TRUE(window->cmdStart()->isEnabled());
    simulator->setDrive(5, fullDrive('4').set(parameter(23), 130)); // exchanged meanwhile

    window->cmdStart()->click();

    EXPECT_EQ(boxes.texts(), QStringList{"QOR Drives with different features !"});
    EXPECT_FALSE(window->cmdStart()->isEnabled());
    EXPECT_TRUE(writesTo(5).isEmpty());
}

TEST_F(Transfer, directPath_writesAndTakesTheDrivesRecord)
{
    expectNoErrorList();
    const auto window = openWindow(5);
    simulator->clearLog();
    window->cmdStart()->click();

    const QStringList shown = boxes.texts();
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.first(),
        "You are attempting to write parameters in a drive with different characteristics: "
        "\r\n\r\nSource Drive: \r\nKVX-09 V2.60  380V  24\r\n\r\nDestination Drive: \r\nKVX-09 "
        "V2.61  380V  24\r\n\r\nDo you want to send it anyway?");
    EXPECT_EQ(boxes.boxes().first().helpContext, 63);
    // Told to write every parameter, the set's empty P169 is refused as not numeric, which
    // the last writes show in a box: the write is no success.
    EXPECT_TRUE(shown.contains("It is not a numerical value !"));
    EXPECT_FALSE(shown.contains(kWritten));
    EXPECT_EQ(shown.last(),
        "There is already one drive configured on this project to address 05\r\n\r\n"
        "Do you want to modify the configuration of drive at address 05?\r\n\r\nFrom: \r\n"
        "Model: KVX-09\r\nFirmware Version: 2.60\r\nRated Voltage: 380V\r\nRated Current: 24"
        "\r\n\r\nTo: \r\nModel: KVX-09\r\nFirmware Version: 2.61\r\nRated Voltage: 380V\r\n"
        "Rated Current: 24");
    EXPECT_FALSE(writesTo(5).isEmpty());
    EXPECT_EQ(simulator->value(5, parameter(100)), 30); // P100=3.0 of the project's set
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // The drive's record with the project's tag, reference and serial, and the set written.
    EXPECT_EQ(readTestFile(projectFile("05.qtp")), readTestFile(kData + "/golden/05.qtp"));
    EXPECT_EQ(readTestFile(projectFile("05.par")), readTestFile(kData + "/golden/05.par"));
    EXPECT_FALSE(QFile::exists(projectFile("05.wer")));
}

TEST_F(Transfer, directPath_aRefusedWriteIsListed_andNoKeepsTheProject)
{
    simulator->change(
        [](sim::DriveNetwork &network) { network.drive(5)->setRange(parameter(100), 0, 10); });
    answer(QStringLiteral("There is already one drive"), No);
    QString listed;
    windows.on(QStringLiteral("frmErr"), [&](QWidget *window) {
        listed = window->findChild<QPlainTextEdit *>(QStringLiteral("txtError"))->toPlainText();
        clickButton(window, QStringLiteral("cmdOK"));
    });
    const auto window = openWindow(5);
    window->cmdStart()->click();

    EXPECT_EQ(windows.handled(QStringLiteral("frmErr")), 1);
    EXPECT_TRUE(listed.startsWith(QStringLiteral("P100 = ")));
    EXPECT_FALSE(boxes.texts().contains(kWritten));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    expectSameFiles(project, kData + QStringLiteral("/Demo"), {QStringLiteral("05.wer")});
}

// A disk too full for the record update: the address's record and parameter file keep
// their bytes, the box names the file, and the window stays open, not accepted.
TEST_F(Transfer, directPath_anUpdateOnAFullDisk_keepsTheAddressesFiles)
{
    simulator->setDrive(6, kvx09AtFirmware(2.60, k380V, k24A));
    std::optional<FileSizeLimit> full;
    boxes.onBox = [&](const platform::MessageBoxRequest &box) {
        if (box.text.startsWith(QStringLiteral("There is already one drive")))
            full.emplace(16); // from the answer on, the disk is full
    };
    const QByteArray record = readTestFile(projectFile("06.qtp"));
    const QByteArray set = readTestFile(projectFile("06.par"));
    const auto window = openWindow(5, 6);
    window->cmdStart()->click();
    full.reset();

    const QStringList shown = boxes.texts();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last() == "The file could not be written: " + projectFile("06.qtp")
        || shown.last() == "The file could not be written: " + projectFile("06.par"))
        << qPrintable(shown.last());
    EXPECT_FALSE(shown.contains(kWritten));
    EXPECT_NE(window->result(), QDialog::Accepted);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(readTestFile(projectFile("06.qtp")), record);
    EXPECT_EQ(readTestFile(projectFile("06.par")), set);
    QStringList left = QDir(project).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("06.wer"));
    EXPECT_EQ(left, QDir(kData + QStringLiteral("/Demo")).entryList(QDir::Files | QDir::Hidden));
}

// A source without its description: the missing driver file is named, nothing reaches the
// drive, and the project keeps every file as it was, on either write path.
class WithoutDriver : public Transfer, public ::testing::WithParamInterface<double>
{
};

TEST_P(WithoutDriver, namesTheMissingFileAndWritesNothing)
{
    simulator->setDrive(5, kvx09AtFirmware(GetParam(), k380V, k24A));
    MyTarvenhold.strDrivers = TestEnvironment::instance().makeFolder(QStringLiteral("NoDrivers"));
    expectNoErrorList();
    const auto window = openWindow(5);
    simulator->clearLog();
    window->cmdStart()->click();

    const QStringList shown = boxes.texts();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(),
        "There is no communication driver for this drive: " + MyTarvenhold.strDrivers
            + "/KVX09V260E.wcd");
    EXPECT_FALSE(shown.contains(kWritten));
    EXPECT_TRUE(writesTo(5).isEmpty());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_NE(window->result(), QDialog::Accepted);
    expectSameFiles(project, kData + QStringLiteral("/Demo"), {QLatin1String(kConversionLogName)});
}

INSTANTIATE_TEST_SUITE_P(Transfer, WithoutDriver, ::testing::Values(2.61, 3.10),
    [](const auto &info) { return info.param < 3 ? "direct" : "conversion"; });

// The write-error file cannot take this write's list: an older one that cannot be deleted
// (nothing is written then), or one that turns into a folder while the write runs, as when
// the project folder stops taking files. A refused P100 is then never reported as success.
struct UnwritableErrorsCase
{
    const char *name;
    bool blockedBeforeStart;
};

class UnwritableWriteErrors : public Transfer,
                              public ::testing::WithParamInterface<UnwritableErrorsCase>
{
};

TEST_P(UnwritableWriteErrors, noSuccessIsShownAndTheFileIsNamed)
{
    const QString writeErrors = projectFile(QStringLiteral("05.wer"));
    simulator->change(
        [](sim::DriveNetwork &network) { network.drive(5)->setRange(parameter(100), 0, 10); });
    // An empty P101 brings the question of what to write; the block comes with it.
    QByteArray set = readTestFile(projectFile("05.par"));
    set.replace("P101=20.0\r\n", "P101=\r\n");
    writeTestFile(projectFile("05.par"), set);
    if (GetParam().blockedBeforeStart) {
        ASSERT_TRUE(QDir().mkpath(writeErrors + QStringLiteral("/old")));
    }
    boxes.onBox = [&](const platform::MessageBoxRequest &box) {
        if (box.text.startsWith(QStringLiteral("One or more parameters do not have"))) {
            QDir().mkpath(writeErrors);
            boxes.answerNext(No);
        }
        if (box.text.startsWith(QStringLiteral("There is already one drive")))
            boxes.answerNext(No);
    };
    expectNoErrorList();
    const auto window = openWindow(5);
    simulator->clearLog();
    window->cmdStart()->click();

    const QStringList shown = boxes.texts();
    EXPECT_TRUE(shown.contains("The file could not be written: " + writeErrors))
        << qPrintable(shown.join(u'|'));
    EXPECT_FALSE(shown.contains(kWritten));
    EXPECT_NE(simulator->value(5, parameter(100)), 30) << "P100 was refused";
    EXPECT_EQ(writesTo(5).isEmpty(), GetParam().blockedBeforeStart);
    EXPECT_EQ(window->result() == QDialog::Accepted, !GetParam().blockedBeforeStart);
    EXPECT_EQ(readTestFile(projectFile("05.qtp")), readTestFile(kData + "/Demo/05.qtp"));
}

INSTANTIATE_TEST_SUITE_P(Transfer, UnwritableWriteErrors,
    ::testing::Values(UnwritableErrorsCase{"anOldListThatCannotBeDeleted", true},
        UnwritableErrorsCase{"aListThatCannotBeWritten", false}),
    [](const auto &info) { return std::string(info.param.name); });

// The record update cannot put the new parameter file in place (a folder stands there):
// nothing of the address is deleted, not even this write's error list, the box names the
// file, and the window stays open.
TEST_F(Transfer, directPath_anUpdateThatCannotWriteItsFiles_deletesNothing)
{
    // 05's set into the drive at 06, whose rated current is not the project's record's.
    simulator->setDrive(6, kvx09AtFirmware(2.60, k380V, k24A));
    const QString blocked = projectFile(QStringLiteral("06.par"));
    ASSERT_TRUE(QFile::remove(blocked));
    ASSERT_TRUE(QDir().mkpath(blocked));
    writeTestFile(blocked + QStringLiteral("/inside.txt"), "kept");
    simulator->change(
        [](sim::DriveNetwork &network) { network.drive(6)->setRange(parameter(100), 0, 10); });
    windows.on(QStringLiteral("frmErr"),
        [&](QWidget *window) { clickButton(window, QStringLiteral("cmdOK")); });
    const auto before = QDir(project).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const auto window = openWindow(5, 6);
    window->cmdStart()->click();

    const QStringList shown = boxes.texts();
    ASSERT_GE(shown.size(), 2);
    EXPECT_TRUE(shown[shown.size() - 2].startsWith("There is already one drive configured"));
    EXPECT_EQ(shown.last(), "The file could not be written: " + blocked);
    EXPECT_EQ(boxes.boxes().last().helpContext, 63);
    EXPECT_FALSE(shown.contains(kWritten));
    EXPECT_EQ(windows.handled(QStringLiteral("frmErr")), 1);
    EXPECT_NE(window->result(), QDialog::Accepted);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(guDrive[6].strFirmwareVersion, QStringLiteral("2.61"));
    EXPECT_EQ(readTestFile(projectFile("06.qtp")), readTestFile(kData + "/Demo/06.qtp"));
    EXPECT_EQ(readTestFile(blocked + QStringLiteral("/inside.txt")), "kept");
    EXPECT_TRUE(readTestFile(projectFile("06.wer")).startsWith("P100 = "));
    QStringList expected = before + QStringList{"06.wer"};
    QStringList now = QDir(project).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    expected.sort();
    now.sort();
    EXPECT_EQ(now, expected);
}

// The record update's new record cannot take its place (its rename fails, after the new
// parameter file's): the address keeps its old record and parameter file, or no parameter
// file where it had none; the box names the record and the window stays open.
TEST_F(Transfer, directPath_anUpdateWhoseRecordCannotTakeItsPlace_keepsTheOldPair)
{
    FileChangeStops stops;
    windows.on(QStringLiteral("frmErr"),
        [&](QWidget *window) { clickButton(window, QStringLiteral("cmdOK")); });
    for (const int destination : {6, 4}) { // 04 has no parameter file
        SCOPED_TRACE(destination);
        boxes.clear();
        simulator->setDrive(destination, kvx09AtFirmware(2.60, k380V, k24A));
        const QString record = FormatXX(destination) + QStringLiteral(".qtp");
        const QString parameters = FormatXX(destination) + QStringLiteral(".par");
        stops.refuse = [&](const QString &path) { return path == projectFile(record); };
        const auto window = openWindow(5, destination);
        window->cmdStart()->click();

        const QStringList shown = boxes.texts();
        ASSERT_GE(shown.size(), 2);
        EXPECT_TRUE(shown[shown.size() - 2].startsWith("There is already one drive configured"));
        EXPECT_EQ(shown.last(), "The file could not be written: " + projectFile(record));
        EXPECT_NE(window->result(), QDialog::Accepted);
        EXPECT_EQ(readTestFile(projectFile(record)), readTestFile(kData + "/Demo/" + record));
        EXPECT_EQ(
            readTestFile(projectFile(parameters)), readTestFile(kData + "/Demo/" + parameters));
        EXPECT_TRUE(QDir(project).entryList({QStringLiteral("Transfer-*")}).isEmpty());
    }
}

// A file of the address that cannot be deleted once the new pair is in place: the box
// names it, and the transfer ends as after any record update.
TEST_F(Transfer, directPath_anOldFileThatCannotBeDeleted_isNamed)
{
    simulator->setDrive(6, kvx09AtFirmware(2.60, k380V, k24A));
    const QString stuck = projectFile(QStringLiteral("06.mot"));
    writeTestFile(stuck, "[MOTOR]\r\n");
    FileChangeStops stops;
    stops.refuse = [&](const QString &path) { return path == stuck; };
    windows.on(QStringLiteral("frmErr"),
        [&](QWidget *window) { clickButton(window, QStringLiteral("cmdOK")); });
    const auto window = openWindow(5, 6);
    window->cmdStart()->click();

    EXPECT_EQ(boxes.texts().last(), "Not every file of the address could be deleted:\r\n" + stuck);
    EXPECT_EQ(boxes.boxes().last().helpContext, 63);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    File_ReadDrive(6);
    EXPECT_EQ(guDrive[6].strNominalCurrent, "24") << "the new record is in place";
    EXPECT_TRUE(QFile::exists(stuck));
}

TEST_F(Transfer, cancelOnTheEmptyContentsQuestion_writesNothingAndKeepsTheWindow)
{
    QByteArray set = readTestFile(projectFile("05.par"));
    set.replace("P100=3.0\r\n", "P100=\r\n");
    writeTestFile(projectFile("05.par"), set);
    answer(QStringLiteral("One or more parameters do not have"), Cancel);
    const auto window = openWindow(5);

    window->cmdStart()->click();

    EXPECT_EQ(boxes.texts().size(), 2); // M1, then the empty-contents question
    EXPECT_EQ(boxes.texts().last(),
        "One or more parameters do not have an valid content.\r\n\r\nSend all parameters to the "
        "drive ?\r\n\r\nYes - write all parameters.\r\nNo - write only parameters that have "
        "valid content. In this case some tests will be ignored.\r\nCancel - cancel the "
        "transfer.\r\n");
    // The identification at opening and at Start, then the status; nothing written.
    const QStringList identification{"BV0", "P023", "P296", "P295"};
    EXPECT_EQ(items(requests(), 5), identification + identification + QStringList{"BV2"});
    EXPECT_TRUE(window->isEnabled());
    EXPECT_NE(window->result(), QDialog::Accepted);
    EXPECT_EQ(readTestFile(projectFile("05.qtp")), readTestFile(kData + "/Demo/05.qtp"));
}

TEST_F(Transfer, conversionPath_logsWritesAndStoresTheNewProject)
{
    simulator->setDrive(5, kvx09AtFirmware(3.10, k380V, k24A));
    keepReviewedConversion();
    answerNames({QStringLiteral("Demo_Updated")});
    const auto window = openWindow(5);
    window->cmdStart()->click();

    EXPECT_EQ(window->result(), QDialog::Accepted);
    const QStringList shown = boxes.texts();
    EXPECT_TRUE(shown.contains("Transfer parameters to the drive?"));
    EXPECT_TRUE(shown.contains("It is not a numerical value !")); // the empty P169
    EXPECT_FALSE(shown.contains(kWritten));
    EXPECT_EQ(shown.last(), "Opening project Demo_Updated");
    EXPECT_EQ(MyProject.strName, QStringLiteral("Demo_Updated"));
    EXPECT_EQ(simulator->value(5, parameter(100)), 30);

    const QStringList log = logLines();
    ASSERT_GE(log.size(), 6);
    EXPECT_EQ(log.mid(0, 3),
        (QStringList{"Starting parameters conversion - Project: Demo",
            "Starting parameters updating of the drive at address: 05",
            "Source Version: 2.60, Destination Version: 3.10"}));
    const qsizetype finished
        = log.indexOf("Parameters updating of the drive at address 05 was finished.");
    ASSERT_GT(finished, 3); // the engine's own lines come between
    EXPECT_EQ(log.mid(finished + 1, 3),
        (QStringList{"Transferring parameters to the drive at address 05",
            "Parameters transfer finished.", "Creating project: Demo_Updated"}));
    EXPECT_EQ(log.last(), "Project stored successfully: Demo_Updated");

    expectSameFiles(
        projects + QStringLiteral("/Demo_Updated"), kData + QStringLiteral("/golden/Demo_Updated"));
    expectSameFiles(project, kData + QStringLiteral("/Demo"),
        {QLatin1String(kConversionLogName), QStringLiteral("05.wer")});
}

TEST_F(Transfer, conversionPath_aDeclinedManualConversionEndsThere)
{
    simulator->setDrive(7, kvx09AtFirmware(3.10, k380V, 12));
    answer(QStringLiteral("The automatic conversion cannot"), No);
    const auto window = openWindow(7);
    window->cmdStart()->click();

    const QStringList shown = boxes.texts();
    ASSERT_EQ(shown.size(), 2) << qPrintable(shown.join(u'|'));
    EXPECT_TRUE(shown.first().startsWith("Source and destination drives"));
    EXPECT_EQ(guDrive[7].strFirmwareVersion, QStringLiteral("2.13"));
    EXPECT_EQ(logLines().last(), "The parameters were not converted; the transfer ends here.");
    EXPECT_TRUE(window->isEnabled());
    EXPECT_NE(window->result(), QDialog::Accepted);
    EXPECT_TRUE(writesTo(7).isEmpty());
}

TEST_F(Transfer, conversionPath_declinedAndDiscardedChangesNothingButTheLog)
{
    simulator->setDrive(5, kvx09AtFirmware(3.10, k380V, k24A));
    keepReviewedConversion();
    answer(QStringLiteral("Transfer parameters to the drive?"), No);
    answer(QStringLiteral("Save changes?"), No);
    const QStringList projectsBefore = QDir(projects).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    const auto window = openWindow(5);
    window->cmdStart()->click();

    EXPECT_EQ(boxes.texts().mid(boxes.texts().size() - 3),
        (QStringList{"Save changes?", "The changes will be lost. Discard changes?",
            "Changes were discarded."}));
    EXPECT_EQ(boxes.boxes()[boxes.boxes().size() - 2].style, 4 + 32 + 256 + 16384);
    EXPECT_EQ(logLines().last(), "Changes were discarded.");
    EXPECT_TRUE(writesTo(5).isEmpty());
    EXPECT_EQ(MyProject.strName, QStringLiteral("Demo"));
    expectSameFiles(project, kData + QStringLiteral("/Demo"), {QLatin1String(kConversionLogName)});
    EXPECT_EQ(QDir(projects).entryList(QDir::Dirs | QDir::NoDotAndDotDot), projectsBefore);
}

TEST_F(Transfer, store_hostileNamesChangeNothingOutsideProjects)
{
    simulator->setDrive(5, kvx09AtFirmware(3.10, k380V, k24A));
    keepReviewedConversion();
    answer(QStringLiteral("Transfer parameters to the drive?"), No);
    answerNames({".", "..", "a/b", "DEMO", ""});
    const QStringList baseBefore = QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QStringList projectsBefore
        = QDir(projects).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const auto window = openWindow(5);
    window->cmdStart()->click();

    EXPECT_TRUE(m_names.empty());
    EXPECT_EQ(boxes.texts().mid(boxes.texts().size() - 5),
        (QStringList{"Save changes?", "DEMO already exists. Continue ?",
            "The original project cannot be overwritten.",
            "The changes will be lost. Discard changes?", "Changes were discarded."}));
    EXPECT_EQ(QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), baseBefore);
    EXPECT_EQ(QDir(projects).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), projectsBefore);
    EXPECT_EQ(MyProject.strName, QStringLiteral("Demo"));
    expectSameFiles(project, kData + QStringLiteral("/Demo"), {QLatin1String(kConversionLogName)});
}

// A disk too full for the store over an existing project: that project keeps every file
// and its sub-folder, the box names the file that failed, and the open project stays open.
TEST_F(Transfer, store_overAnExistingProjectOnAFullDisk_keepsItAsItWas)
{
    const QString old = projects + QStringLiteral("/Old");
    copyFolder(kData + QStringLiteral("/Demo"), old);
    ASSERT_TRUE(QDir().mkpath(old + QStringLiteral("/Pictures")));
    writeTestFile(old + QStringLiteral("/Pictures/Panel.jpg"), "the user's picture");
    const auto before = folderSnapshot(old);
    simulator->setDrive(5, kvx09AtFirmware(3.10, k380V, k24A));
    keepReviewedConversion();
    answerNames({QStringLiteral("Old")});
    std::optional<FileSizeLimit> full;
    boxes.onBox = [&](const platform::MessageBoxRequest &box) {
        if (box.text == QStringLiteral("Old already exists. Continue ?"))
            full.emplace(1024); // from the answer on, only a file as small as the store's
                                // lock fits; the project's files do not
    };
    const auto window = openWindow(5);
    window->cmdStart()->click();
    full.reset();

    const QStringList shown = boxes.texts();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().startsWith("Failure on writing file " + old + u'/'))
        << qPrintable(shown.last());
    EXPECT_TRUE(shown.last().endsWith(
        "\r\nThe new project was not stored; the project that was open stays open."));
    EXPECT_FALSE(shown.contains("Opening project Old"));
    EXPECT_EQ(MyProject.strName, QStringLiteral("Demo"));
    EXPECT_EQ(folderSnapshot(old), before);
    EXPECT_TRUE(QDir(projects)
                    .entryList({QStringLiteral(".saveas-*")}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
}

// The new project cannot go into the project chosen (a folder stands where a record must
// go): that project stays as it was, the open one stays the current one, and nothing of
// the attempt is left in Projects.
TEST_F(Transfer, store_aFailedStoreKeepsTheOpenProjectAndTheTargetAsTheyWere)
{
    const QString broken = projects + QStringLiteral("/Broken");
    QDir().mkpath(broken + QStringLiteral("/03.qtp")); // a folder where a record must go
    writeTestFile(broken + QStringLiteral("/Project.qtp"), "[GENERAL]\r\n");
    writeTestFile(broken + QStringLiteral("/Application.app"), "its own");
    simulator->setDrive(5, kvx09AtFirmware(3.10, k380V, k24A));
    keepReviewedConversion();
    answer(QStringLiteral("Transfer parameters to the drive?"), No);
    answerNames({QStringLiteral("Broken")});
    const QStringList projectsBefore
        = QDir(projects).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const auto window = openWindow(5);
    window->cmdStart()->click();

    const QString expected = QStringLiteral("Failure on writing file ") + broken
        + QStringLiteral("/03.qtp\r\nThe new project was not stored; the project that was open "
                         "stays open.");
    EXPECT_EQ(boxes.texts().last(), expected);
    EXPECT_EQ(
        logLines().last(), QString(expected).replace(projects, "<Projects>").replace("\r\n", " "));
    EXPECT_EQ(MyProject.strName, QStringLiteral("Demo"));
    EXPECT_EQ(MyProject.strFolder, project);
    EXPECT_EQ(MyProject.strDriveFile[5], project + QStringLiteral("/05.qtp"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(QDir(broken).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        (QStringList{"03.qtp", "Application.app", "Project.qtp"}));
    EXPECT_EQ(readTestFile(broken + QStringLiteral("/Project.qtp")), "[GENERAL]\r\n");
    EXPECT_EQ(readTestFile(broken + QStringLiteral("/Application.app")), "its own");
    EXPECT_EQ(QDir(projects).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        projectsBefore);
}

// An address whose driver is missing (03, a KVX-05) goes into the new project with its
// parameter file as the open project holds it: the store neither empties it nor stops.
TEST_F(Transfer, store_anAddressWithoutDescriptionKeepsItsParameterFileAsItStands)
{
    const QString drivers
        = TestEnvironment::instance().makeFolder(QStringLiteral("DriversWithoutKvx05"));
    const QDir shipped(QStringLiteral(SHIPPED_DRIVERS));
    for (const QString &name : shipped.entryList(QDir::Files)) {
        if (!name.startsWith(QStringLiteral("KVX05"))) {
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), drivers + u'/' + name));
        }
    }
    MyTarvenhold.strDrivers = drivers;
    const QByteArray set = readTestFile(projectFile("03.par")) + "P999=as it stands\r\n";
    writeTestFile(projectFile("03.par"), set);
    simulator->setDrive(5, kvx09AtFirmware(3.10, k380V, k24A));
    keepReviewedConversion();
    answer(QStringLiteral("Transfer parameters to the drive?"), No);
    answerNames({QStringLiteral("Demo_Updated")});
    const auto window = openWindow(5);
    window->cmdStart()->click();

    EXPECT_EQ(boxes.texts().last(), "Opening project Demo_Updated");
    EXPECT_EQ(readTestFile(projects + QStringLiteral("/Demo_Updated/03.par")), set);
    EXPECT_EQ(readTestFile(projects + QStringLiteral("/Demo_Updated/03.qtp")),
        readTestFile(kData + QStringLiteral("/golden/Demo_Updated/03.qtp")));
    EXPECT_EQ(readTestFile(projects + QStringLiteral("/Demo_Updated/05.par")),
        readTestFile(kData + QStringLiteral("/golden/Demo_Updated/05.par")));
}

// An accepted record of a destination that the project does not configure gives it a
// parameter file in the new project, through a temporary file that does not stay behind.
TEST_F(Transfer, store_aNewDestinationRecordGetsItsParameterFile)
{
    simulator->setDrive(9, kvx09AtFirmware(3.10, k380V, k24A));
    keepReviewedConversion();
    answerNames({QStringLiteral("Demo_Updated")});
    const auto window = openWindow(5, 9);
    window->cmdStart()->click();

    EXPECT_TRUE(boxes.texts().contains(
        "There is no drive configured on the project with address 09.\r\n\r\nDo you want to "
        "configure drive at address 09 with the following information?\r\nModel: KVX-09\r\n"
        "Firmware Version: 3.10\r\nRated Voltage: 380V\r\nRated Current: 24"));
    EXPECT_TRUE(QFile::exists(projects + QStringLiteral("/Demo_Updated/09.qtp")));
    EXPECT_TRUE(QFile::exists(projects + QStringLiteral("/Demo_Updated/09.par")));
    EXPECT_FALSE(QFile::exists(projectFile("09.par")));
    EXPECT_FALSE(QFile::exists(projectFile("09.qtp")));
}

} // namespace
