/*
 * Checks message boxes, confirmations and sounds without showing or playing anything.
 * ScriptedMessageBoxes hands out prepared answers and records each request, while RecordedSounds
 * records plays and beeps; both are created before the call under test, and the records are
 * examined after it. The behaviour is steered by option strings in MyConf, which a test sets
 * before each call that depends on them.
 */
#include "common/Messages.h"

#include "CommonFixture.h"
#include "common/Sounds.h"
#include "tests/support/RecordedSounds.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QDir>

namespace {

using namespace platform;

class Messages : public CommonTest
{
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        makeBaseFolder("messages");
        // QDMsg changes the current folder while its box is open. The folder is kept here so that
        // a test can check that it comes back, and so that TearDown restores it even when a test
        // stops early.
        previousFolder = QDir::currentPath();
    }
    void TearDown() override
    {
        QDir::setCurrent(previousFolder);
        CommonTest::TearDown();
    }
    QString previousFolder;
};

TEST_F(Messages, aMessageIsTitledByTheProgramAndShownFromTheHelpFolder)
{
    ScriptedMessageBoxes boxes;
    QString folderDuringBox;
    // The folder has to be read while the box is open, because it is the previous one again once
    // QDMsg has returned.
    boxes.onBox = [&](const MessageBoxRequest &) { folderDuringBox = QDir::currentPath(); };
    boxes.answerNext(MessageAnswer::No);

    const int answer = QDMsg("Serial port is not available -> COM1", 4 + 32, "/help/Qundrae.html");

    EXPECT_EQ(answer, MessageAnswer::No);
    ASSERT_EQ(boxes.boxes().size(), 1);
    const MessageBoxRequest &box = boxes.boxes().front();
    EXPECT_EQ(box.title, "Tarvenhold v5.60");
    EXPECT_EQ(box.text, "Serial port is not available -> COM1");
    EXPECT_EQ(box.style, 36) << "no help button without a context";
    EXPECT_EQ(box.helpFile, "");
    // Canonical paths are compared because the current folder may be reported in another spelling,
    // for instance with links resolved.
    EXPECT_EQ(QDir(folderDuringBox).canonicalPath(), QDir(MyTarvenhold.strHelps).canonicalPath());
    EXPECT_EQ(QDir::currentPath(), previousFolder) << "the previous folder is current again";
}

TEST_F(Messages, aHelpContextAddsTheHelpButtonForThatContext)
{
    ScriptedMessageBoxes boxes;
    QDMsg("Incorrect screen resolution", 48, "/help/Qundrae.html", 101);
    ASSERT_EQ(boxes.boxes().size(), 1);
    // The context adds 16384 to the style, here 48 + 16384 = 16432, and lets the help file
    // through; in the test above, the same file name without a context arrives empty.
    EXPECT_EQ(boxes.boxes().front().style, 48 + 16384);
    EXPECT_EQ(boxes.boxes().front().helpFile, "/help/Qundrae.html");
    EXPECT_EQ(boxes.boxes().front().helpContext, 101);
}

