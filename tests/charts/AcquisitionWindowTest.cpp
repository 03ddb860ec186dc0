// The acquisition window headless: its checks as the user types and chooses, the start
// buttons, taking over a chart file, and a run on the window's own timers.
#include "ChartsFixture.h"
#include "charts/ChartInfo.h"
#include "charts/frmAcquireVar.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "platform/SettingsStore.h"
#include "tests/support/EnterKey.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using sim::parameter;

namespace {

// The user's gestures.
void choose(QComboBox *list, int index)
{
    // Setting the index from code does not emit activated, which Qt keeps for choices made by the
    // user, so it is emitted by hand.
    list->setCurrentIndex(index);
    emit list->activated(index);
}
// Key by key: each keystroke is checked on its own.
void type(QLineEdit *box, const QString &text)
{
    // With the old text selected the first key replaces it. An empty text has no keys to send, so
    // Delete removes the selection instead.
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}
// The whole text at once, as when pasted.
void paste(QLineEdit *box, const QString &text)
{
    // setText does not emit textEdited, so the signal is sent by hand. The checks then see the
    // finished text once, without the shorter texts that typing passes through.
    box->setText(text);
    emit box->textEdited(text);
}
void leave(QWidget *box)
{
    // The event is sent straight to the box, so leaving it does not depend on which widget or
    // window has the real focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// Opens the window on a project of three drives of different models. The helpers above act as the
// user; what the window accepted is read back from its boxes, from the messages shown and from
// uChartInfo, the shared record of the chart settings.
class AcquisitionWindowTest : public ChartsTest
{
protected:
    void SetUp() override
    {
        ChartsTest::SetUp();
        addDrive(1, QStringLiteral("KVX-09"), QStringLiteral("2.61"));
        addDrive(2, QStringLiteral("ZRT-03"), QStringLiteral("1.30"));
        addDrive(3, QStringLiteral("KVX-08"), QStringLiteral("3.00"));
        // The window opens on this drive, so tests that choose no address work with the KVX-09.
        MyProject.intSelectedDrive = 1;
    }

    // Each call builds a new window and destroys the one before, so a reference from an earlier
    // call must not be used afterwards.
    frmAcquireVar &open()
    {
        // The free space is read at each query, so a test can change freeBytes while the window is
        // open.
        window = std::make_unique<frmAcquireVar>([this](const QString &) { return freeBytes; });
        window->show();
        return *window;
    }

    // isVisible is true just when the window itself is shown too, which is why open calls show.
    bool startShown() const { return window->cmdStart()->isVisible(); }
    bool triggerShown() const { return window->cmdTrigger()->isVisible(); }

    qint64 freeBytes = 50LL * 1000 * 1000 * 1000;
    std::unique_ptr<frmAcquireVar> window;
};

TEST_F(AcquisitionWindowTest, opensOnTheSelectedDriveWithItsDefaults)
{
    frmAcquireVar &w = open();
    EXPECT_EQ(w.windowTitle(), "Acquire Parameter");
    EXPECT_EQ(w.rtfFileName()->text(), project + "/Test.cht");
    EXPECT_EQ(w.cboDriveAddress()->count(), 3);
    EXPECT_EQ(w.cboDriveAddress()->currentText(), "01");
    EXPECT_EQ(w.cboNumberOfParameters()->currentText(), "01");
    EXPECT_EQ(w.cboPXXXn(1)->currentText(), "000");
    EXPECT_TRUE(w.cboPXXXn(1)->isEnabled());
    EXPECT_FALSE(w.cboPXXXn(2)->isEnabled());
    // findText gives -1 for an entry that is not in the list. P012 below is the counter-check that
    // the list was filled.
    EXPECT_EQ(w.cboPXXXn(1)->findText("990"), -1)
        << "a KVX-09's second descriptions are no parameters";
    EXPECT_GE(w.cboPXXXn(1)->findText("012"), 0);
    EXPECT_EQ(w.cboTimeBetweenPointsUnit()->currentText(), "s");
    EXPECT_EQ(w.txtTimeBetweenPoints()->text(), "1");
    EXPECT_EQ(w.lblTimeBetweenPointsRange()->text(), "1 ... 65 s");
    EXPECT_EQ(w.txtNumberOfPoints()->text(), "5");
    EXPECT_EQ(w.cboTriggerMode()->currentText(), "Manual");
    EXPECT_EQ(w.cboEvent()->currentText(), "<PXXX> = Content");
    EXPECT_FALSE(w.cboEvent()->isEnabled());
    EXPECT_EQ(w.txtContent()->text(), "0");
    EXPECT_TRUE(startShown());
    EXPECT_FALSE(triggerShown());
    EXPECT_FALSE(w.cmdViewChart()->isVisible());
    // The defaults must be in the shared record as soon as the window opens, not just in the
    // boxes.
    EXPECT_EQ(uChartInfo.strFileName, project + "/Test.cht");
    EXPECT_EQ(uChartInfo.strDriveAddress, "01");
    EXPECT_EQ(uChartInfo.strNumberOfPoints, "5");
    EXPECT_EQ(uChartInfo.strScanTime, "1");
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// The acquisition names no button for Enter: it presses the focused button, and in a box or
// list none.
TEST_F(AcquisitionWindowTest, enterPressesTheFocusedButtonAndElsewhereNone)
{
    expectEnterPressesTheFocusedButton(&open());
}

TEST_F(AcquisitionWindowTest, theIntervalIsCheckedAsItIsTypedAndLeft)
{
    frmAcquireVar &w = open();
    QLineEdit *box = w.txtTimeBetweenPoints();
    struct Step
    {
        int unit; // -1: keep
        const char *typed; // key by key
        bool leaves;
        QStringList messages;
        const char *after;
    };
    // The steps share one box, and each starts from the text the step before left. A number that
    // is too large is refused at the key that makes it so, and the text before that key comes
    // back. One that is too small, as 150 ms, may be the start of a longer number, so it is
    // refused on leaving, and the last good value comes back.
    const Step steps[] = {
        {0, "1500", false, {}, "1500"}, // through 1, 15, 150 without a word
        {-1, "150", false, {}, "150"},
        {-1, nullptr, true, {"Value out of range !"}, "1500"},
        {-1, "70000", false, {"Value out of range !"}, "7000"}, // 7, 70, 700, 7000 pass
        {-1, "1x", false, {}, "7000"}, // "1" stands, "1x" brings back 7000
        {-1, "200", true, {}, "200"},
        {1, "66", false, {"Value out of range !"}, "6"},
        {-1, "65", false, {}, "65"},
        {-1, "0", false, {"Value out of range !"}, "65"},
    };
    for (const Step &s : steps) {
        // The trace needs a text, and a step that just leaves the box has none.
        SCOPED_TRACE(s.typed ? s.typed : "(leaves)");
        boxes.clear();
        if (s.unit >= 0)
            choose(w.cboTimeBetweenPointsUnit(), s.unit);
        if (s.typed)
            type(box, QLatin1String(s.typed));
        if (s.leaves)
            leave(box);
        EXPECT_EQ(boxes.texts(), s.messages);
        EXPECT_EQ(box->text(), s.after);
        // The record follows the box at each step, even with 150, which stands until the box is
        // left.
        EXPECT_EQ(uChartInfo.strScanTime, s.after);
    }
    // The decimal is rounded up to 3, not cut to 2.
    paste(box, "2.6");
    EXPECT_EQ(box->text(), "3") << "a whole number";
}

TEST_F(AcquisitionWindowTest, anHhMmSsIntervalIsCheckedWhenItsBoxIsLeft)
{
    frmAcquireVar &w = open();
    // Entry 2 is hh:mm:ss, which swaps the plain number box for the masked one.
    choose(w.cboTimeBetweenPointsUnit(), 2);
    EXPECT_TRUE(w.mebTimeBetweenPoints()->isVisible());
    EXPECT_FALSE(w.txtTimeBetweenPoints()->isVisible());
    EXPECT_TRUE(w.lblElapsedTime()->isVisible());
    EXPECT_EQ(w.mebTimeBetweenPoints()->text(), "00:00:01");
    // A refused interval is not put back here, unlike in the number box: the text stays for the
    // user to correct. Hours end at 23, minutes and seconds at 59, and an interval of zero is out
    // of range as well.
    const struct
    {
        const char *typed;
        const char *shown;
        QStringList messages;
    } cases[] = {
        {"24:00:00", "24:00:00", {"Value out of range !"}},
        {"00:60:00", "00:60:00", {"Value out of range !"}},
        {"00:00:60", "00:00:60", {"Value out of range !"}},
        {"00:00:00", "00:00:00", {"Value out of range !"}},
        {"1", "1_:__:__", {"Incorrect value: use format hh:mm:ss"}},
        {"23:59:59", "23:59:59", {}},
        {"00:01:30", "00:01:30", {}},
    };
    for (const auto &c : cases) {
        boxes.clear();
        w.mebTimeBetweenPoints()->setText(QLatin1String(c.typed));
        // Setting the text raises no message by itself; the check runs when the box is left.
        leave(w.mebTimeBetweenPoints());
        EXPECT_EQ(boxes.texts(), c.messages) << c.typed;
        // displayText includes the blanks of the mask, so a lone 1 shows as "1_:__:__"; text would
        // leave the blanks out.
        EXPECT_EQ(w.mebTimeBetweenPoints()->displayText(), c.shown) << "kept as typed";
    }
    EXPECT_TRUE(startShown()) << "the masked box is no part of the start check";
}

TEST_F(AcquisitionWindowTest, theNumberOfPointsIsWholeAndMustFitOnTheDisk)
{
    frmAcquireVar &w = open();
    QLineEdit *box = w.txtNumberOfPoints();
    paste(box, "12.6");
    EXPECT_EQ(box->text(), "13");
    EXPECT_EQ(uChartInfo.strNumberOfPoints, "13");
    // One below and one above the range, which runs from 1 to 2,000,000,000. Both bring back the
    // 13.
    for (const char *refused : {"0", "2000000001"}) {
        boxes.clear();
        paste(box, QLatin1String(refused));
        EXPECT_EQ(boxes.texts(), QStringList{"Value out of range !"}) << refused;
        EXPECT_EQ(box->text(), "13");
    }
    // Inside the range, so it is the disk that refuses it: at 40 bytes a point the estimate is
    // about 80 GB.
    paste(box, "2000000000");
    EXPECT_EQ(box->text(), "13") << "2000000000 points do not fit on 50 GB";

    // 6 points of one parameter need 2 x (350 + 90 + 30) = 940 bytes, 5 points 900.
    paste(box, "5");
    boxes.clear();
    // 100,000,000 bytes are kept in reserve, and the free space must be more than the reserve plus
    // the need. With exactly 940 above the reserve 6 points are refused; with 941 they are
    // accepted.
    freeBytes = 100000000 + 940;
    paste(box, "6");
    EXPECT_EQ(boxes.texts(),
        QStringList{"Insufficient disk space: 100,000,940 bytes. Required space: 940 bytes"});
    EXPECT_EQ(box->text(), "5");
    boxes.clear();
    freeBytes = 100000000 + 941;
    paste(box, "6");
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(box->text(), "6");
    EXPECT_EQ(uChartInfo.strNumberOfPoints, "6");

    // Choosing more parameters runs the estimate again: 1000 bytes for two.
    choose(w.cboNumberOfParameters(), 1);
    // Two parameters at 6 points need 2 x (350 + 90 + 60) = 1000 bytes, and 941 are free above the
    // reserve.
    EXPECT_EQ(boxes.texts(),
        QStringList{"Insufficient disk space: 100,000,941 bytes. Required space: 1,000 bytes"});

    // A failed query counts as no free space: every number is refused.
    freeBytes = 0;
    boxes.clear();
    paste(box, "1");
    // An assertion, because the next line reads the first message and must not run on an empty
    // list.
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_TRUE(boxes.texts()[0].startsWith("Insufficient disk space: 0 bytes"));
    EXPECT_EQ(box->text(), "6");
}

TEST_F(AcquisitionWindowTest, anEventTheModelLacksIsRefusedForTheComparison)
{
    frmAcquireVar &w = open();
    // Entry 0 is the event mode and entry 1 the manual mode.
    choose(w.cboTriggerMode(), 0);
    EXPECT_TRUE(w.cboEvent()->isEnabled());
    // Entry 21 is the comparison that event mode starts with, and also the entry a refused event
    // falls back to.
    EXPECT_EQ(w.cboEvent()->currentIndex(), 21);
    EXPECT_TRUE(w.txtContent()->isEnabled());
    EXPECT_EQ(w.txtContent()->text(), "");
    EXPECT_FALSE(triggerShown()) << "the comparison needs a content";

    struct Case
    {
        int address; // list position
        int event;
        bool refused;
    };
    // The addresses are list positions from 0: 0 is the KVX-09, 1 the ZRT-03 and 2 the KVX-08.
    // Each model has its own set of events, so what one refuses another may accept.
    const Case cases[] = {
        {1, 0, true}, // ZRT-03, RUN
        {1, 20, false}, {2, 1, false}, // KVX-08, READY
        {2, 3, true}, // KVX-08, P012 - DI1 = 0
        {0, 18, false}, // KVX-09, P012 - DI8 = 1
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.event);
        choose(w.cboDriveAddress(), c.address);
        // A content is put in first, so that the refusal can be seen to empty it. The messages are
        // cleared after that, which leaves just those from choosing the event.
        paste(w.txtContent(), "5");
        boxes.clear();
        choose(w.cboEvent(), c.event);
        if (c.refused) {
            ASSERT_EQ(boxes.boxes().size(), 1);
            EXPECT_EQ(boxes.boxes()[0].text, "Event not available");
            EXPECT_EQ(boxes.boxes()[0].style, 48 | 16384);
            EXPECT_EQ(boxes.boxes()[0].helpContext, 91);
            EXPECT_EQ(w.cboEvent()->currentIndex(), 21);
            EXPECT_EQ(w.txtContent()->text(), "");
            EXPECT_TRUE(w.txtContent()->isEnabled());
            // The fallback is a comparison whose content was just emptied, so the set-up is no
            // longer complete.
            EXPECT_FALSE(triggerShown());
        } else {
            EXPECT_TRUE(boxes.boxes().isEmpty());
            EXPECT_EQ(w.cboEvent()->currentIndex(), c.event);
            // Status events, as 1 and 18 here, need no content and lock its box; the comparison at
            // 20 leaves it open.
            EXPECT_EQ(w.txtContent()->isEnabled(), c.event >= 19);
        }
    }
}

TEST_F(AcquisitionWindowTest, theStartButtonsShowForACompleteSetUp)
{
    frmAcquireVar &w = open();
    struct Step
    {
        const char *what;
        std::function<void()> act;
        bool start;
        bool trigger;
    };
    // The steps run on one window and build on each other. In manual mode Start shows. In event
    // mode Trigger shows, but a comparison needs a finished number first: "-1,5" with a comma, a
    // lone minus and letters do not count. A status event needs no content, so Trigger shows
    // although the letters left the box empty.
    const Step steps[] = {
        {"manual", [&] {}, true, false},
        {"event without content", [&] { choose(w.cboTriggerMode(), 0); }, false, false},
        {"a content", [&] { paste(w.txtContent(), "-1,5"); }, false, false},
        {"an unfinished content", [&] { paste(w.txtContent(), "-"); }, false, false},
        {"a number", [&] { paste(w.txtContent(), "-1.5"); }, false, true},
        {"letters", [&] { paste(w.txtContent(), "x"); }, false, false},
        {"a status event", [&] { choose(w.cboEvent(), 0); }, false, true},
        {"manual again", [&] { choose(w.cboTriggerMode(), 1); }, true, false},
        {"three parameters", [&] { choose(w.cboNumberOfParameters(), 2); }, true, false},
        {"another address", [&] { choose(w.cboDriveAddress(), 2); }, true, false},
    };
    for (const Step &s : steps) {
        s.act();
        EXPECT_EQ(startShown(), s.start) << s.what;
        EXPECT_EQ(triggerShown(), s.trigger) << s.what;
        // The label beside the button must appear and go with it.
        EXPECT_EQ(w.lblStart()->isVisible(), s.start) << s.what;
    }
    // This is still the "x" step at work: no later step put a content in.
    EXPECT_EQ(w.txtContent()->text(), "") << "what ValidateNumeric refuses is emptied";
    // Choosing an address leaves one parameter list enabled, whatever the number says.
    EXPECT_EQ(w.cboNumberOfParameters()->currentText(), "03");
    EXPECT_TRUE(w.cboPXXXn(1)->isEnabled());
    EXPECT_FALSE(w.cboPXXXn(2)->isEnabled());
}

TEST_F(AcquisitionWindowTest, aProjectWithoutDrivesNeverShowsAStartButton)
{
    // Takes out the three drives that SetUp added; the selected drive must be cleared with them.
    Reset_guDrive();
    MyProject.intSelectedDrive = 0;
    frmAcquireVar &w = open();
    EXPECT_EQ(w.cboDriveAddress()->count(), 0);
    // The content typed in each round would complete the event mode if there were a drive, so the
    // missing drive is what keeps both buttons hidden.
    for (int mode : {0, 1, 0}) {
        choose(w.cboTriggerMode(), mode);
        paste(w.txtContent(), "1");
        EXPECT_FALSE(startShown());
        EXPECT_FALSE(triggerShown());
    }
}

// A drive without its driver files offers no parameters. The user hears which files were
// looked for once per opening and once per address chosen, not at every reset that picks
// the address again.
TEST_F(AcquisitionWindowTest, aDriveWithoutItsDriverFilesIsToldOnceNamingTheFilesLookedFor)
{
    const QString drivers = TestEnvironment::instance().makeFolder(QStringLiteral("NoDrivers"));
    // An empty folder, so neither of the two file names tried for a model can be found there.
    MyTarvenhold.strDrivers = drivers;
    // Builds the expected message. The files are tried with the version first, then without: for
    // the KVX-09 at 2.61 these are KVX09V261E.wcd and KVX09E.wcd. All texts go into one arg call,
    // so a percent sign in the folder's path is not taken for a place marker.
    const auto told = [&drivers](const char *address, const char *stem, const char *version) {
        return QStringLiteral("No communication driver was loaded for address %1. File looked "
                              "for: %2/%3V%4E.wcd, %2/%3E.wcd")
            .arg(QLatin1String(address), drivers, QLatin1String(stem), QLatin1String(version));
    };
    const QString kvx09 = told("01", "KVX09", "261");
    const QString zrt03 = told("02", "ZRT03", "130");

    frmAcquireVar &w = open();
    EXPECT_EQ(boxes.texts(), QStringList({kvx09}));
    EXPECT_EQ(w.cboPXXXn(1)->count(), 0);
    EXPECT_FALSE(startShown());
    QTest::mouseClick(w.cmdReset(), Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList({kvx09})) << "a reset picks the address anew";
    choose(w.cboDriveAddress(), 1);
    choose(w.cboDriveAddress(), 0);
    // Going back to the first address tells of it again, since the user chose it.
    EXPECT_EQ(boxes.texts(), QStringList({kvx09, zrt03, kvx09}));
    EXPECT_FALSE(startShown());

    // Another opening tells again.
    window.reset();
    boxes.clear();
    open();
    EXPECT_EQ(boxes.texts(), QStringList({kvx09}));
}

TEST_F(AcquisitionWindowTest, anExistingChartFileGivesItsSettingsBack)
{
    const QString chart = project + "/Taken.cht";
    // A copy in the project folder, so that the window finds it by its plain name and the test can
    // change it later.
    writeTestFile(chart, readTestFile(CHARTS_TEST_DATA "/TakeOver.cht"));
    frmAcquireVar &w = open();
    // The name is given without folder or ending; the window adds both.
    w.takeFileName("Taken");
    EXPECT_EQ(w.rtfFileName()->text(), chart);
    EXPECT_EQ(w.cboDriveAddress()->currentText(), "01");
    EXPECT_EQ(w.cboNumberOfParameters()->currentText(), "03");
    EXPECT_EQ(w.cboPXXXn(1)->currentText(), "004");
    EXPECT_EQ(w.cboPXXXn(2)->currentText(), "012");
    EXPECT_EQ(w.cboPXXXn(3)->currentText(), "013");
    // The file names three parameters, so the third list is open and the fourth locked.
    EXPECT_TRUE(w.cboPXXXn(3)->isEnabled());
    EXPECT_FALSE(w.cboPXXXn(4)->isEnabled());
    EXPECT_EQ(w.cboTimeBetweenPointsUnit()->currentText(), "ms");
    EXPECT_EQ(w.txtTimeBetweenPoints()->text(), "250");
    EXPECT_EQ(w.txtNumberOfPoints()->text(), "1000");
    EXPECT_EQ(w.cboTriggerMode()->currentText(), "Event");
    EXPECT_EQ(w.cboEvent()->currentText(), "<PXXX> >= Content");
    EXPECT_EQ(w.cboPXXX()->currentText(), "009");
    EXPECT_EQ(w.txtContent()->text(), "12.5");
    // The file was taken in event mode with a complete comparison, so the set-up is ready without
    // another input.
    EXPECT_TRUE(triggerShown());
    EXPECT_TRUE(w.cmdViewChart()->isVisible());
    EXPECT_EQ(uChartInfo.strFileName, chart);
    EXPECT_EQ(uChartInfo.strScanTime, "250");
    EXPECT_EQ(uChartInfo.strNumberOfPoints, "1000");
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // An empty answer takes the named file over again; Reset hides View Chart all the same.
    paste(w.txtNumberOfPoints(), "7");
    w.takeFileName("");
    // The file's 1000 is back in place of the 7 typed after it was taken over.
    EXPECT_EQ(w.txtNumberOfPoints()->text(), "1000");
    QTest::mouseClick(w.cmdReset(), Qt::LeftButton);
    EXPECT_FALSE(w.cmdViewChart()->isVisible());
    EXPECT_EQ(w.cboTriggerMode()->currentText(), "Manual");
    EXPECT_EQ(w.rtfFileName()->text(), chart) << "a reset keeps the file name";

    // An hh:mm:ss interval goes back into its own box.
    QByteArray hms = readTestFile(CHARTS_TEST_DATA "/TakeOver.cht");
    // The same file with another interval and unit; replace changes the array in place, so the
    // calls can be chained.
    hms.replace("Scan Time=250", "Scan Time=00:01:30").replace("Unit=ms", "Unit=hh:mm:ss");
    writeTestFile(chart, hms);
    w.takeFileName("Taken");
    EXPECT_EQ(w.cboTimeBetweenPointsUnit()->currentText(), "hh:mm:ss");
    EXPECT_EQ(w.mebTimeBetweenPoints()->text(), "00:01:30");
}

TEST_F(AcquisitionWindowTest, aTakenOverIntervalIsCheckedAsATypedOne)
{
    struct Case
    {
        const char *scanTime;
        const char *unit;
        QStringList messages;
        const char *unitShown; // "" for no selection
        const char *interval; // the box of the unit shown
        bool ready; // Trigger shown
        int timerMs; // the run's interval (after choosing ms when no unit was taken)
    };
    // A refused interval is replaced by the default of its unit: 1000 ms, 1 s or 00:00:01. The
    // files with 199 and 200 ms lie on either side of the lower limit. The unit "min" is not in
    // the list: nothing is selected, the 5 stays unchecked without a message, and the run cannot
    // start.
    const Case cases[] = {
        {"5", "ms", {"Value out of range !"}, "ms", "1000", true, 1000},
        {"199", "ms", {"Value out of range !"}, "ms", "1000", true, 1000},
        {"200", "ms", {}, "ms", "200", true, 200},
        {"66", "s", {"Value out of range !"}, "s", "1", true, 1000},
        {"5", "min", {}, "", "5", false, 1000},
        {"00:00:00", "hh:mm:ss", {"Value out of range !"}, "hh:mm:ss", "00:00:01", true, 1000},
        {"90", "hh:mm:ss", {"Incorrect value: use format hh:mm:ss"}, "hh:mm:ss", "00:00:01", true,
            1000},
    };
    const QString chart = project + "/Taken.cht";
    frmAcquireVar &w = open();
    for (const Case &c : cases) {
        // A std::string, because two plain character pointers cannot be added.
        SCOPED_TRACE(std::string(c.unit) + " " + c.scanTime);
        QByteArray file = readTestFile(CHARTS_TEST_DATA "/TakeOver.cht");
        file.replace("Scan Time=250", QByteArray("Scan Time=") + c.scanTime)
            .replace("Unit=ms", QByteArray("Unit=") + c.unit);
        writeTestFile(chart, file);
        boxes.clear();
        w.takeFileName("Taken");
        EXPECT_EQ(boxes.texts(), c.messages);
        EXPECT_EQ(w.cboTimeBetweenPointsUnit()->currentText(), c.unitShown);
        const bool hms = QLatin1String(c.unit) == "hh:mm:ss";
        // An hh:mm:ss interval has its own masked box, so the unit decides which box is read.
        EXPECT_EQ((hms ? w.mebTimeBetweenPoints() : w.txtTimeBetweenPoints())->text(), c.interval);
        EXPECT_EQ(triggerShown(), c.ready);
        EXPECT_FALSE(startShown());
        if (!c.ready) {
            EXPECT_EQ(w.lblTimeBetweenPointsRange()->text(), "");
            // Choosing milliseconds puts the default of 1000 in place of the unchecked 5, and with
            // that the run can be triggered like the others.
            choose(w.cboTimeBetweenPointsUnit(), 0);
            EXPECT_EQ(w.txtTimeBetweenPoints()->text(), "1000");
            EXPECT_TRUE(triggerShown()) << "a chosen unit completes the set-up";
        }
        QTest::mouseClick(w.cmdTrigger(), Qt::LeftButton);
        // Trigger does not sample at once: the run waits for its event, and the interval is the
        // one set on the timer that looks for it.
        EXPECT_EQ(w.run().state(), AcquisitionRun::State::WaitingForEvent);
        EXPECT_EQ(w.timers().timer(AcquisitionTimer::EventTrigger)->interval(), c.timerMs);
        // Ends the waiting, so that the next file is taken over with the run idle.
        w.run().monitorEscTick(true);
        EXPECT_EQ(w.run().state(), AcquisitionRun::State::Idle);
    }
}

TEST_F(AcquisitionWindowTest, aNameIsRefusedWhenItsLongestFileWouldNotFit)
{
    // The point stream and the workbook add 9 bytes to the name: 246 bytes is the most.
    const QString e = QStringLiteral("\u00e9"); // two bytes in a file name
    struct Case
    {
        QString name;
        bool accepted;
    };
    // The limit counts bytes, not characters: 123 letters of two bytes are 246 bytes and pass,
    // while one more byte is refused although the name has just 124 characters.
    const Case cases[] = {
        {QString(246, u'a'), true},
        {QString(247, u'a'), false},
        {QString(251, u'a'), false},
        {QString(255, u'a'), false},
        {e.repeated(123), true},
        {e.repeated(123) + u'a', false},
    };
    frmAcquireVar &w = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.size());
        // Gives each case a known name before it, which must still be there after a refusal.
        w.takeFileName("Short");
        boxes.clear();
        w.takeFileName(c.name);
        const QString chart = project + u'/' + c.name + ".cht";
        if (c.accepted) {
            EXPECT_TRUE(boxes.boxes().isEmpty());
            EXPECT_EQ(w.rtfFileName()->text(), chart);
            // Creating the files shows that the file system takes the names as well: with 246
            // bytes, ".cht.tcf0" or ".cht.xlsx" brings the name to 255 bytes.
            for (const QString &file : {chart, chart + ".tcf0", chart + ".xlsx"}) {
                QFile created(file);
                EXPECT_TRUE(created.open(QIODevice::WriteOnly)) << qPrintable(file);
                created.remove();
            }
        } else {
            EXPECT_EQ(boxes.texts(),
                QStringList{"Invalid file name (give a plain name, without folders): " + c.name});
            EXPECT_EQ(w.rtfFileName()->text(), project + "/Short.cht");
        }
    }
}

