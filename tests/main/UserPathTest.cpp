// The whole way a user goes with a project, through the program's own windows: create
// it, scan a network into it, close it, open it again, save it under another name and
// remove it.
#include "ProjectFixture.h"
#include "common/InputBox.h"
#include "main/frmDir.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using sim::parameter;

namespace {

// The menu items open windows that wait for input, so typeName and choose queue their actions in
// advance and run then triggers the item. The order matters: queue first, run afterwards.
class UserPath : public ProjectTest
{
protected:
    void typeName(const QString &name)
    {
        // The name is captured by value, as the action runs later, when this function has already
        // returned.
        windows.then<frmInputBox>([name](frmInputBox *box) {
            box->txtInput()->setText(name);
            box->cmdOK()->click();
        });
    }
    void choose(const QString &listed)
    {
        windows.then<frmDir>([listed](frmDir *chooser) {
            const auto found = chooser->lstProjects()->findItems(listed, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            chooser->lstProjects()->setCurrentItem(found.first());
            // Selecting an item from code does not emit itemClicked, so the click of the user is
            // signalled by hand.
            emit chooser->lstProjects()->itemClicked(found.first());
            chooser->cmdOK()->click();
        });
    }
    // Runs a menu item with the answers the user gives to its questions, and gives the
    // texts of the boxes it showed.
    QStringList run(const char *item, std::initializer_list<int> answers = {})
    {
        // Drops the boxes of the step before, so the returned texts belong to this item alone.
        boxes.clear();
        for (int answer : answers)
            boxes.answerNext(answer);
        gfrmMain->menuItem(QLatin1String(item))->trigger();
        // An action still waiting means that the expected window never opened.
        EXPECT_EQ(windows.pending(), 0u) << item;
        return boxes.texts();
    }
};

constexpr int Yes = platform::MessageAnswer::Yes;

} // namespace

TEST_F(UserPath, createScanCloseReopenSaveAsAndRemove)
{
    sim::NetworkDescription network;
    // Two drives of different types at addresses 3 and 8; the scan must find both and write one
    // file for each, 03.qtp and 08.qtp.
    network.drives.emplace(
        3, fullDrive('8').set(parameter(23), 310).set(parameter(296), 2).set(parameter(295), 10));
    network.drives.emplace(
        8, fullDrive('<').set(parameter(71), 210).set(parameter(22), 9).set(parameter(23), 2));
    startSimulator(network);

    typeName(QStringLiteral("Bottling"));
    EXPECT_EQ(run("mnuNew"), QStringList({"Bottling sucessfully generated !"}));
    EXPECT_EQ(projectPanel(), QStringLiteral("Project [ Bottling ]"));
    EXPECT_EQ(chosenCommandState(), CommandState::NoDrive);

    // The scan asks three questions, all answered Yes; only its closing message is compared.
    EXPECT_EQ(run("mnuIdentifyDrives", {Yes, Yes, Yes}).last(),
        QStringLiteral("Bottling sucessfully updated !"));
    EXPECT_EQ(addressList(), QStringList({"03", "08"}));
    EXPECT_EQ(entries(projectFolder("Bottling")), QStringList({"03.qtp", "08.qtp", "Project.qtp"}));
    // Address 8 is chosen on purpose: it is not the first in the list, so the check after the
    // reopening can tell a restored choice from a default one.
    gfrmMain->mnuAddress(8)->trigger();
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Type")), QStringLiteral("ZRT-04"));

    EXPECT_EQ(run("mnuClose", {Yes}), QStringList({"Close project ?"}));
    EXPECT_EQ(chosenCommandState(), CommandState::NoProject);
    EXPECT_EQ(projectPanel(), QStringLiteral("Project [ - ]"));

    // The chooser lists names in capitals and the search is exact, so "Bottling" would not be
    // found. The panel then shows the spelling chosen from the list.
    choose(QStringLiteral("BOTTLING"));
    EXPECT_TRUE(run("mnuOpen").isEmpty());
    EXPECT_EQ(projectPanel(), QStringLiteral("Project [ BOTTLING ]"));
    EXPECT_EQ(MyProject.intSelectedDrive, 8); // the address last chosen
    // Agrees with the 210 given to parameter 71 of the drive at address 8.
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Firmware Version")),
        QStringLiteral("2.10"));

    typeName(QStringLiteral("Bottling 2"));
    EXPECT_EQ(run("mnuSaveAs", {Yes}),
        QStringList(
            {"Bottling 2 is a new project. Continue ?", "Bottling 2 was sucessfully updated !"}));
    EXPECT_EQ(projectPanel(), QStringLiteral("Project [ Bottling 2 ]"));
    // The copy must hold the same file names as its source, and 03.qtp is compared byte by byte as
    // a sample.
    EXPECT_EQ(entries(projectFolder("Bottling 2")), entries(projectFolder("Bottling")));
    EXPECT_EQ(readTestFile(projectFolder("Bottling 2") + QStringLiteral("/03.qtp")),
        readTestFile(projectFolder("Bottling") + QStringLiteral("/03.qtp")));
    EXPECT_EQ(addressList(), QStringList({"03", "08"}));

    // Save As made the copy the open project, so this removal takes the case of a project in use:
    // one question first, then the message of success.
    choose(QStringLiteral("BOTTLING 2"));
    const QStringList removal = run("mnuRemove", {Yes});
    ASSERT_EQ(removal.size(), 2);
    EXPECT_TRUE(removal[0].startsWith(QStringLiteral("This project is open.")));
    EXPECT_EQ(removal[1], QStringLiteral("BOTTLING 2 was sucessfully removed !"));
    // The source must outlive the removal of its copy, and the program ends without an open
    // project.
    EXPECT_EQ(entries(MyTarvenhold.strProjects), QStringList({"Bottling"}));
    EXPECT_EQ(chosenCommandState(), CommandState::NoProject);

    // The libraries the path reached: the drives network after each opening.
    EXPECT_EQ(libraries.names(),
        QStringList({"ToolsClass.DrivesNet()", "ToolsClass.DrivesNet()", "ToolsClass.DrivesNet()",
            "ToolsClass.DrivesNet()"}));
}
