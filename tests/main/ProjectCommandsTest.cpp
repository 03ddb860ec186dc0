/*
 * Runs the New, Open, Save As and Remove commands on real folders and checks what they leave on
 * disk, in memory and on the screen. A test first queues what the user will do in the next window
 * and how the boxes are answered, then triggers the menu item, which uses those up while it runs.
 * Queueing must therefore come before run(), and the texts noted from a window are valid only
 * after it. Folder snapshots taken before and after show that nothing else changed, also in a
 * folder beside the program's own. Later tests add links, names that differ in letter case, full
 * disks and killed processes.
 */
#include "ProjectFixture.h"
#include "common/DriveFilePair.h"
#include "common/InputBox.h"
#include "common/SaveAsFolders.h"
#include "main/ProjectFolders.h"
#include "main/ProjectModel.h"
#include "main/frmDir.h"
#include "tests/support/EnterKey.h"
#include "tests/support/FileChangeStops.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FolderSnapshot.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <optional>
#include <sys/stat.h>

namespace {

// Opens no project itself, since the tests differ in what must exist and be open. The members
// below the helpers hold what the window handlers saw, for checking once the command has returned.
class ProjectCommands : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // A folder beside the base folder that no command may touch.
        outside = TestEnvironment::instance().makeFolder(QStringLiteral("outside-")
            + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The outside folder has a main file and a drive record, so it looks like a complete
        // project. A command that judged a link by the contents behind it would accept it, and the
        // tests would notice the damage.
        writeTestFile(
            outside + QStringLiteral("/Project.qtp"), "[GENERAL]\r\nVersion=5.60\r\n\r\n");
        writeTestFile(outside + QStringLiteral("/01.qtp"), "[DRIVE]\r\nType=KVX-09\r\n");
    }

    // The name typed into the input box of New or Save As (OK), or Cancel when null.
    void typeName(const char *name)
    {
        // The handler is only queued here and runs when the box opens. It keeps the pointer and
        // not a copy of the text, so the name must stay alive until run() has returned.
        windows.then<frmInputBox>([name, this](frmInputBox *box) {
            // Read before the name is typed, since setText() replaces the proposal.
            proposal = box->txtInput()->text();
            title = box->windowTitle();
            prompt = box->lblPrompt()->text();
            helpShown = box->cmdHelp()->isVisible();
            // Sampled while the box is open, which is when a user could ask for help.
            helpFolderCurrent = QDir::currentPath() == base + QStringLiteral("/Help");
            if (!name) {
                box->cmdCancel()->click();
                return;
            }
            // Read as UTF-8, because some of the refused names contain characters outside ASCII.
            box->txtInput()->setText(QString::fromUtf8(name));
            box->cmdOK()->click();
        });
    }

    // The project chosen in the chooser (by its listed name), or Cancel when null.
    void choose(const char *listed)
    {
        windows.then<frmDir>([listed, this](frmDir *chooser) {
            caption = chooser->windowTitle();
            chooserHelp = chooser->helpContextId();
            // The names are appended to listedNames. A test that opens the chooser several times
            // and compares the list has to clear it in between.
            for (int row = 0; row < chooser->lstProjects()->count(); ++row)
                listedNames << chooser->lstProjects()->item(row)->text();
            if (!listed) {
                chooser->cmdCancel()->click();
                return;
            }
            const auto found
                = chooser->lstProjects()->findItems(QLatin1String(listed), Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty()) << listed;
            chooser->lstProjects()->setCurrentItem(found.first());
            // Making an item current does not emit itemClicked in Qt, so the signal is sent by
            // hand to give the chooser what a mouse click would.
            emit chooser->lstProjects()->itemClicked(found.first());
            chooser->cmdOK()->click();
        });
    }

    // The project on that row of the chooser (OK), whatever its listed name.
    void chooseRow(int row)
    {
        // Needed where two rows carry the same text: a search by name would take the first of them
        // each time.
        windows.then<frmDir>([row, this](frmDir *chooser) {
            for (int i = 0; i < chooser->lstProjects()->count(); ++i)
                listedNames << chooser->lstProjects()->item(i)->text();
            QListWidgetItem *item = chooser->lstProjects()->item(row);
            ASSERT_NE(item, nullptr) << row;
            chooser->lstProjects()->setCurrentItem(item);
            emit chooser->lstProjects()->itemClicked(item);
            chooser->cmdOK()->click();
        });
    }

    void run(const char *item)
    {
        gfrmMain->menuItem(QLatin1String(item))->trigger();
        // A handler still waiting means that the expected window never opened; it would otherwise
        // run in the window of a later command.
        EXPECT_EQ(windows.pending(), 0u) << item;
    }

    // Everything of the test's folders but the Projects folder.
    std::map<QString, QByteArray> outsideProjects() const
    {
        // Joins both folders in one map for a single comparison. Paths from the outside folder get
        // a prefix, so that a file such as 01.qtp cannot hide an entry of the same name from the
        // base folder.
        std::map<QString, QByteArray> all = folderSnapshot(base);
        // The prefix drops the Projects entry itself together with everything beneath it.
        std::erase_if(all, [](const auto &entry) { return entry.first.startsWith(u"Projects"); });
        for (const auto &[path, content] : folderSnapshot(outside))
            all[QStringLiteral("outside/") + path] = content;
        return all;
    }

    // Holds the target of the links that some tests place in Projects.
    QString outside;
    QString proposal, title, prompt, caption;
    QStringList listedNames;
    bool helpShown = false;
    bool helpFolderCurrent = false;
    int chooserHelp = 0;
};

} // namespace

TEST_F(ProjectCommands, newProposesTheFirstFreeNameAndCancelChangesNothing)
{
    makeProject(QStringLiteral("Project1"));
    // The number 2 is taken by a file and in lower case, yet the proposal must go on to Project3:
    // both a plain file and another letter case make a name unavailable.
    writeTestFile(MyTarvenhold.strProjects + QStringLiteral("/project2"), "a file counts too");
    const auto before = folderSnapshot(base);
    typeName(nullptr);
    run("mnuNew");
    EXPECT_EQ(proposal, QStringLiteral("Project3"));
    EXPECT_EQ(title, QStringLiteral("New Project"));
    EXPECT_EQ(prompt, QStringLiteral("Enter project name:"));
    EXPECT_TRUE(helpShown);
    EXPECT_TRUE(helpFolderCurrent);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(libraries.calls.isEmpty());
    // Proposing a name creates nothing, so after Cancel the folder is as it was.
    EXPECT_EQ(folderSnapshot(base), before);
}

