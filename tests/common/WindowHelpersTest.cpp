/*
 * Runs the window helper functions on live widgets and compares the resulting geometry, palette,
 * pixels, icons, cursors and clicks with fixed expectations. Several helpers take their input from
 * globals rather than arguments: the shrink effect comes from MyConf, and the graphics folder from
 * MyTarvenhold. A test therefore assigns those globals before the call it checks. The icon test
 * runs twice over the same helpers, first with the files missing and then with files it has
 * written itself.
 */
#include "common/WindowHelpers.h"

#include "CommonFixture.h"
#include "tests/support/EnterKey.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QtEndian>
#include <memory>

namespace {

class WindowHelpers : public CommonTest
{
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        makeBaseFolder("windowhelpers");
    }
};

TEST_F(WindowHelpers, theModeIndicatorShowsOnlineGreenOfflineRedAndAnythingElseCyan)
{
    struct Case
    {
        const char *mode;
        QColor background;
        QColor text;
    };
    // Matching is case sensitive: "online" in lower case falls through to cyan like an unknown
    // mode. White text goes with the red background only.
    const Case cases[] = {
        {"Online", QColor(0, 255, 0), Qt::black},
        {"Offline", QColor(255, 0, 0), Qt::white},
        {"online", QColor(0, 255, 255), Qt::black},
        {"Monitoring", QColor(0, 255, 255), Qt::black},
    };
    for (const Case &c : cases) {
        QLabel label("design");
        DisplayMode(&label, c.mode);
        EXPECT_EQ(label.text(), c.mode);
        EXPECT_EQ(label.palette().color(QPalette::Window), c.background) << c.mode;
        EXPECT_EQ(label.palette().color(QPalette::WindowText), c.text) << c.mode;
        // As a child widget, a label paints its Window colour only when it fills its own
        // background, so the right palette alone would not show.
        EXPECT_TRUE(label.autoFillBackground());
    }
}

TEST_F(WindowHelpers, aClosingWindowShrinksTowardsItsCornerInTheStepsOfTheOptions)
{
    struct Case
    {
        const char *effect;
        int steps;
        QSize expected;
    };
    // With n steps, n - 1 are carried out, each taking 1/n of the starting size. For 4 steps that
    // is 800 - 3 * 200 = 200 by 400 - 3 * 100 = 100; for 40 it is 800 - 39 * 20 = 20 by 400 - 39 *
    // 10 = 10. One step leaves nothing to carry out, and zero has to behave the same way.
    const Case cases[] = {
        {"Yes", 40, QSize(20, 10)}, // 39 steps of a fortieth
        {"", 4, QSize(200, 100)},
        {"Yes", 1, QSize(800, 400)},
        {"Yes", 0, QSize(800, 400)},
        {"No", 40, QSize(800, 400)},
    };
    for (const Case &c : cases) {
        MyConf.strShrinkEffect = c.effect;
        MyConf.intShrinkEffect = c.steps;
        QWidget window;
        window.setGeometry(50, 60, 800, 400);
        WipeForm(1440, 2880, &window);
        EXPECT_EQ(window.size(), c.expected) << c.effect << c.steps;
        if (c.expected != QSize(800, 400)) {
            // The target corner is given in twips and converted for each axis, as horizontal and
            // vertical resolution can differ. It is checked only for cases that shrink.
            EXPECT_EQ(window.pos(), QPoint(twipsToPixels(1440), twipsToPixels(2880, Qt::Vertical)));
        }
    }

    // A window fixed in size, laid out or not, shrinks all the same, in place.
    MyConf.strShrinkEffect = QStringLiteral("Yes");
    MyConf.intShrinkEffect = 40;
    for (const bool laidOut : {false, true}) {
        QWidget window;
        if (laidOut) {
            auto *layout = new QVBoxLayout(&window);
            // This constraint makes the layout hold the window at its size hint, a second obstacle
            // besides the minimum size set by setFixedSize. Shrinking has to get past both, since
            // a minimum of 800 by 400 would clamp each smaller resize.
            layout->setSizeConstraint(QLayout::SetFixedSize);
            layout->addWidget(new QWidget);
        }
        window.setGeometry(50, 60, 800, 400);
        window.setFixedSize(800, 400);
        const QPoint corner = window.pos();
        WipeFormInPlace(&window);
        EXPECT_EQ(window.size(), QSize(20, 10)) << laidOut;
        EXPECT_NEAR(window.x(), corner.x(), 1) << laidOut;
        EXPECT_NEAR(window.y(), corner.y(), 1) << laidOut;
    }
}

