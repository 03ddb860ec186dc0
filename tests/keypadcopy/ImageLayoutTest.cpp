// The keypad image's writer (the communication library) and reader (the keypad copy)
// held to one layout: golden images, kept words, the motor formulas, and the round trip.
#include "KeypadCopyFixture.h"
#include "common/Records.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/UnitNames.h"
#include "keypadcopy/KeypadBlockConversion.h"
#include "parameters/CommunicateClass.h"
#include "parameters/KeypadImageLayout.h"

#include <memory>

using namespace keypadimage;

namespace {

// The byte offset of a parameter's slot in a set, by the shipped KVX-09 2.60 description.
int slotOffset(int number, int address = 1)
{
    // The description is loaded again on each call, because the slots follow from the parameter
    // table of the drive at this address. EXPECT is used here since ASSERT may only stand in a
    // function that returns void.
    EXPECT_TRUE(ReadFile_Driver(address));
    for (const Slot &slot : keypadSlots(guParameter[std::size_t(address)])) {
        if (slot.number == number)
            return slot.offset;
    }
    // The test goes on after this with offset 0, which is the slot of P023, so a comparison that
    // follows may fail as well; the message here names the real cause.
    ADD_FAILURE() << "no slot for P" << number;
    return 0;
}

// Runs the writer for one address. The file name handed over has no effect: for address 1 the
// tests put their input in 01.par and find the result in 01.hmi.
bool buildImage(int address = 1)
{
    const auto communicate = std::make_unique<CommunicateClass>();
    return communicate->GeraArquivoHMI(QStringLiteral("ignored.par"), address);
}

// Swaps one whole line, found by how it begins, in a copy of the file. The line needs a CR LF
// before and after it, so the very first line of a file cannot be replaced.
QByteArray withContent(QByteArray file, const QByteArray &line, const QByteArray &replacement)
{
    // The leading CR LF ties the match to the start of a line. With the match at 20 and the next
    // CR LF at 28, the replaced part begins at 22 and is 28 - 20 - 2 = 6 bytes long, as in
    // "P202=1".
    const qsizetype at = file.indexOf("\r\n" + line);
    EXPECT_GE(at, 0) << line.constData();
    const qsizetype end = file.indexOf("\r\n", at + 2);
    return file.replace(at + 2, end - at - 2, replacement);
}

} // namespace

TEST_F(KeypadCopyTest, newImageFromParameterFile_equalsTheGoldenImage)
{
    copyFixture(QStringLiteral("kvx09-260.par"), QStringLiteral("01.par"));

    ASSERT_TRUE(buildImage());

    const QByteArray image = readTestFile(projectFile(QStringLiteral("01.hmi")));
    // An assertion, because the lines below index into the image and a shorter file would be read
    // past its end.
    ASSERT_EQ(image.size(), kImageBytes);
    EXPECT_EQ(quint8(image[0]), 1); // P023 2.60: 260, high byte first
    EXPECT_EQ(quint8(image[1]), 4);
    EXPECT_EQ(wordAt(image, slotOffset(409)), 1000); // 2.703 x 8192 x 14 / 310
    EXPECT_EQ(wordAt(image, slotOffset(410)), 2048); // 2.5 x 8192 / 10 A of code 6
    EXPECT_EQ(wordAt(image, slotOffset(411)), 499);
    // A negative content is stored as its 16-bit two's complement: 65536 - 5 = 65531.
    EXPECT_EQ(wordAt(image, slotOffset(163)), 65531); // -5
    // The single words above tell which formula is off; this comparison of the whole image catches
    // a difference in any other byte.
    EXPECT_EQ(image, fixture(QStringLiteral("kvx09-260.hmi")));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << qPrintable(boxes.texts().join(u'\n'));
}

