/*
 * Checks that the licence window shows its text read-only and still opens when the text file is
 * gone.
 */
#include "AuxWindowsFixture.h"
#include "auxwindows/document/DocumentClass.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

namespace {

class License : public AuxWindowsTest
{
};

TEST_F(License, theLicenceTextCannotBeEdited)
{
    withDocumentWindow(&DocumentClass::License, QStringLiteral("frmLicense"), [](QWidget *window) {
        auto *text = child<QTextBrowser>(window, "rtfLicense");
        const QString before = text->toPlainText();
        // With an empty text, the comparison after the key presses would prove little.
        ASSERT_FALSE(before.isEmpty());
        EXPECT_TRUE(text->isReadOnly());
        text->setFocus();
        // At the start of the text, Delete would have a character to remove if editing were
        // possible.
        text->moveCursor(QTextCursor::Start);
        QTest::keyClicks(text, "tampered");
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClick(text, Qt::Key_Backspace);
        EXPECT_EQ(text->toPlainText(), before);
        child<QPushButton>(window, "cmdOK")->click();
    });
}

TEST_F(License, aMissingLicenceTextLeavesTheBoxEmptyAndTheWindowOpens)
{
    // Removes the copy in this test's base folder; the shipped file stays.
    ASSERT_TRUE(QFile::remove(baseFolder() + "/Help/License.html"));
    withDocumentWindow(&DocumentClass::License, QStringLiteral("frmLicense"), [](QWidget *window) {
        EXPECT_EQ(child<QTextBrowser>(window, "rtfLicense")->toPlainText(), "");
        child<QPushButton>(window, "cmdOK")->click();
    });
}

} // namespace
