// The keypad frames and the link, against the keypad simulator on a pseudo-terminal.
#include "keypadcopy/KeypadLink.h"

#include "KeypadCopyFixture.h"
#include "keypadcopy/CopyClass.h"
#include "keypadcopy/KeypadFrames.h"
#include "platform/EscapeKey.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSerialPort>

using namespace keypad;

namespace {

// Keeps the tests with a silent keypad quick; it replaces the link's own time-out of two seconds.
constexpr int kShortTimeoutMs = 300;

void noProgress(int, int) { }

// Faults set one by one (designated initializers would leave the others unnamed).
template <typename Set> sim::KeypadFaults faults(Set set)
{
    sim::KeypadFaults faults;
    set(faults);
    return faults;
}

QByteArray memoryStartingWith(std::initializer_list<int> bytes)
{
    // Bytes that are not listed stay 0xFF. The list must not be longer than the memory, as the
    // loop below does not check.
    QByteArray memory(kMemoryBytes, char(0xFF));
    int i = 0;
    for (int byte : bytes)
        memory[i++] = char(byte);
    return memory;
}

// A user's Esc: posted, so it arrives when the window's events are let in between frames.
void pressEscape()
{
    // Qt takes over a posted event and deletes it after delivery, so it has to come from the heap.
    QCoreApplication::postEvent(
        qApp, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

} // namespace

TEST(KeypadFrames, everyKindCarriesItsCheckByte)
{
    const struct
    {
        const char *kind;
        QByteArray frame;
        int check;
    } cases[] = {
        {"read request", MontaTelegramaHMIPC(kReadRequest, 0, 0), 141},
        {"acknowledge at 0", MontaTelegramaHMIPC(kReadAcknowledge, 0, 0), 139},
        {"read end at 7", MontaTelegramaHMIPC(kReadEnd, 0, 7), 142},
        {"write end", MontaTelegramaPCHMI(kWriteEnd, 0, 0, 0), 143},
        {"test frame", MontaTelegramaTesteComunicacaoHMI(), 239},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // Guards the fixed positions read below: start byte at 0, display text from 1 to 32,
        // marker at 33, end byte at 42 and check byte at 43.
        ASSERT_EQ(c.frame.size(), kFrameBytes);
        EXPECT_EQ(quint8(c.frame[0]), kStx);
        EXPECT_EQ(quint8(c.frame[33]), kMarker);
        EXPECT_EQ(quint8(c.frame[42]), kEtx);
        EXPECT_EQ(quint8(c.frame[43]), c.check);
    }
    // Three different values, so that two swapped arguments would show. The casts to quint8 matter
    // because char may be signed, and 0xFF would then compare as -1.
    const QByteArray data = MontaTelegramaPCHMI(kWriteData, 0xAB, 7, 0xFF);
    EXPECT_EQ(quint8(data[34]), 1);
    EXPECT_EQ(quint8(data[39]), 0xAB);
    EXPECT_EQ(quint8(data[40]), 7);
    EXPECT_EQ(quint8(data[41]), 0xFF);
    // An unknown kind gives a frame of the usual length filled with zeros, not an empty one.
    EXPECT_EQ(MontaTelegramaHMIPC(9, 1, 1), QByteArray(kFrameBytes, '\0'));
    EXPECT_EQ(MontaTelegramaTesteComunicacaoHMI().mid(1, 32),
        QByteArray("Tarvenhold x HMI------QOR-------"));
}

TEST(KeypadFrames, displayTextAndSevenSegmentCodes)
{
    QByteArray frame(kFrameBytes, '\0');
    // The display part has a fixed width of 32: a shorter text is padded with spaces, which also
    // wipes what stood there, and a longer one is cut so that it cannot run into the marker at 33.
    EscreveLCD(frame, QStringLiteral("0123456789"));
    EXPECT_EQ(frame.mid(1, 32), QByteArray("0123456789").leftJustified(32, ' '));
    EscreveLCD(frame, QString(40, u'x'));
    EXPECT_EQ(frame.mid(1, 32), QByteArray(32, 'x'));
    EXPECT_EQ(frame.at(33), '\0');

    const struct
    {
        const char *text;
        int code;
    } codes[] = {{"8.", 0}, {"B", 255}, {"b", 193}, {"-", 253}, {"0", 3}, {" ", 255}, {"88", 255}};
    // A cleared bit lights a segment: "8." with everything lit is 0 and a blank is 255. Capital
    // and small letters differ, and a text the table does not have, such as "88", comes out blank.
    for (const auto &c : codes)
        EXPECT_EQ(Tabela7SEG(QString::fromLatin1(c.text)), c.code) << c.text;
}

TEST(KeypadFrames, repliesAreJudgedByTheirFixedBytes)
{
    EXPECT_TRUE(TestProtocolTarvenholdToHMI(QByteArray::fromHex("0255aa06bbcc03dd")));
    EXPECT_FALSE(TestProtocolTarvenholdToHMI(QByteArray::fromHex("0255aa15bbcc03dd"))); // NAK
    EXPECT_FALSE(TestProtocolTarvenholdToHMI(QByteArray::fromHex("0206"))); // short

    // The address is in bytes 4 and 5 and the end byte in byte 6. The second argument is the
    // number of bytes being read, so with 8 the addresses 0 to 7 are accepted and 8 is refused
    // with -1.
    EXPECT_EQ(replyAddress(QByteArray::fromHex("0200002a000703ff"), 8), 7);
    EXPECT_EQ(replyAddress(QByteArray::fromHex("0200002a000803ff"), 8), -1); // beyond N
    EXPECT_EQ(replyAddress(QByteArray::fromHex("0100002a000103ff"), 8), -1); // no STX
    EXPECT_EQ(replyAddress(QByteArray::fromHex("0200002a000104ff"), 8), -1); // no ETX
    EXPECT_EQ(replyAddress(QByteArray::fromHex("0200002a0001"), 8), -1);

    // Each byte is written in decimal with a space on both sides, which makes two spaces between
    // neighbours.
    EXPECT_EQ(replyText(QByteArray::fromHex("0200000600000300")),
        QStringLiteral(" 2  0  0  6  0  0  3  0 "));
}

TEST_F(KeypadCopyTest, readOfEightBytes_acknowledgesEachAddressAndEndsAtTheLast)
{
    // Nine bytes are stored but eight are read. The ninth, 81, must not arrive, so the image still
    // has its 0 at that place.
    startKeypad(memoryStartingWith({1, 4, 9, 16, 25, 36, 49, 64, 81}));
    KeypadLink link;
    QByteArray image(kMemoryBytes, '\0');

    ASSERT_EQ(link.readMemory(image, 8, noProgress), RunResult::Done);

    EXPECT_EQ(image.left(9), QByteArray::fromHex("010409101924314000"));
    // The simulator may still be reading when readMemory returns, so the frames are waited for.
    // Nine are due: the request, the acknowledgements of addresses 0 to 6, and the read end, which
    // takes the place of an acknowledgement for address 7.
    ASSERT_TRUE(keypad->waitForFrames(9, kEventWaitMs));
    const QList<sim::KeypadFrame> frames = keypad->frames();
    ASSERT_EQ(frames.size(), 9);
    EXPECT_EQ(frames[0].kind, sim::KeypadFrame::Kind::ReadRequest);
    for (int a = 0; a < 7; ++a) {
        EXPECT_EQ(frames[a + 1].kind, sim::KeypadFrame::Kind::ReadAcknowledge);
        EXPECT_EQ(frames[a + 1].address, a);
    }
    EXPECT_EQ(frames[8].kind, sim::KeypadFrame::Kind::ReadEnd);
    EXPECT_EQ(quint8(frames[8].bytes[43]), 142);
    EXPECT_TRUE(keypad->violations().isEmpty()) << qPrintable(keypad->violations().join(u'\n'));
    EXPECT_FALSE(link.isOpen());
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// A wrong address is refused as a bad reply, while a reply that is cut short or missing runs into
// the time-out. Address 7 is within the eight bytes but still wrong as the first one, 100 is
// beyond the count asked for, and 3000 is beyond the whole memory.
TEST_F(KeypadCopyTest, readThatCannotBeTrusted_failsWithTheSerialErrorAndEndsTheKeypadsTransfer)
{
    struct Case
    {
        const char *fault;
        sim::KeypadFaults faults;
        RunResult result;
    };
    const Case cases[] = {
        {"address 7 first", faults([](auto &f) { f.firstAddress = 7; }), RunResult::BadReply},
        {"address 100 first", faults([](auto &f) { f.firstAddress = 100; }), RunResult::BadReply},
        {"address 3000 first", faults([](auto &f) { f.firstAddress = 3000; }), RunResult::BadReply},
        {"address 3 skipped", faults([](auto &f) { f.skipped = {3}; }), RunResult::BadReply},
        {"a short reply", faults([](auto &f) { f.shortReplyAt = 2; }), RunResult::TimedOut},
        {"silent after 4 replies", faults([](auto &f) { f.silentAfter = 4; }), RunResult::TimedOut},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        boxes.clear();
        const QByteArray memory = memoryStartingWith({1, 4, 9, 16, 25, 36, 49, 64});
        startKeypad(memory);
        keypad->setFaults(c.faults);
        KeypadLink link;
        // Only a keypad that stays silent is waited out.
        if (c.result == RunResult::TimedOut)
            link.setReplyTimeoutMs(kShortTimeoutMs);
        QByteArray image(kMemoryBytes, char(0x55));

        EXPECT_EQ(link.readMemory(image, 8, noProgress), c.result);

        EXPECT_EQ(
            boxes.texts(), QStringList{QStringLiteral("Error : serial communication error !")});
        // Waits until the simulator has read its whole line, so the last frame in the list really
        // is the last one sent. Two is the least possible: the request and the read end that
        // releases the keypad.
        const auto frames = sentFrames();
        ASSERT_GE(frames.size(), 2);
        EXPECT_EQ(frames.last().kind, sim::KeypadFrame::Kind::ReadEnd);
        EXPECT_FALSE(link.isOpen());
    }
}

// Address 3 arrives after 4 here, and the image still has to come out in order, so a byte must be
// stored by the address in its reply and not by its turn.
TEST_F(KeypadCopyTest, readThatStillBringsEveryAddress_succeeds)
{
    struct Case
    {
        const char *fault;
        sim::KeypadFaults faults;
    };
    const Case cases[] = {
        {"address 3 after 4", faults([](auto &f) { f.swapped = {3}; })},
        {"stray bytes behind the reply of address 3", faults([](auto &f) { f.trailingAt = 3; })},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        startKeypad(memoryStartingWith({1, 4, 9, 16, 25, 36, 49, 64}));
        keypad->setFaults(c.faults);
        KeypadLink link;
        QByteArray image(kMemoryBytes, '\0');

        EXPECT_EQ(link.readMemory(image, 8, noProgress), RunResult::Done);

        EXPECT_EQ(image.left(8), QByteArray::fromHex("0104091019243140"));
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_TRUE(keypad->waitForFrames(9, kEventWaitMs));
        EXPECT_EQ(keypad->frames().last().kind, sim::KeypadFrame::Kind::ReadEnd);
    }
}

TEST_F(KeypadCopyTest, escapeDuringARead_endsItWithoutAMessageAndClosesThePort)
{
    // Has to be in place before the key is posted; the event goes to the application, not to a
    // window.
    platform::EscapeKey::install();
    startKeypad();
    KeypadLink link;
    QByteArray image(kMemoryBytes, '\0');
    int progressCalls = 0;

    // The copy window lets its events in after each frame's progress.
    const RunResult result = link.readMemory(image, kMemoryBytes, [&](int, int) {
        // Ten calls are far from the end of the memory, so the key falls in the middle of the
        // transfer.
        if (++progressCalls == 10)
            pressEscape();
        QCoreApplication::processEvents();
    });

    EXPECT_EQ(result, RunResult::Cancelled);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_FALSE(link.isOpen());
    // Opening succeeds only when the read has released the port.
    EXPECT_TRUE(link.AbrePortaSerial()); // nothing holds the port
}

TEST_F(KeypadCopyTest, portAlreadyOpen_isReportedTwiceAndNothingIsSent)
{
    startKeypad();
    KeypadLink link;
    // The same link already holds the port, so the attempt of readMemory to open it fails before a
    // frame goes out.
    ASSERT_TRUE(link.AbrePortaSerial());
    QByteArray image(kMemoryBytes, '\0');

    EXPECT_EQ(link.readMemory(image, 8, noProgress), RunResult::PortNotAvailable);

    EXPECT_EQ(boxes.texts(), QStringList(2, QStringLiteral("Not available serial port !")));
    EXPECT_TRUE(sentFrames().isEmpty());
}

TEST_F(KeypadCopyTest, portHeldByAnotherProgram_isTriedForTwoSecondsWithoutAMessage)
{
    startKeypad();
    // QSerialPort opens a device for exclusive use, and this one stays open until the test ends.
    QSerialPort other(keypad->devicePath());
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    KeypadLink link;

    EXPECT_FALSE(link.AbrePortaSerial());

    EXPECT_TRUE(boxes.boxes().isEmpty());
    // With no waits at all the next comparison would hold as 0 = 0, so an empty list is ruled out
    // first.
    ASSERT_FALSE(sleeps.waits.isEmpty());
    EXPECT_EQ(sleeps.waits.count(5), sleeps.waits.size());
    EXPECT_EQ(sleeps.waits.size(), 401); // 2005 ms of 5 ms waits: more than 2000
}

TEST_F(KeypadCopyTest, identifyFirmwareVersion_readsTheKeypadsFirstTwoBytes)
{
    const struct
    {
        int high, low;
        const char *version;
    } cases[] = {{1, 4, "2.60"}, {0, 250, "2.50"}, {1, 36, "2.92"}};
    // The two bytes form the version times 100, high byte first: 1 x 256 + 4 = 260 gives "2.60",
    // and 1 x 256 + 36 = 292 gives "2.92".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        startKeypad(memoryStartingWith({c.high, c.low}));
        CopyClass copy;
        EXPECT_EQ(copy.IdentifyFirmwareVersion(), QString::fromLatin1(c.version));
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// The one test that waits in real time: a keypad that never answers.
TEST_F(KeypadCopyTest, noKeypad_givesTheSerialErrorAfterTwoSecondsAndNoVersion)
{
    // Destroying the factory takes it out again, so the port created from here on is the system's
    // own.
    fastLines.reset(); // the keypad's own line and time-out
    startKeypad();
    keypad->setFaults(faults([](auto &f) { f.silentAfter = 0; }));
    QElapsedTimer clock;
    clock.start();

    CopyClass copy;
    EXPECT_EQ(copy.IdentifyFirmwareVersion(), QString());

    // The lower limit shows that the full time-out was waited out. The upper one leaves room for a
    // slow machine, but not for a second wait of two seconds.
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Error : serial communication error !")});
}
