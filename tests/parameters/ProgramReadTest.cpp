// The program's Read command with the installed communication library, headless: the
// parameters of a simulated drive reach the project, and a parameter that fails shows up
// in the read-error list.
#include "main/InstalledLibraries.h"
#include "main/ProjectModel.h"
#include "tests/main/ProjectFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

using sim::parameter;

namespace {

const QString kReadQuestion = QStringLiteral("Read parameters from drive ?");
const QString kSuccess = QStringLiteral("Parameters had been successfully read !");
const QString kViewQuestion = QStringLiteral("Would you like to view parameters now ?");

// Runs the main window's menu commands against a simulated drive at address 1. The hook set in
// SetUp passes each recorded library call on to the installed libraries, so a test can check both
// which call was made and what it did to the project.
class ProgramRead : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        makeProject(QStringLiteral("Plant"));
        writeTestFile(projectFolder(QStringLiteral("Plant")) + QStringLiteral("/01.qtp"),
            "[DRIVE]\r\nType=KVX-09\r\nFirmware Version=2.60\r\nNominal Voltage=400-415V\r\n"
            "Nominal Current=28\r\nTag=\r\n");
        OpenProject(QStringLiteral("Plant"));
        sim::NetworkDescription network;
        // The values are raw: P100 holds 50 and reaches the file as 5.0, while P133 holds 90 and
        // stays 90.
        network.drives.emplace(1,
            fullDrive('8')
                .set(parameter(23), 260)
                .set(parameter(296), 2)
                .set(parameter(295), 10)
                .set(parameter(100), 50)
                .set(parameter(133), 90));
        startSimulator(network);
        // Boxes and calls from opening the project are dropped, so the lists compared later start
        // with the command under test.
        boxes.clear();
        libraries.calls.clear();
        // Every call the commands make from now on reaches the libraries the program installs.
        libraries.onCall = [this](const LibraryCall &call) { installed.call(call); };
    }

    QByteArray projectFile(const QString &name) const
    {
        return readTestFile(projectFolder(QStringLiteral("Plant")) + u'/' + name);
    }

    void read()
    {
        // The answers are queued before the trigger because the boxes come up while it runs, and
        // they are used in the order of the boxes.
        boxes.answerNext(platform::MessageAnswer::Yes); // Read parameters from drive ?
        boxes.answerNext(platform::MessageAnswer::Ok);
        boxes.answerNext(platform::MessageAnswer::No); // view them now?
        gfrmMain->menuItem(QStringLiteral("mnuReadFromDrive"))->trigger();
    }

    InstalledLibraries installed;
};

TEST_F(ProgramRead, readCommand_putsTheDrivesParametersIntoTheProject)
{
    read();
    EXPECT_EQ(libraries.names(), QStringList{"CommunicateClass.ShowReading(1)"});
    EXPECT_EQ(boxes.texts(), QStringList({kReadQuestion, kSuccess, kViewQuestion}));
    const QByteArray par = projectFile(QStringLiteral("01.par"));
    EXPECT_TRUE(par.startsWith("[PARAMETERS]\r\nP000=0\r\n")) << par.left(40).toStdString();
    // The line break in front ties the match to whole lines, and the two lines together show that
    // P101 directly follows P100.
    EXPECT_TRUE(par.contains("\r\nP100=5.0\r\nP101=0.0\r\n"));
    EXPECT_TRUE(par.contains("\r\nP133=90\r\n"));
    EXPECT_FALSE(par.contains("P990"));
    EXPECT_EQ(projectFile(QStringLiteral("01.rer")), "<missing>");
}

TEST_F(ProgramRead, readCommandWithAFailingParameter_showsTheReadErrorList)
{
    // Only P100 is silent, so the parameters around it still have to arrive.
    simulator->addFault(sim::Fault(sim::FaultKind::Silence).at(1).on(parameter(100)));
    QString caption, shown;
    windows.then<QDialog>([&](QDialog *window) {
        caption = window->windowTitle();
        if (auto *text = window->findChild<QPlainTextEdit *>(QStringLiteral("txtError")))
            shown = text->toPlainText();
        // Closing the window lets the command go on; the trigger returns only after that.
        window->accept();
    });
    // Two answers are enough here: after a failed parameter the success box does not come, and the
    // error list takes its place.
    boxes.answerNext(platform::MessageAnswer::Yes);
    boxes.answerNext(platform::MessageAnswer::No);
    gfrmMain->menuItem(QStringLiteral("mnuReadFromDrive"))->trigger();

    EXPECT_EQ(windows.seen, QStringList{"frmErr"});
    EXPECT_EQ(caption, QStringLiteral("Errors"));
    EXPECT_EQ(shown, QStringLiteral("P100 - It was not possible to read\n"));
    EXPECT_EQ(boxes.texts(), QStringList({kReadQuestion, kViewQuestion}));
    EXPECT_EQ(projectFile(QStringLiteral("01.rer")), "P100 - It was not possible to read\r\n");
    // The failed parameter keeps its line with nothing after the equals sign, and reading goes on
    // with P101.
    EXPECT_TRUE(projectFile(QStringLiteral("01.par")).contains("\r\nP100=\r\nP101=0.0\r\n"));
}

TEST_F(ProgramRead, settingsCommand_okThenTheLibrarysReleaseStoresTheNewTimeOut)
{
    windows.then<QDialog>([](QDialog *window) {
        auto *timeout = window->findChild<QComboBox *>(QStringLiteral("cboTelegramTimeout"));
        // The stored time-out is one more than the list index: index 6 gives 7.
        timeout->setCurrentIndex(6);
        window->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    gfrmMain->menuItem(QStringLiteral("mnuCommSettings"))->trigger();
    EXPECT_EQ(windows.seen, QStringList{"frmCommSettings"});
    // The stored setting and the program's global are separate copies, so each is checked.
    EXPECT_EQ(platform::SettingsStore().get("MyConf", "intTelegramTimeout"), "7");
    EXPECT_EQ(MyConf.intTelegramTimeout, 7) << "the program read the options back";
}

} // namespace
