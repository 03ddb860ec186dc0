// Keypad to PC and PC to keypad, end to end against the keypad simulator.
#include "keypadcopy/CopyCommands.h"

#include "KeypadCopyFixture.h"
#include "common/Texts.h"
#include "keypadcopy/KeypadFrames.h"
#include "keypadcopy/KeypadLink.h"
#include "parameters/KeypadImageLayout.h"
#include "platform/EscapeKey.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FolderSnapshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>

using namespace keypad;

namespace {

// Only the cases with a keypad that stops answering wait this long. They have to run into the
// reply time-out, so a short one keeps them quick; cases that answer use
// KeypadLink::kReplyTimeoutMs instead.
constexpr int kShortTimeoutMs = 300;
const QString kSerialError = QStringLiteral("Error : serial communication error !");
// Both directions show this notice after a transfer that went through. Comparing the complete list
// of boxes with this single text therefore also proves that no error box came up.
const QString kSlightVariations = QStringLiteral(
    "Some parameters may show slight variations in their content: P409, P410 and P411.");
const QString kFirmwareMismatch = QStringLiteral(
    "Error : Firmware version of the HMI EEPROM is different from the current project!");

// The window as the transfers see it: locks, releases and the last progress shown.
class RecordedHost : public CopyHost
{
public:
    void lockWindow() override { ++locks; }
    void releaseWindow() override { ++releases; }
    void showProgress(int value, int) override
    {
        // Most tests set no callback, and calling an empty std::function throws
        // std::bad_function_call.
        if (onProgress)
            onProgress(value);
    }
    // A posted Esc is delivered here and not at the moment it is posted, so the transfer has to
    // call this for the key to reach it.
    void letEventsIn() override { QCoreApplication::processEvents(); }

