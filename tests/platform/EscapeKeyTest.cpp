// Esc as a long loop sees it between its steps, whichever widget has the focus.
#include "platform/EscapeKey.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks that a press is held until asked for, then forgotten, unless the key is still down.
TEST(EscapeKey, aPressAnywhereIsSeenOnceAtTheNextQuestion)
{
    platform::EscapeKey::install();
    platform::EscapeKey::install(); // once is enough
    platform::EscapeKey::clear();
    QDialog window;
    auto *box = new QLineEdit(&window);
    window.show();

    EXPECT_FALSE(platform::EscapeKey::wasPressed());
    // keyClick is a press and a release, so nothing is held down when the question comes.
    QTest::keyClick(box, Qt::Key_A);
    EXPECT_FALSE(platform::EscapeKey::wasPressed()) << "other keys do not count";
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(platform::EscapeKey::wasPressed());
    EXPECT_FALSE(platform::EscapeKey::wasPressed()) << "the press is forgotten once seen";

    // Press without release: the answer stays true however often it is asked.
    QTest::keyPress(&window, Qt::Key_Escape);
    EXPECT_TRUE(platform::EscapeKey::wasPressed());
    EXPECT_TRUE(platform::EscapeKey::wasPressed()) << "held down";
    QTest::keyRelease(&window, Qt::Key_Escape);
    // The press was already seen while held, so the release leaves nothing to report.
    EXPECT_FALSE(platform::EscapeKey::wasPressed());

    QTest::keyClick(box, Qt::Key_Escape);
    // Clearing drops an unread press, so it cannot stop a loop started later.
    platform::EscapeKey::clear();
    EXPECT_FALSE(platform::EscapeKey::wasPressed()) << "a press before the loop began";
}

} // namespace
