/*
 * Runs the program's start, Main, inside the test process and checks what it leaves behind:
 * folders, published settings, the main window and its state. Options go into the settings store
 * before Main is called. Message boxes and library calls are recorded by the fixture instead of
 * reaching a user, and their order can be compared. Other tests cover the single-instance lock,
 * the screen check, the development-run item and the classroom window. A second start in one
 * process needs the window deleted and the lock released first.
 */
#include "MainFixture.h"
#include "main/MainWindowTexts.h"
#include "main/StartupChecks.h"
#include "main/TextIds.h"
#include "main/frmSplash.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QLockFile>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

namespace {

// Writes to the store and not to MyConf, so that the value takes the way through the start-up
// code.
void storeOption(const char *key, const QString &value)
{
    platform::SettingsStore().save(QStringLiteral("MyConf"), QLatin1String(key), value);
}

// Has to name the same file as the program's own lock; with another path the second-instance test
// would not be refused.
QString instanceLockPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        + QStringLiteral("/Tarvenhold.lock");
}

} // namespace

TEST_F(MainTest, startInAFreshBase_createsProjectsAndPublishesTheFoldersWithoutAProject)
{
    // With the warning and the port test both off, the start should show no box and call no
    // library, as the last two checks expect.
    storeOption("strShowWarningAtStartup", QStringLiteral("No"));
    storeOption("strSerialPortTestAtStartup", QStringLiteral("No"));
    // Stands for a project still published from an earlier run; the start must empty this section.
    platform::SettingsStore().save(
        QStringLiteral("MyProject"), QStringLiteral("strName"), QStringLiteral("Left over"));

    ASSERT_TRUE(Main(libraries, base));

    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/Projects")).isDir());
    const platform::SettingsStore store;
    // The folders are relative to the base, so the empty one for strBin means the base itself. The
    // count of 8 keys next to the 8 pairs also catches a key published in excess.
    const std::pair<const char *, const char *> folders[]
        = {{"strBin", ""}, {"strDrivers", "/Drivers"}, {"strGraphics", "/Graphics"},
            {"strHelps", "/Help"}, {"strProjects", "/Projects"}, {"strMedia", "/Media"},
            {"strFtp", "/Ftp"}, {"strDriversBackup", "/DriversBackup"}};
    EXPECT_EQ(store.keys(QStringLiteral("MyTarvenhold")).size(), 8);
    for (const auto &[key, folder] : folders)
        EXPECT_EQ(store.get(QStringLiteral("MyTarvenhold"), QLatin1String(key)),
            base + QLatin1String(folder))
            << key;
    EXPECT_TRUE(store.keys(QStringLiteral("MyProject")).isEmpty());

    ASSERT_NE(gfrmMain, nullptr);
    EXPECT_TRUE(gfrmMain->isVisible());
    EXPECT_EQ(gfrmSplash, nullptr);
    EXPECT_EQ(chosenCommandState(), CommandState::NoProject);
    EXPECT_FALSE(gfrmMain->menuItem(QStringLiteral("mnuClose"))->isEnabled());
    EXPECT_TRUE(gfrmMain->menuItem(QStringLiteral("mnuNew"))->isEnabled());
    EXPECT_EQ(gfrmMain->sbProjectName()->panelText(QStringLiteral("ProjectName")),
        QStringLiteral("Project [ - ]"));
    EXPECT_EQ(statusText(), QString());
    EXPECT_FALSE(isHourglassShown());
    EXPECT_EQ(QDir::currentPath(), base + QStringLiteral("/Help"));
    EXPECT_EQ(gfrmMain->helpContextId(), 1);
    EXPECT_TRUE(libraries.calls.isEmpty());
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(MainTest, projectsFolderThatExists_isLeftAsItIs)
{
    // The inner folder shows that an existing Projects folder is neither emptied nor made anew.
    QDir().mkpath(base + QStringLiteral("/Projects/Plant A"));
    ASSERT_TRUE(Main(libraries, base));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/Projects/Plant A")).isDir());
}

TEST_F(MainTest, portTestFailingAndWarningOn_portMessageThenSettingsThenWarning)
{
    storeOption("strShowWarningAtStartup", QStringLiteral("Yes"));
    storeOption("strSerialPortTestAtStartup", QStringLiteral("Yes"));
    // A port number whose device does not exist.
    storeOption("intSerialPort", QStringLiteral("250"));
    QStringList events;
    // Both handlers append to one list, because only a shared list shows the order between a box
    // and a library call.
    boxes.onBox = [&](const platform::MessageBoxRequest &box) {
        events << QStringLiteral("box: ") + box.text;
        // The mask keeps bits 4 to 7, which hold the icon, so the buttons of the box do not matter
        // here.
        EXPECT_EQ(box.style & 0xF0, platform::MessageStyle::Critical);
        EXPECT_EQ(box.helpContext, 68);
    };
    libraries.onCall = [&](const LibraryCall &call) { events << describeLibraryCall(call); };

    ASSERT_TRUE(Main(libraries, base));

    EXPECT_EQ(events,
        QStringList({QStringLiteral("box: Serial port is not available -> COM250"),
            QStringLiteral("CommunicateClass.ShowfrmCommSettings()"),
            QStringLiteral("DocumentClass.Warning()")}));
    EXPECT_EQ(statusText(), QString());
    EXPECT_FALSE(isHourglassShown());
}

TEST_F(MainTest, startUpOptionsOtherThanExactlyYes_runNoPortTestAndNoWarning)
{
    // The lower-case "yes" is the point of this test: only the exact spelling "Yes" turns an
    // option on.
    storeOption("strShowWarningAtStartup", QStringLiteral("yes"));
    storeOption("strSerialPortTestAtStartup", QStringLiteral("No"));
    storeOption("intSerialPort", QStringLiteral("250"));
    ASSERT_TRUE(Main(libraries, base));
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(libraries.calls.isEmpty());
}

TEST_F(MainTest, secondInstance_isRefusedInTheOptionsLanguageAndCreatesNoWindow)
{
    storeOption("strLanguage", QStringLiteral("Spanish"));
    // The test plays the first instance by holding the lock itself; the lock is released when this
    // object goes out of scope.
    QLockFile running(instanceLockPath());
    ASSERT_TRUE(running.tryLock());

    EXPECT_FALSE(Main(libraries, base));

    ASSERT_EQ(boxes.boxes().size(), 1);
    const platform::MessageBoxRequest &box = boxes.boxes().first();
    // Compared with the text table and with the literal sentence: the first shows which message it
    // is, the second that Spanish was already selected when the box appeared.
    EXPECT_EQ(box.text, languageText(texts::AlreadyRunning));
    EXPECT_EQ(
        box.text, QStringLiteral("¡ Una instancia anterior de Tarvenhold ya está en ejecución !"));
    EXPECT_EQ(box.title, QStringLiteral("Tarvenhold v5.60"));
    EXPECT_EQ(box.style, platform::MessageStyle::Exclamation); // no Help button
    EXPECT_EQ(gfrmMain, nullptr);
    // The folders are published even by a start that is refused.
    EXPECT_EQ(
        platform::SettingsStore().get(QStringLiteral("MyTarvenhold"), QStringLiteral("strBin")),
        base);
}

TEST_F(MainTest, secondStartAfterTheFirstEnded_isNotRefused)
{
    ASSERT_TRUE(Main(libraries, base));
    // Deleting the window alone does not end an instance within one process; the lock has to be
    // given back as well before Main can succeed again.
    delete gfrmMain;
    ReleaseInstanceLock();
    EXPECT_TRUE(Main(libraries, base));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

TEST_F(MainTest, screenCheck_warnsOnlyAtTheSmallMeasures)
{
    struct Case
    {
        QSize pixels;
        double dpi;
        QList<int> messages;
    };
    // A twip is 1/1440 inch, so the width is pixels * 1440 / dpi: 640 at 96 dpi gives 9600 and
    // warns, 800 at 96 gives 12000 and does not. At 120 dpi, 800 pixels also give 9600, while 1024
    // give 12288 and bring no message, not even the one about large fonts.
    const Case cases[] = {
        {{640, 480}, 96, {texts::IncorrectResolution}},
        {{800, 600}, 120, {texts::IncorrectResolution, texts::LargeFonts}}, {{1024, 768}, 120, {}},
        {{1024, 768}, 96, {}}, {{800, 600}, 96, {}},
        {{640, 900}, 96, {texts::IncorrectResolution}}, // 9600 twips across is enough
    };
    MyConf.strLanguage = QStringLiteral("English");
    SelectLanguage();
    for (const Case &c : cases) {
        boxes.clear();
        // Shown before the call so that the last check can tell that the hourglass is still there
        // after the boxes.
        showHourglass();
        CheckScreenResolution(ScreenMeasures{c.pixels, c.dpi, c.dpi});
        QStringList expected;
        for (int id : c.messages)
            expected << languageText(id);
        EXPECT_EQ(boxes.texts(), expected) << c.pixels.width() << "x" << c.pixels.height();
        for (const auto &box : boxes.boxes()) {
            EXPECT_EQ(box.style & 0xF0, platform::MessageStyle::Exclamation);
            EXPECT_EQ(box.helpContext, 101);
        }
        EXPECT_TRUE(isHourglassShown());
    }
}

TEST_F(MainTest, developmentRun_showsTheRemoteInformationItemAndButton)
{
    for (const bool development : {false, true}) {
        // Only the value "1" counts as a development run; "yes" must leave the item hidden.
        if (development)
            qputenv("TARVENHOLD_DEVELOPMENT_RUN", "1");
        else
            qputenv("TARVENHOLD_DEVELOPMENT_RUN", "yes");
        createWindow();
        // Setting the texts of a language must not change whether the item is visible, so both
        // languages are tried on the same window.
        for (const QString &language : {QStringLiteral("Spanish"), QStringLiteral("English")}) {
            MyConf.strLanguage = language;
            SelectLanguage();
            SetMainWindowTexts();
            EXPECT_EQ(
                gfrmMain->menuItem(QStringLiteral("mnuCreateRemoteInformationFile"))->isVisible(),
                development);
        }
        EXPECT_EQ(gfrmMain->toolButton(QStringLiteral("CreateRemoteInformationFile"))->isVisible(),
            development);
        // The next pass needs a window created under the other value of the variable.
        delete gfrmMain;
    }
}

TEST_F(MainTest, classroomText_showsItsWindowBeforeTheSplash)
{
    QFile text(base + QStringLiteral("/SalaAulaQOR.html"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("<p>Welcome to the course.</p>");
    text.close();
    QStringList shown;
    QTimer closer;
    // Main does not return while the modal window is open, but timers still fire in that window's
    // event loop. The handler notes the window and closes it, which lets the start go on.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // A null gfrmSplash at this moment proves that the splash has not been created yet.
            shown << modal->objectName() + (gfrmSplash ? " with splash" : " without splash");
            modal->close();
        }
    });
    closer.start(10);
    ASSERT_TRUE(Main(libraries, base));
    EXPECT_EQ(shown, QStringList({QStringLiteral("frmQORClassroom without splash")}));
}

TEST_F(MainTest, classroomPictureWithoutItsText_showsNoWindow)
{
    QFile picture(base + QStringLiteral("/SalaAulaQOR.bmp"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    // The picture stays empty: its presence alone must not bring up the window.
    picture.close();
    bool modalSeen = false;
    QTimer watcher;
    // Closes an unexpected modal window as well, so that a failure is reported instead of the test
    // hanging.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modalSeen = true;
            modal->close();
        }
    });
    watcher.start(10);
    ASSERT_TRUE(Main(libraries, base));
    EXPECT_FALSE(modalSeen);
}