    // Nothing sets these counters back. Tests that run several transfers either compare locks with
    // releases or expect the total, such as 3 and 3 after three transfers.
    int locks = 0;
    int releases = 0;
    std::function<void(int)> onProgress;
};

// A user's Esc: posted, so it arrives when the transfer lets the window's events in.
void pressEscape()
{
    // The event must come from new, because postEvent takes ownership and the queue deletes it
    // after delivery.
    QCoreApplication::postEvent(
        qApp, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

// A negative address, the default, counts the frames of that kind whatever their address. Address
// 0 is a real one and can be asked for.
qsizetype framesOf(
    const QList<sim::KeypadFrame> &frames, sim::KeypadFrame::Kind kind, int address = -1)
{
    return std::count_if(frames.begin(), frames.end(), [&](const sim::KeypadFrame &frame) {
        return frame.kind == kind && (address < 0 || frame.address == address);
    });
}

// The two commands, for the cases both directions share.
const struct
{
    // The direction is only the label SCOPED_TRACE prints, so that a failure inside the shared
    // loops tells which command was running.
    const char *direction;
    void (*command)(KeypadLink &, CopyHost &, int);
} kDirections[] = {{"keypad to PC", copyKeypadToPc}, {"PC to keypad", copyPcToKeypad}};

} // namespace

class CopyCommandsTest : public KeypadCopyTest
{
protected:
    // The tests expect a marker text, not an empty array, for a file that is not there. A missing
    // file and an empty one thus give different results.
    QByteArray file(const char *name) const
    {
        return readTestFile(projectFile(QLatin1String(name)));
    }

    // One link serves all the transfers of a test. A reply time-out set for one case stays for the
    // next, so loops that shorten it set it again in each round.
    KeypadLink link;
    RecordedHost host;
};

TEST_F(CopyCommandsTest, keypadToPc_storesTheMemoryAndTheParameterFilesOfTheSetsItHolds)
{
    startKeypad(keypadMemory());
    // Written before the transfer, so that a file left alone can be told from one that was never
    // created.
    writeTestFile(projectFile(QStringLiteral("User2.par")), "[PARAMETERS]\r\nP100=1.0\r\n");

    copyKeypadToPc(link, host, kAddress);

    EXPECT_EQ(file("01.hmi"), keypadMemory());
    EXPECT_EQ(boxes.texts(), QStringList{kSlightVariations});
    const auto drive = parameterFile(projectFile(QStringLiteral("01.par")));
    EXPECT_EQ(drive.at(23), QStringLiteral("2.60"));
    EXPECT_EQ(drive.at(409), QStringLiteral("2.703"));
    EXPECT_EQ(drive.at(163), QStringLiteral("-5"));
    // These numbers must be absent from the file altogether; an entry with empty contents would
    // still count as 1.
    EXPECT_EQ(drive.count(5), 0u);
    EXPECT_EQ(drive.count(324), 0u);
    EXPECT_EQ(drive.count(990), 0u);
    // User set 1 in the simulated memory holds the same values as the drive's own set, so the two
    // files must agree entry by entry.
    EXPECT_EQ(parameterFile(projectFile(QStringLiteral("User1.par"))), drive);
    // User set 2 is empty (0xFF): the earlier file stays.
    EXPECT_EQ(file("User2.par"), QByteArray("[PARAMETERS]\r\nP100=1.0\r\n"));
    EXPECT_EQ(host.locks, 1);
    EXPECT_EQ(host.releases, 1);
    EXPECT_FALSE(link.isOpen());
}

TEST_F(CopyCommandsTest, keypadToPcThatFails_touchesNoFile)
{
    struct Case
    {
        const char *situation;
        const char *firmware;
        bool silent;
        QStringList texts;
    };
    // The order of the texts counts, since lists are compared position by position. With a silent
    // keypad the link's own error comes first and the transfer's message second.
    const Case cases[] = {
        {"another firmware", "2.40", false, {kFirmwareMismatch}},
        {"a silent keypad", "2.60", true,
            {kSerialError, QStringLiteral("An error ocurred during transfer: try again.")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.situation);
        boxes.clear();
        // Set in every round, otherwise the 2.40 of the first case would still hold in the second
        // and hide the time-out behind the firmware error.
        setDriveFirmware(QString::fromLatin1(c.firmware));
        startKeypad(keypadMemory());
        link.setReplyTimeoutMs(c.silent ? kShortTimeoutMs : KeypadLink::kReplyTimeoutMs);
        // With silentAfter at 0 the keypad answers nothing from the start, so the very first
        // exchange already times out.
        if (c.silent)
            keypad->setFaults([] {
                sim::KeypadFaults faults;
                faults.silentAfter = 0;
                return faults;
            }());
        // The parameter file exists beforehand and must keep its bytes, while 01.hmi and User1.par
        // do not exist and must not appear. Together they cover both overwriting and creating.
        writeTestFile(projectFile(QStringLiteral("01.par")), "[PARAMETERS]\r\nP100=1.0\r\n");

        copyKeypadToPc(link, host, kAddress);

        EXPECT_EQ(boxes.texts(), c.texts);
        EXPECT_EQ(file("01.hmi"), QByteArray("<missing>"));
        EXPECT_EQ(file("01.par"), QByteArray("[PARAMETERS]\r\nP100=1.0\r\n"));
        EXPECT_EQ(file("User1.par"), QByteArray("<missing>"));
        EXPECT_EQ(host.locks, host.releases);
    }
}

TEST_F(CopyCommandsTest, keypadOfAnotherFirmware_isToldInTheUsersLanguage)
{
    const struct
    {
        int language;
        const char *text;
    } cases[] = {
        {0, "Erro : Versão de firmware da EEPROM da HMI é diferente do projeto atual!"},
        {1000, "Error : Firmware version of the HMI EEPROM is different from the current project!"},
        {2000,
            "Error : La versión de firmware de la EEPROM de la HMI es diferente del proyecto "
            "actual!"},
    };
    // The mismatch is set once for all languages, and the same keypad serves the three transfers.
    // A refused transfer must therefore leave the link fit for the next one.
    setDriveFirmware(QStringLiteral("2.40"));
    startKeypad(keypadMemory());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        boxes.clear();
        gintLanguage = c.language;

        copyKeypadToPc(link, host, kAddress);

        // The texts hold accented letters as UTF-8 bytes, so fromLatin1 would turn each such
        // letter into two wrong characters.
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.text)});
    }
}

