#include "AuxWindowsFixture.h"
#include "auxwindows/document/DocumentClass.h"
#include "auxwindows/document/TextIds.h"
#include "common/Texts.h"
#include "tests/support/RecordedSounds.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class About : public AuxWindowsTest
{
protected:
    // Opens a new window on each call, so a test can change the text file between two calls. The
    // text is copied out before the window is closed.
    QString aboutText()
    {
        QString text;
        withDocumentWindow(&DocumentClass::About, QStringLiteral("frmAbout"), [&](QWidget *window) {
            text = child<QLabel>(window, "lblAbout")->text();
            window->close();
        });
        return text;
    }
};

TEST_F(About, aMissingAboutTextLeavesTheBoxEmptyAndALongOneShowsItsBeginning)
{
    // Asserted, because with the file still there the empty text expected next would prove
    // nothing.
    ASSERT_TRUE(QFile::remove(baseFolder() + "/AboutE.txt"));
    EXPECT_EQ(aboutText(), "");

    QByteArray longText(40000, 'x');
    // Six bytes replace six, so the length stays 40000. The byte E9 is "é" in Windows-1252 but not
    // valid UTF-8 on its own, so a wrong decoding shows in the sixth character.
    longText.replace(0, 6, "Start\xE9");
    writeTestFile(baseFolder() + "/AboutE.txt", longText);
    const QString shown = aboutText();
    // One byte gives one character here, so of the 40000 the last 7233 are cut off.
    EXPECT_EQ(shown.size(), 32767);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("Startéxxx"))) << "read as Windows-1252";
}

TEST_F(About, theAboutTextSitsOnLightGreyAndTheNoticeIsWhiteOnRedOverAYellowGradient)
{
    withDocumentWindow(&DocumentClass::About, QStringLiteral("frmAbout"), [](QWidget *window) {
        const QImage about = child<QLabel>(window, "lblAbout")->grab().toImage();
        // Sampled two pixels from the lower right corner, where the label's background is expected
        // rather than its text.
        EXPECT_EQ(
            about.pixelColor(about.width() - 2, about.height() - 2), QColor(0xE0, 0xE0, 0xE0));
        const QImage notice = child<QLabel>(window, "lblDisclaimer")->grab().toImage();
        EXPECT_EQ(notice.pixelColor(1, 1), QColor(Qt::red));
        bool white = false;
        // Searches the middle row for one pure white pixel, since the exact place of the letters
        // depends on the font. Blended pixels at their edges do not count.
        for (int x = 0; x < notice.width() && !white; ++x)
            white = notice.pixelColor(x, notice.height() / 2) == QColor(Qt::white);
        EXPECT_TRUE(white) << "the notice's text";
        const QImage background = window->grab().toImage();
        // Taken one row below the top edge, where the gradient may already have moved on a little;
        // hence limits instead of an exact yellow.
        const QColor top = background.pixelColor(background.width() / 2, 1);
        EXPECT_GT(top.red(), 230);
        EXPECT_GT(top.green(), 230);
        EXPECT_LT(top.blue(), 30) << "yellow at the top";
        window->close();
    });
}

TEST_F(About, withoutASystemInformationProgramTheWindowSaysSoAndStaysOpen)
{
    // With an empty folder as the whole PATH, no program can be found by name, whatever is
    // installed on the machine.
    const QString emptyFolder = TestEnvironment::instance().makeFolder("emptypath");
    const ScopedEnvironment path("PATH", emptyFolder.toLocal8Bit());
    for (const char *language : {"English", "Spanish"}) {
        publish(QLatin1String(language));
        // New recorders for each language, so exactly one box is expected per round and the first
        // sound belongs to this round's click.
        ScriptedMessageBoxes boxes;
        RecordedSounds sounds;
        withDocumentWindow(&DocumentClass::About, QStringLiteral("frmAbout"), [&](QWidget *window) {
            // Sends a real mouse press and release to the button, unlike click(), and the click
            // sound is checked further down.
            QTest::mouseClick(child<QPushButton>(window, "cmdSysInfo"), Qt::LeftButton);
            EXPECT_TRUE(window->isVisible()) << "the window stays open";
            child<QPushButton>(window, "cmdOK")->click();
        });
        ASSERT_EQ(boxes.boxes().size(), 1) << language;
        EXPECT_EQ(boxes.boxes()[0].text, languageText(texts::SystemInformationNotAvailable));
        EXPECT_EQ(boxes.boxes()[0].style, 48) << "exclamation and OK";
        EXPECT_EQ(boxes.boxes()[0].title, "Tarvenhold v5.60");
        ASSERT_FALSE(sounds.played.isEmpty());
        EXPECT_TRUE(sounds.played[0].path.endsWith("/NIMClick.wav"));
    }
    // Spanish is still published from the last round. The loop compares the box only with the
    // looked-up text, so the wording itself is pinned here for both languages.
    EXPECT_EQ(languageText(texts::SystemInformationNotAvailable),
        "¡La información del sistema no está disponible en este momento!");
    publish(QStringLiteral("English"));
    EXPECT_EQ(languageText(texts::SystemInformationNotAvailable),
        "System information are not available at this moment!");
}

TEST_F(About, aSystemInformationProgramOnThePathIsStartedWithoutWaiting)
{
    const QString folder = TestEnvironment::instance().makeFolder("sysinfo");
    const QString marker = folder + "/started";
    const QString program = folder + "/gnome-system-monitor";
    writeTestFile(program, "#!/bin/sh\necho \"$@\" > '" + marker.toLocal8Bit() + "'\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const ScopedEnvironment path("PATH", folder.toLocal8Bit() + ":/bin:/usr/bin");

    ScriptedMessageBoxes boxes;
    withDocumentWindow(&DocumentClass::About, QStringLiteral("frmAbout"), [&](QWidget *window) {
        child<QPushButton>(window, "cmdSysInfo")->click();
        EXPECT_TRUE(window->isVisible());
        window->close();
    });
    EXPECT_TRUE(boxes.boxes().isEmpty()) << qPrintable(boxes.texts().join(" | "));
    // The program runs on its own after the click, so the marker may appear only after the window
    // has closed; the test polls for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000))
        << "the program was started";
}

} // namespace