TEST_F(WindowHelpers, theGradientRunsFromTheFullColourToBlack)
{
    // The numbers hold red in the lowest byte, then green, then blue: 255 is pure red, 65280 is
    // 0x00FF00 and so green, and 65535 is 0x00FFFF, red plus green, which gives yellow.
    const std::pair<qint32, QColor> colours[] = {
        {0xFF0000, QColor(0, 0, 255)},
        {255, QColor(255, 0, 0)},
        {65280, QColor(0, 255, 0)},
        {65535, QColor(255, 255, 0)},
        {0xFF00FF, QColor(255, 0, 255)},
        {0xFFFF00, QColor(0, 255, 255)},
    };
    for (const auto &[value, full] : colours) {
        QWidget window;
        // At 256 rows the gradient can drop one level per row: 255 in row 0, 255 - 128 = 127 in
        // row 128 and 0 in row 255. The sampled rows and tolerances below depend on this height.
        window.resize(64, 256);
        Dither(&window, value);
        const QImage picture = window.grab().toImage();
        const QColor top = picture.pixelColor(10, 0);
        const QColor bottom = picture.pixelColor(10, 255);
        EXPECT_NEAR(top.red(), full.red(), 2) << value;
        EXPECT_NEAR(top.green(), full.green(), 2) << value;
        EXPECT_NEAR(top.blue(), full.blue(), 2) << value;
        EXPECT_LE(bottom.red() + bottom.green() + bottom.blue(), 6) << value;
        const QColor middle = picture.pixelColor(10, 128);
        // The largest channel is taken because channels absent from the colour stay at 0 all the
        // way down.
        EXPECT_NEAR(std::max({middle.red(), middle.green(), middle.blue()}), 127, 4);
    }

    QWidget plain;
    const QPalette before = plain.palette();
    // A colour outside the list above must leave both the palette and the background filling
    // untouched.
    Dither(&plain, 0x123456);
    EXPECT_EQ(plain.palette(), before);
    EXPECT_FALSE(plain.autoFillBackground());
}

TEST_F(WindowHelpers, theIconAndHandCursorComeFromTheGraphicsFolder)
{
    QWidget window;
    LoadFormIcon(&window); // missing: left as it was
    // A widget without an icon of its own reports the application's, so a shared cache key with a
    // fresh widget also proves that nothing was set.
    EXPECT_TRUE(window.windowIcon().pixmap(16).toImage().isNull()
        || window.windowIcon().cacheKey() == QWidget().windowIcon().cacheKey());

    Cursor_Initialize(); // missing: the system's hand
    QPushButton button;
    Cursor_SetCommandButton(&button);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);

    // The folders and files appear only now, because the calls above had to run without them.
    const QString general = MyTarvenhold.strGraphics + "/Icon/General";
    QDir().mkpath(general);
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(general + "/Tarvenhold.ico", "ico"));
    LoadFormIcon(&window);
    EXPECT_EQ(window.windowIcon().pixmap(32).toImage().pixelColor(5, 5), QColor(Qt::red));

    // A cursor file is an icon file of type 2 whose entry keeps the hot spot.
    QFile ico(general + "/Tarvenhold.ico");
    ASSERT_TRUE(ico.open(QIODevice::ReadOnly));
    QByteArray cursor = ico.readAll();
    // Multi-byte fields in icon files are little endian, hence the explicit conversion. Offset 2
    // holds the file type; offsets 10 and 12 lie in the first directory entry, after the 6-byte
    // header, and hold the hot spot's x and y in a cursor file. The values 6 and 1 written there
    // are the point expected below.
    qToLittleEndian<quint16>(2, cursor.data() + 2);
    qToLittleEndian<quint16>(6, cursor.data() + 10);
    qToLittleEndian<quint16>(1, cursor.data() + 12);
    QDir().mkpath(MyTarvenhold.strGraphics + "/Cursor");
    writeTestFile(MyTarvenhold.strGraphics + "/Cursor/Select.cur", cursor);
    // The first call found no file, so initialising again is what picks up the new cursor.
    Cursor_Initialize();
    QLabel label;
    Cursor_SetLabel(&label);
    EXPECT_EQ(label.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(label.cursor().hotSpot(), QPoint(6, 1));
    // This global outlives the test; without the reset, later tests would find the cursor loaded
    // here.
    gpicSelectCursor.reset();
}