TEST_F(AcquisitionWindowTest, theNameFromThePromptIsAPlainNameInTheProjectFolder)
{
    frmAcquireVar &w = open();
    // The ending is added even when the name already has it.
    w.takeFileName("Run 1.cht");
    EXPECT_EQ(w.rtfFileName()->text(), project + "/Run 1.cht.cht");
    EXPECT_EQ(uChartInfo.strFileName, project + "/Run 1.cht.cht");
    // Names that lead out of the folder, name a subfolder or hold a colon are refused, and the
    // name taken before stays.
    for (const char *name : {"../Escape", "sub/Run", "..", "a:b"}) {
        boxes.clear();
        w.takeFileName(QLatin1String(name));
        EXPECT_EQ(boxes.texts(),
            QStringList{
                "Invalid file name (give a plain name, without folders): " + QLatin1String(name)});
        EXPECT_EQ(w.rtfFileName()->text(), project + "/Run 1.cht.cht");
    }

    // The prompt itself: a typed name and OK.
    QTimer::singleShot(0, [] {
        // This runs inside the prompt's own event loop, where the prompt is the active modal
        // window. The assertion leaves the lambda if there is none, so no null pointer is used.
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->windowTitle(), "Chart File");
        QTest::keyClicks(box->findChild<QLineEdit *>("txtInput"), "Second");
        box->findChild<QPushButton *>("cmdOK")->click();
    });
    // The click does not return until the prompt is closed. The answer therefore had to be queued
    // before it; placed after, it would never be reached.
    QTest::mouseClick(w.rtfFileName(), Qt::LeftButton);
    EXPECT_EQ(w.rtfFileName()->text(), project + "/Second.cht");
}

