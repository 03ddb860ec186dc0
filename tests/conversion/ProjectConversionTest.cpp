// The project conversion command end to end on a fixture project: the drives converted,
// reviewed and logged, the converted project stored under a new name against goldens, the
// original untouched; the new name's checks, discarding, and failures while storing.
#include "ConversionFixture.h"
#include "common/Files.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "conversion/ConversionLog.h"
#include "conversion/ParameterConversionCommand.h"
#include "conversion/frmParameterConversion.h"
#include "drivecomm/ParameterTable.h"
#include "platform/MessageBox.h"
#include "tests/conversion/data/MainTextsTextIds.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <deque>

namespace {

// The macro has to expand to a plain string literal, since QStringLiteral accepts nothing else.
// Below this folder lie Plant, the project converted, and golden, the expected results.
const QString kData = QStringLiteral(CONVERSION_TEST_DATA);

// The main program's project model and dialogs, over the test's Projects folder: the
// choice dialog and the input box give scripted answers and record what they were asked.
class FixtureProjectModel : public ProjectConversionHost
{
public:
    // The old drives are cleared before the new project is read, so an address it does not use
    // cannot keep a drive of the project before. File_ReadDrive is given no project name, so the
    // current project has to be set ahead of it.
    void OpenProject(const QString &strProjectName) override
    {
        opened << strProjectName;
        Reset_guDrive();
        SetCurrentProject(strProjectName);
        File_ReadDrive(0);
    }
    // Sets the name and paths without reading a file or adding to `opened`, so a test can tell a
    // switch of project from a real opening. ConcFileName_XX is given just the address, which is
    // why name and folder are set before the loop. Slot 0 of strDriveFile is left alone, as
    // addresses run from 1 to 30.
    void SetCurrentProject(const QString &strProjectName) override
    {
        MyProject.strName = strProjectName;
        MyProject.strFolder = ConcFileName_ProjectFolder(strProjectName);
        MyProject.strMainFile = ConcFileName_MainFile(strProjectName);
        for (int address = 1; address <= 30; ++address)
            MyProject.strDriveFile[std::size_t(address)] = ConcFileName_XX(address);
    }
    void WriteMainFileHeader() override
    {
        // These lines end up in the stored main file, which is compared byte for byte with the
        // golden project, so a change here needs the same change there.
        writeTextFileLines(MyProject.strMainFile,
            {QStringLiteral("[GENERAL]"), QStringLiteral("Version=5.60"), QString()});
    }
    bool ParameterFileExists(int intAddress) override
    {
        // The resolved name is used for the existence test, while the message shows the path as
        // composed. The box goes through the same recording as the others, so a missing file such
        // as 04.par appears in boxTexts().
        const QString path = ConcFileName_XX_par(intAddress);
        if (FileExists(resolveFileName(path)))
            return true;
        QDMsg(languageText(texts::ParameterFileMissing) + path, platform::MessageStyle::Exclamation,
            currentHelpFile());
        return false;
    }
    ChoiceResult chooseFromList(const Choice &choice) override
    {
        // The question is recorded before the script is looked at, so `asked` also counts the
        // questions that end in Cancel for want of an answer.
        asked << choice;
        if (choices.empty())
            return {};
        const ChoiceResult result = choices.front();
        choices.pop_front();
        return result;
    }
    QString InputBox(const QString &prompt, const QString &title, const QString &defaultAnswer,
        int helpContext) override
    {
        // The four arguments are kept as one list so that a test can compare a whole prompt at
        // once; the help context becomes text for that, 75 being stored as "75".
        prompts << QStringList{prompt, title, defaultAnswer, QString::number(helpContext)};
        if (names.empty()) {
            // ADD_FAILURE marks the test as failed without leaving the function, so a name must
            // still be returned. The empty one leads the command to its question about discarding.
            ADD_FAILURE() << "an unscripted name was asked";
            return QString();
        }
        const QString name = names.front();
        names.pop_front();
        return name;
    }