// Enter goes where the focus is, which Tab moves from the name box to OK and on to Cancel:
// in the box and on OK it accepts the name, on Cancel it cancels. Every button takes Enter
// itself; off the buttons it presses OK.
TEST_F(ProjectCommands, newAnsweredWithEnter_acceptsInTheBoxAndOnOkAndCancelsOnCancel)
{
    // The tabs field is the number of Tab presses that lead from the name box to the widget meant
    // to receive Enter.
    struct Case
    {
        const char *name;
        int tabs;
        const char *focused;
        bool created;
    };
    const Case cases[] = {{"InTheBox", 0, "txtInput", true}, {"OnOk", 1, "cmdOK", true},
        {"OnCancel", 2, "cmdCancel", false}};
    for (const Case &c : cases) {
        QString focused;
        windows.then<frmInputBox>([&c, &focused](frmInputBox *box) {
            // Selecting the proposal first lets the typed name replace it instead of being added
            // to it.
            box->txtInput()->selectAll();
            QTest::keyClicks(box->txtInput(), QLatin1String(c.name));
            for (int tab = 0; tab < c.tabs; ++tab)
                QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
            // Noted before Enter is pressed, because Enter closes the box.
            focused = box->focusWidget()->objectName();
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        });
        run("mnuNew");
        EXPECT_EQ(focused, QLatin1String(c.focused));
        // The existence of the folder tells whether Enter accepted or cancelled.
        EXPECT_EQ(QFileInfo::exists(projectFolder(c.name)), c.created) << c.name;
    }

    windows.then<frmInputBox>([](frmInputBox *box) {
        expectEnterPressesTheFocusedButton(box, QStringLiteral("cmdOK"));
        // Closes the box after the check, so that the command waiting on it can return.
        box->reject();
    });
    run("mnuNew");
    EXPECT_EQ(windows.pending(), 0U);
}

TEST_F(ProjectCommands, newCreatesOnlyTheMainFileOpensTheProjectAndSaysSo)
{
    // The open project has a drive, so the change to NoDrive further down shows that the new,
    // empty project has taken its place.
    makeProject(QStringLiteral("Old"), {{1, "KVX-09"}});
    OpenProject(QStringLiteral("Old"));
    // Opening Old has recorded a call already; without this the single call expected below would
    // be two.
    libraries.calls.clear();
    typeName("Mill");
    run("mnuNew");
    EXPECT_EQ(entries(projectFolder("Mill")), QStringList({"Project.qtp"}));
    EXPECT_EQ(readTestFile(projectFolder("Mill") + QStringLiteral("/Project.qtp")),
        QByteArray("[GENERAL]\r\nVersion=5.60\r\n\r\n"));
    EXPECT_EQ(MyProject.strName, QStringLiteral("Mill"));
    EXPECT_EQ(chosenCommandState(), CommandState::NoDrive);
    // This call comes from opening the new project, as it does for any project that is opened.
    EXPECT_EQ(libraries.names(), QStringList({"ToolsClass.DrivesNet()"}));
    ASSERT_EQ(boxes.texts(), QStringList({"Mill sucessfully generated !"}));
    EXPECT_EQ(boxes.boxes().first().style & 0xF0, platform::MessageStyle::Information);
    EXPECT_EQ(QDir::currentPath(), base + QStringLiteral("/Help"));
}

TEST_F(ProjectCommands, newWithAnExistingNameInAnyCase_isRefusedAndTheOpenProjectStays)
{
    makeProject(QStringLiteral("Plant"), {{1, "KVX-09"}});
    OpenProject(QStringLiteral("Plant"));
    const auto before = folderSnapshot(base);
    // On a file system that tells letter case apart, PLANT could exist beside Plant, so the
    // refusal has to come from the program's own comparison.
    typeName("PLANT");
    run("mnuNew");
    EXPECT_EQ(boxes.texts(), QStringList({"Project already exists : PLANT"}));
    EXPECT_EQ(boxes.boxes().first().style & 0xF0, platform::MessageStyle::Exclamation);
    EXPECT_EQ(MyProject.strName, QStringLiteral("Plant"));
    EXPECT_EQ(folderSnapshot(base), before);
}

// A typed name is a folder name: anything that is not one, or that would leave the
// Projects folder, is refused with a message before anything is touched.
TEST_F(ProjectCommands, hostileNamesForNewAndSaveAs_areRefusedAndChangeNothing)
{
    makeProject(QStringLiteral("Plant"), {{1, "KVX-09"}});
    writeTestFile(projectFolder("Plant") + QStringLiteral("/01.par"), "[PARAMETERS]\r\n");
    OpenProject(QStringLiteral("Plant"));
    // A relative path from Projects that really leads to the outside folder, so accepting it would
    // do visible harm there.
    const QByteArray outsideRelative
        = QDir(MyTarvenhold.strProjects).relativeFilePath(outside).toUtf8();
    // Covers parent and relative paths, separators, characters reserved in file names, blanks and
    // dots at the ends, control characters, absolute paths, characters that do not show, and a
    // name of 300 characters, longer than common file systems allow. The text with Four is split
    // because its F would otherwise be read as part of the hexadecimal escape before it.
    const QByteArray names[] = {"..", ".", "../Escaped", outsideRelative, "a/b", "a\\b", "c:x",
        "what?", "star*", "pipe|", "quote\"", "<less", "more>", " lead", "trail ", "dot.",
        "tab\tname", QByteArray("nul") + '\x01' + "x", "line\nbreak", "/absolute", outside.toUtf8(),
        "Pump\xE2\x80\xAE"
        "gnp.exe",
        "Pu\xE2\x80\x8Bmp",
        "Line\xE2\x80\xA8"
        "Four",
        "Pu\xEF\xBB\xBF"
        "mp",
        QByteArray(300, 'x')};
    // Two snapshots are needed, as this one leaves Projects out. They are compared once after the
    // loops, so a change made by any of the names is found.
    const auto before = outsideProjects();
    const auto projectsBefore = folderSnapshot(MyTarvenhold.strProjects);
    for (const char *item : {"mnuNew", "mnuSaveAs"}) {
        for (const QByteArray &name : names) {
            SCOPED_TRACE(std::string(item) + " " + name.toStdString());
            boxes.clear();
            libraries.calls.clear();
            typeName(name.constData());
            run(item);
            // A single box: for Save As this means that the name is refused before the question
            // whether to continue, and so no answer is queued.
            EXPECT_EQ(boxes.texts(),
                QStringList({QStringLiteral("Invalid project name : ") + QString::fromUtf8(name)}));
            EXPECT_TRUE(libraries.calls.isEmpty());
            EXPECT_EQ(MyProject.strName, QStringLiteral("Plant"));
        }
    }
    EXPECT_EQ(outsideProjects(), before);
    EXPECT_EQ(folderSnapshot(MyTarvenhold.strProjects), projectsBefore);
}

