// The picture viewer, opened from the motor and drive windows.
#include "RecordsFixture.h"
#include "common/WindowHelpers.h"
#include "platform/SettingsStore.h"
#include "records/DataClass.h"

#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <cmath>

namespace {

// The viewer is reached as a user reaches it, through the button of the motor or drive window. A
// test hands over its steps as a function, which the script runs on the viewer once it opens;
// checks on stored settings and message boxes follow after the windows are closed.
class PictureViewer : public RecordsTest
{
protected:
    // Opens the motor picture from the motor window of address 1 and runs the steps on it.
    void viewMotor(std::function<void(QWidget *)> steps)
    {
        viewFrom("frmMotor", "cmdViewMotor", &DataClass::showfrmMotor, std::move(steps));
    }

    // The picture of a model, from the drive window of address 1 where it is recorded.
    void viewDrive(const QString &model, std::function<void(QWidget *)> steps)
    {
        writeTestFile(file("01.qtp"),
            "[DRIVE]\r\nType=" + model.toLatin1() + "\r\nFirmware Version=9.99\r\n");
        viewFrom("frmDrive", "cmdViewDrive", &DataClass::showfrmDrive, std::move(steps));
    }

    // Both handlers are registered before the window is shown, because the script has to know them
    // when the windows appear. The opener's handler ends with cmdCancel, so that the opener closes
    // too. The member pointer lets the motor and drive windows share this path.
    void viewFrom(const char *window, const char *viewButton, bool (DataClass::*show)(int &),
        std::function<void(QWidget *)> steps)
    {
        script->on(QStringLiteral("frmPicture"), std::move(steps));
        script->on(QLatin1String(window), [viewButton](QWidget *opener) {
            clickButton(opener, QLatin1String(viewButton));
            clickButton(opener, QStringLiteral("cmdCancel"));
        });
        withDataClass([show](DataClass &data) {
            // The show methods take the address by reference, so it needs a variable of its own.
            int address = 1;
            return (data.*show)(address);
        });
    }

    static int width(QWidget *viewer) { return child<QSpinBox>(viewer, "updSize")->value(); }

    // The image and the window have the size of a picture `twipsWide` wide.
    static void expectShownAt(QWidget *viewer, int twipsWide, double ratio)
    {
        // The ratio is height divided by width. A width of 1920 at 0.75 gives a height of 1440
        // twips, and the window around it is 2160 by 2214 twips.
        const int twipsHigh = int(std::lround(twipsWide * ratio));
        EXPECT_EQ(width(viewer), twipsWide);
        EXPECT_EQ(child<QLabel>(viewer, "imgEquipment")->size(),
            QSize(twipsToPixels(twipsWide), twipsToPixels(twipsHigh, Qt::Vertical)));
        EXPECT_EQ(viewer->size(),
            QSize(twipsToPixels(twipsWide + 240), twipsToPixels(twipsHigh + 774, Qt::Vertical)));
    }

