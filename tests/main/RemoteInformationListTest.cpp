/*
 * Checks the text lines and the file that list a drivers folder. The first tests call the line
 * formatter directly with fixed values; the later ones put real files into the fixture's Drivers
 * folder, run the list creation and compare both the returned names and the bytes of
 * tarvenhold.rem. The last two go through the window, once to see that its list shows the names
 * written and once for the Enter key.
 */
#include "main/RemoteInformationList.h"

#include "MainFixture.h"
#include "main/frmCreateRemoteFile.h"
#include "tests/support/EnterKey.h"
#include "tests/support/TestFiles.h"

#include <QDateTime>
#include <QListWidget>

namespace {

// The ASSERT leaves only this helper, so a test goes on after a failed open, with the failure
// recorded.
void writeTestFile(const QString &path, qsizetype size, const QDateTime &changed)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
    // The bytes must reach the file before its time is set: a buffered write at close would set
    // the modification time to now.
    file.flush();
    file.setFileTime(changed, QFileDevice::FileModificationTime);
}

} // namespace

TEST(RemoteInformationLine, fillsItsColumns)
{
    const QDate may3(2004, 5, 3);
    // The name is padded on the left to 15 characters and the size to 7: 15 + 2 for the comma and
    // blank + 10 for the date + 1 + 7 = 35. The 14-character name gets one blank, the 5-digit size
    // two.
    EXPECT_EQ(remoteInformationLine(QStringLiteral("kvx09v260e.wcd"), may3, 45678),
        QStringLiteral(" kvx09v260e.wcd, 03/05/2004,  45678"));
    EXPECT_EQ(remoteInformationLine(QStringLiteral("kvx09v260e.wcd"), may3, 45678).size(), 35);
    // Exactly 15 characters and exactly 7 digits need no blank.
    EXPECT_EQ(remoteInformationLine(QStringLiteral("abcdefghij.wcd1"), may3, 1234567),
        QStringLiteral("abcdefghij.wcd1, 03/05/2004,1234567"));
    // Longer names and sizes are written whole.
    EXPECT_EQ(remoteInformationLine(QStringLiteral("DQV(A)03V100P.wcd"), may3, 12345678),
        QStringLiteral("dqv(a)03v100p.wcd, 03/05/2004,12345678"));
}

TEST(RemoteInformationLine, writesTheDateWithSlashesWhateverTheLocale)
{
    // German dates are written with dots, so a formatter that followed the default locale would
    // fail here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(remoteInformationLine(QStringLiteral("a.ver"), QDate(2024, 12, 31), 1)
                    .contains(QStringLiteral("31/12/2024")));
    // The default locale holds for the whole process, so it is put back for the tests that follow.
    QLocale::setDefault(QLocale::c());
}

TEST_F(MainTest, remoteInformationList_listsTheFolderSortedInLowerCaseWithoutItself)
{
    const QString drivers = base + QStringLiteral("/Drivers");
    const QDateTime changed(QDate(2004, 5, 3), QTime(10, 0));
    writeTestFile(drivers + QStringLiteral("/KVX09V260E.wcd"), 45678, changed);
    writeTestFile(drivers + QStringLiteral("/Current.def"), 120, changed);
    // An earlier list in capitals must neither be listed nor survive beside the new lower-case
    // one.
    writeTestFile(drivers + QStringLiteral("/TARVENHOLD.REM"), 5, changed);
    writeTestFile(drivers + QStringLiteral("/.hidden"), 5, changed);
    QDir().mkpath(drivers + QStringLiteral("/Sub"));

    const auto names = CreateRemoteInformationList(drivers);

    ASSERT_TRUE(names);
    EXPECT_EQ(
        *names, QStringList({QStringLiteral("current.def"), QStringLiteral("kvx09v260e.wcd")}));
    EXPECT_FALSE(QFileInfo::exists(drivers + QStringLiteral("/TARVENHOLD.REM")));
    // "current.def" has 11 characters and so 4 blanks before it; 120 has 3 digits and also gets 4.
    const QByteArray expected = "    current.def, 03/05/2004,    120\r\n"
                                " kvx09v260e.wcd, 03/05/2004,  45678\r\n";
    EXPECT_EQ(readTestFile(drivers + QStringLiteral("/tarvenhold.rem")), expected);

    // A second press over the same folder gives the same file.
    ASSERT_TRUE(CreateRemoteInformationList(drivers));
    EXPECT_EQ(readTestFile(drivers + QStringLiteral("/tarvenhold.rem")), expected);
}

TEST_F(MainTest, remoteInformationList_ofAnEmptyFolderIsAnEmptyFile)
{
    const QString drivers = base + QStringLiteral("/Drivers");
    const auto names = CreateRemoteInformationList(drivers);
    // An empty folder is a success with no names, which differs from a result that holds no list
    // at all.
    ASSERT_TRUE(names);
    EXPECT_TRUE(names->isEmpty());
    EXPECT_EQ(readTestFile(drivers + QStringLiteral("/tarvenhold.rem")), QByteArray());
}

TEST_F(MainTest, remoteInformationWindow_showsTheNamesItWrote)
{
    qputenv("TARVENHOLD_DEVELOPMENT_RUN", "1");
    createWindow();
    writeTestFile(base + QStringLiteral("/Drivers/ZRT04.ver"), 10, QDateTime::currentDateTime());
    frmCreateRemoteFile window(gfrmMain);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Create Remote Information File"));
    window.cmdCriaArquivoInformacaoRemoto_Click();
    ASSERT_EQ(window.lstListaArquivos()->count(), 1);
    EXPECT_EQ(window.lstListaArquivos()->item(0)->text(), QStringLiteral("zrt04.ver"));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("/Drivers/tarvenhold.rem")));
}

// The window names no button for Enter: it presses the focused button, and elsewhere none.
TEST_F(MainTest, remoteInformationWindow_enterPressesTheFocusedButtonOnly)
{
    createWindow();
    frmCreateRemoteFile window(gfrmMain);
    window.show();
    expectEnterPressesTheFocusedButton(&window);
    window.close();
}