    // Filled by OpenProject in call order. Tests clear it after their own preparation, so what
    // remains are the openings made by the command.
    QStringList opened;
    std::deque<ChoiceResult> choices; // none left: Cancel
    QList<Choice> asked;
    // Unlike `choices`, running out of names fails the test, because a further prompt means that a
    // name was refused unexpectedly.
    std::deque<QString> names;
    QList<QStringList> prompts;
};

class ProjectConversion : public ConversionTest
{
protected:
    void SetUp() override
    {
        ConversionTest::SetUp();
        // Read after the base SetUp, on whose work the rest of this function builds.
        projects = MyTarvenhold.strProjects;
        // The tests work on a copy: they add logs and links, remove records and store projects
        // beside it, while the data folder stays usable as the expected content.
        copyFolder(kData + QStringLiteral("/Plant"), projects + QStringLiteral("/Plant"));
        host.OpenProject(QStringLiteral("Plant"));
        host.opened.clear();
        // The question of a conversion by hand is declined; every other box takes its first
        // button (Yes, OK) unless a test scripts it.
        boxes.onBox = [this](const platform::MessageBoxRequest &box) {
            // The hook runs while a box is being asked, so answerNext called from here answers
            // that very box. A test that assigns its own onBox replaces this rule as a whole.
            if (box.text.startsWith(QStringLiteral("The automatic conversion cannot")))
                boxes.answerNext(platform::MessageAnswer::No);
        };
    }

    // Copies one level of files, without sub-folders. It returns void because ASSERT_TRUE needs
    // that, and a failed assertion leaves this helper but not the calling test. QFile::copy does
    // not overwrite, so a name already present in the target fails too.
    static void copyFolder(const QString &from, const QString &to)
    {
        QDir().mkpath(to);
        for (const QString &name : QDir(from).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(from + u'/' + name, to + u'/' + name)) << name;
    }
    // Every file of `folder` equals the one of the same name in `expected`, and no other.
    static void expectSameFiles(
        const QString &folder, const QString &expected, const QStringList &ignored = {})
    {
        // Hidden files are listed as well, so a temporary file left behind under a dot name would
        // show up as a difference. Both lists are sorted by name, which makes them comparable
        // directly.
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString &name : ignored)
            names.removeAll(name);
        // Reports files that are missing or extra. The loop after it walks the names found in
        // `folder`, so a file that exists just in `expected` is noticed here and nowhere else.
        // Ignored names are taken from the actual list alone and must not occur in `expected`.
        EXPECT_EQ(names, QDir(expected).entryList(QDir::Files | QDir::Hidden, QDir::Name));
        for (const QString &name : names)
            EXPECT_EQ(readTestFile(folder + u'/' + name), readTestFile(expected + u'/' + name))
                << name;
    }
    QStringList logOf(const QString &project) const
    {
        QStringList messages
            = logMessages(projects + u'/' + project + u'/' + QLatin1String(kConversionLogName));
        // The projects folder belongs to the test run, so its path is replaced by a fixed mark
        // before messages are compared with a golden log.
        messages.replaceInStrings(projects, QStringLiteral("<Projects>"));
        return messages;
    }
    // The version question of the choice dialog for each drive.
    static ProjectConversionHost::ChoiceResult version(const char *text)
    {
        // The true marks the dialog as accepted. An empty ChoiceResult, written {} in a script,
        // stands for Cancel at that drive.
        return {true, QLatin1String(text)};
    }
    // A content of a project's parameter file.
    QString parameter(const QString &project, int address, int n) const
    {
        // Addresses are padded to two digits, so address 1 of Plant_Updated is read from
        // Plant_Updated/01.par.
        const auto lines = readTextFileLines(
            projects + QStringLiteral("/%1/%2.par").arg(project).arg(address, 2, 10, QChar(u'0')));
        // Numbers are padded to three digits and the equals sign belongs to the key: 23 gives
        // "P023=", which cannot match the start of another parameter's line.
        const QString key = QStringLiteral("P%1=").arg(n, 3, 10, QChar(u'0'));
        for (const QString &line : lines.value_or(QStringList())) {
            if (line.startsWith(key))
                return line.mid(key.size());
        }
        return QStringLiteral("<none>");
    }
    // The review windows of this test: from 2.4x a correction of P522, then OK; from any
    // other version Cancel.
    static void reviewPlant(frmParameterConversion &window)
    {
        // The panel text ends with the source version, so it tells the two directions apart:
        // "2.4x" goes on to the correction, and the window coming from 3.1x is cancelled.
        if (!window.panelText(QStringLiteral("vOrigem")).endsWith(QStringLiteral("2.4x"))) {
            window.cmdCancel()->click();
            return;
        }
        // The row is searched by name because its position depends on the rows shown before it.
        // Selecting the cell has to come first, as GridEditCell takes no row or column and works
        // on the current cell.
        QTableWidget *grid = window.msgGrid();
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (grid->item(row, frmParameterConversion::ColName)->text() == u"P522")
                grid->setCurrentCell(row, frmParameterConversion::ColDestinationContent);
        }
        window.GridEditCell();
        // The text is still in the open editor when OK is clicked; OK accepts a pending edit
        // first, so 1.500 reaches the stored P522.
        window.txtGridEdit()->setText(QStringLiteral("1.500"));
        window.cmdOK()->click();
    }

    QString projects;
    // Keeps its scripts and records for the whole test. A test that runs the command twice clears
    // `opened` in between, otherwise the second check would see both runs.
    FixtureProjectModel host;
};

