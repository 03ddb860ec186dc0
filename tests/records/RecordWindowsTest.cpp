// The application, customer, end-user and motor record windows, driven as a user would.
#include "RecordsFixture.h"
#include "platform/SettingsStore.h"
#include "records/DataClass.h"
#include "tests/support/EnterKey.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {

// RECORDS_TEST_DATA has to be a string literal, since QStringLiteral joins it with "/golden/" at
// compile time. The result is the raw content, so comparisons include the line ends.
QByteArray golden(const char *name)
{
    return readTestFile(QStringLiteral(RECORDS_TEST_DATA "/golden/") + QLatin1String(name));
}

// The three windows whose OK writes their record at once.
struct RecordWindow
{
    // The object name under which the script finds the steps for this window and counts its
    // showings.
    const char *window;
    const char *file;
    // A pointer to member lets one loop open all three windows; show calls it on a fresh
    // DataClass.
    bool (DataClass::*show)();
    const char *firstBox;
};

// Tests also pick entries by index, 0 for the application, 1 for the customer and 2 for the end
// user, so the order must stay.
const RecordWindow kRecordWindows[] = {
    {"frmApplication", "Application.app", &DataClass::showfrmApplication, "txtTitle"},
    {"frmCustomer", "Customer.app", &DataClass::showfrmCustomer, "txtCompany"},
    {"frmEndUser", "EndUser.app", &DataClass::showfrmEndUser, "txtCompany"},
};

class RecordWindows : public RecordsTest
{
protected:
    // Registers the steps, opens the window and checks that the handled count rose by exactly one.
    // The count is taken first because a test may show the same window several times. Without this
    // check, a window that never opened would skip the expectations inside its steps unnoticed.
    void show(const RecordWindow &record, std::function<void(QWidget *)> steps)
    {
        const int before = script->handled(QLatin1String(record.window));
        script->on(QLatin1String(record.window), std::move(steps));
        EXPECT_TRUE(withDataClass([&](DataClass &data) { return (data.*record.show)(); }));
        EXPECT_EQ(script->handled(QLatin1String(record.window)), before + 1) << record.window;
    }

    // Checks only the result of the call, not the handled count, so a test that needs proof that
    // its steps ran must look at something they changed.
    void showMotor(int address, std::function<void(QWidget *)> steps)
    {
        script->on(QStringLiteral("frmMotor"), std::move(steps));
        EXPECT_TRUE(withDataClass([&](DataClass &data) { return data.showfrmMotor(address); }));
    }
};

TEST_F(RecordWindows, okOnEmptyWindowsWritesEachRecordAsTheGoldenFile)
{
    for (const RecordWindow &record : kRecordWindows) {
        SCOPED_TRACE(record.window);
        show(record, [](QWidget *window) {
            // The application window has no e-mail box, so its comment box is the one checked for
            // being empty.
            EXPECT_EQ(boxText(window,
                          window->objectName() == u"frmApplication" ? "txtComment" : "txtEMail"),
                "");
            EXPECT_TRUE(clickButton(window, QStringLiteral("cmdOK")));
        });
        EXPECT_EQ(readTestFile(file(QLatin1String(record.file))), golden(record.file));
    }
    showMotor(5, [](QWidget *window) { clickButton(window, QStringLiteral("cmdOK")); });
    EXPECT_EQ(readTestFile(file("05.mot")), golden("05.mot"));
    // The list is complete and sorted by name, digits before letters, so a stray extra file fails
    // the test as surely as a missing one.
    EXPECT_EQ(projectFiles(),
        QStringList({"05.mot", "Application.app", "Customer.app", "EndUser.app", "Project.qtp"}))
        << "each window writes its own record only";
    EXPECT_TRUE(played("NIMClick.wav"));
}