TEST_F(CopyCommandsTest, roundTripThroughTheKeypad_givesBackTheProjectsParameters)
{
    // The image of the project has user sets and a last block the PC never interprets.
    writeTestFile(projectFile(QStringLiteral("01.hmi")), keypadMemory());
    copyFixture(QStringLiteral("kvx09-260.par"), QStringLiteral("01.par"));
    // The keypad starts with 0xFF in every byte. A byte that was never sent would keep that value
    // and show up in the memory comparison wherever the image holds something else.
    startKeypad(QByteArray(kMemoryBytes, char(0xFF)));

    copyPcToKeypad(link, host, kAddress);

    EXPECT_EQ(boxes.texts(), QStringList{kSlightVariations});
    // One data frame for each byte plus the end frame. The wait gives the simulator time to take
    // in the last frame before its memory and log are looked at.
    EXPECT_TRUE(keypad->waitForFrames(kMemoryBytes + 1, kEventWaitMs));
    EXPECT_EQ(keypad->memory(), keypadMemory());
    EXPECT_EQ(keypad->frames().last().kind, sim::KeypadFrame::Kind::WriteEnd);
    EXPECT_TRUE(keypad->violations().isEmpty()) << qPrintable(keypad->violations().join(u'\n'));

    const auto original = parameterFile(projectFile(QStringLiteral("01.par")));
    // Removed after its contents were read, so the file compared below can only come from the
    // keypad.
    QFile::remove(projectFile(QStringLiteral("01.par")));
    boxes.clear();
    copyKeypadToPc(link, host, kAddress);

    EXPECT_EQ(boxes.texts(), QStringList{kSlightVariations});
    const auto back = parameterFile(projectFile(QStringLiteral("01.par")));
    // The comparison runs one way: each parameter that came back must be in the original, but the
    // original may hold more. Keypad words need only be present, their contents are not compared.
    for (const auto &[n, content] : back) {
        ASSERT_EQ(original.count(n), 1u) << "P" << n;
        if (!keypadimage::isKeypadWord(n)) {
            EXPECT_EQ(content, original.at(n)) << "P" << n;
        }
    }
    // The loop above would pass on an empty file, so the number of parameters that came back is
    // checked as well.
    EXPECT_GT(back.size(), 150u);

    // The parameter file the keypad gave (without the kept words) goes back into it.
    boxes.clear();
    // Without this the frames of the first copy would satisfy the wait below at once, before the
    // second copy had been received.
    keypad->clearLog();
    copyPcToKeypad(link, host, kAddress);
    EXPECT_EQ(boxes.texts(), QStringList{kSlightVariations});
    EXPECT_TRUE(keypad->waitForFrames(kMemoryBytes + 1, kEventWaitMs));
    EXPECT_EQ(keypad->memory(), keypadMemory());
    EXPECT_EQ(host.locks, 3);
    EXPECT_EQ(host.releases, 3);
}

TEST_F(CopyCommandsTest, pcToKeypadWithMissingFilesOrInvalidContents_sendsNothing)
{
    struct Case
    {
        const char *situation;
        bool image, parameters;
        QByteArray extra;
        QString text;
        int helpContext;
    };
    // The third case adds six bad contents to a good file, yet only P205 (empty) and P410 (x) are
    // named in the box. P005, P990, P099 and P998 hold letters too and must not be reported.
    const Case cases[] = {
        {"no image", false, true, {}, QStringLiteral("File not found : %1/01.hmi"), 22},
        {"no parameter file", true, false, {}, QStringLiteral("File not found : %1/01.par"), 0},
        {"two invalid contents", true, true,
            "P205=\r\nP410=x\r\nP005=y\r\nP990=z\r\nP099=w\r\nP998=v\r\n",
            QStringLiteral("It is not possible to continue because there are invalid parameters "
                           ":\r\nP205  P410  "),
            22},
    };
    // Started once, before the loop, so the empty frame log checked at the end speaks for all the
    // cases.
    startKeypad();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.situation);
        boxes.clear();
        // Both files go in each round, since a file left by the case before would no longer be
        // missing.
        QFile::remove(projectFile(QStringLiteral("01.hmi")));
        QFile::remove(projectFile(QStringLiteral("01.par")));
        if (c.image)
            writeTestFile(projectFile(QStringLiteral("01.hmi")), keypadMemory());
        if (c.parameters)
            writeTestFile(projectFile(QStringLiteral("01.par")),
                fixture(QStringLiteral("kvx09-260.par")) + c.extra);

        copyPcToKeypad(link, host, kAddress);

        // An assertion that ends the test, because the lines below read element 0 and there may be
        // none.
        ASSERT_EQ(boxes.boxes().size(), 1);
        // Only the texts with %1 take the project folder. Calling arg on a text without a place
        // marker makes Qt print a warning.
        EXPECT_EQ(boxes.boxes()[0].text, c.text.contains(u'%') ? c.text.arg(project) : c.text);
        EXPECT_EQ(boxes.boxes()[0].helpContext, c.helpContext);
        // These refusals come before the window is locked. An image that cannot be rebuilt is
        // found later, after one lock.
        EXPECT_EQ(host.locks, 0);
    }
    EXPECT_TRUE(sentFrames().isEmpty());
}

