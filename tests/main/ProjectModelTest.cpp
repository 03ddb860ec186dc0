/*
 * Creates, opens, closes and refuses projects with the main window present, and checks what
 * reaches the files, the shared MyProject, the settings and the window's lists, menus and panels.
 * The first test goes through the menus and modal windows, whose steps and answers must be queued
 * before the command that waits for them. The others write a folder with makeProject, open it by
 * function call and compare the outcome, including the message texts gathered in boxes. MyProject,
 * the settings and boxes keep their contents between the passes of a loop, so a loop clears what
 * it is about to compare.
 */
#include "main/ProjectModel.h"

#include "ProjectFixture.h"
#include "main/frmDir.h"
#include "main/frmInputBox.h"
#include "main/frmManualSelection.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Reference copies of the files that the round trip below has to produce, compared byte for byte.
const QString kGoldens = QStringLiteral(MAIN_TEST_DATA "/roundtrip");

class ProjectModel : public ProjectTest
{
protected:
    QString mainFile(const QString &name) const
    {
        return projectFolder(name) + QStringLiteral("/Project.qtp");
    }

    // What the user sees in the address list, to be held against MyProject.intSelectedDrive, which
    // must agree with it.
    QString selectedItem() const { return gfrmMain->cboDriveAddress()->currentText(); }
};

} // namespace

// The whole life of a project's files through the program's windows: created, drives
// entered, an address chosen, closed, opened again from the chooser.
TEST_F(ProjectModel, newProjectWithDrives_closedAndReopened_filesMatchTheGoldensAndTheAddressStays)
{
    // Queued before the trigger: the menu command does not return while its window is up, and the
    // script's timer acts from inside that window's event loop. Queued afterwards, the step would
    // never get its turn.
    windows.then<frmInputBox>([](frmInputBox *box) {
        box->txtInput()->setText(QStringLiteral("Plant"));
        box->cmdOK()->click();
    });
    gfrmMain->menuItem(QStringLiteral("mnuNew"))->trigger();
    // A new project consists of its main file alone; drive files come with the drives.
    EXPECT_EQ(entries(projectFolder("Plant")), QStringList({"Project.qtp"}));

    boxes.answerNext(platform::MessageAnswer::No); // "Drive connected ?": enter them by hand
    // Two steps for the same window type, since Insert ends one showing of the window and the
    // program brings it up again for the next drive. The second step leaves with Finish, which
    // also takes over the drive filled in at that moment: 07 is in the list afterwards.
    windows
        .then<frmManualSelection>([](frmManualSelection *window) {
            chooseItem(window->cboDriveAddress(), "03");
            chooseItem(window->cboDriveType(), "KVX-09");
            // Has to follow the choice of the model, whose handler fills this list; before that
            // the version would not be found.
            chooseItem(window->cboFirmwareVersion(), "2.60");
            window->txtNominalVoltage()->setText(QStringLiteral("380-480V"));
            window->txtNominalCurrent()->setText(QStringLiteral("13"));
            // A letter outside ASCII, so that the text encoding of the drive file is put to the
            // test too.
            window->txtTag()->setText(QStringLiteral("Pump ä"));
            window->cmdInsert()->click();
        })
        .then<frmManualSelection>([](frmManualSelection *window) {
            chooseItem(window->cboDriveAddress(), "07");
            chooseItem(window->cboDriveType(), "ZRT-04");
            chooseItem(window->cboFirmwareVersion(), "2.10");
            window->cmdFinish()->click();
        });
    gfrmMain->menuItem(QStringLiteral("mnuIdentifyDrives"))->trigger();
    // Both entry steps must have been taken; a window that never came up would leave its step
    // pending.
    EXPECT_EQ(windows.pending(), 0u);
    ASSERT_EQ(addressList(), QStringList({"03", "07"}));

    // Chooses 07 because 03, the lowest address, is what opening falls back to. With 03 the test
    // could not tell a remembered address from the default.
    gfrmMain->mnuAddress(7)->trigger();
    boxes.answerNext(platform::MessageAnswer::Yes);
    gfrmMain->menuItem(QStringLiteral("mnuClose"))->trigger();
    // An empty main file path is how MyProject shows that no project is open.
    ASSERT_TRUE(MyProject.strMainFile.isEmpty());

    windows.then<frmDir>([](frmDir *chooser) {
        QListWidgetItem *item = chooser->lstProjects()->item(0);
        chooser->lstProjects()->setCurrentItem(item);
        // Setting the current item in code does not emit itemClicked, and OK stays disabled until
        // that signal arrives. A click() on a disabled button does nothing, so the chooser would
        // stay open.
        emit chooser->lstProjects()->itemClicked(item);
        chooser->cmdOK()->click();
    });
    gfrmMain->menuItem(QStringLiteral("mnuOpen"))->trigger();

    // The chooser lists folder names in upper case, so the project comes back as PLANT although
    // its folder is Plant. The remembered address is found all the same, because names match in
    // any case.
    EXPECT_EQ(MyProject.strName, QStringLiteral("PLANT"));
    EXPECT_EQ(MyProject.intSelectedDrive, 7);
    EXPECT_EQ(selectedItem(), QStringLiteral("07"));
    EXPECT_TRUE(gfrmMain->mnuAddress(7)->isChecked());
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Type")), QStringLiteral("ZRT-04"));
    // Pins the complete set of files, since the loop below looks only at names that the goldens
    // have.
    EXPECT_EQ(entries(projectFolder("Plant")), QStringList({"03.qtp", "07.qtp", "Project.qtp"}));
    for (const QString &file : entries(kGoldens)) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(readTestFile(projectFolder("Plant") + u'/' + file),
            readTestFile(kGoldens + u'/' + file));
    }
}