TEST_F(ProjectCommands, saveAsANewName_copiesEveryFileOpensTheCopyAndKeepsTheSource)
{
    makeProject(QStringLiteral("Plant"), {{1, "KVX-09"}, {2, "ZRT-04"}});
    const QString source = projectFolder("Plant");
    writeTestFile(source + QStringLiteral("/01.par"), "[PARAMETERS]\r\nP100=5\r\n");
    writeTestFile(source + QStringLiteral("/User1.par"), "[PARAMETERS]\r\n");
    // Bytes that are not text, to show that the copy does not convert contents on the way.
    writeTestFile(source + QStringLiteral("/01.hmi"), QByteArray(2048, '\xA5'));
    QDir().mkpath(source + QStringLiteral("/Pictures"));
    OpenProject(QStringLiteral("Plant"));
    // Taken after opening, so that whatever opening does to the files is not mistaken for an
    // effect of the copy.
    const auto sourceBefore = folderSnapshot(source);
    boxes.clear();
    libraries.calls.clear();

    typeName("Copy");
    boxes.answerNext(platform::MessageAnswer::Yes);
    run("mnuSaveAs");

    EXPECT_EQ(title, QStringLiteral("Save project as"));
    // Save As proposes the first free name, just as New does, and not the name of the open
    // project.
    EXPECT_EQ(proposal, QStringLiteral("Project1"));
    ASSERT_EQ(boxes.texts(),
        QStringList({"Copy is a new project. Continue ?", "Copy was sucessfully updated !"}));
    EXPECT_EQ(
        boxes.boxes()[0].style, platform::MessageStyle::YesNo | platform::MessageStyle::Question);
    // The source must be exactly as before, sub-folder included.
    EXPECT_EQ(folderSnapshot(source), sourceBefore);
    auto copied = folderSnapshot(projectFolder("Copy"));
    auto expected = sourceBefore;
    expected.erase(QStringLiteral("Pictures")); // files only
    EXPECT_EQ(copied, expected);
    EXPECT_EQ(MyProject.strName, QStringLiteral("Copy"));
    EXPECT_EQ(addressList(), QStringList({"01", "02"}));
    // Exactly one call, from opening the copy, since the log was cleared after Plant was opened.
    EXPECT_EQ(libraries.names(), QStringList({"ToolsClass.DrivesNet()"}));
}

TEST_F(ProjectCommands, saveAsAnotherProject_replacesFilesOfTheSameNameAndKeepsTheOthers)
{
    // Plant brings Project.qtp, 01.qtp and 01.par. Other has its own 05.qtp, which must survive,
    // and a 01.PAR, which must give way.
    makeProject(QStringLiteral("Plant"), {{1, "KVX-09"}});
    writeTestFile(projectFolder("Plant") + QStringLiteral("/01.par"), "new");
    makeProject(QStringLiteral("Other"), {{5, "YBN-05"}});
    writeTestFile(projectFolder("Other") + QStringLiteral("/01.PAR"), "old, another letter case");
    OpenProject(QStringLiteral("Plant"));
    boxes.clear();

    // Typed in another letter case than the folder has, and still led to the existing folder.
    typeName("OTHER");
    boxes.answerNext(platform::MessageAnswer::Yes);
    run("mnuSaveAs");

    EXPECT_EQ(boxes.texts(),
        QStringList({"OTHER already exists. Continue ?", "OTHER was sucessfully updated !"}));
    // Four files and not five: 01.par takes the place of 01.PAR instead of standing beside it.
    EXPECT_EQ(entries(projectFolder("Other")),
        QStringList({"01.par", "01.qtp", "05.qtp", "Project.qtp"}));
    EXPECT_EQ(readTestFile(projectFolder("Other") + QStringLiteral("/01.par")), QByteArray("new"));
    // Address 01 came with Plant and 05 was there before, so the opened project is the union of
    // both.
    EXPECT_EQ(addressList(), QStringList({"01", "05"}));
    // The folder keeps the spelling it has on disk, whatever was typed.
    EXPECT_EQ(MyProject.strFolder, projectFolder("Other"));
}

TEST_F(ProjectCommands, saveAsTheOpenProjectsOwnName_copiesNothingAndReopens)
{
    makeProject(QStringLiteral("Plant"), {{1, "KVX-09"}});
    OpenProject(QStringLiteral("Plant"));
    const auto before = folderSnapshot(MyTarvenhold.strProjects);
    boxes.clear();
    // Another letter case, but the same folder. Copying here would replace files by themselves, so
    // the command has to recognise the folder and not just compare the two texts.
    typeName("plant");
    boxes.answerNext(platform::MessageAnswer::Yes);
    run("mnuSaveAs");
    EXPECT_EQ(boxes.texts(),
        QStringList({"plant already exists. Continue ?", "plant was sucessfully updated !"}));
    // Nothing was written, although the user sees the same closing message as after a real copy.
    EXPECT_EQ(folderSnapshot(MyTarvenhold.strProjects), before);
    // The name takes the typed spelling, while the folder on disk is still called Plant.
    EXPECT_EQ(MyProject.strName, QStringLiteral("plant"));
}

TEST_F(ProjectCommands, saveAsAnsweredNo_copiesNothing)
{
    makeProject(QStringLiteral("Plant"), {{1, "KVX-09"}});
    OpenProject(QStringLiteral("Plant"));
    const auto before = folderSnapshot(base);
    typeName("Copy");
    boxes.answerNext(platform::MessageAnswer::No);
    run("mnuSaveAs");
    // Not even an empty folder for the new name may exist after No.
    EXPECT_EQ(folderSnapshot(base), before);
    EXPECT_EQ(MyProject.strName, QStringLiteral("Plant"));
}

// The copy stops at the first file it cannot write; the partial copy is reported and
// neither opened nor announced.
TEST_F(ProjectCommands, saveAsThatCannotCopyAFile_stopsReportsAndDoesNotOpenTheCopy)
{
    makeProject(QStringLiteral("Plant"), {{1, "KVX-09"}, {2, "KVX-05"}});
    writeTestFile(projectFolder("Plant") + QStringLiteral("/01.par"), "[PARAMETERS]\r\n");
    makeProject(QStringLiteral("Target"));
    // A file cannot replace a folder of the same name, which makes the copy of 01.qtp fail without
    // touching permissions.
    QDir().mkpath(projectFolder("Target") + QStringLiteral("/01.qtp")); // a folder in the way
    OpenProject(QStringLiteral("Plant"));
    boxes.clear();
    libraries.calls.clear();

    typeName("Target");
    boxes.answerNext(platform::MessageAnswer::Yes);
    run("mnuSaveAs");

    // The box names the file in the source that could not be copied.
    EXPECT_EQ(boxes.texts(),
        QStringList({"Target already exists. Continue ?",
            QStringLiteral("It was not possible to copy the file : ") + projectFolder("Plant")
                + QStringLiteral("/01.qtp")}));
    // Part of Plant went in: the target is marked as the mix it is.
    EXPECT_EQ(entries(projectFolder("Target")),
        QStringList({"01.par", "01.qtp", "Project.qtp", "SaveAs.incomplete"}));
    EXPECT_EQ(MyProject.strName, QStringLiteral("Plant"));
    // The missing call shows that no project was opened after the failure.
    EXPECT_TRUE(libraries.calls.isEmpty());
    EXPECT_EQ(QDir::currentPath(), base + QStringLiteral("/Help"));
}