TEST_F(CopyCommandsTest, pcToKeypad_sendsARefusedAddressAgainAndTheEndFrameOnlyAfterTheNotice)
{
    writeTestFile(projectFile(QStringLiteral("01.hmi")), keypadMemory());
    copyFixture(QStringLiteral("kvx09-260.par"), QStringLiteral("01.par"));
    startKeypad(QByteArray(kMemoryBytes, '\0'));
    sim::KeypadFaults faults;
    // Each entry is an address and how many times it is refused, so addresses 0 and 100 are each
    // turned down once and accepted on the second try.
    faults.refusals = {{0, 1}, {100, 1}};
    keypad->setFaults(faults);
    // Starting at -1 tells a notice that never came from one that came with no end frame sent,
    // which gives 0.
    qsizetype endFramesAtNotice = -1;
    // The callback runs while the box is being shown, so it counts what had been sent at that
    // moment and not after the command returned.
    boxes.onBox = [&](const platform::MessageBoxRequest &) {
        endFramesAtNotice = framesOf(sentFrames(), sim::KeypadFrame::Kind::WriteEnd);
    };

    copyPcToKeypad(link, host, kAddress);

    EXPECT_EQ(boxes.texts(), QStringList{kSlightVariations});
    EXPECT_EQ(endFramesAtNotice, 0);
    const auto frames = sentFrames();
    // The image takes kMemoryBytes data frames, the two refused addresses add one each, and the
    // end frame makes it kMemoryBytes + 3.
    ASSERT_EQ(frames.size(), kMemoryBytes + 3);
    EXPECT_EQ(framesOf(frames, sim::KeypadFrame::Kind::WriteData, 0), 2);
    EXPECT_EQ(framesOf(frames, sim::KeypadFrame::Kind::WriteData, 100), 2);
    // The neighbour of a refused address goes out once: only the refused byte is repeated.
    EXPECT_EQ(framesOf(frames, sim::KeypadFrame::Kind::WriteData, 101), 1);
    EXPECT_EQ(framesOf(frames, sim::KeypadFrame::Kind::WriteEnd), 1);
    // The cast matters where char is signed: the byte 143 would otherwise read as -113 and the
    // comparison would fail.
    EXPECT_EQ(quint8(frames.last().bytes[43]), 143);
    EXPECT_EQ(keypad->memory(), keypadMemory()); // byte 0 too
    EXPECT_TRUE(keypad->violations().isEmpty());
}

TEST_F(CopyCommandsTest, pcToKeypadThatStops_saysWhyAndLeavesThePortFree)
{
    struct Case
    {
        const char *situation;
        bool escape;
        QStringList texts;
    };
    const Case cases[] = {
        {"Esc", true, {QStringLiteral("Content of HMI can be invalid !")}},
        {"a silent keypad", false, {kSerialError}},
    };
    platform::EscapeKey::install();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.situation);
        boxes.clear();
        writeTestFile(projectFile(QStringLiteral("01.hmi")), keypadMemory());
        copyFixture(QStringLiteral("kvx09-260.par"), QStringLiteral("01.par"));
        startKeypad();
        sim::KeypadFaults faults;
        // The keypad takes part for a while before falling silent, so the time-out strikes in the
        // middle of a transfer and not at its start.
        if (!c.escape)
            faults.silentAfter = 20;
        keypad->setFaults(faults);
        link.setReplyTimeoutMs(c.escape ? KeypadLink::kReplyTimeoutMs : kShortTimeoutMs);
        // The callback refers to the case of the current round. It is replaced in the next one and
        // must not be called after the loop, when that reference no longer holds.
        host.onProgress = [&](int value) {
            if (c.escape && value == 10)
                pressEscape();
        };

        copyPcToKeypad(link, host, kAddress);

        EXPECT_EQ(boxes.texts(), c.texts);
        EXPECT_FALSE(link.isOpen());
        EXPECT_EQ(host.locks, host.releases);
        // The end frame closes a complete image only, so a transfer that was broken off must not
        // send it.
        EXPECT_EQ(framesOf(sentFrames(), sim::KeypadFrame::Kind::WriteEnd), 0);
    }
}