// Both parameters have a slot of two words, and P202 decides which of the two is filled while the
// other is 0. They go opposite ways: with P202 at 1 or 2, P136 uses its second word and P169 its
// first; with 3 or 4 it is the reverse.
TEST_F(KeypadCopyTest, controlMode_choosesTheWordsOfP136AndP169)
{
    struct Case
    {
        QByteArray p202;
        quint16 p136First, p136Second, p169First, p169Second;
    };
    // P136 3 (its own unit plain, P990's in tenths), P169 12.5 (tenths in both).
    const Case cases[] = {
        {"P202=1", 0, 3, 125, 0},
        {"P202=2", 0, 3, 125, 0},
        {"P202=3", 30, 0, 0, 125},
        {"P202=4", 30, 0, 0, 125},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.p202.constData());
        writeTestFile(projectFile(QStringLiteral("01.par")),
            withContent(fixture(QStringLiteral("kvx09-260.par")), "P202=", c.p202));
        // An image that is already there passes some of its words on to the next one, so each case
        // has to start without one.
        QFile::remove(projectFile(QStringLiteral("01.hmi")));
        ASSERT_TRUE(buildImage());
        const QByteArray image = readTestFile(projectFile(QStringLiteral("01.hmi")));
        EXPECT_EQ(wordAt(image, slotOffset(136)), c.p136First);
        // The second word of a slot starts two bytes after the first.
        EXPECT_EQ(wordAt(image, slotOffset(136) + 2), c.p136Second);
        EXPECT_EQ(wordAt(image, slotOffset(169)), c.p169First);
        EXPECT_EQ(wordAt(image, slotOffset(169) + 2), c.p169Second);
    }
}

// Rebuilding over an old image must not touch three kinds of content: the kept words, even where
// the parameter file has a line for them, the keypad's own words, and whatever lies above the
// first set.
TEST_F(KeypadCopyTest, existingImage_keepsItsKeptWordsKeypadWordsAndUpperBlocks)
{
    QByteArray par = fixture(QStringLiteral("kvx09-260.par"));
    par.append("P324=77\r\nP505=88\r\n");
    writeTestFile(projectFile(QStringLiteral("01.par")), par);
    // With all bytes alike, a word left alone reads 0xA5A5 wherever it lies and in either byte
    // order.
    const QByteArray old(kImageBytes, char(0xA5));
    writeTestFile(projectFile(QStringLiteral("01.hmi")), old);

    ASSERT_TRUE(buildImage());

    const QByteArray image = readTestFile(projectFile(QStringLiteral("01.hmi")));
    ASSERT_EQ(image.size(), kImageBytes);
    for (int n : {324, 500, 505, 511, 600, 603, 610, 612})
        EXPECT_EQ(wordAt(image, slotOffset(n)), 0xA5A5) << "P" << n;
    // setBytes gives the length of one set, so the comparison runs from the end of the first set
    // to the end of the image. The table in guParameter must be loaded by then, which the calls
    // above have done.
    EXPECT_EQ(image.mid(setBytes(keypadSlots(guParameter[1]))),
        old.mid(setBytes(keypadSlots(guParameter[1]))));
    // The old word here was 0xA5A5, so 260 proves that the image was really rewritten and the
    // checks above did not pass on an untouched file.
    EXPECT_EQ(wordAt(image, 0), 260);
}

// Only the firmware in the drive record changes; the parameter file is still the 2.60 fixture. A
// new image gets starting values for the keypad's words, and a second build must leave them as
// they then are.
TEST_F(KeypadCopyTest, newImageOfFirmware192_getsTheKeypadWordsAndKeepsThemWhenRebuilt)
{
    setDriveFirmware(QStringLiteral("1.92"));
    copyFixture(QStringLiteral("kvx09-260.par"), QStringLiteral("01.par"));

    ASSERT_TRUE(buildImage());
    QByteArray image = readTestFile(projectFile(QStringLiteral("01.hmi")));
    const int numbers[] = {600, 601, 602, 603, 610, 612};
    const quint16 expected[] = {227, 128, 4, 1072, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(wordAt(image, slotOffset(numbers[i])), expected[i]) << "P" << numbers[i];

    // 999 differs from the starting value 227, so a build that filled the word in again would
    // show.
    setWordAt(image, slotOffset(600), 999);
    writeTestFile(projectFile(QStringLiteral("01.hmi")), image);
    ASSERT_TRUE(buildImage());
    EXPECT_EQ(wordAt(readTestFile(projectFile(QStringLiteral("01.hmi"))), slotOffset(600)), 999);
}

TEST_F(KeypadCopyTest, imageThatCannotBeBuilt_isRefusedByNameAndTheOldImageStays)
{
    struct Case
    {
        QByteArray line, replacement;
        QString named;
    };
    // Each case spoils one line of a good file, so the message can only be about that parameter.
    // The last one is out of range: -40000 lies below -32768, the lowest value a 16-bit word can
    // hold.
    const Case cases[] = {
        {"P401=", "P401=0.0", QStringLiteral("P401")},
        {"P400=", "P400=0", QStringLiteral("P400")},
        {"P295=", "P295=99", QStringLiteral("P295")}, // a code with no rated current
        {"P205=", "P205=abc", QStringLiteral("P205")},
        {"P163=", "P163=-40000", QStringLiteral("P163")},
    };
    const QByteArray old(kImageBytes, char(0x11));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.replacement.constData());
        // The recorder collects over the whole test, and exactly one box is expected for each
        // case.
        boxes.clear();
        writeTestFile(projectFile(QStringLiteral("01.par")),
            withContent(fixture(QStringLiteral("kvx09-260.par")), c.line, c.replacement));
        writeTestFile(projectFile(QStringLiteral("01.hmi")), old);

        EXPECT_FALSE(buildImage());

        // Stops the test when no box was shown, since constFirst needs a list that is not empty.
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_TRUE(boxes.texts().constFirst().contains(c.named))
            << qPrintable(boxes.texts().constFirst());
        EXPECT_EQ(readTestFile(projectFile(QStringLiteral("01.hmi"))), old);
    }
}