// A disk too full for the mark, for the first file or for a later one: the file that did
// not fit keeps its old bytes in the target, the box names it, the copy is neither opened
// nor announced; the target is as it was, or marked when part of the copy went in.
TEST_F(ProjectCommands, saveAsOntoAFullDisk_keepsTheFileThatDidNotFitAndSaysWhich)
{
    // Each case chooses its sizes so that the disk is full at one definite step.
    struct Case
    {
        const char *stop;
        // The largest size in bytes that a file may reach while the limit is in force.
        qint64 room;
        // The size of Plant's 01.par, which is the first file to be copied.
        qsizetype newParameters;
        const char *named; // in the target, or of Plant
        bool marked;
    };
    // With 16 bytes even the mark does not fit. With 64 the mark fits, but a parameter file of 200
    // does not. With 30 bytes the parameter file goes in as well, and the copy stops at the drive
    // record that follows.
    const Case cases[] = {
        {"at the mark", 16, 200, "Other/SaveAs.incomplete", false},
        {"at the first file", 64, 200, "Plant/01.par", false},
        {"at a later file", 64, 30, "Plant/01.qtp", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stop);
        makeProject(QStringLiteral("Plant"), {{1, "KVX-09"}});
        writeTestFile(
            projectFolder("Plant") + QStringLiteral("/01.par"), QByteArray(c.newParameters, 'P'));
        // The target is built anew for each case, since the one before may have left a mark or new
        // files in it.
        QDir(projectFolder("Other")).removeRecursively();
        makeProject(QStringLiteral("Other"), {{1, "YBN-05"}});
        writeTestFile(projectFolder("Other") + QStringLiteral("/01.par"), "old");
        const QString target = projectFolder("Other");
        const auto before = folderSnapshot(target);
        const QByteArray oldRecord = readTestFile(target + QStringLiteral("/01.qtp"));
        OpenProject(QStringLiteral("Plant"));
        boxes.clear();

        typeName("Other");
        boxes.answerNext(platform::MessageAnswer::Yes);
        // Optional, so that the limit can begin in the middle of the command and end before the
        // checks.
        std::optional<FileSizeLimit> full;
        // The limit starts at the question and not earlier, so that preparing the projects and
        // opening Plant still have room to write.
        boxes.onBox = [&](const platform::MessageBoxRequest &box) {
            if (box.text.endsWith(QStringLiteral("already exists. Continue ?")))
                full.emplace(c.room); // from the answer on, the disk is full
        };
        run("mnuSaveAs");
        // Lifted before anything else is written, so that the next case can build its projects.
        full.reset();
        // The hook refers to variables of this pass of the loop, so it must not stay in place
        // after they are gone.
        boxes.onBox = nullptr;

        EXPECT_EQ(boxes.texts(),
            QStringList({"Other already exists. Continue ?",
                QStringLiteral("It was not possible to copy the file : ") + MyTarvenhold.strProjects
                    + u'/' + QLatin1String(c.named)}));
        EXPECT_EQ(MyProject.strName, QStringLiteral("Plant"));
        // True for all three cases: either the record was never reached, or it was the file that
        // did not fit and kept its old contents.
        EXPECT_EQ(readTestFile(target + QStringLiteral("/01.qtp")), oldRecord);
        if (c.marked) {
            EXPECT_TRUE(isMarkedIncomplete(target));
            EXPECT_EQ(
                readTestFile(target + QStringLiteral("/01.par")), QByteArray(c.newParameters, 'P'));
        } else {
            // The comparison includes the mark, so a copy that put nothing in must also have taken
            // its own mark away again.
            EXPECT_EQ(folderSnapshot(target), before);
        }
    }
}

// A target an earlier copy left unfinished keeps its mark when the next copy stops before
// its first file: it still holds the mix the earlier one left.
TEST_F(ProjectCommands, saveAsOntoAnUnfinishedCopy_thatCopiesNothing_leavesItMarked)
{
    makeProject(QStringLiteral("Plant"), {{1, "KVX-09"}});
    writeTestFile(projectFolder("Plant") + QStringLiteral("/01.par"), "[PARAMETERS]\r\n");
    makeProject(QStringLiteral("Target"));
    // The mark counts by its presence; an empty file will do.
    writeTestFile(projectFolder("Target") + QStringLiteral("/SaveAs.incomplete"), "");
    // A folder under the name of the first file makes the copy stop before anything has gone in.
    QDir().mkpath(projectFolder("Target") + QStringLiteral("/01.par")); // the first file
    OpenProject(QStringLiteral("Plant"));
    boxes.clear();

    typeName("Target");
    boxes.answerNext(platform::MessageAnswer::Yes);
    run("mnuSaveAs");

    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts().at(1).endsWith(QStringLiteral("/01.par")))
        << qPrintable(boxes.texts().at(1));
    // In a target without an earlier mark the same failure leaves none behind. Here the mark was
    // already there, so removing it would present an older mixture as complete.
    EXPECT_TRUE(QFile::exists(projectFolder("Target") + QStringLiteral("/SaveAs.incomplete")));
    EXPECT_EQ(MyProject.strName, QStringLiteral("Plant"));
}

TEST_F(ProjectCommands, saveAsOntoALinkOutOfProjects_writesNothingThere)
{
    makeProject(QStringLiteral("Plant"), {{1, "KVX-09"}});
    OpenProject(QStringLiteral("Plant"));
    // The first argument is what the link points to, the second is the link itself.
    ASSERT_TRUE(QFile::link(outside, projectFolder("Escape")));
    const auto before = outsideProjects();
    boxes.clear();
    typeName("Escape");
    // The question is still asked, as the name exists; the refusal comes when the copy would
    // begin.
    boxes.answerNext(platform::MessageAnswer::Yes);
    run("mnuSaveAs");
    ASSERT_EQ(boxes.texts().size(), 2);
    // The box names the target folder and not a file of Plant, because the folder itself is what
    // was refused.
    EXPECT_EQ(boxes.texts()[1],
        QStringLiteral("It was not possible to copy the file : ") + projectFolder("Escape"));
    EXPECT_EQ(outsideProjects(), before);
    EXPECT_EQ(MyProject.strName, QStringLiteral("Plant"));
}

TEST_F(ProjectCommands, openChoosesFromTheUpperCaseListAndOpensThatProject)
{
    makeProject(QStringLiteral("pumps"), {{4, "ZRT-03"}});
    makeProject(QStringLiteral("Boilers"));
    // A plain file in Projects must not appear in the chooser.
    writeTestFile(MyTarvenhold.strProjects + QStringLiteral("/loose.txt"), "not a folder");
    choose("PUMPS");
    run("mnuOpen");
    EXPECT_EQ(caption, QStringLiteral("Open project"));
    EXPECT_EQ(chooserHelp, 32);
    // Listed in upper case and in alphabetical order, though the folders were created the other
    // way round.
    EXPECT_EQ(listedNames, QStringList({"BOILERS", "PUMPS"}));
    // The project goes by its listed name, although the folder is called pumps. The address 04
    // below proves that the right folder was found.
    EXPECT_EQ(MyProject.strName, QStringLiteral("PUMPS"));
    EXPECT_EQ(addressList(), QStringList({"04"}));
}

