/*
 * Checks the warning window from the outside, through its timer, its button and a picture of what
 * it paints. One test opens the window, waits for real timer ticks, then presses the button and
 * sees the timer stop. The other publishes a language, opens the window, grabs it as an image and
 * searches horizontal bands of it for text colours. The two colour helpers decide what counts as
 * text against the gradient.
 */
#include "AuxWindowsFixture.h"
#include "auxwindows/document/DocumentClass.h"

#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

class Warning : public AuxWindowsTest
{
};

// The bounds are loose so that smoothed letter edges still count, yet no shade between red and
// black passes, since those have hardly any green or blue.
bool isCyan(const QColor &colour)
{
    return colour.red() < 90 && colour.green() > 170 && colour.blue() > 170;
}

bool isWhite(const QColor &colour)
{
    return colour.red() > 220 && colour.green() > 220 && colour.blue() > 220;
}

TEST_F(Warning, theTitleBarFlashesEveryHalfSecondUntilTheWindowCloses)
{
    withDocumentWindow(&DocumentClass::Warning, QStringLiteral("frmWarning"), [](QWidget *window) {
        auto *tmrFlash = child<QTimer>(window, "tmrFlash");
        ASSERT_NE(tmrFlash, nullptr);
        EXPECT_TRUE(tmrFlash->isActive());
        EXPECT_EQ(tmrFlash->interval(), 500);
        QSignalSpy ticks(tmrFlash, &QTimer::timeout);
        // Two ticks at 500 ms need about one second; waiting up to three leaves room for a slow
        // machine.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 2; }, 3000));
        child<QPushButton>(window, "cmdOK")->click();
        EXPECT_FALSE(tmrFlash->isActive()) << "stopped when the window unloads";
    });
}

// The six lines sit in bands of the window's height (tenths, top edges 3.0 to 7.0); each
// must be drawn in cyan, centred, and whole in every language (a substitute for Arial may
// be wider than Arial).
TEST_F(Warning, theTitleAndSixLinesAreDrawnOverTheRedGradientInEveryLanguage)
{
    for (const char *language : {"Portuguese", "English", "Spanish"}) {
        publish(QLatin1String(language));
        withDocumentWindow(
            &DocumentClass::Warning, QStringLiteral("frmWarning"), [&](QWidget *window) {
                const QImage picture = window->grab().toImage();
                const int width = picture.width();
                const double unit = picture.height() / 10.0;

                // Both samples sit three pixels in from the right edge, clear of the centred text.
                const QColor top = picture.pixelColor(width - 3, 1);
                EXPECT_GT(top.red(), 230) << "red at the top";
                EXPECT_LT(top.green() + top.blue(), 30);
                const QColor bottom = picture.pixelColor(width - 3, picture.height() - 2);
                EXPECT_LT(bottom.red(), 30) << "black at the bottom";

                bool whiteTitle = false;
                for (int y = int(0.8 * unit); y < int(2.6 * unit) && !whiteTitle; ++y) {
                    for (int x = width / 4; x < 3 * width / 4 && !whiteTitle; ++x)
                        whiteTitle = isWhite(picture.pixelColor(x, y));
                }
                EXPECT_TRUE(whiteTitle) << "the title's white copy, in " << language;

                for (const double lineTop : {3.0, 3.8, 4.6, 5.4, 6.2, 7.0}) {
                    // Start values for an empty band: if no cyan pixel turns up, right stays -1
                    // and the assertion below ends the check of this window.
                    int left = width;
                    int right = -1;
                    // With a picture 1000 pixels high the unit is 100, so the first band covers
                    // about rows 300 to 379.
                    for (int y = int(lineTop * unit); y < int((lineTop + 0.8) * unit); ++y) {
                        for (int x = 0; x < width; ++x) {
                            if (isCyan(picture.pixelColor(x, y))) {
                                left = std::min(left, x);
                                right = std::max(right, x);
                            }
                        }
                    }
                    ASSERT_GE(right, 0) << "line at " << lineTop << " in " << language;
                    EXPECT_GT(left, 2)
                        << "line at " << lineTop << " is cut on the left, " << language;
                    EXPECT_LT(right, width - 3) << "line at " << lineTop << " is cut on the right";
                    EXPECT_NEAR((left + right) / 2.0, width / 2.0, 6) << "centred";
                }
                window->close();
            });
    }
}

} // namespace
