// Drops on the drives network, checked on the project's files: the window built directly
// on a temporary project, the drags made as the window makes them.
#include "ToolsFixture.h"
#include "common/HandOff.h"
#include "tools/frmDrivesNet.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>

namespace {

using platform::MessageAnswer::No;
using platform::MessageAnswer::Yes;

// Addresses 1, 5 and 7 hold drives, while 9 has a parameter file but no record and so counts as
// empty. Drags are made by sending the events straight to the target widget, with no mouse
// involved.
class Drops : public ToolsTest
{
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        writeDrive(5, QStringLiteral("KVX-09"), QStringLiteral("2.60"), QStringLiteral("Pump"));
        writeDrive(7, QStringLiteral("ZRT-04"), QStringLiteral("1.10"), QStringLiteral("Fan"));
        writeDrive(1, QStringLiteral("YBN-04"), QStringLiteral("3.00"));
        // Each file's content names the file, so a later read tells which source a copy came from.
        // The extensions differ in case on purpose of the checks on names such as "07.MOT".
        for (const char *name :
            {"05.par", "05.MOT", "07.par", "07.hmi", "09.par", "01.par", "User1.par", "USER2.PAR"})
            writeTestFile(file(QLatin1String(name)), QByteArray("content of ") + name);
        ClassVars_Read();
        // Built last, because the window takes its texts from the project files when it loads.
        window = std::make_unique<frmDrivesNet>();
    }
    void TearDown() override
    {
        // As a member, the window would otherwise outlive the base fixture's TearDown.
        window.reset();
        ToolsTest::TearDown();
    }

    // Drags the address's data onto a label (or the trash) as the window's own drag does,
    // and lets the drop's work run.
    void drag(int source, QWidget *target) { drop(window->dragData(source), target); }
    // Drops `data` on the target, offered as any drag is.
    void drop(QMimeData *data, QWidget *target)
    {
        // The events only borrow the data, so it is freed here when drop returns. Callers pass a
        // fresh object and must not use it afterwards.
        const std::unique_ptr<QMimeData> owned(data);
        const QPointF centre = target->rect().center();
        QDragEnterEvent enter(centre.toPoint(), Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        // Kept for the tests that check whether the target takes the data at all; it holds the
        // result of the latest drop only.
        m_enterAccepted = enter.isAccepted();
        QDropEvent dropped(centre, Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropped);
        // Work that the drop leaves to the event loop runs here, before the data is freed and the
        // test looks at the files.
        QCoreApplication::processEvents();
    }
    QString info(int address) const { return window->infoLabel(address)->text(); }
    // Address 7 without files, the window loaded again.
    void emptySeven()
    {
        for (const char *name : {"07.qtp", "07.par", "07.hmi"})
            QFile::remove(file(QLatin1String(name)));
        // The old window still shows the drive it loaded, so removing the files alone would not
        // make 7 empty on screen.
        window = std::make_unique<frmDrivesNet>();
    }

    std::unique_ptr<frmDrivesNet> window;
    bool m_enterAccepted = false;
    // The same drive data comes in two forms: labels separate the lines with \n, message texts
    // with \r\n.
    const QString kFive = QStringLiteral("KVX-09\nv2.60\n400-415V\n28\nPump");
    const QString kFiveData = QStringLiteral("KVX-09\r\nv2.60\r\n400-415V\r\n28\r\nPump");
    const QString kSevenData = QStringLiteral("ZRT-04\r\nv1.10\r\n400-415V\r\n28\r\nFan");
};

TEST_F(Drops, fiveOntoEmptySeven_copiesEveryFileOfFiveWithoutAQuestion)
{
    emptySeven();
    ASSERT_EQ(info(7), "");

    drag(5, window->infoLabel(7));

    EXPECT_TRUE(m_enterAccepted);
    EXPECT_TRUE(boxes->boxes().isEmpty());
    EXPECT_EQ(readTestFile(file(QStringLiteral("07.qtp"))), readTestFile(file("05.qtp")));
    EXPECT_EQ(readTestFile(file(QStringLiteral("07.par"))), "content of 05.par");
    // The copy keeps the source's spelling of the extension, which matters where file names are
    // case-sensitive.
    EXPECT_EQ(readTestFile(file(QStringLiteral("07.MOT"))), "content of 05.MOT");
    // The drag offers a move, yet the source files must remain.
    EXPECT_EQ(readTestFile(file(QStringLiteral("05.par"))), "content of 05.par");
    EXPECT_EQ(info(7), kFive);
    EXPECT_TRUE(window->litPaths().drop[7]);
    EXPECT_TRUE(played("Drop.wav"));
}

TEST_F(Drops, fiveOntoOccupiedSeven_asks_andYesReplacesSevensFiles)
{
    // Queued before the drag, since the box is answered while the drop is being handled.
    boxes->answerNext(Yes);
    drag(5, window->infoLabel(7));

    ASSERT_EQ(boxes->boxes().size(), 1);
    EXPECT_EQ(boxes->texts()[0],
        "Source Drive :\r\nAddress 05\r\n" + kFiveData
            + "\r\n\r\nDestination Drive :\r\nAddress 07\r\n" + kSevenData
            + "\r\n\r\nOverwrite destination drive ?");
    EXPECT_EQ(boxes->boxes()[0].style, 36);
    // Address 5 has no .hmi file, so this one disappears only if the files of 7 are deleted and
    // not merely overwritten.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("07.hmi"))));
    EXPECT_EQ(readTestFile(file(QStringLiteral("07.par"))), "content of 05.par");
    EXPECT_EQ(readTestFile(file(QStringLiteral("07.qtp"))), readTestFile(file("05.qtp")));
    EXPECT_EQ(info(7), kFive);
}

TEST_F(Drops, fiveOntoOccupiedSeven_answeredNo_changesNothing)
{
    const QStringList before = projectEntries();
    // No has to be scripted: the box has style 36, and 36 & 7 = 4 would be answered Yes by
    // default.
    boxes->answerNext(No);
    drag(5, window->infoLabel(7));
    EXPECT_EQ(boxes->boxes().size(), 1);
    EXPECT_EQ(projectEntries(), before);
    // The list of entries compares names only, so the content is checked as well.
    EXPECT_EQ(readTestFile(file(QStringLiteral("07.par"))), "content of 07.par");
    EXPECT_EQ(info(7), "ZRT-04\nv1.10\n400-415V\n28\nFan");
    EXPECT_FALSE(played("Drop.wav"));
}

TEST_F(Drops, emptyNineOntoOccupiedSeven_asks_andYesDeletesBoth)
{
    boxes->answerNext(Yes);
    // Dropping an empty address acts as a deletion of the target. The stray 09.par of the source
    // goes too, although 9 shows no drive.
    drag(9, window->infoLabel(7));

    ASSERT_EQ(boxes->boxes().size(), 1);
    EXPECT_EQ(boxes->texts()[0],
        "Destination Drive :\r\nAddress 07\r\n" + kSevenData
            + "\r\n\r\nThe destination drive will be deleted.\r\nAre you sure ?");
    for (const char *name : {"07.qtp", "07.par", "07.hmi", "09.par"})
        EXPECT_FALSE(QFile::exists(file(QLatin1String(name)))) << name;
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("05.par"))));
    EXPECT_EQ(info(7), "");
    EXPECT_FALSE(window->litPaths().drop[7]);
    EXPECT_TRUE(played("Clear.wav"));
}

