/*
 * Checks what the document windows show: titles, captions, tooltips, pictures, sizes and the
 * shipped texts. A table names the expected text ids for each window, and the tests walk it for
 * three languages, publishing a language before they open anything. From then on languageText and
 * the windows draw on the same language, so the two can be compared. One test uses literal English
 * instead, because a comparison by id would not notice a wrong text behind the id.
 */
#include "AuxWindowsFixture.h"
#include "auxwindows/document/DocumentClass.h"
#include "auxwindows/document/TextIds.h"
#include "common/TextFile.h"
#include "common/Texts.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

namespace {

// What one window must show: its title and, per control, the ids of caption and tooltip.
struct Control
{
    // The object name the control is looked up by, not a text the user sees.
    const char *name;
    int textId;
    int toolTipId; // 0: none
};
// Shares its name with a struct in another test source; the unnamed namespace keeps the two
// definitions apart.
struct WindowCase
{
    DocumentMethod method;
    const char *name;
    int titleId;
    // In twips; twipsSize converts it to pixels before the comparison.
    QSize sizeTwips;
    std::vector<Control> controls;
    // Object names of labels that must hold a picture; empty for the licence window.
    std::vector<const char *> pictures;
};

// The table is built on the first call and kept for the whole run, so the references handed out
// stay valid while the window steps use them.
const std::vector<WindowCase> &windowCases()
{
    static const std::vector<WindowCase> cases = {
        {&DocumentClass::About, "frmAbout", texts::AboutTitle, {8865, 5145},
            {{"cmdOK", texts::OkButton, texts::OkButtonTip},
                {"cmdSysInfo", texts::SystemInformationButton, texts::SystemInformationButtonTip},
                {"lblDisclaimer", texts::CopyrightNotice, 0}},
            {"imgCover", "Image1"}},
        {&DocumentClass::Warning, "frmWarning", texts::WarningTitle, {8400, 3915},
            {{"cmdOK", texts::OkButton, texts::OkButtonTip}}, {"imgWarning"}},
        {&DocumentClass::TechnicalSupport, "frmTechnicalSupport", texts::TechnicalSupportTitle,
            {5010, 3615},
            {{"lblPhone", texts::SupportPhone, 0}, {"lblFax", texts::SupportFax, 0},
                {"lblWeb", texts::SupportWeb, 0}, {"lblEMail", texts::SupportEMail, 0},
                {"lblTollFree", texts::SupportTollFree, 0},
                {"cmdOK", texts::OkButton, texts::OkButtonTip}},
            {"imgPhone", "imgFax", "imgWeb", "imgEMail", "imgTollfree"}},
        {&DocumentClass::License, "frmLicense", texts::LicenseTitle, {7650, 4845},
            {{"cmdOK", texts::OkButton, texts::OkButtonTip}}, {}},
    };
    return cases;
}

const char *const kLanguages[] = {"Portuguese", "English", "Spanish"};

class DocumentTexts : public AuxWindowsTest
{
};

// Reads the text of a label or a button. Another kind of widget, or a null pointer, gives an empty
// string, which then fails the comparison with a caption that has text.
QString captionOf(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    return {};
}

TEST_F(DocumentTexts, eachWindowOpensInEachLanguageWithItsTextsPicturesAndFixedSize)
{
    for (const char *language : kLanguages) {
        // Comes before the window opens and before languageText is asked, so that both sides of
        // each comparison use this language.
        publish(QLatin1String(language));
        for (const WindowCase &c : windowCases()) {
            SCOPED_TRACE(std::string(c.name) + " in " + language);
            withDocumentWindow(c.method, QLatin1String(c.name), [&](QWidget *window) {
                EXPECT_EQ(window->windowTitle(), languageText(c.titleId));
                for (const Control &control : c.controls) {
                    QWidget *widget = child<QWidget>(window, control.name);
                    // The lookup has already recorded the failure; going on to the next control
                    // avoids using a null pointer and still checks the others.
                    if (!widget)
                        continue;
                    EXPECT_EQ(captionOf(widget), languageText(control.textId)) << control.name;
                    if (control.toolTipId) {
                        EXPECT_EQ(widget->toolTip(), languageText(control.toolTipId));
                    }
                    // Labels fall through here; the cursor is checked on push buttons alone. A
                    // bitmap cursor is one made from a picture, as opposed to one of the system's
                    // standard shapes.
                    if (auto *button = qobject_cast<QPushButton *>(widget)) {
                        EXPECT_EQ(button->cursor().shape(), Qt::BitmapCursor) << "the hand cursor";
                    }
                }
                for (const char *picture : c.pictures) {
                    auto *image = child<QLabel>(window, picture);
                    // The pointer is tested first, so a missing label fails the check instead of
                    // crashing the run.
                    EXPECT_TRUE(image && !image->pixmap().isNull()) << picture << " is shipped";
                }
                // At 15 twips to a pixel, the 8865 by 5145 of the about window would be 591 by 343
                // pixels.
                EXPECT_EQ(window->size(), twipsSize(c.sizeTwips.width(), c.sizeTwips.height()));
                // The window has a close box but neither a minimise nor a maximise box, in line
                // with its fixed size.
                EXPECT_FALSE(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
                EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
                EXPECT_TRUE(window->isModal());
                EXPECT_EQ(window->parentWidget(), nullptr);
                EXPECT_FALSE(window->windowIcon().isNull()) << "the program icon";
                // The steps have to close the window themselves, or withDocumentWindow reports a
                // failure.
                child<QPushButton>(window, "cmdOK")->click();
            });
        }
    }
}

// No publish is needed, as the setup has already published English.
TEST_F(DocumentTexts, theEnglishTextsAreTheProgramsOwn)
{
    withDocumentWindow(&DocumentClass::About, QStringLiteral("frmAbout"), [](QWidget *window) {
        EXPECT_EQ(window->windowTitle(), "About the Tarvenhold");
        EXPECT_EQ(child<QPushButton>(window, "cmdOK")->text(), "&Ok");
        EXPECT_EQ(child<QPushButton>(window, "cmdOK")->toolTip(), "Ok (Alt+O)");
        EXPECT_EQ(child<QPushButton>(window, "cmdSysInfo")->text(), "&System Information");
        EXPECT_EQ(
            child<QPushButton>(window, "cmdSysInfo")->toolTip(), "System Information (Alt+I)");
        window->close();
    });
    withDocumentWindow(&DocumentClass::Warning, QStringLiteral("frmWarning"), [](QWidget *window) {
        EXPECT_EQ(window->windowTitle(), "Warning");
        // The heading and the lines of the warning are read from properties of the window, not
        // from child labels.
        EXPECT_EQ(window->property("drawnTitle").toString(), "Tarvenhold v5.60");
        // Neighbouring literals join, so the list has six entries: the first and the fifth are
        // each written in two pieces.
        EXPECT_EQ(window->property("warningLines").toStringList(),
            QStringList({
                "The use of this software can change the operation or the performance of the QOR "
                "drive.",
                "The user is responsible for the adoption of all necessary precautions",
                "to ensure the safety of the equipment and involved personnel.",
                "Before this Software is used, read carefully all Instruction of the Online Help.",
                "The non observation of these instructions can cause serious damages to the "
                "equipment",
                "and result in serious personnel injuries.",
            }));
        window->close();
    });
    withDocumentWindow(&DocumentClass::TechnicalSupport, QStringLiteral("frmTechnicalSupport"),
        [](QWidget *window) {
            EXPECT_EQ(window->windowTitle(), "Technical Support");
            window->close();
        });
    withDocumentWindow(&DocumentClass::License, QStringLiteral("frmLicense"), [](QWidget *window) {
        EXPECT_EQ(window->windowTitle(), "License");
        window->close();
    });
}

TEST_F(DocumentTexts, theWarningLinesAndTheContactsComeInTheLanguage)
{
    for (const char *language : kLanguages) {
        publish(QLatin1String(language));
        QStringList expected;
        // The ids stand in display order, because the lists are compared entry by entry.
        for (int id : {texts::WarningLine1, texts::WarningLine2, texts::WarningLine3,
                 texts::WarningLine4, texts::WarningLine5, texts::WarningLine6})
            expected << languageText(id);
        withDocumentWindow(
            &DocumentClass::Warning, QStringLiteral("frmWarning"), [&](QWidget *window) {
                EXPECT_EQ(window->property("warningLines").toStringList(), expected) << language;
                window->close();
            });
        // The contacts are fictional: nothing that could reach a real line or mailbox.
        for (int id : {texts::SupportPhone, texts::SupportFax, texts::SupportTollFree,
                 texts::SupportWeb, texts::SupportEMail}) {
            const QString contact = languageText(id);
            EXPECT_TRUE(contact.contains(u"qor.example") || contact.contains(u" 000 0"))
                << qPrintable(contact);
        }
    }
}

TEST_F(DocumentTexts, theTollFreeLineIsShownOnlyInPortuguese)
{
    for (const char *language : kLanguages) {
        publish(QLatin1String(language));
        const bool portuguese = QLatin1String(language) == u"Portuguese";
        withDocumentWindow(&DocumentClass::TechnicalSupport, QStringLiteral("frmTechnicalSupport"),
            [&](QWidget *window) {
                // The lookup also finds hidden children, so a label missing altogether fails
                // differently from one that is merely hidden. A child counts as visible only while
                // its window is shown, which is why this is checked inside the steps.
                EXPECT_EQ(child<QLabel>(window, "lblTollFree")->isVisible(), portuguese)
                    << language;
                EXPECT_EQ(child<QLabel>(window, "imgTollfree")->isVisible(), portuguese);
                for (const char *shown : {"lblPhone", "lblFax", "lblWeb", "lblEMail"})
                    EXPECT_TRUE(child<QLabel>(window, shown)->isVisible()) << shown;
                window->close();
            });
    }
}

TEST_F(DocumentTexts, theAboutAndLicenceTextsAreTheShippedFilesOfTheLanguage)
{
    // The file names differ by language as well as the contents, so picking the wrong file shows
    // up in the licence check by name.
    struct Case
    {
        const char *language;
        const char *aboutFile;
        const char *licenceFile;
        const char *licenceHeading;
    };
    const Case cases[] = {
        {"Portuguese", "AboutP.txt", "Licenca.html", "Tarvenhold v5.60 – licença"},
        {"English", "AboutE.txt", "License.html", "Tarvenhold v5.60 – licence"},
        {"Spanish", "AboutS.txt", "Licencia.html", "Tarvenhold v5.60 – licencia"},
    };
    for (const Case &c : cases) {
        publish(QLatin1String(c.language));
        QFile about(baseFolder() + u'/' + QLatin1String(c.aboutFile));
        // An assertion in the test body ends the whole test; without the file there is nothing to
        // compare with.
        ASSERT_TRUE(about.open(QIODevice::ReadOnly)) << c.aboutFile;
        // The file is decoded from code page 1252, and its line ends are reduced to a single
        // newline, the form in which the label holds them.
        const QString aboutText = fromCp1252(about.readAll()).replace("\r\n", "\n");
        withDocumentWindow(&DocumentClass::About, QStringLiteral("frmAbout"), [&](QWidget *window) {
            EXPECT_EQ(child<QLabel>(window, "lblAbout")->text(), aboutText) << c.language;
            // Guards the comparison above, which an empty file and an empty label would also pass.
            EXPECT_TRUE(aboutText.startsWith(u"Tarvenhold v5.60"));
            window->close();
        });
        withDocumentWindow(
            &DocumentClass::License, QStringLiteral("frmLicense"), [&](QWidget *window) {
                auto *text = child<QTextBrowser>(window, "rtfLicense");
                // Compares the last part of the source address only; the folder is not checked
                // here.
                EXPECT_EQ(text->source().fileName(), c.licenceFile);
                // The headings contain characters outside ASCII, such as the dash, and are
                // therefore decoded as UTF-8 explicitly.
                EXPECT_TRUE(text->toPlainText().startsWith(QString::fromUtf8(c.licenceHeading)))
                    << qPrintable(text->toPlainText().left(60));
                window->close();
            });
    }
}

TEST_F(DocumentTexts, everyCaptionFitsItsControlInEveryLanguage)
{
    for (const char *language : kLanguages) {
        publish(QLatin1String(language));
        for (const WindowCase &c : windowCases()) {
            withDocumentWindow(c.method, QLatin1String(c.name), [&](QWidget *window) {
                for (const Control &control : c.controls) {
                    QWidget *widget = child<QWidget>(window, control.name);
                    if (!widget)
                        continue;
                    // The ampersand marks the access key and takes no room when drawn, so "&Ok" is
                    // measured as "Ok".
                    const QString caption = QString(captionOf(widget)).remove(u'&');
                    const auto *label = qobject_cast<QLabel *>(widget);
                    // A wrapping label fits its width by adding lines, so what can run out is the
                    // height: the height needed at the present width must not exceed the label's
                    // own.
                    if (label && label->wordWrap()) {
                        EXPECT_LE(label->heightForWidth(label->width()), label->height())
                            << control.name << " in " << language;
                        continue;
                    }
                    // A label loses its margin on both sides, and another control gives up 12
                    // pixels. At a width of 100, a label with a margin of 2 has room for 96 pixels
                    // and a button for 88.
                    const int room = widget->width() - (label ? 2 * label->margin() : 12);
                    EXPECT_LE(widget->fontMetrics().horizontalAdvance(caption), room)
                        << control.name << " in " << language << ": " << qPrintable(caption);
                }
                // This label is not in the table because its text comes from a file. It is looked
                // up with findChild, since windows without it must not count as failures.
                if (auto *about = window->findChild<QLabel *>(QStringLiteral("lblAbout"))) {
                    EXPECT_LE(about->heightForWidth(about->width()), about->height())
                        << "the shipped about text in " << language;
                }
                window->close();
            });
        }
    }
}

} // namespace