TEST_F(KeypadCopyTest, existingImageOfAnotherSize_isRefusedAndLeftAlone)
{
    copyFixture(QStringLiteral("kvx09-260.par"), QStringLiteral("01.par"));
    const QByteArray old(2047, char(0x22));
    writeTestFile(projectFile(QStringLiteral("01.hmi")), old);

    EXPECT_FALSE(buildImage());

    EXPECT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(readTestFile(projectFile(QStringLiteral("01.hmi"))), old);
}

TEST_F(KeypadCopyTest, imageWithoutItsDriverFile_isNotBuiltAndTheOldImageStays)
{
    copyFixture(QStringLiteral("kvx09-260.par"), QStringLiteral("01.par"));
    const QByteArray old(kImageBytes, char(0x33));
    writeTestFile(projectFile(QStringLiteral("01.hmi")), old);
    // The builder sees the new folder only through the published settings, so changing the record
    // in memory must be followed by publishing it.
    MyTarvenhold.strDrivers = base + QStringLiteral("/Drivers"); // empty
    publishSettings();

    EXPECT_FALSE(buildImage());

    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.texts().constFirst().contains(QStringLiteral("KVX09V260E.wcd")))
        << qPrintable(boxes.texts().constFirst());
    EXPECT_EQ(readTestFile(projectFile(QStringLiteral("01.hmi"))), old);
}

// Number and content belong together by their position in the two lists. The pairs are given out
// of order on purpose: the file must list them by rising number, each padded to three digits.
TEST_F(KeypadCopyTest, parameterFileFromPairs_writesEveryPairButTheKeptWordsAndTheTwins)
{
    QList<qint32> numbers{100, 23, 324, 505, 990, 991, 101};
    QStringList contents{"5.0", "2.60", "7", "8", "40.0", "125.0", "6.5"};
    const QString file = projectFile(QStringLiteral("User1.par"));

    const auto communicate = std::make_unique<CommunicateClass>();
    ASSERT_TRUE(communicate->GeraArquivoPar(file, kAddress, numbers, contents));

    EXPECT_EQ(
        readTestFile(file), QByteArray("[PARAMETERS]\r\nP023=2.60\r\nP100=5.0\r\nP101=6.5\r\n"));
}

TEST_F(KeypadCopyTest, kvx09Descriptions_giveTheMotorParametersTheUnitsBothDirectionsAssume)
{
    // The builder converts P400/P401 to drive integers and takes P403 as written; the
    // reader takes P400/P401 as user values and P403 as a raw word. They agree only when
    // P400 and P403 are plain and P401 is in tenths.
    for (const char *firmware :
        {"1.92", "2.13", "2.40", "2.41", "2.60", "2.61", "2.62", "3.10", "3.11"}) {
        SCOPED_TRACE(firmware);
        // The description that gets loaded depends on the model and firmware of the drive record,
        // so the drive is set before the file is read.
        setTestDrive(kAddress, QStringLiteral("KVX-09"), QString::fromLatin1(firmware));
        ASSERT_TRUE(ReadFile_Driver(kAddress));
        const tParameter &table = guParameter[kAddress];
        EXPECT_EQ(unitName(table.intUnit[400]), QStringLiteral("DirectF0"));
        EXPECT_EQ(unitName(table.intUnit[403]), QStringLiteral("DirectF0"));
        EXPECT_EQ(unitName(table.intUnit[401]), QStringLiteral("CurrentF1"));
    }
}