TEST_F(RecordWindows, cancelEscAndTheCloseBoxLeaveTheRecordAsItWas)
{
    // The same bytes serve for all three files, whatever their own section is called, because the
    // test compares content and not fields.
    const QByteArray before = "[APPLICATION]\r\nTitle=Kept\r\n";
    const std::function<void(QWidget *)> leave[] = {
        [](QWidget *window) { clickButton(window, QStringLiteral("cmdCancel")); },
        [](QWidget *window) { QTest::keyClick(window, Qt::Key_Escape); },
        [](QWidget *window) { window->close(); },
    };
    for (const RecordWindow &record : kRecordWindows) {
        for (const auto &how : leave) {
            SCOPED_TRACE(record.window);
            // Written anew for each of the nine pairs of window and way out, so that a record
            // changed by one pair can't spoil the next.
            writeTestFile(file(QLatin1String(record.file)), before);
            show(record, [&](QWidget *window) {
                // Something must be typed before leaving; otherwise a window that wrongly saved
                // could go unnoticed in the changed box.
                type(window, record.firstBox, QStringLiteral("Changed"));
                how(window);
            });
            EXPECT_EQ(readTestFile(file(QLatin1String(record.file))), before);
        }
    }
    writeTestFile(file("05.mot"), "[MOTOR]\r\nPower=7,5 kW\r\n");
    for (const auto &how : leave) {
        showMotor(5, [&](QWidget *window) {
            type(window, "txtPower", QStringLiteral("11 kW"));
            how(window);
        });
        EXPECT_EQ(readTestFile(file("05.mot")), "[MOTOR]\r\nPower=7,5 kW\r\n");
    }
}

TEST_F(RecordWindows, severalLinesAndKeyLikeTextsComeBackAsTyped)
{
    // Holds a real line break and also a backslash followed by the letter n, in C:\new. Both must
    // survive: if the backslash were stored bare beside an escaped line break, reading would turn
    // \new into a break and "ew".
    const QString description = QStringLiteral("Two pumps\nand a fan \\ with C:\\new");
    // If the line break reached the file as it is, the second line would look like a Comment entry
    // of its own.
    const QString comment = QStringLiteral("Title=Not a title\nComment=nor this");
    show(kRecordWindows[0], [&](QWidget *window) {
        type(window, "txtTitle", QStringLiteral("Line = 3"));
        type(window, "txtVersion", QStringLiteral("Date=2024"));
        type(window, "txtDescription", description);
        type(window, "txtComment", comment);
        clickButton(window, QStringLiteral("cmdOK"));
    });
    // This showing runs on a new DataClass, so the texts must come back from what the first OK
    // stored, not from the earlier window.
    show(kRecordWindows[0], [&](QWidget *window) {
        EXPECT_EQ(boxText(window, "txtTitle"), "Line = 3");
        EXPECT_EQ(boxText(window, "txtVersion"), "Date=2024");
        // The version holds "Date=2024", which must not be taken for the date's own entry.
        EXPECT_EQ(boxText(window, "txtDate"), "");
        EXPECT_EQ(boxText(window, "txtDescription"), description);
        EXPECT_EQ(boxText(window, "txtComment"), comment);
        clickButton(window, QStringLiteral("cmdCancel"));
    });

    // Each of the sixteen boxes keeps its own value, keys of the others included.
    show(kRecordWindows[1], [](QWidget *window) {
        // Each value contains an equals sign, and two of them begin with the key of another box,
        // so a reader may split a line at its first equals sign only.
        type(window, "txtCompany", QStringLiteral("E-Mail=a@b"));
        type(window, "txtEMail", QStringLiteral("x=y"));
        type(window, "txtBip", QStringLiteral("Company="));
        clickButton(window, QStringLiteral("cmdOK"));
    });
    show(kRecordWindows[1], [](QWidget *window) {
        EXPECT_EQ(boxText(window, "txtCompany"), "E-Mail=a@b");
        EXPECT_EQ(boxText(window, "txtEMail"), "x=y");
        EXPECT_EQ(boxText(window, "txtBip"), "Company=");
        EXPECT_EQ(boxText(window, "txtFax"), "");
        clickButton(window, QStringLiteral("cmdCancel"));
    });
}