    static QSize shippedSize(const char *picture)
    {
        // An unreadable file gives an empty size, which the first test checks before it divides by
        // the width.
        return QImage(QStringLiteral(SHIPPED_GRAPHICS "/Jpg/") + QLatin1String(picture)).size();
    }
};

TEST_F(PictureViewer, opensAtTheNaturalSizeAndEachUpClickWidensBy200Twips)
{
    const QSize pixels = shippedSize("Motor.jpg");
    ASSERT_FALSE(pixels.isEmpty());
    const int natural = qRound(pixelsToTwips(pixels.width()));
    // The ratio is taken from the rounded twips and not from the pixels, so that expectShownAt
    // gets the natural height back when it multiplies.
    const double ratio = qRound(pixelsToTwips(pixels.height(), Qt::Vertical)) / double(natural);
    viewMotor([&](QWidget *viewer) {
        EXPECT_EQ(viewer->windowTitle(), "Motor");
        expectShownAt(viewer, natural, ratio);
        child<QSpinBox>(viewer, "updSize")->stepUp();
        expectShownAt(viewer, natural + 200, ratio);
        child<QSpinBox>(viewer, "updSize")->stepUp();
        viewer->close();
    });
    // The width is stored under the viewer's caption. Two clicks of 200 twips make 400, and the
    // second one counts although the window closed right after it.
    EXPECT_EQ(platform::SettingsStore().get("frmPicture", "Motor"), QString::number(natural + 400));

    // The width comes back for the same caption; another caption keeps its own.
    viewMotor([&](QWidget *viewer) {
        expectShownAt(viewer, natural + 400, ratio);
        EXPECT_TRUE(clickButton(viewer, QStringLiteral("cmdDefault")));
        expectShownAt(viewer, natural, ratio);
        viewer->close();
    });
    EXPECT_EQ(platform::SettingsStore().get("frmPicture", "Motor"), QString::number(natural));
    // Nothing has been stored under the caption KVX-09 yet, so this viewer has to open at the
    // natural width of its own picture.
    const int kvx09 = qRound(pixelsToTwips(shippedSize("KVX-09.jpg").width()));
    viewDrive(QStringLiteral("KVX-09"), [&](QWidget *viewer) {
        EXPECT_EQ(viewer->windowTitle(), "KVX-09");
        EXPECT_EQ(width(viewer), kvx09);
        viewer->close();
    });
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(PictureViewer, closingItMinimisedStoresNeitherWidthNorPlace)
{
    // The first run closes the viewer normally and so puts a width and a place into the settings,
    // against which the second run is compared.
    viewMotor([](QWidget *viewer) {
        child<QSpinBox>(viewer, "updSize")->stepUp();
        viewer->close();
    });
    const platform::SettingsStore store;
    const QString stored = store.get("frmPicture", "Motor");
    const QString left = store.get("frmPicture", "Left");
    ASSERT_FALSE(stored.isEmpty());
    viewMotor([](QWidget *viewer) {
        child<QSpinBox>(viewer, "updSize")->stepUp();
        // Width and place are both changed before minimising. If closing stored them, the width
        // would be 200 twips larger and Left would have moved, so neither check can pass by
        // chance.
        viewer->move(viewer->pos() + QPoint(40, 40));
        viewer->showMinimized();
        viewer->close();
    });
    EXPECT_EQ(store.get("frmPicture", "Motor"), stored);
    EXPECT_EQ(store.get("frmPicture", "Left"), left);
}

TEST_F(PictureViewer, aPictureNarrowerThanTheSmallestWidthIsShownAtThatWidth)
{
    // At 96 dots an inch 40 pixels are 600 twips, below the smallest width of 1920. The height
    // follows the width: 1920 times 30/40 is 1440 twips. cmdDefault has to stop at the same limit.
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::white);
    ASSERT_TRUE(small.save(MyTarvenhold.strGraphics + QStringLiteral("/Jpg/Motor.jpg"), "JPG"));
    viewMotor([](QWidget *viewer) {
        expectShownAt(viewer, 1920, 30.0 / 40.0);
        EXPECT_TRUE(clickButton(viewer, QStringLiteral("cmdDefault")));
        expectShownAt(viewer, 1920, 30.0 / 40.0);
        viewer->close();
    });
}

TEST_F(PictureViewer, aMissingOrDamagedPictureIsNamedAndNoViewerOpens)
{
    const QString missing = MyTarvenhold.strGraphics + QStringLiteral("/Jpg/ZRT-04.jpg");
    ASSERT_TRUE(QFile::remove(missing));
    viewDrive(QStringLiteral("ZRT-04"), [](QWidget *viewer) { viewer->close(); });
    const QString damaged = MyTarvenhold.strGraphics + QStringLiteral("/Jpg/Servomotor.jpg");
    writeTestFile(damaged, "not a picture");
    // YBN-04 is one of the models with a servomotor, so the motor window now asks for
    // Servomotor.jpg, the damaged file.
    writeTestFile(file("01.qtp"), "[DRIVE]\r\nType=YBN-04\r\n");
    viewMotor([](QWidget *viewer) { viewer->close(); });

    // The steps given above would only close a viewer that opened after all; the count shows that
    // they did not run.
    EXPECT_EQ(script->handled(QStringLiteral("frmPicture")), 0);
    EXPECT_EQ(boxes->texts(),
        QStringList({"The picture could not be shown:\r\n" + missing,
            "The picture could not be shown:\r\n" + damaged}));
}

} // namespace
