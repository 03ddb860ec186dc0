/*
 * Checks the screen and the serial port at start-up and shows the classroom and splash windows.
 * The screen check works on a ScreenMeasures value, so measures can be passed in instead of being
 * taken from the primary screen; the port check works from MyConf.
 */
#include "StartupChecks.h"

#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/LinkAccess.h"
#include "frmMain.h"
#include "frmQORClassroom.h"
#include "frmSplash.h"
#include "main/TextIds.h"
#include "platform/MessageBox.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

constexpr int kScreenHelpContext = 101;
constexpr int kPortHelpContext = 68;
constexpr int kTwipsPerPixelAt96 = 15;

double twips(int pixels, double dpi)
{
    // Rounding to whole twips is what lets IsScreenResolution compare doubles with ==.
    return std::round(pixels * 1440.0 / dpi);
}

} // namespace

ScreenMeasures primaryScreenMeasures()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The default size is -1 x -1, which comes to -15 twips a side, so without a screen no
    // resolution matches and no warning appears.
    if (!screen)
        return {};
    return {screen->size(), screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

bool IsScreenResolution(int width, int height, const ScreenMeasures &screen)
{
    // One matching side is enough: 1280 x 480 at 96 dpi matches 640 x 480 by its height, 480 *
    // 1440 / 96 = 7200 = 480 * 15.
    return twips(screen.pixels.width(), screen.logicalDpiX) == width * kTwipsPerPixelAt96
        || twips(screen.pixels.height(), screen.logicalDpiY) == height * kTwipsPerPixelAt96;
}

bool IsSmallFonts(const ScreenMeasures &screen)
{
    return std::round(screen.logicalDpiX) == 96;
}

void CheckScreenResolution()
{
    CheckScreenResolution(primaryScreenMeasures());
}

void CheckScreenResolution(const ScreenMeasures &screen)
{
    if (!IsScreenResolution(640, 480, screen))
        return;
    showDefaultPointer();
    using platform::MessageStyle::Exclamation;
    QDMsg(languageText(texts::IncorrectResolution), Exclamation, currentHelpFile(),
        kScreenHelpContext);
    if (!IsSmallFonts(screen))
        QDMsg(languageText(texts::LargeFonts), Exclamation, currentHelpFile(), kScreenHelpContext);
    showHourglass();
}

void ShowClassroom()
{
    if (!QFileInfo(MyTarvenhold.strBin + u'/' + QLatin1String(kClassroomText)).isFile())
        return;
    frmQORClassroom window;
    window.exec();
}

void ShowSplash()
{
    // UnloadSplash closes and deletes this window and clears the pointer.
    gfrmSplash = new frmSplash;
    gfrmSplash->show();
}

void TestSerialPortAtStartup()
{
    if (MyConf.strSerialPortTestAtStartup != u"Yes")
        return;
    showDefaultPointer();
    if (!IsCommPortAvailable(MyConf.intSerialPort))
        ReportSerialPortNotAvailable();
}

void ReportSerialPortNotAvailable()
{
    QDMsg(languageText(texts::PortNotAvailable) + QString::number(MyConf.intSerialPort),
        platform::MessageStyle::Critical, currentHelpFile(), kPortHelpContext);
    // Needs gfrmMain, so the port test may run only after the main window has been created.
    gfrmMain->mnuCommSettings_Click();
}
