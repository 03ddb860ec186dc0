/*
 * Checks the application's message boxes in two ways: real modal boxes, clicked by a timer, and
 * boxes answered by an installed hook. As showing a box blocks until it is answered, the click
 * must be arranged before the call. The tests compare the returned number, the title and text
 * seen, and the help page asked for.
 */
#include "platform/MessageBox.h"

#include "tests/support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Clicks the button with the given text on the next modal box, as a user would.
void clickOnNextBox(const QString &buttonText, QStringList *seen = nullptr)
{
    // A zero timer fires only once an event loop runs, here the one of the box opened next. By
    // then that box is the active modal widget.
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (seen)
            *seen << box->windowTitle() << box->text();
        for (QAbstractButton *button : box->buttons()) {
            // Button texts may carry an & for the keyboard shortcut, so "&Yes" must match "Yes".
            if (button->text().remove(u'&') == buttonText) {
                button->click();
                return;
            }
        }
        FAIL() << "no button " << qPrintable(buttonText);
    });
}

TEST(MessageBox, answersAreTheNumbersTheProgramExpects)
{
    struct Case
    {
        int style;
        const char *button;
        int answer;
    };
    const Case cases[] = {
        {MessageStyle::Ok, "OK", MessageAnswer::Ok},
        {MessageStyle::YesNo | MessageStyle::Question, "Yes", MessageAnswer::Yes},
        {MessageStyle::YesNo, "No", MessageAnswer::No},
        {MessageStyle::YesNoCancel, "Cancel", MessageAnswer::Cancel},
        {MessageStyle::RetryCancel, "Retry", MessageAnswer::Retry},
        {MessageStyle::AbortRetryIgnore, "Ignore", MessageAnswer::Ignore},
    };
    for (const Case &c : cases) {
        QStringList seen;
        clickOnNextBox(QString::fromLatin1(c.button), &seen);
        // Blocks until the click arranged above closes the box; after that, seen is filled.
        const int answer = showMessageBox({"Continue ?", c.style, "Tarvenhold v5.60", {}, 0});
        EXPECT_EQ(answer, c.answer) << c.button;
        EXPECT_EQ(seen, QStringList({"Tarvenhold v5.60", "Continue ?"}));
    }
}

TEST(MessageBox, theHelpButtonOpensHelpAndKeepsTheBoxUp)
{
    // Takes the help request in place of a viewer, so the test can read file and context.
    RecordedHelp help;
    clickOnNextBox("Help");
    // The second click comes 50 ms later, after the one on Help. It finds a box only if Help did
    // not close it.
    QTimer::singleShot(50, [] { clickOnNextBox("OK"); });
    const int answer = showMessageBox({"Port missing",
        MessageStyle::Critical | MessageStyle::HelpButton, "T", "/h/Qundrae.HLP", 68});
    EXPECT_EQ(answer, MessageAnswer::Ok);
    ASSERT_EQ(help.pages.size(), 1);
    EXPECT_EQ(help.pages[0].file, "/h/Qundrae.HLP");
    EXPECT_EQ(help.pages[0].context, 68);
}

TEST(MessageBox, anInstalledHookAnswersInPlaceOfTheBox)
{
    ScriptedMessageBoxes boxes;
    // Only one answer is queued, for the first box; the second has none and gets Yes from the
    // script.
    boxes.answerNext(MessageAnswer::No);
    EXPECT_EQ(showMessageBox({"First", 36, "T", {}, 0}), MessageAnswer::No);
    EXPECT_EQ(showMessageBox({"Second", 36, "T", {}, 0}), MessageAnswer::Yes);
    EXPECT_EQ(boxes.texts(), QStringList({"First", "Second"}));
    EXPECT_EQ(boxes.boxes()[0].style, 36);
}

} // namespace