// Enter as on every desktop: a focused push button takes it; in a text box it presses the
// button the dialog names, or none. Buttons made after the rule follow it once the window
// shows; a dialog of the window's own keeps its default button.
TEST_F(WindowHelpers, enterPressesTheFocusedButton_elsewhereOnlyTheButtonTheWindowNames)
{
    struct Case
    {
        bool dialog;
        bool named;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        const std::unique_ptr<QWidget> window
            = c.dialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
        window->setObjectName(c.dialog ? QStringLiteral("dialog") : QStringLiteral("window"));
        auto *layout = new QVBoxLayout(window.get());
        // Hands back the pointer it was given, typed as QWidget, which is why the cast to
        // QPushButton below is valid. The object names matter because the expected button is
        // passed on by name.
        const auto add = [&](QWidget *widget, const QString &name) {
            widget->setObjectName(name);
            layout->addWidget(widget);
            return widget;
        };
        add(new QLineEdit(window.get()), QStringLiteral("txtBox"));
        add(new QPushButton(QStringLiteral("First"), window.get()), QStringLiteral("cmdFirst"));
        auto *ok = static_cast<QPushButton *>(
            add(new QPushButton(QStringLiteral("OK"), window.get()), QStringLiteral("cmdOK")));
        // Called between the creation of cmdOK and cmdLater, so that cmdLater is a button made
        // after the rule. A null button means that Enter in the text box presses nothing.
        setEnterButton(window.get(), c.named ? ok : nullptr);
        add(new QPushButton(QStringLiteral("Later"), window.get()), QStringLiteral("cmdLater"));
        window->show();
        expectEnterPressesTheFocusedButton(
            window.get(), c.named ? QStringLiteral("cmdOK") : QString());
    }

    QDialog window;
    setEnterButton(&window);
    // Declared after its parent and therefore destroyed first, which takes it off the parent's
    // child list. In the reverse order the parent would try to delete an object on the stack.
    QDialog inner(&window);
    auto *innerBox = new QLineEdit(&inner);
    auto *innerOk = new QPushButton(QStringLiteral("inner"), &inner);
    innerOk->setDefault(true);
    (new QVBoxLayout(&inner))->addWidget(innerBox);
    inner.layout()->addWidget(innerOk);
    window.show();
    inner.show();
    int innerClicks = 0;
    QObject::connect(innerOk, &QPushButton::clicked, &inner, [&innerClicks] { ++innerClicks; });
    innerBox->setFocus();
    // The outer dialog's rule names no button, so a click here can come only from the inner
    // dialog's own default button.
    QTest::keyClick(innerBox, Qt::Key_Return);
    EXPECT_EQ(innerClicks, 1);
}

TEST_F(WindowHelpers, pendingEventsRunAsManyTimesAsAsked)
{
    int runs = 0;
    QTimer::singleShot(0, [&] { ++runs; });
    // Zero passes must leave the queued timer pending; the single pass that follows fires it.
    WaitForEventsToFinish(0);
    EXPECT_EQ(runs, 0);
    WaitForEventsToFinish(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(WindowHelpers, measuresAndColoursOfTheOldForm)
{
    // An inch has 1440 twips, so the result is the logical resolution itself, 96 pixels on a 96
    // dpi screen.
    EXPECT_EQ(twipsToPixels(1440), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
    // Rounding to whole pixels loses less than one pixel, which is 15 twips at 96 dpi.
    EXPECT_NEAR(pixelsToTwips(twipsToPixels(2880)), 2880, 15);
    EXPECT_EQ(colorFromBgr(255), QColor(255, 0, 0));
    EXPECT_EQ(colorFromBgr(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(colorFromBgr(0x00804020), QColor(0x20, 0x40, 0x80));
    // With the top bit set, the value selects a palette colour instead of holding blue, green and
    // red. It is passed as qint64 because it does not fit a signed 32-bit integer.
    EXPECT_EQ(colorFromBgr(qint64(0x8000000C)), QApplication::palette().color(QPalette::Dark));
    EXPECT_EQ(colorFromBgr(qint64(0x80000011)),
        QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    EXPECT_EQ(bgrFromColor(QColor(0x20, 0x40, 0x80)), 0x00804020);
    EXPECT_EQ(colorFromBgr(bgrFromColor(QColor(1, 2, 3))), QColor(1, 2, 3));
}

} // namespace