TEST_F(AcquisitionWindowTest, okClosesTheWindowAndForgetsTheFileName)
{
    frmAcquireVar &w = open();
    QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(uChartInfo.strFileName, "");
    // Read from the store as well as from MyConf below, so that the setting is known to be saved
    // and not just held in memory.
    platform::SettingsStore store;
    EXPECT_EQ(store.get("MyConf", "strMaximizedfrmErr"), "No");
    EXPECT_TRUE(store.contains("frmAcquireVar", "Left"));
    EXPECT_EQ(MyConf.strMaximizedfrmErr, "No");
}

// Adds a simulated drive to the window tests, so that runs go through real timers and real
// requests. Times are taken on the simulator's clock, and the waits let the event loop run.
class AcquisitionWindowRunTest : public AcquisitionWindowTest
{
protected:
    void SetUp() override
    {
        AcquisitionWindowTest::SetUp();
        sim::NetworkDescription network;
        network.drives.emplace(1, kvx09Drive().set(parameter(4), 540));
        startSimulator(network);
    }

    // A manual run of P004 every 200 ms into Run.cht.
    frmAcquireVar &readyToRun(const char *points)
    {
        // The file name is taken first, since an existing file would overwrite the other settings.
        frmAcquireVar &w = open();
        w.takeFileName("Run");
        choose(w.cboPXXXn(1), w.cboPXXXn(1)->findText("004"));
        // The unit must be set before the interval: in seconds, where the range ends at 65, the
        // 200 would be refused while it is typed.
        choose(w.cboTimeBetweenPointsUnit(), 0);
        type(w.txtTimeBetweenPoints(), "200");
        paste(w.txtNumberOfPoints(), QLatin1String(points));
        // The tests click Start next, and a hidden button could not begin the run.
        EXPECT_TRUE(startShown());
        return w;
    }