TEST_F(ProjectConversion, convertTheKvx09DrivesAndStoreTheProjectUnderANewName)
{
    // The answers go to the KVX-09 drives in address order: 01, 02, 04, 05, 06 and 07. Address 03
    // is another type and takes none. The {} cancels the question for 06, and the last answer asks
    // for 2.40 on drive 07, which stands at 2.13 and has no automatic conversion.
    host.choices
        = {version("3.10"), version("2.40"), version("3.11"), version("2.62"), {}, version("2.40")};
    host.names = {QStringLiteral("Plant_Updated")};
    // Created before the command, because the windows open and close inside that call and have to
    // be answered while it runs.
    ReviewWindows reviews(&reviewPlant);

    ConvertProjectParameters(host);

    // Two of the six questions lead to a review. Drive 04 reports its end without one, as its
    // parameter file is missing.
    EXPECT_EQ(reviews.versions(),
        (QStringList{QStringLiteral("2.4x -> 3.1x"), QStringLiteral("3.1x -> 2.4x")}));
    const QString finished
        = QStringLiteral("Parameters updating of the drive at address %1 was finished.");
    // The whole list is compared, so the order of the steps counts: each drive is finished before
    // the next is begun, and the question about saving comes after the last drive.
    EXPECT_EQ(boxTexts(),
        (QStringList{QStringLiteral("Do you want to update the parameters of the drives \n"
                                    "configured on the network to other firmware versions?"),
            finished.arg("01"), finished.arg("02"),
            QStringLiteral("Parameter Content not found : ") + projects + "/Plant/04.par",
            finished.arg("04"),
            QStringLiteral("The automatic conversion cannot be performed.\r\n"
                           "Do you want to manually update parameters?"),
            QStringLiteral("Save changes?")}));
    EXPECT_EQ(boxes.boxes().first().helpContext, 75);

    // One question per KVX-09, with the drive's data and its versions.
    ASSERT_EQ(host.asked.size(), 6);
    const ProjectConversionHost::Choice &first = host.asked.first();
    EXPECT_EQ(first.helpContext, 75);
    EXPECT_EQ(first.title, QStringLiteral("Choose the firmware version"));
    EXPECT_EQ(first.label, QStringLiteral("Firmware version: "));
    EXPECT_EQ(first.message,
        QStringLiteral("Choose the version to which you want to convert \n"
                       "the parameters of the drive at address 01\r\n\r\nFrom: \r\n"
                       "Type: KVX-09\r\nNominal voltage: 380V\r\nNominal current: 10\r\n"
                       "Firmware version: 2.40\r\n\r\nTo: \r\nType: KVX-09\r\n"
                       "Nominal voltage: 380V\r\nNominal current: 10"));
    EXPECT_EQ(first.items,
        (QStringList{"1.92", "2.13", "2.40", "2.41", "2.60", "2.61", "2.62", "3.10", "3.11"}));
    // The index counts from 0 in the list above, so 2 is "2.40", the version drive 01 has now. For
    // 06 the index 5 is "2.61".
    EXPECT_EQ(first.selected, 2);
    EXPECT_EQ(host.asked[4].selected, 5); // 06 at 2.61

    ASSERT_EQ(host.prompts.size(), 1);
    // The third entry is the name the command proposes, recorded before the scripted answer is
    // taken. Here the two happen to be equal.
    EXPECT_EQ(host.prompts.first(),
        (QStringList{
            "Choose a new name for the project", "Save project as", "Plant_Updated", "75"}));
    // One opening, that of the new project: on success the original is not opened again in
    // between.
    EXPECT_EQ(host.opened, QStringList{QStringLiteral("Plant_Updated")});

    // File names are compared as well as contents, so a marker or temporary file left by the store
    // would fail this check.
    expectSameFiles(projects + QStringLiteral("/Plant_Updated"),
        kData + QStringLiteral("/golden/Plant_Updated"));
    // The drive whose conversion by hand was declined keeps its version and P023.
    EXPECT_EQ(guDrive[7].strFirmwareVersion, QStringLiteral("2.13"));
    EXPECT_EQ(parameter(QStringLiteral("Plant_Updated"), 7, 23), QStringLiteral("2.13"));
    EXPECT_EQ(parameter(QStringLiteral("Plant_Updated"), 1, 522), QStringLiteral("1.500"));

    // The original is untouched but for its conversion log, which holds every step.
    expectSameFiles(projects + QStringLiteral("/Plant"), kData + QStringLiteral("/Plant"),
        {QLatin1String(kConversionLogName)});
    const auto golden = readTextFileLines(kData + QStringLiteral("/golden/Plant-log.txt"));
    ASSERT_TRUE(golden);
    EXPECT_EQ(logOf(QStringLiteral("Plant")), *golden);
}