// The chooser driven by keys alone, each key going where the keyboard focus is: the
// arrows choose, Enter opens; Esc leaves it.
TEST_F(ProjectCommands, chooserDrivenOnlyByKeys_opensTheProjectTheArrowsChose)
{
    makeProject(QStringLiteral("boilers"));
    makeProject(QStringLiteral("mixers"));
    makeProject(QStringLiteral("pumps"), {{4, "ZRT-03"}});
    // Asks for the focus widget at each key, because an earlier key may have moved it.
    const auto press = [](Qt::Key key) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    };
    // Both start with the opposite of what is expected, so the checks also fail if the handler
    // never got to set them.
    bool okBefore = true;
    bool okAfter = false;
    // The keys go where the keyboard is, once the chooser has it (the window system
    // activates the chooser a moment after it shows).
    const auto active = [](frmDir *chooser) {
        const bool hasKeyboard = QTest::qWaitFor([chooser] {
            const QWidget *focus = QApplication::focusWidget();
            return focus && focus->window() == chooser;
        });
        if (hasKeyboard)
            return true;
        ADD_FAILURE() << "the chooser never got the keyboard";
        // Closes the chooser after a failure. The command waits for it to close, so without this
        // the test would hang.
        chooser->reject();
        return false;
    };
    windows.then<frmDir>([&](frmDir *chooser) {
        if (!active(chooser))
            return;
        // The list has the keyboard from the start, so the arrows work without a Tab or a click.
        EXPECT_EQ(QApplication::focusWidget(), chooser->lstProjects());
        okBefore = chooser->cmdOK()->isEnabled();
        // Three times Down ends on PUMPS, the last of three rows, whether the first press enters
        // the first row or leaves it. Up then goes back to MIXERS, which is neither the first nor
        // the last.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
            press(key);
        okAfter = chooser->cmdOK()->isEnabled();
        press(Qt::Key_Return);
    });
    run("mnuOpen");
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    EXPECT_EQ(MyProject.strName, QStringLiteral("MIXERS"));

    windows.then<frmDir>([&](frmDir *chooser) {
        if (!active(chooser))
            return;
        // A row is chosen before Esc, to show that leaving the chooser discards a choice already
        // made.
        press(Qt::Key_Down);
        press(Qt::Key_Escape);
    });
    run("mnuOpen");
    EXPECT_EQ(MyProject.strName, QStringLiteral("MIXERS"));
}

// An installed program's folder that the user may not write (here made read-only, which
// holds for root too): what the program writes goes to the user's data folder.
TEST_F(ProjectCommands, readOnlyProgramFolder_projectsAndDriversLiveInTheUsersDataFolder)
{
    // The fixture has already started the program; its window goes so that Main() can start it
    // again under the new conditions.
    delete gfrmMain;
    gfrmMain = nullptr;
    QDir(base + QStringLiteral("/Projects")).removeRecursively();
    const QString data = TestEnvironment::instance().dataHome() + QStringLiteral("/Tarvenhold");
    // The data folder is not part of the base folder, so an earlier run could have left something
    // in it.
    QDir(data).removeRecursively();
    // Taken after Projects was removed, so creating that folder again in the program's folder
    // would count as a change.
    const auto before = folderSnapshot(base);
    const QFile::Permissions writable = QFile::permissions(base);
    ASSERT_TRUE(QFile::setPermissions(base,
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther));
    // Restores the permissions on every way out of the test, a failed ASSERT included. A read-only
    // folder could not be cleaned up afterwards.
    const auto restore = qScopeGuard([&] { QFile::setPermissions(base, writable); });
    // Confirms that the preparation worked; on a writable folder the rest of the test would prove
    // nothing.
    EXPECT_FALSE(isWritableFolder(base));

    ASSERT_TRUE(Main(libraries, base));
    // The folders that are only read stay with the program; the four in the table below are
    // written to and move.
    EXPECT_EQ(MyTarvenhold.strBin, base);
    EXPECT_EQ(MyTarvenhold.strHelps, base + QStringLiteral("/Help"));
    EXPECT_EQ(MyTarvenhold.strGraphics, base + QStringLiteral("/Graphics"));
    const platform::SettingsStore store;
    const std::pair<const char *, const char *> moved[] = {{"strProjects", "/Projects"},
        {"strFtp", "/Ftp"}, {"strDriversBackup", "/DriversBackup"}, {"strDrivers", "/Drivers"}};
    for (const auto &[key, folder] : moved) {
        EXPECT_EQ(store.get(QStringLiteral("MyTarvenhold"), QLatin1String(key)),
            data + QLatin1String(folder))
            << key;
        EXPECT_TRUE(QFileInfo(data + QLatin1String(folder)).isDir()) << key;
    }
    // The supplied drivers are copied to the new place, since the program looks for them there
    // from now on.
    EXPECT_EQ(
        entries(data + QStringLiteral("/Drivers")), entries(base + QStringLiteral("/Drivers")));
    // No folder from an unfinished driver copy may be left behind.
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/Drivers.partial")));

    typeName("Mill");
    run("mnuNew");
    EXPECT_EQ(MyProject.strName, QStringLiteral("Mill"));
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/Projects/Mill/Project.qtp")).isFile());
    EXPECT_EQ(folderSnapshot(base), before) << "the program's folder is untouched";

    // The next start keeps the user's drivers, an update's among them.
    writeTestFile(data + QStringLiteral("/Drivers/KVX09E.wcd"), "updated");
    delete gfrmMain;
    gfrmMain = nullptr;
    // The first Main() holds the instance lock for the life of the process, so a second start in
    // the same process needs it released.
    ReleaseInstanceLock();
    ASSERT_TRUE(Main(libraries, base));
    EXPECT_EQ(readTestFile(data + QStringLiteral("/Drivers/KVX09E.wcd")), QByteArray("updated"));
    EXPECT_EQ(folderSnapshot(base), before);
}

TEST_F(ProjectCommands, chooserCancelled_opensAndRemovesNothing)
{
    makeProject(QStringLiteral("Plant"), {{1, "KVX-09"}});
    OpenProject(QStringLiteral("Plant"));
    libraries.calls.clear();
    boxes.clear();
    const auto before = folderSnapshot(base);
    // Both commands use the same chooser, and Cancel has to end either one before any box or
    // library call.
    for (const char *item : {"mnuOpen", "mnuRemove"}) {
        SCOPED_TRACE(item);
        choose(nullptr);
        run(item);
        EXPECT_EQ(MyProject.strName, QStringLiteral("Plant"));
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_TRUE(libraries.calls.isEmpty());
        EXPECT_FALSE(isHourglassShown());
    }
    // Set by the last command of the loop, so this is the chooser's title for Remove.
    EXPECT_EQ(caption, QStringLiteral("Remove Project"));
    EXPECT_EQ(chooserHelp, 35);
    EXPECT_EQ(folderSnapshot(base), before);
}

TEST_F(ProjectCommands, removeTheOpenProject_asksDeletesEveryFileAndCloses)
{
    makeProject(QStringLiteral("plant"), {{1, "KVX-09"}});
    // A file whose name begins with a dot is left out of ordinary Qt folder listings. If Remove
    // missed it, the folder could not be deleted.
    writeTestFile(projectFolder("plant") + QStringLiteral("/.hidden"), "x");
    OpenProject(QStringLiteral("plant"));
    // Stored under the project's name, to find out below whether Remove clears it.
    saveSelectedAddress(QStringLiteral("plant"), QStringLiteral("01"));
    boxes.clear();
    // An empty file is enough here as well, since only the path of the played sound is compared.
    QFile(base + QStringLiteral("/Media/Clear.wav")).open(QIODevice::WriteOnly);

    choose("PLANT");
    boxes.answerNext(platform::MessageAnswer::Yes);
    run("mnuRemove");

    // Because the chosen project is open, the question begins with a warning that says so; for
    // another project that line is absent.
    ASSERT_EQ(boxes.texts(),
        QStringList({"This project is open.\r\n\r\nAll files will be deleted and no one can be "
                     "restored.\r\nDo you really want to remove the project PLANT ?",
            "PLANT was sucessfully removed !"}));
    EXPECT_EQ(
        boxes.boxes()[0].style, platform::MessageStyle::YesNo | platform::MessageStyle::Question);
    EXPECT_EQ(boxes.boxes()[0].helpContext, 0);
    EXPECT_FALSE(QFileInfo::exists(projectFolder("plant")));
    // An empty main file is how the program shows that no project is open.
    EXPECT_TRUE(MyProject.strMainFile.isEmpty());
    EXPECT_EQ(chosenCommandState(), CommandState::NoProject);
    EXPECT_FALSE(sounds.played.isEmpty());
    EXPECT_EQ(sounds.played.last().path, base + QStringLiteral("/Media/Clear.wav"));
    // The remembered address stays.
    EXPECT_EQ(platform::SettingsStore().get("SelectedAddress", "plant"), QStringLiteral("01"));
    EXPECT_FALSE(isHourglassShown());
}