TEST_F(Drops, emptyOntoEmptyAndAnAddressOntoItself_doNothing)
{
    const QStringList before = projectEntries();
    // Here 09.par survives, as the unchanged entries show: with an empty target there is nothing
    // to ask and nothing is deleted.
    drag(9, window->infoLabel(12));
    drag(5, window->infoLabel(5));
    drag(12, window->trashCan());
    EXPECT_TRUE(boxes->boxes().isEmpty());
    EXPECT_EQ(projectEntries(), before);
}

TEST_F(Drops, theTrashCanOnAddressOne_deletesItsFilesAndBothUserSets)
{
    boxes->answerNext(Yes);
    drag(1, window->trashCan());

    ASSERT_EQ(boxes->boxes().size(), 1);
    // The tag is empty, so three line breaks follow "28": one ends that line, one ends the empty
    // tag line and one makes the blank line.
    EXPECT_EQ(boxes->texts()[0],
        "Address 01\r\nYBN-04\r\nv3.00\r\n400-415V\r\n28\r\n\r\n\r\nDelete drive ?");
    EXPECT_EQ(boxes->boxes()[0].style, 36);
    // User1.par and USER2.PAR go together with the files of address 1, while 09.par and the other
    // drives stay.
    EXPECT_EQ(projectEntries(),
        QStringList(
            {"05.MOT", "05.par", "05.qtp", "07.hmi", "07.par", "07.qtp", "09.par", "Project.qtp"}));
    EXPECT_EQ(info(1), "");
    EXPECT_FALSE(window->litPaths().drop[1]);
}

TEST_F(Drops, aDropFromAnotherProgramOrWindow_doesNothing)
{
    const QStringList before = projectEntries();
    // The text looks like an address, but plain text must not pass for a drive.
    auto *text = new QMimeData;
    text->setText(QStringLiteral("05"));
    drop(text, window->infoLabel(7));
    EXPECT_FALSE(m_enterAccepted);

    // The same kind of drag, made by another network window.
    const frmDrivesNet other;
    // Both windows show the same project, so the refusal has to depend on which window made the
    // drag.
    drop(other.dragData(5), window->infoLabel(7));
    EXPECT_FALSE(m_enterAccepted);
    // A box here would be answered Yes by default and the files deleted, so the checks below would
    // notice it.
    drop(other.dragData(1), window->trashCan());

    EXPECT_TRUE(boxes->boxes().isEmpty());
    EXPECT_EQ(projectEntries(), before);
    EXPECT_EQ(info(7), "ZRT-04\nv1.10\n400-415V\n28\nFan");
}

TEST_F(Drops, aCopyThatFails_namesTheFileAndShowsWhatTheFilesHold)
{
    // With 7 empty no overwrite question comes, which leaves the failure message as the only box.
    emptySeven();
    QDir(folder).mkdir(QStringLiteral("07.par")); // a folder in the copy's way

    drag(5, window->infoLabel(7));

    ASSERT_EQ(boxes->boxes().size(), 1);
    EXPECT_EQ(boxes->texts()[0],
        "The file could not be copied:\r\n" + file(QStringLiteral("05.par")) + " -> "
            + file(QStringLiteral("07.par")));
    // No answer is scripted: 48 & 7 = 0 falls to the default, Ok.
    EXPECT_EQ(boxes->boxes()[0].style, 48);
    // "05.MOT" was copied before; the record was not, so 07 is still empty.
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("07.MOT"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("07.qtp"))));
    EXPECT_EQ(info(7), "");
    EXPECT_FALSE(window->litPaths().drop[7]);
    // The sound belongs to a completed drop, so a partial copy stays silent.
    EXPECT_FALSE(played("Drop.wav"));
}

} // namespace