    // When the points of such a run were taken: the first attempt of each read of P004,
    // on the simulator's clock.
    static QList<qint64> pointTimes(const sim::RequestLog &log)
    {
        QList<qint64> at;
        for (const sim::LoggedRequest &request : log) {
            // A read without an answer may be tried again; counting the repeats would make one
            // point look like several.
            if (request.item == parameter(4) && request.attempt == 1)
                at << request.atMs;
        }
        return at;
    }
};

TEST_F(AcquisitionWindowRunTest, escDuringARunEndsItAndTheWindowStays)
{
    // 50 points at 200 ms last about ten seconds, so the run is still going when Esc is pressed.
    frmAcquireVar &w = readyToRun("50");
    QTest::mouseClick(w.cmdStart(), Qt::LeftButton);
    EXPECT_TRUE(w.fraProgress()->isVisible());
    EXPECT_FALSE(w.cmdOK()->isEnabled());
    EXPECT_FALSE(w.cboDriveAddress()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(w.lblProgress()->text().toInt() >= 2, 5000);
    QTest::keyClick(&w, Qt::Key_Escape);
    // The run does not end within the key press but when its Esc timer next looks, so the test
    // waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(w.run().state() == AcquisitionRun::State::Idle, 2000);
    EXPECT_TRUE(w.isVisible()) << "Esc never closes the window";
    EXPECT_FALSE(w.fraProgress()->isVisible());
    EXPECT_TRUE(w.cmdOK()->isEnabled());
    EXPECT_TRUE(w.cmdViewChart()->isVisible());
    const QStringList data = dataLines(chartPath("Run"));
    // Esc pads the chart to the 50 points asked for: the first line has content, the last is
    // empty.
    ASSERT_EQ(data.size(), 50);
    EXPECT_TRUE(data[0].endsWith("#540####"));
    EXPECT_EQ(data[49], "######");
    // A timer left running could start the ended run again or add to it.
    for (const QTimer *timer : w.findChildren<QTimer *>())
        EXPECT_FALSE(timer->isActive()) << qPrintable(timer->objectName());
}

TEST_F(AcquisitionWindowRunTest, theSamplesComeAtTheInterval)
{
    frmAcquireVar &w = readyToRun("10");
    // Read before the click, so it is never later than the start of the run and the lower bounds
    // below hold exactly.
    const qint64 clicked = simulator->clockMs();
    QTest::mouseClick(w.cmdStart(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w.run().state() == AcquisitionRun::State::Idle, 20000);
    EXPECT_EQ(dataLines(chartPath("Run")).size(), 10);
    const QList<qint64> at = pointTimes(requests(10));
    ASSERT_EQ(at.size(), 10);
    // Point k is due k intervals after Start and never comes sooner. A busy machine may
    // start late, or take a point late and the points after it later still, but the run
    // does not fall behind by a share of every interval: at twice the interval the tenth
    // point would be 1800 ms further behind the first.
    constexpr qint64 kSlowStart = 4000;
    // Less than the 1800 ms that a doubled interval would add: the tenth point would then come
    // 3600 ms after the first, beyond the 1800 + 1500 = 3300 allowed.
    constexpr qint64 kBehind = 1500;
    for (qsizetype k = 1; k <= at.size(); ++k) {
        // k counts from 1 because the first point comes one interval after Start: point 1 not
        // before 200 ms, point 10 not before 2000 ms.
        EXPECT_GE(at[k - 1] - clicked, k * 200) << "point " << k;
        EXPECT_LE(at[k - 1] - at[0], (k - 1) * 200 + kBehind) << "point " << k;
    }
    EXPECT_LE(at[0] - clicked, 200 + kSlowStart) << "the first point";
}

TEST_F(AcquisitionWindowRunTest, aPointTakenLate_keepsAWholeIntervalBeforeTheNext)
{
    frmAcquireVar &w = readyToRun("3");
    QTest::mouseClick(w.cmdStart(), Qt::LeftButton);
    // The program is busy well past the first point's time: that point comes late.
    const qint64 started = simulator->clockMs();
    // Sleeping does not run the event loop, so no timer can fire. 350 ms is past the first point's
    // time of 200 and short of the second's at 400.
    while (simulator->clockMs() < started + 350)
        QThread::msleep(5);
    const qint64 released = simulator->clockMs();
    QTRY_VERIFY_WITH_TIMEOUT(w.run().state() == AcquisitionRun::State::Idle, 10000);
    const QList<qint64> at = pointTimes(requests(3));
    ASSERT_EQ(at.size(), 3);
    EXPECT_GE(at[0], released);
    // On a fixed timetable the second point would follow at 400 ms, about 50 ms after the late
    // one. It must wait 200 ms from the release instead.
    EXPECT_GE(at[1], released + 200) << "no point is made up for by one that comes early";
    EXPECT_GE(at[2], released + 400);
}

TEST_F(AcquisitionWindowRunTest, closingTheWindowDuringARunWritesNoChart)
{
    frmAcquireVar &w = readyToRun("50");
    QTest::mouseClick(w.cmdStart(), Qt::LeftButton);
    // Waits for one point, so that the window is closed in the middle of sampling and not before
    // it began.
    QTRY_VERIFY_WITH_TIMEOUT(w.lblProgress()->text().toInt() >= 1, 5000);
    EXPECT_TRUE(isHourglassShown());
    // Closing hides the window, but the fixture still owns it, so its timers and its run can be
    // looked at afterwards.
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(isHourglassShown()) << "the pointer comes back with the window gone";
    // With every timer stopped no point and no end of the run can come any more.
    for (const QTimer *timer : w.findChildren<QTimer *>())
        EXPECT_FALSE(timer->isActive()) << qPrintable(timer->objectName());
    // The count is kept before the pending events are delivered. A tick already in the queue would
    // show as one more point.
    const qint64 points = w.run().pointCount();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.run().pointCount(), points);
    // The chart is written when a run ends by its points or by Esc; closing the window gives up
    // the points taken.
    EXPECT_FALSE(QFile::exists(chartPath("Run")));
}

} // namespace