TEST_F(ProjectCommands, removeAnotherProject_keepsTheOpenOne)
{
    makeProject(QStringLiteral("Plant"), {{1, "KVX-09"}});
    makeProject(QStringLiteral("Old"), {{2, "KVX-05"}});
    OpenProject(QStringLiteral("Plant"));
    boxes.clear();
    // The listed name is in upper case; the folder deleted is Old.
    choose("OLD");
    boxes.answerNext(platform::MessageAnswer::Yes);
    run("mnuRemove");
    ASSERT_EQ(boxes.texts(),
        QStringList({"All files will be deleted and no one can be restored.\r\n\r\n"
                     "Do you really want to remove the project OLD ?",
            "OLD was sucessfully removed !"}));
    EXPECT_FALSE(QFileInfo::exists(projectFolder("Old")));
    // Neither the open project nor its drives may be affected, and the commands for its KVX-09
    // stay available.
    EXPECT_EQ(MyProject.strName, QStringLiteral("Plant"));
    EXPECT_EQ(addressList(), QStringList({"01"}));
    EXPECT_EQ(chosenCommandState(), CommandState::KVX09);
}

TEST_F(ProjectCommands, removeAnsweredNo_changesNoFile)
{
    makeProject(QStringLiteral("Old"), {{2, "KVX-05"}});
    const auto before = folderSnapshot(base);
    choose("OLD");
    boxes.answerNext(platform::MessageAnswer::No);
    run("mnuRemove");
    // The question is the one box: after No nothing is announced.
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(folderSnapshot(base), before);
}

TEST_F(ProjectCommands, removeOfAFolderWithASubFolder_deletesTheFilesAndReportsTheFolder)
{
    makeProject(QStringLiteral("Old"), {{2, "KVX-05"}});
    // Remove deletes files but does not go into sub-folders, so a sub-folder keeps the project's
    // own folder from being deleted.
    QDir().mkpath(projectFolder("Old") + QStringLiteral("/Pictures"));
    writeTestFile(projectFolder("Old") + QStringLiteral("/Pictures/motor.bmp"), "picture");
    choose("OLD");
    boxes.answerNext(platform::MessageAnswer::Yes);
    run("mnuRemove");
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.texts()[1],
        QStringLiteral("It was not possible to fully remove ") + projectFolder("Old"));
    EXPECT_EQ(boxes.boxes()[1].style & 0xF0, platform::MessageStyle::Exclamation);
    // The two project files are gone even though the folder remains. What is left is no longer a
    // project, as the main file went too.
    EXPECT_EQ(entries(projectFolder("Old")), QStringList({"Pictures"}));
    EXPECT_EQ(
        entries(projectFolder("Old") + QStringLiteral("/Pictures")), QStringList({"motor.bmp"}));
}

// Only a real folder directly in Projects that holds a main file is removed; a link
// is never followed, and nothing outside Projects is touched.
TEST_F(ProjectCommands, removeOfWhatIsNotAProjectFolder_isRefusedAndTouchesNothing)
{
    // Behind this link are a main file and a record, so what is refused is the link and not a lack
    // of contents.
    ASSERT_TRUE(QFile::link(outside, projectFolder("Link")));
    QDir().mkpath(projectFolder("NoMainFile"));
    // A real folder with a drive record but no main file: the record alone does not make it a
    // project.
    writeTestFile(projectFolder("NoMainFile") + QStringLiteral("/01.qtp"), "[DRIVE]\r\n");
    makeProject(QStringLiteral("Real"));
    ASSERT_TRUE(QFile::link(
        outside + QStringLiteral("/01.qtp"), projectFolder("Real") + QStringLiteral("/01.qtp")));
    const auto before = outsideProjects();

    for (const char *listed : {"LINK", "NOMAINFILE"}) {
        SCOPED_TRACE(listed);
        const auto projectsBefore = folderSnapshot(MyTarvenhold.strProjects);
        boxes.clear();
        choose(listed);
        // The refusal comes after the question, so even a Yes does not get the folder deleted.
        boxes.answerNext(platform::MessageAnswer::Yes);
        run("mnuRemove");
        ASSERT_EQ(boxes.texts().size(), 2);
        EXPECT_TRUE(boxes.texts()[1].startsWith(
            QStringLiteral("This folder is not a Tarvenhold project : ")));
        // Neither the link nor the folder without a main file may be removed or lose anything.
        EXPECT_EQ(folderSnapshot(MyTarvenhold.strProjects), projectsBefore);
    }

    // A link inside a project goes as a link; what it points to stays.
    boxes.clear();
    choose("REAL");
    boxes.answerNext(platform::MessageAnswer::Yes);
    run("mnuRemove");
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("REAL was sucessfully removed !"));
    EXPECT_FALSE(QFileInfo::exists(projectFolder("Real")));
    // The outside 01.qtp is still there: deleting the link inside Real did not reach the file it
    // pointed to.
    EXPECT_EQ(outsideProjects(), before);
}

// A project is a real folder directly in Projects: a link there is refused at open, so no
// record written or deleted afterwards (drive identification deletes an address's files)
// can reach where it points.
TEST_F(ProjectCommands, aProjectFolderThatIsALink_isRefusedAtOpenAndLeftAlone)
{
    ASSERT_TRUE(QFile::link(outside, projectFolder("Escape")));
    makeProject(QStringLiteral("Real"), {{1, "KVX-09"}});
    // This link leads to a valid project inside Projects and is refused all the same. Where a link
    // points makes no difference.
    ASSERT_TRUE(QFile::link(projectFolder("Real"), projectFolder("Alias")));
    const auto before = outsideProjects();
    const auto projectsBefore = folderSnapshot(MyTarvenhold.strProjects);
    // ESCAPE is found by ignoring letter case, which must not become a way around the test for a
    // link.
    for (const char *name : {"Escape", "ESCAPE", "Alias"}) {
        SCOPED_TRACE(name);
        boxes.clear();
        OpenProject(QLatin1String(name));
        EXPECT_EQ(boxes.texts(),
            QStringList(
                {QStringLiteral("Error : it was not possible to load ") + QLatin1String(name)}));
        // A refused open leaves no project open, so later commands have no folder to write in.
        EXPECT_TRUE(MyProject.strMainFile.isEmpty());
    }
    EXPECT_EQ(outsideProjects(), before);
    EXPECT_EQ(folderSnapshot(MyTarvenhold.strProjects), projectsBefore);
}