// 2.4x to 3.1x and back through the command gives the 2.4x contents again.
TEST_F(ProjectConversion, convertAConvertedProjectBackTo24)
{
    // The golden result serves as the starting project, so this test does not depend on another
    // having run before it.
    copyFolder(kData + QStringLiteral("/golden/Plant_Updated"),
        projects + QStringLiteral("/Plant_Updated"));
    host.OpenProject(QStringLiteral("Plant_Updated"));
    host.opened.clear();
    // One answer, for drive 01. The script is then empty, so the questions for the other drives
    // end in Cancel and these keep their versions.
    host.choices = {version("2.40")};
    host.names = {QStringLiteral("Plant_Back")};
    ReviewWindows reviews;

    ConvertProjectParameters(host);

    EXPECT_EQ(reviews.versions(), QStringList{QStringLiteral("3.1x -> 2.4x")});
    EXPECT_EQ(host.opened, QStringList{QStringLiteral("Plant_Back")});
    EXPECT_EQ(guDrive[1].strFirmwareVersion, QStringLiteral("2.40"));
    const QString back = QStringLiteral("Plant_Back");
    const QString plant = QStringLiteral("Plant");
    // These contents are compared with the original Plant, which shows that the way to 3.1x and
    // back loses nothing in them.
    for (int n : {23, 100, 136, 169, 275, 401, 521})
        EXPECT_EQ(parameter(back, 1, n), parameter(plant, 1, n)) << "P" << n;
    EXPECT_EQ(parameter(back, 1, 132), QStringLiteral("<none>"));
    EXPECT_EQ(parameter(back, 1, 340), QStringLiteral("<none>"));
    EXPECT_EQ(parameter(back, 1, 204), QStringLiteral("0"));
    // The 1.500 typed in the review of the first conversion is part of the golden project and has
    // to survive the way back, so here the original Plant is no measure.
    EXPECT_EQ(parameter(back, 1, 522), QStringLiteral("1.500"));
    EXPECT_EQ(parameter(back, 1, 404), QStringLiteral("41"));
}

