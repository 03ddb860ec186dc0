#pragma once

#include <QSize>

// The start-up's checks of the PC and its first windows: the screen check, the classroom
// window, the splash window and the serial-port test.

// The primary screen as the checks see it.
struct ScreenMeasures
{
    QSize pixels;
    double logicalDpiX = 96;
    double logicalDpiY = 96;
};
ScreenMeasures primaryScreenMeasures();

// Warns about a screen of 640 x 480 at 96 dpi (9600 or 7200 twips, also 800 x 600 at
// 120 dpi), and then about large fonts; any other screen passes silently.
void CheckScreenResolution();
void CheckScreenResolution(const ScreenMeasures &screen);
// True when the screen is exactly width x 15 twips wide or height x 15 twips high.
bool IsScreenResolution(int width, int height, const ScreenMeasures &screen);
// True when the screen runs at 96 dots per inch across.
bool IsSmallFonts(const ScreenMeasures &screen);

// Shows the classroom window modally when "SalaAulaQOR.html" is in the base folder.
void ShowClassroom();
// Creates the splash window and shows it modeless (gfrmSplash).
void ShowSplash();
// Only when the option asks for it: tests the configured port and, when it cannot be
// used, says so and opens the communication settings.
// Records: reads MyConf; writes MyConf (the communication settings, when shown).
void TestSerialPortAtStartup();
// "Serial port is not available -> COM" and the configured port, then the communication
// settings. The online commands' port check says the same.
// Records: reads MyConf, MyProject, guDrive; writes MyConf (the communication settings).
void ReportSerialPortNotAvailable();
