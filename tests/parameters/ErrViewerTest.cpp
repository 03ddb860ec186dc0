// The error-file viewer: what it shows, and how its placement and maximised state carry
// over to the next opening.
#include "ParametersFixture.h"
#include "common/Settings.h"
#include "parameters/frmErr.h"
#include "platform/SettingsStore.h"
#include "tests/wizards/ModalScript.h"

#include <QApplication>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Drives a real viewer window through its life cycle and checks what closing leaves behind. A
// window is opened, put into a state and closed; the test then reads the settings store and builds
// a second window, which has to pick up the stored state by itself. The maximised flag and the
// four placement values are stored under separate sections, so a close can change one and leave
// the other. The order of closes within a test therefore matters, since each starts from what the
// previous one stored.
class ErrViewer : public ParametersTest
{
protected:
    static QString stored(const QString &section, const QString &key)
    {
        return platform::SettingsStore().get(section, key);
    }
    static void closeWithOk(frmErr &window)
    {
        QApplication::processEvents();
        clickButton(&window, QStringLiteral("cmdOK"));
    }
    // Without a valid rectangle the window keeps the placement it opened with. Events are
    // processed after each step so that the state change has taken effect before the move, and
    // both before the close that stores them.
    static void closeIn(Qt::WindowState state, const QRect &normal = {})
    {
        frmErr window;
        window.show();
        QApplication::processEvents();
        window.setWindowState(state);
        QApplication::processEvents();
        if (normal.isValid()) {
            window.move(normal.topLeft());
            window.resize(normal.size());
            QApplication::processEvents();
        }
        window.close();
    }
};

TEST_F(ErrViewer, showsTheFileAsItIsInAFixedWidthFont)
{
    const QString wer = projectFile(QStringLiteral("01.wer"));
    writeTestFile(wer,
        "P133 = \"   3.5\" - It was not possible to write in this parameter\r\n"
        "P401 = \"1234.56\" - Value > 65535 or < -32768\r\n");
    frmErr window;
    window.LoadFileIntoTextbox(wer);
    EXPECT_EQ(window.txtError()->toPlainText(),
        "P133 = \"   3.5\" - It was not possible to write in this parameter\n"
        "P401 = \"1234.56\" - Value > 65535 or < -32768\n");
    EXPECT_TRUE(QFontInfo(window.txtError()->font()).fixedPitch());
    EXPECT_TRUE(window.txtError()->isReadOnly());
    EXPECT_EQ(window.cmdOK()->text(), QStringLiteral("&Ok"));
}

TEST_F(ErrViewer, closedMaximised_opensMaximisedNextTime)
{
    closeIn(Qt::WindowMaximized);
    EXPECT_EQ(stored("MyConf", "strMaximizedfrmErr"), "Yes");
    EXPECT_EQ(MyConf.strMaximizedfrmErr, "Yes");
    // The state is checked before show(), so it has to be restored during construction.
    frmErr next;
    EXPECT_TRUE(next.windowState() & Qt::WindowMaximized);
    next.show();
    closeWithOk(next);
    EXPECT_EQ(stored("MyConf", "strMaximizedfrmErr"), "Yes");
}

TEST_F(ErrViewer, closedNormal_storesItsPlacementAndOpensThereNextTime)
{
    // Leaves "Yes" in the store first, so the "No" expected below can come only from the normal
    // close.
    closeIn(Qt::WindowMaximized);
    const QRect normal(QPoint(40, 30), QSize(520, 310));
    closeIn(Qt::WindowNoState, normal);
    EXPECT_EQ(stored("MyConf", "strMaximizedfrmErr"), "No");
    EXPECT_FALSE(stored("frmErr", "Width").isEmpty());
    frmErr next;
    EXPECT_FALSE(next.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(next.pos(), normal.topLeft());
    EXPECT_EQ(next.size(), normal.size());
}

TEST_F(ErrViewer, closedMinimised_storesNoAndKeepsTheEarlierPlacement)
{
    const QRect normal(QPoint(60, 50), QSize(480, 300));
    closeIn(Qt::WindowNoState, normal);
    const QStringList before{stored("frmErr", "Left"), stored("frmErr", "Top"),
        stored("frmErr", "Width"), stored("frmErr", "Height")};
    closeIn(Qt::WindowMaximized);
    // This rectangle differs from the earlier one in all four values, so a minimised close that
    // stored its placement would break the comparison with "before".
    closeIn(Qt::WindowMinimized, QRect(QPoint(5, 5), QSize(300, 200)));
    EXPECT_EQ(stored("MyConf", "strMaximizedfrmErr"), "No");
    EXPECT_EQ((QStringList{stored("frmErr", "Left"), stored("frmErr", "Top"),
                  stored("frmErr", "Width"), stored("frmErr", "Height")}),
        before);
}

} // namespace