TEST_F(ProjectConversion, askTheNameAgainUntilItCanBeStored)
{
    // Another project to replace (with a sub-folder that stays), a folder that is no
    // project, and a second name of the open project.
    const QString other = projects + QStringLiteral("/Other");
    // Three things to follow in Other: a main file that makes it a project, a record 09.qtp that
    // Plant does not have, and a sub-folder with a file.
    QDir().mkpath(other + QStringLiteral("/Pictures"));
    writeTextFileLines(other + QStringLiteral("/Project.qtp"), {QStringLiteral("[GENERAL]")});
    writeTextFileLines(other + QStringLiteral("/09.qtp"), {QStringLiteral("[DRIVE]")});
    writeTextFileLines(other + QStringLiteral("/Pictures/a.txt"), {QStringLiteral("x")});
    QDir().mkpath(projects + QStringLiteral("/NotAProject"));
    writeTextFileLines(projects + QStringLiteral("/NotAProject/keep.txt"), {QStringLiteral("x")});
    ASSERT_TRUE(
        QFile::link(projects + QStringLiteral("/Plant"), projects + QStringLiteral("/Alias")));

    // The ten names in turn: the empty one raises the discard question; the dots and the two with
    // separators are asked again without a box; PLANT and Alias both turn out to be the open
    // project; NotAProject has no main file; Other is declined once and then accepted.
    host.names = {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"),
        QStringLiteral("a\\b"), QStringLiteral("PLANT"), QStringLiteral("Alias"),
        QStringLiteral("NotAProject"), QStringLiteral("Other"), QStringLiteral("Other")};
    int existing = 0;
    boxes.onBox = [&](const platform::MessageBoxRequest &box) {
        // Needs a No, as the default Yes would discard everything at the first, empty name and the
        // other nine would not be tried.
        if (box.text.startsWith(QStringLiteral("The changes will be lost")))
            boxes.answerNext(platform::MessageAnswer::No);
        // The counter moves just on boxes with this ending, because && stops at the first false.
        // PLANT, Alias and NotAProject are 1 to 3, so 4 is the first Other, which is declined, and
        // 5 the second, which takes the default Yes.
        if (box.text.endsWith(QStringLiteral(" already exists. Continue ?")) && ++existing == 4)
            boxes.answerNext(platform::MessageAnswer::No);
    };

    ConvertProjectParameters(host);

    EXPECT_EQ(host.prompts.size(), 10);
    EXPECT_TRUE(host.names.empty());
    const QString original = QStringLiteral("The original project cannot be overwritten.");
    // The opening question is skipped. No drive was given a version, yet saving is offered all the
    // same, and the two refusals of the original follow the Yes to "already exists".
    EXPECT_EQ(boxTexts().mid(1),
        (QStringList{"Save changes?", "The changes will be lost. Discard changes?",
            "PLANT already exists. Continue ?", original, "Alias already exists. Continue ?",
            original, "NotAProject already exists. Continue ?",
            "NotAProject is not a Tarvenhold project and cannot be overwritten.",
            "Other already exists. Continue ?", "Other already exists. Continue ?"}));
    EXPECT_EQ(host.opened, QStringList{QStringLiteral("Other")});
    // Replacing a project removes records that the new one does not have, so the old 09.qtp cannot
    // appear as a drive of it; the sub-folder is left as it was.
    EXPECT_FALSE(QFile::exists(other + QStringLiteral("/09.qtp")));
    EXPECT_TRUE(QFile::exists(other + QStringLiteral("/Pictures/a.txt")));
    EXPECT_TRUE(QFile::exists(other + QStringLiteral("/07.par")));
    EXPECT_TRUE(QFile::exists(projects + QStringLiteral("/NotAProject/keep.txt")));
    expectSameFiles(projects + QStringLiteral("/Plant"), kData + QStringLiteral("/Plant"),
        {QLatin1String(kConversionLogName)});
    // "a/b" must be refused before any folder is made, otherwise the parent "a" would remain.
    EXPECT_FALSE(QFileInfo::exists(projects + QStringLiteral("/a")));
}

// A folder a stopped save left marked, without its main file yet: the store that its
// message asks for completes it.
TEST_F(ProjectConversion, storeIntoAFolderAnUnfinishedSaveLeft)
{
    const QString unfinished = projects + QStringLiteral("/Unfinished");
    QDir().mkpath(unfinished);
    writeTextFileLines(unfinished + QStringLiteral("/09.qtp"), {QStringLiteral("[DRIVE]")});
    // An empty file: its name alone tells this folder from NotAProject in the test above, which
    // also lacks Project.qtp and is refused.
    writeTextFileLines(unfinished + QStringLiteral("/SaveAs.incomplete"), {});
    host.names = {QStringLiteral("Unfinished")};

    ConvertProjectParameters(host);

    EXPECT_FALSE(boxTexts().contains(
        QStringLiteral("Unfinished is not a Tarvenhold project and cannot be overwritten.")));
    EXPECT_EQ(host.opened, QStringList{QStringLiteral("Unfinished")});
    // The marker goes once the project is complete, and the stale 09.qtp of the stopped save goes
    // with it, as Plant has no such record.
    EXPECT_TRUE(QFile::exists(unfinished + QStringLiteral("/Project.qtp")));
    EXPECT_FALSE(QFile::exists(unfinished + QStringLiteral("/SaveAs.incomplete")));
    EXPECT_FALSE(QFile::exists(unfinished + QStringLiteral("/09.qtp")));
}