// Files of a project that are links: a write replaces the link, Save As neither copies
// what a link points to nor writes through a link in the target, and takes no pipe.
TEST_F(ProjectCommands, linksInsideAProject_areNeitherWrittenThroughNorCopied)
{
    // Version 4.50 is older than the 5.60 the program writes, which forces a rewrite of the main
    // file when the project opens.
    makeProject(QStringLiteral("Old"), {{1, "KVX-09"}}, "4.50");
    const QString old = projectFolder("Old");
    writeTestFile(outside + QStringLiteral("/Old.qtp"), "[GENERAL]\r\nVersion=4.50\r\n\r\n");
    QFile::remove(old + QStringLiteral("/Project.qtp"));
    ASSERT_TRUE(
        QFile::link(outside + QStringLiteral("/Old.qtp"), old + QStringLiteral("/Project.qtp")));
    // Links for a second drive record and a parameter file. Both lead to readable files, so a copy
    // that followed links would produce 02.qtp and 01.par in the target.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/01.qtp"), old + QStringLiteral("/02.qtp")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/01.qtp"), old + QStringLiteral("/01.par")));
    // A pipe would never end being read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(old + QStringLiteral("/03.par")).constData(), 0600), 0);
    makeProject(QStringLiteral("Target"));
    // The target also has a link under the name of a file to be copied. Writing through it would
    // change the outside record.
    ASSERT_TRUE(QFile::link(
        outside + QStringLiteral("/01.qtp"), projectFolder("Target") + QStringLiteral("/01.qtp")));
    const auto before = outsideProjects();

    // Opening an older project rewrites its main file: the link goes, the file stays.
    OpenProject(QStringLiteral("Old"));
    ASSERT_EQ(MyProject.strName, QStringLiteral("Old"));
    EXPECT_FALSE(QFileInfo(old + QStringLiteral("/Project.qtp")).isSymLink());
    // The new version is in the project, while the snapshot below shows that the outside file
    // still says 4.50.
    EXPECT_EQ(readTestFile(old + QStringLiteral("/Project.qtp")),
        QByteArray("[GENERAL]\r\nVersion=5.60\r\n\r\n"));
    EXPECT_EQ(outsideProjects(), before);

    // One target is new and the other exists with a link in it; both must end up the same.
    for (const char *name : {"Copy", "Target"}) {
        SCOPED_TRACE(name);
        // Each successful Save As opens the copy, so the source has to be opened again for the
        // second pass.
        OpenProject(QStringLiteral("Old"));
        boxes.clear();
        typeName(name);
        boxes.answerNext(platform::MessageAnswer::Yes);
        run("mnuSaveAs");
        EXPECT_EQ(MyProject.strName, QLatin1String(name));
        const QString copy = projectFolder(QLatin1String(name));
        // Two files out of five entries: the links 02.qtp and 01.par and the pipe 03.par were left
        // out, and nothing was reported about them.
        EXPECT_EQ(entries(copy), QStringList({"01.qtp", "Project.qtp"}));
        // The target's link was replaced by a real file and not written through.
        EXPECT_FALSE(QFileInfo(copy + QStringLiteral("/01.qtp")).isSymLink());
        EXPECT_EQ(readTestFile(copy + QStringLiteral("/01.qtp")),
            readTestFile(old + QStringLiteral("/01.qtp")));
        EXPECT_EQ(outsideProjects(), before);
    }
}

// Folders whose names differ only in letter case: the exact name is the one meant; a name
// that matches none exactly but several otherwise is refused, naming them.
TEST_F(ProjectCommands, namesThatDifferOnlyInLetterCase_openTheExactOneOrAreRefused)
{
    // Needs a file system that tells letter case apart. Different drives in the two folders show
    // which one was opened.
    makeProject(QStringLiteral("Pump"), {{1, "KVX-09"}});
    makeProject(QStringLiteral("PUMP"), {{2, "ZRT-04"}});
    OpenProject(QStringLiteral("PUMP"));
    EXPECT_EQ(MyProject.strFolder, projectFolder("PUMP"));
    EXPECT_EQ(addressList(), QStringList({"02"}));

    // The same text serves opening and saving, so both refuse an ambiguous name in the same way.
    const QString refusal = QStringLiteral(
        "There are several projects of this name, differing only in letter case : PUMP, Pump");
    boxes.clear();
    OpenProject(QStringLiteral("pump"));
    // Two boxes: the reason first, then the general message that the project did not load.
    EXPECT_EQ(boxes.texts(),
        QStringList({refusal, QStringLiteral("Error : it was not possible to load pump")}));
    EXPECT_TRUE(MyProject.strMainFile.isEmpty());

    OpenProject(QStringLiteral("Pump"));
    const auto before = folderSnapshot(MyTarvenhold.strProjects);
    boxes.clear();
    // A third spelling that matches both folders equally. No answer is queued, because the refusal
    // comes before the question.
    typeName("pUMP");
    run("mnuSaveAs");
    EXPECT_EQ(boxes.texts(), QStringList({refusal}));
    EXPECT_EQ(folderSnapshot(MyTarvenhold.strProjects), before);
    EXPECT_EQ(MyProject.strFolder, projectFolder("Pump"));

    // Saved under the exact name of the other folder, it goes there, not onto itself.
    boxes.clear();
    typeName("PUMP");
    // The exact name settles which folder is meant, so the usual question about an existing
    // project follows.
    boxes.answerNext(platform::MessageAnswer::Yes);
    run("mnuSaveAs");
    EXPECT_EQ(MyProject.strFolder, projectFolder("PUMP"));
    // Address 01 came from Pump and 02 was already in PUMP, which proves that the copy went into
    // the other folder.
    EXPECT_EQ(addressList(), QStringList({"01", "02"}));
}

// The chooser lists both "Plant" and "plant" as PLANT: neither line can tell which folder
// the user meant, so Remove refuses before it asks and deletes nothing.
TEST_F(ProjectCommands, removeOfEitherCaseTwin_isRefusedBeforeTheQuestionAndDeletesNothing)
{
    makeProject(QStringLiteral("Plant"), {{1, "KVX-09"}});
    makeProject(QStringLiteral("plant"), {{2, "ZRT-04"}});
    OpenProject(QStringLiteral("plant"));
    const auto before = folderSnapshot(base);
    // Both rows are tried, since taking the first match would look right for one of them.
    for (const int row : {0, 1}) {
        SCOPED_TRACE(row);
        boxes.clear();
        // The handler appends to the list, so the second pass would otherwise compare four names.
        listedNames.clear();
        chooseRow(row);
        run("mnuRemove");
        EXPECT_EQ(listedNames, QStringList({"PLANT", "PLANT"}));
        // The box lists both folders in their real spelling, which the upper-case chooser cannot
        // show.
        ASSERT_EQ(boxes.texts(),
            QStringList({"There are several projects of this name, differing only in letter "
                         "case : Plant, plant"}));
        EXPECT_EQ(boxes.boxes()[0].style & 0xF0, platform::MessageStyle::Exclamation);
        EXPECT_EQ(folderSnapshot(base), before);
        EXPECT_EQ(MyProject.strFolder, projectFolder("plant")) << "the open project stays open";
        EXPECT_FALSE(isHourglassShown());
    }
}