TEST_F(CopyCommandsTest, pcToKeypadOfAnotherFirmware_sendsTheWholeImageThenSaysSo)
{
    setDriveFirmware(QStringLiteral("2.40"));
    writeTestFile(projectFile(QStringLiteral("01.hmi")), keypadMemory());
    copyFixture(QStringLiteral("kvx09-260.par"), QStringLiteral("01.par"));
    startKeypad();

    copyPcToKeypad(link, host, kAddress);

    // Here the mismatch does not hold back the copy, unlike the way from keypad to PC. The usual
    // notice comes first and the firmware error second.
    EXPECT_EQ(boxes.texts(), (QStringList{kSlightVariations, kFirmwareMismatch}));
    EXPECT_TRUE(keypad->waitForFrames(kMemoryBytes + 1, kEventWaitMs));
    EXPECT_EQ(keypad->memory(), file("01.hmi")); // rebuilt by the 2.40 description
    EXPECT_EQ(keypad->frames().last().kind, sim::KeypadFrame::Kind::WriteEnd);
}

TEST_F(CopyCommandsTest, pcToKeypadWhoseImageCannotBeRebuilt_sendsNothing)
{
    writeTestFile(projectFile(QStringLiteral("01.hmi")), keypadMemory());
    // Only the value of P401 changes; the rest of the file stays valid, so the box can only be
    // about this parameter.
    writeTestFile(projectFile(QStringLiteral("01.par")),
        fixture(QStringLiteral("kvx09-260.par")).replace("P401=10.0", "P401=0.0"));
    startKeypad();

    copyPcToKeypad(link, host, kAddress);

    EXPECT_EQ(boxes.texts(),
        QStringList{QStringLiteral("The keypad image cannot be built: P401 is zero or missing.")});
    // The window is already locked when the image is rebuilt, so this failure has to release it
    // again.
    EXPECT_EQ(host.locks, 1);
    EXPECT_EQ(host.releases, 1);
    EXPECT_TRUE(sentFrames().isEmpty());
}

TEST_F(CopyCommandsTest, keypadToPcWhoseImageCannotBeWritten_stopsBeforeTheParameterFiles)
{
    startKeypad(keypadMemory());
    // A folder cannot be opened as a file whatever rights the user has, so the write fails even
    // when the tests run as root.
    QDir().mkpath(projectFile(QStringLiteral("01.hmi"))); // a folder where the image goes

    copyKeypadToPc(link, host, kAddress);

    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(
        boxes.texts().constFirst().startsWith(QLatin1String("The file could not be written: ")));
    EXPECT_EQ(file("01.par"), QByteArray("<missing>"));
    EXPECT_EQ(file("User1.par"), QByteArray("<missing>"));
    EXPECT_EQ(host.locks, host.releases);
}