TEST_F(ProjectConversion, discardTheChangesAndOpenTheProjectAgain)
{
    boxes.onBox = [this](const platform::MessageBoxRequest &box) {
        if (box.text == u"Save changes?")
            boxes.answerNext(platform::MessageAnswer::No);
    };
    // Drive 01 is really converted to 3.10, so there is a change in memory that discarding has to
    // undo.
    host.choices = {version("3.10")};
    ReviewWindows reviews;

    ConvertProjectParameters(host);

    EXPECT_EQ(boxTexts().mid(boxTexts().size() - 3),
        (QStringList{"Save changes?", "The changes will be lost. Discard changes?",
            "Changes were discarded."}));
    // The last box but one is the discard question.
    EXPECT_EQ(boxes.boxes()[boxes.boxes().size() - 2].style, 4 + 48 + 256);
    EXPECT_EQ(host.opened, QStringList{QStringLiteral("Plant")});
    // Opening Plant again reads the drive from its file, which brings back 2.40 in place of the
    // converted version.
    EXPECT_EQ(guDrive[1].strFirmwareVersion, QStringLiteral("2.40"));
    EXPECT_EQ(logOf(QStringLiteral("Plant")).last(), QStringLiteral("Changes were discarded."));
    EXPECT_TRUE(host.prompts.isEmpty());
    // No name was asked, and no folder was begun for a new project either.
    EXPECT_EQ(QDir(projects).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("Plant")});

    // An empty name and Yes to the question discards as well.
    boxes.onBox = nullptr;
    boxes.clear();
    host.opened.clear();
    host.names = {QString()};
    ConvertProjectParameters(host);
    EXPECT_EQ(boxTexts().mid(boxTexts().size() - 2),
        (QStringList{"The changes will be lost. Discard changes?", "Changes were discarded."}));
    EXPECT_EQ(host.opened, QStringList{QStringLiteral("Plant")});
}

