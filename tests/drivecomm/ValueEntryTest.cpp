/*
 * Drives the in-place entry of a value: a click on a label opens a text box with Enter and Esc
 * buttons, and Enter sends the typed value to the simulated drive and shows what is read back. The
 * fixture builds the window and the drive, and each test then creates the field for a parameter or
 * a basic variable. The request log and the message boxes show what was sent and what the user was
 * told. The helper tests at the end need no drive.
 */
#include "drivecomm/ValueEntry.h"

#include "DriveCommFixture.h"
#include "common/Records.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/StatusDecoding.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using sim::basicVariable;
using sim::parameter;

constexpr int kAddress = 2;
// The code of the unit 13BitsRPMF0. Its values are scaled by the rated speed, so that 8191 on the
// drive stands for the speed in P208.
constexpr int k13BitsRpmF0 = 67;

// A window with one value label, its text box and the Enter and Esc buttons, as the
// wizards and the keypad window lay them out.
class ValueEntry : public DriveCommTest
{
protected:
    void SetUp() override
    {
        DriveCommTest::SetUp();
        network.drives.emplace(kAddress,
            fullDrive('8')
                .set(parameter(100), 200)
                .setRange(parameter(100), 0, 9999)
                .set(parameter(6), 1)
                .set(parameter(208), 1800)
                .set(basicVariable(4), 0)
                .setRange(basicVariable(4), 0, 8191));
        startSimulator(network);
        setTestDrive(kAddress, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
        ASSERT_TRUE(ReadFile_Driver(kAddress));
        SerialPortInitialize();

        label = new QLabel(QStringLiteral("20.0"), &window);
        label->setGeometry(40, 60, 120, 24);
        edit = new ValueEntryEdit(&window);
        enter = new QPushButton(QStringLiteral("Enter"), &window);
        esc = new QPushButton(QStringLiteral("Esc"), &window);
        // Hidden explicitly before the window is shown, because showing a parent also shows the
        // children that were not hidden.
        for (QWidget *hidden : std::initializer_list<QWidget *>{edit, enter, esc})
            hidden->hide();
        window.resize(400, 300);
        window.show();
    }

    // Call it once the label has the caption the test needs. blnParameter true addresses a
    // parameter, false a basic variable; the unit matters for the scaled speed reference.
    void entryOf(bool blnParameter, int number, int unit = 7)
    {
        field = std::make_unique<ValueEntryField>(
            label, edit, enter, esc, ValueEntryField::Target{kAddress, blnParameter, number, unit});
    }

    // Clicks the label and types the text over the selected value.
    void type(const QString &text)
    {
        // The click selects the old value, so the typed keys replace it instead of being added to
        // it.
        QTest::mouseClick(label, Qt::LeftButton);
        QTest::keyClicks(edit, text);
    }

    bool entryOpen() const
    {
        // isVisibleTo asks about visibility relative to the window, so the result does not depend
        // on the window being on screen. All four widgets must agree, so a half-open entry is
        // neither open nor closed.
        return edit->isVisibleTo(&window) && enter->isVisibleTo(&window)
            && esc->isVisibleTo(&window) && !label->isVisibleTo(&window);
    }
    bool entryClosed() const
    {
        return !edit->isVisibleTo(&window) && !enter->isVisibleTo(&window)
            && !esc->isVisibleTo(&window) && label->isVisibleTo(&window);
    }

    sim::NetworkDescription network;
    QWidget window;
    QLabel *label = nullptr;
    ValueEntryEdit *edit = nullptr;
    QPushButton *enter = nullptr;
    QPushButton *esc = nullptr;
    // Declared after window and so destroyed before it. The field holds pointers to widgets that
    // window owns and deletes.
    std::unique_ptr<ValueEntryField> field;
};

TEST_F(ValueEntry, clickingTheLabelOpensTheEntryOverIt)
{
    entryOf(true, 100);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(entryOpen());
    EXPECT_EQ(edit->geometry(), label->geometry());
    EXPECT_EQ(edit->text(), "20.0");
    EXPECT_EQ(edit->selectedText(), "20.0");
    // The buttons take the label's size and stack below it: 60 + 24 = 84 for Enter, 84 + 24 = 108
    // for Esc.
    EXPECT_EQ(enter->geometry(), QRect(40, 84, 120, 24));
    EXPECT_EQ(esc->geometry(), QRect(40, 108, 120, 24));
}

TEST_F(ValueEntry, enterWritesTheParameterAndShowsWhatTheDriveHolds)
{
    entryOf(true, 100);
    type(QStringLiteral("35.5"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(entryClosed());
    // P100 is held in tenths, so 35.5 is stored as 355. The caption comes from the read that
    // follows the write.
    EXPECT_EQ(simulator->value(kAddress, parameter(100)), 355);
    EXPECT_EQ(label->text(), "35.5");
    const sim::RequestLog log = requests();
    ASSERT_EQ(log.size(), 2U);
    EXPECT_TRUE(log[0].isWrite());
    EXPECT_TRUE(log[1].isRead());
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(ValueEntry, escAbandonsTheEntryAndSendsNothing)
{
    entryOf(true, 100);
    type(QStringLiteral("99"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(entryClosed());
    EXPECT_EQ(label->text(), "20.0");

    // The second round leaves by the button instead of the key, and also shows that an abandoned
    // entry can be opened again.
    type(QStringLiteral("98"));
    QTest::mouseClick(esc, Qt::LeftButton);
    EXPECT_TRUE(entryClosed());
    EXPECT_EQ(label->text(), "20.0");

    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(simulator->value(kAddress, parameter(100)), 200);
}

TEST_F(ValueEntry, aRefusedParameterKeepsItsCaptionWithoutAMessage)
{
    entryOf(true, 100);
    // 1000.0 becomes 10000, just above the 9999 set in SetUp.
    type(QStringLiteral("1000.0")); // beyond the drive's limit
    QTest::mouseClick(enter, Qt::LeftButton);
    EXPECT_TRUE(entryClosed());
    EXPECT_EQ(label->text(), "20.0");
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(items(requests()).join(u' '), "P100") << "no read after a refusal";
}

TEST_F(ValueEntry, theStatusIsShownAsItsText)
{
    AnalyseStatusKVX(0x0A00); // RUN
    label->setText(QStringLiteral("READY"));
    entryOf(true, 6);
    type(QStringLiteral("1"));
    // Key_Enter is the key of the numeric pad; the other tests use Key_Return, and both must
    // confirm the entry.
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(label->text(), "RUN");
}

TEST_F(ValueEntry, aKvx09SpeedReferenceIsScaledByItsRatedSpeed)
{
    label->setText(QStringLiteral("0"));
    entryOf(false, 4, k13BitsRpmF0);
    type(QStringLiteral("900"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The exact result is 4095.5, rounded up to 4096. Read back, 4096 x 1800 / 8191 is about 900.1
    // and is shown as 900.
    EXPECT_EQ(simulator->value(kAddress, basicVariable(4)), 4096); // 900 x 8191 / 1800
    EXPECT_EQ(label->text(), "900");
    // The rated speed is read before the write, because the value to send is computed from it.
    EXPECT_EQ(items(requests()).join(u' '), "P208 BV4 BV4");
    EXPECT_TRUE(entryClosed());
}

TEST_F(ValueEntry, withoutItsRatedSpeedTheReferenceIsNotSent)
{
    useShortTimeout(); // reads that get no answer
    // Scaled by 1 in its place, 5 rpm would go out as 40955 (about 9000 rpm).
    simulator->change([](sim::DriveNetwork &n) {
        n.drive(kAddress)->remove(parameter(208));
        // With the wider range the drive would accept 40955, so only the sending side can keep the
        // value at 0.
        n.drive(kAddress)->setRange(basicVariable(4), 0, 65535);
    });
    label->setText(QStringLiteral("300"));
    entryOf(false, 4, k13BitsRpmF0);
    type(QStringLiteral("5"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(simulator->value(kAddress, basicVariable(4)), 0);
    // P208 is asked for twice and BV4 not at all. The caption stays here, unlike after a refusal
    // by the drive itself.
    EXPECT_EQ(items(requests()).join(u' '), "P208 P208");
    EXPECT_EQ(boxes.texts(), QStringList{"It was not possible to write in basic variable 4"});
    EXPECT_EQ(label->text(), "300");
    EXPECT_TRUE(entryClosed());
}

TEST_F(ValueEntry, aRefusedBasicVariableEmptiesItsLabel)
{
    label->setText(QStringLiteral("300"));
    entryOf(false, 4, k13BitsRpmF0);
    // 1801 x 8191 / 1800 is about 8195.6, so the drive refuses it. A refused parameter keeps its
    // caption, but a refused basic variable leaves the label empty.
    type(QStringLiteral("1801")); // beyond 8191 on the drive
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(entryClosed());
}

TEST_F(ValueEntry, aWindowMayRefuseAnEntryBeforeItIsSent)
{
    entryOf(true, 100);
    // When the check returns false, Enter neither sends nor closes, and the user can go on typing.
    field->setEnterCheck([](const QString &text) { return !text.isEmpty(); });
    QTest::mouseClick(label, Qt::LeftButton);
    edit->clear();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(entryOpen());
    EXPECT_TRUE(requests().empty());
}

TEST_F(ValueEntry, enterAndEscStayInTheBoxOfADialog)
{
    QDialog dialog;
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // Return would normally click a dialog's default button and Esc would close the dialog, so
    // both keys must be consumed by the box.
    ok->setDefault(true);
    bool accepted = false;
    QObject::connect(ok, &QPushButton::clicked, [&] { accepted = true; });
    auto *box = new ValueEntryEdit(&dialog);
    QList<int> keys;
    QObject::connect(box, &ValueEntryEdit::keyPressed, [&](int key) { keys << key; });
    dialog.show();
    QTest::keyClicks(box, QStringLiteral("5"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Escape);
    // The signal reports character codes: the digit as typed, 13 for Return and 27 for Esc.
    EXPECT_EQ(keys, QList<int>({'5', 13, 27}));
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(box->text(), "5");
}

TEST(ValueEntryHelpers, validateNumericAcceptsWhatMayStillBecomeANumber)
{
    // The default locale decides whether a comma is a decimal sign: 1,5 is refused under the C
    // locale and accepted under the Brazilian one below. It applies to the whole process, so the
    // test sets it back at the end.
    QLocale::setDefault(QLocale::c());
    for (const char *yes : {"", ".", ",", "-", "-.", "-,", "5", "-5", "12.5", "1e3", " 7"})
        EXPECT_TRUE(ValidateNumeric(QString::fromLatin1(yes))) << yes;
    for (const char *no : {"abc", "5a", "--", "1.2.3", "+.", ".-", "1,5"})
        EXPECT_FALSE(ValidateNumeric(QString::fromLatin1(no))) << no;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_TRUE(ValidateNumeric(QStringLiteral("1,5")));
    QLocale::setDefault(QLocale::c());
}

TEST(ValueEntryHelpers, elapsedTimeIsATimeOfDay)
{
    const QDate day(2024, 3, 14);
    const auto at = [&](int dayOffset, int h, int m, int s) {
        return QDateTime(day.addDays(dayOffset), QTime(h, m, s));
    };
    EXPECT_EQ(ElapsedTime(at(0, 10, 0, 0), at(0, 11, 2, 3)), "01:02:03");
    EXPECT_EQ(ElapsedTime(at(0, 10, 0, 0), at(1, 10, 0, 0)), "00:00:00");
    EXPECT_EQ(ElapsedTime(at(0, 23, 59, 59), at(1, 0, 0, 1)), "00:00:02");
    EXPECT_EQ(ElapsedTime(at(0, 0, 0, 0), at(0, 23, 59, 59)), "23:59:59");
    // Whole days drop out: 74 hours are shown as 02:00:00.
    EXPECT_EQ(ElapsedTime(at(0, 10, 0, 0), at(3, 12, 0, 0)), "02:00:00");

    QLabel label;
    DisplayElapsedTime(&label, QStringLiteral("01:02:03"));
    EXPECT_EQ(label.text(), "01:02:03");
}

TEST(ValueEntryHelpers, theButtonsGoUnderTheControl)
{
    // Declared first so that it is destroyed last. The other widgets are on the stack too and must
    // leave their parent before it deletes its children.
    QWidget window;
    QWidget control(&window);
    QPushButton enter(&window), esc(&window);
    control.setGeometry(50, 1000, 200, 300);
    EnterEscVisible(&control, &enter, &esc);
    // Each button copies the control's full size, whatever its height: 1000 + 300 = 1300, then
    // 1300 + 300 = 1600.
    EXPECT_EQ(enter.geometry(), QRect(50, 1300, 200, 300));
    EXPECT_EQ(esc.geometry(), QRect(50, 1600, 200, 300));
    EXPECT_TRUE(enter.isVisibleTo(&window) && esc.isVisibleTo(&window));
}

} // namespace