// A disk too full for the keypad image, read from the keypad or rebuilt to be sent to it:
// the image there keeps its bytes, the box names it, nothing goes on and nothing says it
// went well.
TEST_F(CopyCommandsTest, eitherDirectionOnAFullDisk_keepsTheImageAndNamesIt)
{
    const QString image = projectFile(QStringLiteral("01.hmi"));
    QByteArray old = keypadMemory();
    // Bytes 1536 to 2047 are overwritten with 0x3C, so that the old image differs from the one in
    // the keypad and a replaced file can be told from a kept one.
    old.replace(1536, 512, QByteArray(512, char(0x3C)));
    copyFixture(QStringLiteral("kvx09-260.par"), QStringLiteral("01.par"));
    const QByteArray set = file("01.par");
    for (const auto &c : kDirections) {
        SCOPED_TRACE(c.direction);
        boxes.clear();
        writeTestFile(image, old);
        startKeypad(keypadMemory());
        {
            // Half an image fits, so writing can begin and then fail partway. The block keeps the
            // limit to the command alone, before the files are checked and written again for the
            // next direction.
            FileSizeLimit full(kMemoryBytes / 2);
            c.command(link, host, kAddress);
        }

        EXPECT_EQ(
            boxes.texts(), QStringList{QStringLiteral("The file could not be written: ") + image});
        EXPECT_EQ(file("01.hmi"), old);
        EXPECT_EQ(file("01.par"), set);
        EXPECT_EQ(file("User1.par"), QByteArray("<missing>"));
        EXPECT_EQ(host.locks, host.releases);
        // A frame sent waits for the keypad's answer, so the keypad has seen any by now.
        EXPECT_EQ(framesOf(keypad->frames(), sim::KeypadFrame::Kind::WriteData), 0)
            << "nothing is sent";
    }
}

TEST_F(CopyCommandsTest, eitherDirectionWithoutTheDriverFile_saysSoOnceAndTouchesNothing)
{
    const QString drivers = base + QStringLiteral("/Drivers"); // made empty
    // The folder exists but is empty, so the lookup of the driver file fails there and the box
    // must name the complete path.
    MyTarvenhold.strDrivers = drivers;
    publishSettings();
    writeTestFile(projectFile(QStringLiteral("01.hmi")), keypadMemory());
    copyFixture(QStringLiteral("kvx09-260.par"), QStringLiteral("01.par"));
    writeTestFile(projectFile(QStringLiteral("User1.par")), "[PARAMETERS]\r\nP100=1.0\r\n");
    startKeypad(keypadMemory());
    for (const auto &c : kDirections) {
        SCOPED_TRACE(c.direction);
        boxes.clear();
        // Taken again for each direction, so a file changed by the first command is reported there
        // and not again under the second.
        const auto before = folderSnapshot(project);

        c.command(link, host, kAddress);

        EXPECT_EQ(boxes.texts(),
            QStringList{
                QStringLiteral("File not found : ") + drivers + QStringLiteral("/KVX09V260E.wcd")});
        EXPECT_EQ(folderSnapshot(project), before);
        EXPECT_EQ(host.locks, host.releases);
        EXPECT_FALSE(link.isOpen());
    }
    EXPECT_TRUE(sentFrames().isEmpty());
}

TEST_F(CopyCommandsTest, keypadImageThatIsALink_isReplacedAndWhatItPointsToStays)
{
    // The folder lies apart from the project and carries the name of the running test, which keeps
    // its files separate from those of other tests.
    const QString canary = TestEnvironment::instance().makeFolder(QStringLiteral("kcopy-canary-")
        + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    const QString target = canary + QStringLiteral("/01.hmi");
    // The file outside has the size of a real image, so the copy to the keypad, which reads 01.hmi
    // through the link, gets an image of the right length.
    const QByteArray outside(kMemoryBytes, char(0x5A));
    copyFixture(QStringLiteral("kvx09-260.par"), QStringLiteral("01.par"));
    for (const auto &c : kDirections) {
        SCOPED_TRACE(c.direction);
        boxes.clear();
        writeTestFile(target, outside);
        // Removing a link deletes the link itself and not its target. It has to go first, because
        // QFile::link does not replace an existing file.
        QFile::remove(projectFile(QStringLiteral("01.hmi")));
        ASSERT_TRUE(QFile::link(target, projectFile(QStringLiteral("01.hmi"))));
        startKeypad(keypadMemory());

        c.command(link, host, kAddress);

        EXPECT_EQ(boxes.texts(), QStringList{kSlightVariations});
        EXPECT_EQ(readTestFile(target), outside);
        EXPECT_FALSE(QFileInfo(projectFile(QStringLiteral("01.hmi"))).isSymLink());
        // Only the size is compared, because the contents depend on the direction: one image is
        // read from the keypad, the other rebuilt from the file behind the link.
        EXPECT_EQ(file("01.hmi").size(), kMemoryBytes);
    }
}