TEST_F(RecordWindows, aRecordWrittenBeforeTheEscapesShowsAsItAlwaysDid)
{
    // The description has a raw line break here, which leaves "second" on a line without a key;
    // the box shows "first" alone. The backslash and n in the title and comment are plain
    // characters and must not become a line break.
    writeTestFile(file("Application.app"),
        "[APPLICATION]\r\nTitle=C:\\new\\r1\r\nDescription=first\r\nsecond\r\nComment=a\\nb\r\n");
    show(kRecordWindows[0], [](QWidget *window) {
        EXPECT_EQ(boxText(window, "txtTitle"), "C:\\new\\r1");
        EXPECT_EQ(boxText(window, "txtDescription"), "first");
        EXPECT_EQ(boxText(window, "txtComment"), "a\\nb");
        // OK rewrites the whole record from the boxes: Version and Date appear with empty values,
        // and the line "second", which no box held, is gone.
        clickButton(window, QStringLiteral("cmdOK"));
    });
    // Saved again without a line break, the file keeps its old form.
    EXPECT_EQ(readTestFile(file("Application.app")),
        "[APPLICATION]\r\nTitle=C:\\new\\r1\r\nVersion=\r\nDate=\r\nDescription=first\r\n"
        "Comment=a\\nb\r\n");
}

TEST_F(RecordWindows, eachWindowComesBackOnTheTabItWasLeftOn)
{
    // The first window is left by Cancel and the next by its close box, so the tab must be
    // remembered without an OK.
    show(kRecordWindows[0], [](QWidget *window) {
        EXPECT_EQ(child<QTabWidget>(window, "mstTab")->count(), 3);
        child<QTabWidget>(window, "mstTab")->setCurrentIndex(2);
        clickButton(window, QStringLiteral("cmdCancel"));
    });
    show(kRecordWindows[1], [](QWidget *window) {
        EXPECT_EQ(child<QTabWidget>(window, "mstTab")->count(), 2);
        child<QTabWidget>(window, "mstTab")->setCurrentIndex(1);
        window->close();
    });
    show(kRecordWindows[0], [](QWidget *window) {
        EXPECT_EQ(child<QTabWidget>(window, "mstTab")->currentIndex(), 2);
        clickButton(window, QStringLiteral("cmdCancel"));
    });
    // The customer window was just left on tab 1, so a 0 here shows that the end-user window
    // doesn't share its stored position.
    show(kRecordWindows[2], [](QWidget *window) {
        EXPECT_EQ(child<QTabWidget>(window, "mstTab")->currentIndex(), 0) << "its own section";
        clickButton(window, QStringLiteral("cmdCancel"));
    });
    // Read after the windows have closed. The tab is stored as its index counted from zero, so the
    // third tab gives "2".
    const platform::SettingsStore store;
    EXPECT_EQ(store.get("frmApplication", "Table"), "2");
    EXPECT_EQ(store.get("frmCustomer", "Table"), "1");
    EXPECT_TRUE(store.contains("frmCustomer", "Left") && store.contains("frmCustomer", "Top"));
}

TEST_F(RecordWindows, aRecordThatCannotBeWrittenIsNamedAndTheWindowKeepsWhatWasTyped)
{
    for (const RecordWindow &record : kRecordWindows) {
        SCOPED_TRACE(record.window);
        // Boxes are counted per window below, so those of the previous round must go first.
        boxes->clear();
        // A folder with the record's name can't be opened as a file for writing, which makes the
        // first OK fail on purpose.
        ASSERT_TRUE(QDir(folder).mkdir(QLatin1String(record.file))); // a folder in its place
        show(record, [&](QWidget *window) {
            type(window, record.firstBox, QStringLiteral("Typed"));
            clickButton(window, QStringLiteral("cmdOK"));
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(boxText(window, record.firstBox), "Typed");
            // With the folder gone, the second OK in the same showing can write the file and end
            // the window. An ASSERT inside these steps leaves only the lambda, not the test.
            ASSERT_TRUE(QDir(folder).rmdir(QLatin1String(record.file)));
            clickButton(window, QStringLiteral("cmdOK"));
        });
        // Exactly one box: the first OK failed and reported it, the second succeeded silently.
        ASSERT_EQ(boxes->boxes().size(), 1);
        EXPECT_EQ(boxes->boxes()[0].text,
            "The file could not be written:\r\n" + file(QLatin1String(record.file)));
        // The key is left out of the pattern because the first box is the title in one window and
        // the company in the others.
        EXPECT_TRUE(readTestFile(file(QLatin1String(record.file))).contains("=Typed\r\n"));
    }
}