TEST_F(KeypadCopyTest, roundTripThroughTheImage_givesBackEveryCarriedContent)
{
    copyFixture(QStringLiteral("kvx09-260.par"), QStringLiteral("01.par"));
    ASSERT_TRUE(buildImage());
    const QByteArray image = readTestFile(projectFile(QStringLiteral("01.hmi")));
    const QString back = projectFile(QStringLiteral("back.par"));

    // The second argument picks the first set of the image, the one the builder has just filled.
    ASSERT_EQ(keypad::ConverteArquivoHMIParaArquivoPAR(image, 0, back, kAddress),
        keypad::BlockResult::Written);

    const auto original = parameterFile(projectFile(QStringLiteral("01.par")));
    const auto returned = parameterFile(back);
    ASSERT_TRUE(ReadFile_Driver(kAddress));
    int compared = 0;
    for (const auto &[n, content] : original) {
        // The keypad's own words (P600..P612) come back as the image holds them, not as
        // the file gave them; the kept words and the twins are never carried.
        if (isKeypadWord(n))
            continue;
        // Decided from the original file and the description alone, so a parameter the reader
        // drops fails below instead of being skipped. Below 100 only P023 is carried.
        const bool carried = (n == 23 || n >= 100) && !isKeptWord(n) && n != 990 && n != 991
            && guParameter[kAddress].blnExists[std::size_t(n)];
        if (!carried) {
            EXPECT_EQ(returned.count(n), 0u) << "P" << n;
            continue;
        }
        ASSERT_EQ(returned.count(n), 1u) << "P" << n;
        // These three pass through a scaled integer and lose a little. For P410 with 10 A one
        // count is 10 / 8192, about 0.0012, well inside the tolerance.
        if (n >= 409 && n <= 411)
            EXPECT_NEAR(returned.at(n).toDouble(), content.toDouble(), 0.01) << "P" << n;
        else
            EXPECT_EQ(returned.at(n), content) << "P" << n;
        ++compared;
    }
    // Without this lower limit an empty or unreadable parameter file would pass, as the loop would
    // have nothing to compare.
    EXPECT_GT(compared, 150); // the fixture carries the whole description
    EXPECT_EQ(returned.at(163), QStringLiteral("-5"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << qPrintable(boxes.texts().join(u'\n'));
}

TEST_F(KeypadCopyTest, motorWordsOfTheWorkedExample_decodeToTheirUserValues)
{
    // The inputs of the formulas are all set below, so the results do not hang on the motor data
    // of the fixture. For P410 the way back is 2048 x 10 / 8192 = 2.5.
    QByteArray image = fixture(QStringLiteral("kvx09-260.hmi"));
    setWordAt(image, slotOffset(400), 380);
    setWordAt(image, slotOffset(401), 100); // 10.0 A
    setWordAt(image, slotOffset(403), 60);
    setWordAt(image, slotOffset(409), 1000);
    setWordAt(image, slotOffset(410), 2048);
    setWordAt(image, slotOffset(411), 500);
    setWordAt(image, slotOffset(295), 6); // 10 A

    const auto block = keypad::decodeBlock(image, 0, kAddress);

    ASSERT_TRUE(block);
    // Numbers and contents are parallel lists. The number must be in the block: indexOf gives -1
    // for one that is missing, and at() does not accept that.
    const auto contentOf = [&](int n) { return block->contents.at(block->numbers.indexOf(n)); };
    EXPECT_EQ(contentOf(409), QStringLiteral("2.703"));
    EXPECT_EQ(contentOf(411), QStringLiteral("3.58"));
    EXPECT_EQ(contentOf(410), QStringLiteral("2.5"));
}

// The cases sit on both sides of each limit: the version word must lie from 100 to 999, that is
// 1.00 to 9.99, and the two times may not go above 9999. One bad word is enough to refuse the
// whole set.
TEST_F(KeypadCopyTest, implausibleSet_decodesToNothing)
{
    struct Case
    {
        int number;
        quint16 word;
        bool plausible;
    };
    const Case cases[] = {
        {23, 65535, false}, // an empty memory
        {23, 99, false},
        {23, 100, true},
        {23, 999, true},
        {23, 1000, false},
        {100, 10000, false},
        {101, 9999, true},
        {101, 10000, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "P" << c.number << " = " << c.word);
        // A fresh copy for each case, so that a single word differs from a set known to decode.
        QByteArray image = fixture(QStringLiteral("kvx09-260.hmi"));
        setWordAt(image, slotOffset(c.number), c.word);
        EXPECT_EQ(keypad::decodeBlock(image, 0, kAddress).has_value(), c.plausible);
    }
}
