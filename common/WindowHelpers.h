#pragma once

#include <QColor>
#include <QCursor>
#include <QString>
#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;
class QWidget;

// Small helpers every window uses: the hand cursor, the window icon, the online/offline
// indicator, the closing effect, the background gradient and a pause that keeps windows
// painted. Colours are in the &H00BBGGRR form of the options and the printouts.
//
// Records: WipeForm, WipeFormInPlace and unloadWindow read MyConf (strShrinkEffect,
// intShrinkEffect, the closing sound).

// The hand cursor of clickable controls; empty until Cursor_Initialize.
extern std::optional<QCursor> gpicSelectCursor;

// Loads Graphics + "/Cursor/Select.cur"; a missing file leaves the system's hand cursor.
void Cursor_Initialize();
void Cursor_SetCommandButton(QAbstractButton *btButton);
void Cursor_SetLabel(QLabel *lblLabel);
void Cursor_SetImage(QLabel *image);

// "Online": black on green; "Offline": white on red; any other text: black on cyan.
void DisplayMode(QLabel *label, const QString &mode);
// The window icon Graphics + "/Icon/General/Tarvenhold.ico" (left as it is when missing).
void LoadFormIcon(QWidget *window);
// The background fades from the colour at the top to black at the bottom, for blue,
// red, green, yellow, magenta and cyan (&HFF0000, 255, 65280, 65535, &HFF00FF,
// &HFFFF00); any other colour leaves the background as it was.
void Dither(QWidget *vForm, qint32 intColor);
// The closing effect: unless MyConf.strShrinkEffect is "No" or intShrinkEffect is 0, the
// window shrinks towards (intLeft, intTop) (twips) in intShrinkEffect - 1 equal steps. A
// window fixed in size is let go of its limits first (it is closing).
void WipeForm(int intLeft, int intTop, QWidget *window);
// The closing effect towards the window's own top-left corner.
void WipeFormInPlace(QWidget *window);
// What a window does as it unloads: stores its position in its settings section (unless
// minimised), plays the closing sound and runs the closing effect in place.
void unloadWindow(QWidget *window, const QString &section);
// What Enter presses in a window: on a focused push button, that button; anywhere else,
// `enterButton` when given, else no button. A dialog of Qt otherwise makes its push buttons
// auto-default and gives Enter in a text box to the first of them. Every push button of
// the window (not those of a dialog of its own) loses its default and auto-default, and
// the rule is applied again each time the window shows, so buttons made after the call
// follow it too. Call it once, at the window's creation (a second call replaces the
// button).
void setEnterButton(QWidget *window, QPushButton *enterButton = nullptr);
// Lets pending window events run NbrTimes times.
void WaitForEventsToFinish(int NbrTimes);

// The top-left corner that puts the whole window, frame included, in the middle of the
// primary screen's available area (the screen less its panels; the frame is known once
// the window exists; the window is created here).
QPoint centredOnScreen(QWidget *window);

// Window measures in twips: px = twips x logical dpi / 1440.
int twipsToPixels(double twips, Qt::Orientation orientation = Qt::Horizontal);
double pixelsToTwips(int pixels, Qt::Orientation orientation = Qt::Horizontal);
// A control sized in twips is never narrower than Qt draws its content: the larger of the
// twips width and the control's size hint. The hint is the content's once the control's
// text (or items) is in place.
int twipsWidthForContent(const QWidget *control, double widthTwips);
// Grows a control laid out in twips to at least its size hint, keeping a fixed size
// fixed; called once its text is loaded.
void growToContent(QWidget *control);
// A colour of the &H00BBGGRR form; values with the high bit set name a system colour
// (&H8000000C the application workspace, &H8000000F a button face, &H80000011 grey text,
// ...).
QColor colorFromBgr(qint64 color);
// The &H00BBGGRR value of a colour (never a system colour).
qint32 bgrFromColor(const QColor &color);