TEST_F(RecordWindows, theMotorWindowNamesTheAddressAndItsMotorOrServomotor)
{
    struct Case
    {
        int address;
        const char *model;
        const char *label, *tip, *caption;
    };
    // The type in the drive file of the same address decides the wording: KVX-09 gives a motor,
    // YBN-05 and YBN-04 a servomotor. An empty model means that no drive file is written, and the
    // window then falls back to the motor.
    const Case cases[] = {
        {5, "KVX-09", "Address 05", "View Motor", "Motor"},
        {12, "YBN-05", "Address 12", "View Servomotor", "Servomotor"},
        {13, "YBN-04", "Address 13", "View Servomotor", "Servomotor"},
        {14, "", "Address 14", "View Motor", "Motor"},
        {0, "", "Address 00", "View Motor", "Motor"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        if (*c.model)
            writeTestFile(file(QStringLiteral("%1.qtp").arg(c.address, 2, 10, QChar(u'0'))),
                QByteArray("[DRIVE]\r\nType=") + c.model + "\r\n");
        // Fresh for each case, so if the picture window doesn't open, the caption stays empty and
        // the comparison below fails. Its steps must be registered before the click that opens it.
        QString caption;
        script->on(QStringLiteral("frmPicture"), [&](QWidget *viewer) {
            caption = viewer->windowTitle();
            viewer->close();
        });
        showMotor(c.address, [&](QWidget *window) {
            EXPECT_EQ(window->windowTitle(), "Motor Data");
            EXPECT_EQ(child<QTabWidget>(window, "mstTab")->tabText(0), "Motor");
            EXPECT_EQ(child<QLabel>(window, "lblAddress")->text(), QLatin1String(c.label));
            auto *view = child<QAbstractButton>(window, "cmdViewMotor");
            EXPECT_EQ(view->toolTip(), QLatin1String(c.tip));
            QTest::mouseClick(view, Qt::LeftButton);
            clickButton(window, QStringLiteral("cmdCancel"));
        });
        EXPECT_EQ(caption, QLatin1String(c.caption));
    }
    // Address 0 was shown too, but Cancel must not create its record.
    EXPECT_FALSE(QFile::exists(file("00.mot")));
}

TEST_F(RecordWindows, okInOneShowingAndCancelInTheNextWritesOnce)
{
    // The trailing 1 keeps these steps to one showing, so that the steps registered next serve the
    // second one.
    script->on(
        QStringLiteral("frmMotor"),
        [](QWidget *window) {
            type(window, "txtPower", QStringLiteral("7,5 kW"));
            clickButton(window, QStringLiteral("cmdOK"));
        },
        1);
    script->on(QStringLiteral("frmMotor"), [](QWidget *window) {
        EXPECT_EQ(boxText(window, "txtPower"), "7,5 kW");
        type(window, "txtPower", QStringLiteral("90 kW"));
        clickButton(window, QStringLiteral("cmdCancel"));
    });
    // Called directly because withDataClass would make a new object for each showing, and this
    // test needs both on the same one.
    publish();
    {
        DataClass data; // one library, two showings
        int address = 7;
        EXPECT_TRUE(data.showfrmMotor(address));
        EXPECT_TRUE(data.showfrmMotor(address));
        EXPECT_EQ(address, 7);
    }
    // Had the second showing saved despite Cancel, the file would now hold "90 kW".
    EXPECT_EQ(File_ReadMotor(7).strPower, "7,5 kW");
}

TEST_F(RecordWindows, aMotorRecordThatCannotBeWrittenShowsTheWindowAgainWithItsValues)
{
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("03.mot")));
    int showings = 0;
    QWidget *motorWindow = nullptr;
    // The box comes while the window is hidden; once it is up again the values are there.
    boxes->onBox = [&](const platform::MessageBoxRequest &) {
        // The delay lets the box be answered and the window return before the steps run. The
        // locals captured by reference stay alive, because showMotor returns only after the window
        // has finally closed.
        QTimer::singleShot(50, [&] {
            ASSERT_TRUE(motorWindow && motorWindow->isVisible());
            ++showings;
            EXPECT_EQ(boxText(motorWindow, "txtManufacturer"), "Maker");
            EXPECT_EQ(boxText(motorWindow, "txtSerialNumber"), "SN 1");
            QDir(folder).rmdir(QStringLiteral("03.mot"));
            clickButton(motorWindow, QStringLiteral("cmdOK"));
        });
    };
    showMotor(3, [&](QWidget *window) {
        // Kept for the timer above, since the box request doesn't hand over the window.
        motorWindow = window;
        ++showings;
        type(window, "txtManufacturer", QStringLiteral("Maker"));
        type(window, "txtSerialNumber", QStringLiteral("SN 1"));
        clickButton(window, QStringLiteral("cmdOK"));
    });
    ASSERT_EQ(boxes->boxes().size(), 1);
    EXPECT_EQ(boxes->boxes()[0].text, "The file could not be written:\r\n" + file("03.mot"));
    // One showing is counted by the script's steps and one by the timer, so 2 proves that the
    // window really came back.
    EXPECT_EQ(showings, 2);
    const tMotor motor = File_ReadMotor(3);
    EXPECT_EQ(motor.strManufacturer, "Maker");
    EXPECT_EQ(motor.strSerialNumber, "SN 1");
}