TEST_F(ProjectModel, newFolderWithOnlyItsMainFile_opensWithoutDrives)
{
    makeProject(QStringLiteral("Empty"));
    OpenProject(QStringLiteral("Empty"));
    EXPECT_EQ(MyProject.strName, QStringLiteral("Empty"));
    EXPECT_EQ(MyProject.intSelectedDrive, 0);
    // NoDrive means a project is open but has no drive selected; NoProject is the state without an
    // open project.
    EXPECT_EQ(chosenCommandState(), CommandState::NoDrive);
    EXPECT_TRUE(addressList().isEmpty());
    EXPECT_FALSE(gfrmMain->cboDriveAddress()->isEnabled());
    EXPECT_TRUE(gfrmMain->mnuAddress(0)->isVisible());
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Address")), QString());
    EXPECT_EQ(projectPanel(), QStringLiteral("Project [ Empty ]"));
    // The current folder belongs to the whole process and does not point into the project after
    // opening, so project files have to be reached by full path.
    EXPECT_EQ(QDir::currentPath(), base + QStringLiteral("/Help"));
    // Opening runs the drives network of the project.
    EXPECT_EQ(libraries.names(), QStringList({"ToolsClass.DrivesNet()"}));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(ProjectModel, rememberedAddress_isSelectedWhenStillConfiguredElseTheLowest)
{
    struct Case
    {
        const char *stored; // nullptr: nothing stored
        const char *storedUnder;
        int selected;
    };
    // Where no usable address is stored, the lowest configured one is taken: "05" is not
    // configured, so 3 is selected. Only "07" leads to 7, under either spelling of the project
    // name.
    const Case cases[] = {
        {"07", "Line", 7}, {"05", "Line", 3}, // no longer configured
        {nullptr, "Line", 3}, {"7", "Line", 3}, // not the two-digit item text
        {"31", "Line", 3}, {"abc", "Line", 3}, // not a number
        {"07", "LINE", 7}, // names match without regard to case
    };
    makeProject(QStringLiteral("Line"), {{3, "KVX-05"}, {7, "KVX-09"}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        TestEnvironment::instance().clearSettings();
        // Clearing the settings wipes the program's options as well, so they are written back from
        // MyConf before the project is opened.
        WinReg_SaveMyconf();
        if (c.stored)
            saveSelectedAddress(QLatin1String(c.storedUnder), QLatin1String(c.stored));
        OpenProject(QStringLiteral("Line"));
        EXPECT_EQ(MyProject.intSelectedDrive, c.selected);
        EXPECT_EQ(selectedItem(), FormatXX(c.selected));
        EXPECT_EQ(
            gfrmMain->sbDriveBar()->panelText(QStringLiteral("Address")), FormatXX(c.selected));
        // Checks both entries, so the tick of the address selected in the previous case must have
        // gone.
        for (int address : {3, 7})
            EXPECT_EQ(gfrmMain->mnuAddress(address)->isChecked(), address == c.selected);
        // The fallback is stored too: after a stored "05" the settings hold "03".
        EXPECT_EQ(loadSelectedAddress(QStringLiteral("Line")), FormatXX(c.selected));
        // The command state follows the drive's model, not its address: 7 is a KVX-09 with a state
        // of its own, 3 is a KVX-05 and falls under OtherDrive.
        EXPECT_EQ(
            chosenCommandState(), c.selected == 7 ? CommandState::KVX09 : CommandState::OtherDrive);
    }
}

TEST_F(ProjectModel, mainFileVersions_openUpdateOrAreRefused)
{
    struct Case
    {
        const char *mainFile;
        const char *message; // "" none
        bool opens;
        bool rewritten;
    };
    // The text after "Version=" is taken up to the line end without trimming. "5.60 " with a
    // trailing blank is therefore refused, and its message shows two blanks before the full stop.
    const Case cases[] = {
        {"[GENERAL]\r\nVersion=5.60\r\n\r\n", "", true, false},
        {"[GENERAL]\r\n   Version=5.60\r\n", "", true, false},
        {"[GENERAL]\nOldVersion=5.60\n", "", true, false},
        {"Version=3.00\r\nVersion=5.60\r\n", "", true, false}, // the last line counts
        {"[GENERAL]\r\nVersion=4.50\r\n\r\n",
            "This Project was created by Tarvenhold 4.50 .\r\nThis Project will be updated !", true,
            true},
        {"[GENERAL]\r\nVersion=4.0\r\n",
            "This Project was created by Tarvenhold 4.0 .\r\nThis Project will be updated !", true,
            true},
        {"[GENERAL]\r\nVersion=3.90\r\n", "Incompatible Project created by Tarvenhold 3.90 .",
            false, false},
        {"[GENERAL]\r\nVersion=6.00\r\n", "Incompatible Project created by Tarvenhold 6.00 .",
            false, false},
        {"[GENERAL]\r\nVersion=5.6\r\n", "Incompatible Project created by Tarvenhold 5.6 .", false,
            false},
        {"[GENERAL]\r\nVersion=5.60 \r\n", "Incompatible Project created by Tarvenhold 5.60  .",
            false, false},
        {"[GENERAL]\r\nVersion=five\r\n", "Incompatible Project created by Tarvenhold five .",
            false, false},
        {"[GENERAL]\r\n", "Incompatible Project created by Tarvenhold  .", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mainFile);
        // Drops the boxes of the previous case, since the whole list of texts is compared below.
        boxes.clear();
        makeProject(QStringLiteral("Versions"));
        // Replaces the main file that makeProject has just written; that call is needed for the
        // folder.
        writeTestFile(mainFile("Versions"), c.mainFile);
        OpenProject(QStringLiteral("Versions"));

        QStringList expected;
        if (*c.message)
            expected << QLatin1String(c.message);
        // A refusal shows two boxes in this order, the version message and then the load error, so
        // 3.90 gives two texts, 4.50 one and 5.60 none.
        if (!c.opens)
            expected << QStringLiteral("Error : it was not possible to load Versions");
        EXPECT_EQ(boxes.texts(), expected);
        if (!expected.isEmpty()) {
            // The mask keeps the part of the style that tells the kind of message, so other style
            // bits do not affect the comparison.
            EXPECT_EQ(boxes.boxes().first().style & 0xF0, platform::MessageStyle::Information);
            EXPECT_EQ(boxes.boxes().first().helpContext, 0);
        }
        if (!c.opens) {
            EXPECT_EQ(boxes.boxes().last().style & 0xF0, platform::MessageStyle::Critical);
        }
        // The project of the previous case may still be open here. When 3.90 is refused after 4.0
        // was opened, the earlier project must be gone as well.
        EXPECT_EQ(MyProject.strMainFile.isEmpty(), !c.opens);
        EXPECT_EQ(chosenCommandState(), c.opens ? CommandState::NoDrive : CommandState::NoProject);
        // Only the older versions are rewritten, to the current header; a refused file keeps its
        // bytes.
        EXPECT_EQ(readTestFile(mainFile("Versions")),
            c.rewritten ? QByteArray("[GENERAL]\r\nVersion=5.60\r\n\r\n") : QByteArray(c.mainFile));
    }
}

TEST_F(ProjectModel, openingAProjectThatFails_leavesTheOpenOneClosed)
{
    makeProject(QStringLiteral("Good"), {{1, "KVX-09"}});
    OpenProject(QStringLiteral("Good"));
    // Without a project really open at this point, the checks below would pass without showing
    // that it gets closed.
    ASSERT_EQ(MyProject.strName, QStringLiteral("Good"));

    QDir().mkpath(projectFolder("NoMainFile"));
    OpenProject(QStringLiteral("NoMainFile"));
    EXPECT_EQ(boxes.texts(),
        QStringList({QStringLiteral("Error : it was not possible to load NoMainFile")}));
    // The open project is given up even though the new one cannot be loaded; the program does not
    // go back to Good.
    EXPECT_TRUE(MyProject.strMainFile.isEmpty());
    EXPECT_TRUE(addressList().isEmpty());
    EXPECT_EQ(projectPanel(), QStringLiteral("Project [ - ]"));
    EXPECT_EQ(chosenCommandState(), CommandState::NoProject);
}

// A name from the settings or a library that does not name a folder directly in
// Projects opens nothing, even when a main file lies where it points.
TEST_F(ProjectModel, nameOutsideTheProjectsFolder_isNotLoaded)
{
    // Gives ".." a valid main file to find, so that the refusal comes from the name and not from a
    // missing file.
    writeTestFile(base + QStringLiteral("/Project.qtp"), "[GENERAL]\r\nVersion=5.60\r\n\r\n");
    makeProject(QStringLiteral("Inner/Deeper"));
    for (const char *name : {"..", ".", "", "Inner/Deeper"}) {
        SCOPED_TRACE(name);
        boxes.clear();
        // ReopenProject must refuse such names too, with the same error text as OpenProject.
        ReopenProject(QLatin1String(name));
        EXPECT_TRUE(MyProject.strMainFile.isEmpty());
        EXPECT_EQ(boxes.texts(),
            QStringList(
                {QStringLiteral("Error : it was not possible to load ") + QLatin1String(name)}));
    }
}

TEST_F(ProjectModel, projectFolderInAnotherLetterCase_isFoundAndKeepsTheNameAsked)
{
    makeProject(QStringLiteral("pumps"), {{2, "YBN-05"}});
    OpenProject(QStringLiteral("PUMPS"));
    EXPECT_EQ(MyProject.strName, QStringLiteral("PUMPS"));
    // The folder keeps its spelling on disk while the name keeps the spelling asked for. The drive
    // paths are built on the former, or a file system that tells letter case apart would not find
    // them.
    EXPECT_EQ(MyProject.strFolder, projectFolder("pumps"));
    EXPECT_EQ(MyProject.strDriveFile[2], projectFolder("pumps") + QStringLiteral("/02.qtp"));
    EXPECT_EQ(addressList(), QStringList({"02"}));
    EXPECT_EQ(projectPanel(), QStringLiteral("Project [ PUMPS ]"));
}

TEST_F(ProjectModel, parameterFileMissing_isToldWithItsFullPath)
{
    makeProject(QStringLiteral("Plant"), {{4, "KVX-09"}});
    OpenProject(QStringLiteral("Plant"));
    // Unlike hasParameterFile, which answers silently, this check also tells the user when the
    // file is missing.
    EXPECT_FALSE(ParameterFileExists(4));
    // An ASSERT, because first() below must not be called on an empty list.
    ASSERT_EQ(boxes.texts(),
        QStringList({QStringLiteral("Parameter Content not found : ") + projectFolder("Plant")
            + QStringLiteral("/04.par")}));
    EXPECT_EQ(boxes.boxes().first().style & 0xF0, platform::MessageStyle::Exclamation);

    boxes.clear();
    // The message named "04.par", yet a file in upper case satisfies the check, and then no box
    // comes up.
    writeTestFile(projectFolder("Plant") + QStringLiteral("/04.PAR"), "[PARAMETERS]\r\n");
    EXPECT_TRUE(ParameterFileExists(4));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}