// A failure before the new project is complete leaves the project it was to replace as it
// was and opens the project that was open again.
TEST_F(ProjectConversion, openTheOldProjectAgainWhenTheNewOneCannotBeStored)
{
    const QString broken = projects + QStringLiteral("/Broken");
    // Project.qtp makes Broken acceptable as a project to replace, so the store gets past the name
    // checks and fails later, when the record of drive 03 meets a folder of that name.
    QDir().mkpath(broken + QStringLiteral("/03.qtp")); // a folder where a record must go
    writeTextFileLines(broken + QStringLiteral("/Project.qtp"), {QStringLiteral("[GENERAL]")});
    host.names = {QStringLiteral("Broken")};

    ConvertProjectParameters(host);

    const QString text = QStringLiteral("Failure on writing file ") + broken
        + QStringLiteral("/03.qtp\r\nThe new project was not stored. The project that was open is "
                         "opened again: Plant");
    EXPECT_EQ(boxTexts().last(), text);
    // The log keeps a message on one line, so the line break of the box becomes a blank. replace()
    // changes its own string, hence the copy of `text`, and the path mark matches what logOf puts
    // in.
    EXPECT_EQ(logOf(QStringLiteral("Plant")).last(),
        QString(text).replace(projects, "<Projects>").replace("\r\n", " "));
    EXPECT_EQ(host.opened, QStringList{QStringLiteral("Plant")});
    // The name and the drive are both checked, since the paths and the drives in memory are set
    // separately and both have to belong to Plant again.
    EXPECT_EQ(MyProject.strName, QStringLiteral("Plant"));
    EXPECT_EQ(guDrive[1].strType, QStringLiteral("KVX-09"));
    EXPECT_EQ(QDir(broken).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        (QStringList{"03.qtp", "Project.qtp"}));
    // The old main file still has its single line; the header the host writes for a new project
    // would add the version.
    EXPECT_EQ(readTestFile(broken + QStringLiteral("/Project.qtp")), "[GENERAL]\r\n");
    // Temporary entries of the store start with a dot, so they are listed with QDir::Hidden;
    // without it the check would pass even if they remained.
    EXPECT_TRUE(QDir(projects)
                    .entryList({QStringLiteral(".saveas-*")}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());

    // A folder that cannot be created (a link leading nowhere stands in its place): the
    // same, without any file written, and nothing made where the link points.
    boxes.clear();
    host.opened.clear();
    const QString nowhere = projects + QStringLiteral("/../Nowhere");
    // A link whose target does not exist counts as absent for QFile::exists, yet its name is
    // taken, so creating the folder fails before a file is written.
    ASSERT_TRUE(QFile::link(nowhere, projects + QStringLiteral("/Gone")));
    host.names = {QStringLiteral("Gone")};
    ConvertProjectParameters(host);
    EXPECT_EQ(boxTexts().last(),
        QStringLiteral("Failure on creating folder ") + projects + QStringLiteral("/Gone"));
    EXPECT_EQ(host.opened, QStringList{QStringLiteral("Plant")});
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

TEST_F(ProjectConversion, doNothingWhenTheFirstQuestionIsDeclined)
{
    boxes.onBox = nullptr;
    // Queued before the call, as the first question is the box to decline.
    boxes.answerNext(platform::MessageAnswer::No);
    ConvertProjectParameters(host);
    EXPECT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(host.asked.isEmpty());
    EXPECT_TRUE(host.opened.isEmpty());
    // The log is begun after this question is accepted, so declining leaves no trace in the
    // project folder.
    EXPECT_FALSE(QFile::exists(conversionLogPath()));
}

TEST_F(ProjectConversion, storeAProjectWithoutKvx09AsWell)
{
    // Removing these six records leaves address 03 as the one drive. SetUp has already read them
    // into memory, so Plant is opened again below to match the files.
    for (int address : {1, 2, 4, 5, 6, 7})
        QFile::remove(projects + QStringLiteral("/Plant/%1.qtp").arg(address, 2, 10, QChar(u'0')));
    // A link among the files the store copies brings nothing from outside the project.
    const QString outside = base + QStringLiteral("/outside.mot");
    writeTextFileLines(outside, {QStringLiteral("[MOTOR]")});
    ASSERT_TRUE(QFile::link(outside, projects + QStringLiteral("/Plant/09.mot")));
    host.OpenProject(QStringLiteral("Plant"));
    host.opened.clear();
    host.names = {QStringLiteral("Mixer")};

    ConvertProjectParameters(host);

    EXPECT_TRUE(host.asked.isEmpty());
    const QStringList log = logOf(QStringLiteral("Plant"));
    // Saving follows the start directly: with no KVX-09 there is no line about a drive's
    // conversion between them.
    EXPECT_EQ(log.mid(0, 3),
        (QStringList{"Starting parameters conversion - Project: Plant", "Creating project: Mixer",
            "Saving drive information on address 3"}));
    EXPECT_EQ(host.opened, QStringList{QStringLiteral("Mixer")});
    // Drive 03 is not converted in either case, so the golden project stored after conversions
    // serves as the measure here too.
    EXPECT_EQ(readTestFile(projects + QStringLiteral("/Mixer/03.par")),
        readTestFile(kData + QStringLiteral("/golden/Plant_Updated/03.par")));
    // The link is left out, while 01.mot, an ordinary file, is copied although the record of drive
    // 01 is gone.
    EXPECT_FALSE(QFileInfo::exists(projects + QStringLiteral("/Mixer/09.mot")));
    EXPECT_EQ(readTestFile(projects + QStringLiteral("/Mixer/01.mot")),
        readTestFile(kData + QStringLiteral("/Plant/01.mot")));
}

TEST_F(ProjectConversion, endBeforeAnyChangeWhenADriveHasNoDriver)
{
    // The added record names a type without a driver. The drives of Plant that could be converted
    // are still there, so the test shows that one such drive stops the whole command.
    writeTextFileLines(projects + QStringLiteral("/Plant/09.qtp"),
        {QStringLiteral("[DRIVE]"), QStringLiteral("Type=QQQ-01"),
            QStringLiteral("Firmware Version=1.00")});
    host.OpenProject(QStringLiteral("Plant"));
    host.opened.clear();

    ConvertProjectParameters(host);

    EXPECT_EQ(boxTexts().last(),
        QStringLiteral("The conversion cannot be performed: there is no communication driver "
                       "for the drive at address 09"));
    // The check comes before the first version question and before the log is begun, so nothing
    // has to be undone or opened again.
    EXPECT_TRUE(host.asked.isEmpty());
    EXPECT_TRUE(host.opened.isEmpty());
    EXPECT_FALSE(QFile::exists(conversionLogPath()));
}

} // namespace