// No window of the library names a button for Enter: it presses the focused button, and in
// a box or list no button.
TEST_F(RecordWindows, enterPressesTheFocusedButtonInEveryWindowOfTheLibrary)
{
    writeTestFile(file("01.qtp"), "[DRIVE]\r\nType=KVX-09\r\nFirmware Version=2.60\r\n");
    struct Window
    {
        const char *name;
        // Hides the different signatures: three windows take no argument, the other three an
        // address.
        std::function<bool(DataClass &)> show;
    };
    const Window windows[] = {
        {"frmApplication", [](DataClass &data) { return data.showfrmApplication(); }},
        {"frmCustomer", [](DataClass &data) { return data.showfrmCustomer(); }},
        {"frmEndUser", [](DataClass &data) { return data.showfrmEndUser(); }},
        {"frmMotor",
            [](DataClass &data) {
                int address = 1;
                return data.showfrmMotor(address);
            }},
        {"frmDrive",
            [](DataClass &data) {
                int address = 1;
                return data.showfrmDrive(address);
            }},
        {"frmPrint",
            [](DataClass &data) {
                int address = 1;
                return data.PrintAllData(address);
            }},
    };
    for (const Window &w : windows) {
        script->on(QLatin1String(w.name), [](QWidget *window) {
            expectEnterPressesTheFocusedButton(window);
            window->close();
        });
        withDataClass(w.show);
        // The result of the call is not checked, so this count is what proves that the window
        // opened and its steps ran.
        EXPECT_EQ(script->handled(QLatin1String(w.name)), 1) << w.name;
    }
}

TEST_F(RecordWindows, anAddressOutsideTheTableOpensNoWindow)
{
    // Address 0 opens the motor window in another test, so -1 is the nearest refused value below
    // it.
    for (int address : {-1, 31, 32767}) {
        EXPECT_FALSE(withDataClass([&](DataClass &data) { return data.showfrmMotor(address); }));
        EXPECT_FALSE(withDataClass([&](DataClass &data) { return data.showfrmDrive(address); }));
        EXPECT_FALSE(withDataClass([&](DataClass &data) { return data.PrintAllData(address); }));
    }
    // The refusal is silent: the caller learns of it from the false result, not from a message
    // box.
    EXPECT_TRUE(boxes->boxes().isEmpty());
    EXPECT_EQ(script->handled(QStringLiteral("frmMotor")), 0);
}

} // namespace