TEST_F(Messages, aConfirmationAsksInTheUsersLanguageUnlessConfirmationsAreOff)
{
    struct Case
    {
        const char *option;
        int answer;
        bool asked;
        bool result;
    };
    // Only the exact text "No" skips the question, and the result is then true whatever answer was
    // prepared. When the box is shown, nothing but Yes confirms.
    const Case cases[] = {
        {"Yes", MessageAnswer::Yes, true, true},
        {"Yes", MessageAnswer::No, true, false},
        {"", MessageAnswer::Yes, true, true}, // only "No" switches them off
        {"no", MessageAnswer::No, true, false},
        {"Yes", MessageAnswer::Cancel, true, false}, // a box closed without an answer
        {"No", MessageAnswer::No, false, true},
    };
    // The language is set before the two Select calls, since the question compared below is the
    // English text.
    MyConf.strLanguage = "English";
    SelectLanguage();
    SelectHelpFile();
    for (const Case &c : cases) {
        // A recorder per case keeps boxes and unused answers from carrying over to the next one.
        ScriptedMessageBoxes boxes;
        boxes.answerNext(c.answer);
        MyConf.strConfirmAction = c.option;
        EXPECT_EQ(ConfirmAction(1020), c.result) << c.option << c.answer;
        ASSERT_EQ(boxes.boxes().size(), c.asked ? 1 : 0) << c.option;
        if (c.asked) {
            EXPECT_EQ(boxes.boxes().front().text, "Remove the project ?");
            EXPECT_EQ(boxes.boxes().front().style, 36);
        }
    }

    ScriptedMessageBoxes boxes;
    MyConf.strConfirmAction = "Yes";
    ConfirmAction(1020, 55);
    ASSERT_EQ(boxes.boxes().size(), 1);
    // ConfirmAction hands its second argument on as the help context, so the style grows from 36
    // to 36 + 16384.
    EXPECT_EQ(boxes.boxes().front().style, 36 + 16384);
    EXPECT_EQ(boxes.boxes().front().helpFile, MyTarvenhold.strHelps + "/Qundrae.html");
    EXPECT_EQ(boxes.boxes().front().helpContext, 55);
}

TEST_F(Messages, soundsPlayFromTheMediaFolderUnlessSwitchedOff)
{
    RecordedSounds sounds;
    // An empty option counts as on; only the first two of the four calls leave a record, as the
    // last two run under "No", where Sound_Warn is silent as well.
    MyConf.strSound = "";
    RunWaveFileIfPossible("Alert.wav", true);
    MyConf.strSound = "Yes";
    RunWaveFileIfPossible("Complete.wav", false);
    MyConf.strSound = "No";
    RunWaveFileIfPossible("NIMClick.wav", true);
    Sound_Warn(3);
    ASSERT_EQ(sounds.played.size(), 2);
    EXPECT_EQ(sounds.played[0].path, MyTarvenhold.strMedia + "/Alert.wav");
    EXPECT_TRUE(sounds.played[0].async);
    EXPECT_EQ(sounds.played[1].path, MyTarvenhold.strMedia + "/Complete.wav");
    EXPECT_FALSE(sounds.played[1].async);
    EXPECT_EQ(sounds.beeps, 0);

    MyConf.strSound = "Yes";
    // The argument is the number of beeps, so 0 is silent even with sounds on.
    Sound_Warn(0);
    EXPECT_EQ(sounds.beeps, 0);
    Sound_Warn(3);
    EXPECT_EQ(sounds.beeps, 3);

    sounds.waveOutput = false;
    EXPECT_FALSE(CanPlayWaves());
    RunWaveFileIfPossible("Alert.wav", true);
    EXPECT_EQ(sounds.played.size(), 2) << "nothing plays without a wave output";
}

TEST_F(Messages, theClosingSoundFollowsItsOwnOptionAndTheSoundsOption)
{
    RecordedSounds sounds;
    // Both options have to allow the closing sound. Each is set to "No" in turn to show that one
    // alone is enough to silence it. With both on, it plays asynchronously, so the caller need not
    // wait for its end.
    MyConf.strSoundClosingWindow = "No";
    Sound_CloseWindow();
    EXPECT_TRUE(sounds.played.isEmpty());

    MyConf.strSoundClosingWindow = "Yes";
    MyConf.strSound = "No";
    Sound_CloseWindow();
    EXPECT_TRUE(sounds.played.isEmpty());

    MyConf.strSound = "Yes";
    Sound_CloseWindow();
    ASSERT_EQ(sounds.played.size(), 1);
    EXPECT_EQ(sounds.played[0].path, MyTarvenhold.strMedia + "/ir_end.wav");
    EXPECT_TRUE(sounds.played[0].async);
}

} // namespace