// A copy marked incomplete does not open; left-overs of unfinished saves are cleared at
// open and at start, and never copied.
TEST_F(ProjectCommands, whatAnUnfinishedSaveLeft_isClearedAndAMarkedProjectDoesNotOpen)
{
    makeProject(QStringLiteral("Plant"), {{1, "KVX-09"}});
    // Beginnings of files under the final name plus a random ending, as a save leaves them when it
    // is interrupted before its last rename.
    writeTestFile(projectFolder("Plant") + QStringLiteral("/Project.qtp.Ab12Cd"), "[GEN");
    writeTestFile(projectFolder("Plant") + QStringLiteral("/01.par.xYz789"), "[PARAM");
    makeProject(QStringLiteral("Half"), {{1, "KVX-09"}});
    writeTestFile(projectFolder("Half") + QStringLiteral("/SaveAs.incomplete"), "x");
    // A folder of the kind in which Save As gathers a copy, left behind with a file in it.
    QDir().mkpath(MyTarvenhold.strProjects + QStringLiteral("/.saveas-Qw3rTy"));
    writeTestFile(MyTarvenhold.strProjects + QStringLiteral("/.saveas-Qw3rTy/01.qtp"), "x");
    // It has the name of such a folder but leads outside, so a clean-up that followed it would
    // delete files there.
    ASSERT_TRUE(QFile::link(outside, MyTarvenhold.strProjects + QStringLiteral("/.saveas-Link")));
    const auto before = outsideProjects();

    OpenProject(QStringLiteral("Plant"));
    // Opening removed both partial files and kept the complete ones, which their longer names tell
    // apart.
    EXPECT_EQ(entries(projectFolder("Plant")), QStringList({"01.qtp", "Project.qtp"}));

    boxes.clear();
    OpenProject(QStringLiteral("Half"));
    // The first box tells the user how to get out of the situation; the second is the general
    // message.
    EXPECT_EQ(boxes.texts(),
        QStringList({QStringLiteral("This project is incomplete: copying files into it did not "
                                    "finish. Save a project into it again or remove it : Half"),
            QStringLiteral("Error : it was not possible to load Half")}));
    EXPECT_TRUE(MyProject.strMainFile.isEmpty());

    // Saving into it again completes it.
    OpenProject(QStringLiteral("Plant"));
    typeName("Half");
    boxes.answerNext(platform::MessageAnswer::Yes);
    run("mnuSaveAs");
    EXPECT_EQ(MyProject.strName, QStringLiteral("Half"));
    // The mark is gone, because the whole copy went in this time.
    EXPECT_EQ(entries(projectFolder("Half")), QStringList({"01.qtp", "Project.qtp"}));

    // Called directly, so that the clean-up can be checked without starting the program again.
    removeLeftOverSaveAsFolders();
    EXPECT_EQ(entries(MyTarvenhold.strProjects), QStringList({".saveas-Link", "Half", "Plant"}))
        << "a link is never followed, only a folder of our own is cleared";
    EXPECT_EQ(outsideProjects(), before);
}

// The program killed while a store replaced a project's files, and while a record update
// put an address's new pair in place: opening the project finishes the one (the new
// project opens, its sub-folder kept) and undoes the other (the old pair is back).
TEST_F(ProjectCommands, whatAKilledStoreOrRecordUpdateLeft_isSettledWhenTheProjectOpens)
{
    // Lets the test step in at a chosen file change, which makes it possible to kill the program
    // at an exact point.
    FileChangeStops stops;
    makeProject(QStringLiteral("Plant"), {{1, "KVX-09"}, {2, "ZRT-04"}});
    QDir().mkpath(projectFolder("Plant") + QStringLiteral("/Photos"));
    makeProject(QStringLiteral("Line"), {{3, "KVX-09"}});
    // Kept for the end of the test: this record arrives in Plant with the store and must be back
    // after the failed update.
    const QByteArray storedRecord = readTestFile(projectFolder("Line") + QStringLiteral("/03.qtp"));
    // Killed as the second of Plant's old files is moved out of the way.
    ASSERT_TRUE(runInChild([&] {
        // Runs in a child process: the new files are gathered in a staging folder first and then
        // put in place of Plant's. SIGKILL ends the child with no destructor run, so everything it
        // had begun stays on disk.
        StagedProjectFolder staged;
        for (const QString &name : {QStringLiteral("Project.qtp"), QStringLiteral("03.qtp")})
            QFile::copy(projectFolder("Line") + u'/' + name, staged.path() + u'/' + name);
        // Stays at -1 until the incomplete mark is written, so changes before it do not count. The
        // mark sets it to 0, and the third change after that ends the process.
        int afterMark = -1; // the folder for the old files, the first, the second
        stops.onChange = [&](int, const QString &path) {
            // Tested before the line that looks for the mark, so that writing the mark is not
            // itself counted as a change.
            if (afterMark >= 0 && ++afterMark == 3)
                ::kill(::getpid(), SIGKILL);
            if (path.endsWith(u'/' + QLatin1String(kIncompleteMark)))
                afterMark = 0;
        };
        staged.replaceFilesOf(projectFolder("Plant"));
    }));
    // Makes sure that the kill happened in the middle: the mark is there, and opening has
    // something to settle.
    ASSERT_TRUE(isMarkedIncomplete(projectFolder("Plant")));

    OpenProject(QStringLiteral("Plant"));
    EXPECT_EQ(MyProject.strName, QStringLiteral("Plant"));
    // The store was completed: 01.qtp and 02.qtp of the old project are gone, 03.qtp is in, and
    // the sub-folder was left alone.
    EXPECT_EQ(entries(projectFolder("Plant")), QStringList({"03.qtp", "Photos", "Project.qtp"}));
    EXPECT_EQ(guDrive[3].strType, QStringLiteral("KVX-09"));
    // The drive of the old project must also be gone from memory, not just from the folder.
    EXPECT_TRUE(guDrive[1].strType.isEmpty());

    // Killed between the new parameter file and the new record of address 03.
    const QString folder = projectFolder("Plant");
    // Address 03 now has an old pair in place and a complete new pair waiting under pending names.
    writeTestFile(folder + QStringLiteral("/03.par"), "old set");
    writeTestFile(pendingDriveFile(folder + QStringLiteral("/03.qtp")), "new record");
    writeTestFile(pendingDriveFile(folder + QStringLiteral("/03.par")), "new set");
    ASSERT_TRUE(runInChild([&] {
        // The parameter file is placed before the record, so a kill at the record leaves the new
        // parameters beside the old record, a pair that does not belong together.
        stops.refuse = [&](const QString &path) {
            if (path == folder + QStringLiteral("/03.qtp"))
                ::kill(::getpid(), SIGKILL);
            // False lets the change go ahead, so the parameter file is really replaced before the
            // process dies.
            return false;
        };
        placePendingDriveFiles(
            folder + QStringLiteral("/03.qtp"), folder + QStringLiteral("/03.par"));
    }));
    OpenProject(QStringLiteral("Plant"));
    // No pending file or saved old file is left over once the project has opened.
    EXPECT_EQ(entries(folder), QStringList({"03.par", "03.qtp", "Photos", "Project.qtp"}));
    // The parameters had already been replaced, so the old ones were put back to go with the
    // record that never changed.
    EXPECT_EQ(readTestFile(folder + QStringLiteral("/03.par")), "old set");
    EXPECT_EQ(readTestFile(folder + QStringLiteral("/03.qtp")), storedRecord);
}
