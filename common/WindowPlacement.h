#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// Where a window the user moves comes back. The settings section is named after the
// window (application "Tarvenhold v5.60") and holds "Left" and "Top", and for resizable
// windows "Width" and "Height", in twips.
enum class Placement { Position, PositionAndSize };

// Moves (and sizes) the window to what its section holds; a value that is missing or not
// a number leaves that axis centred on the screen (or the size as designed). The window
// is then kept on a screen (keepWindowOnScreen).
void restoreWindowPlacement(
    QWidget *window, const QString &section, Placement placement = Placement::Position);
// Stores the window's position (and size) unless it is minimised.
void storeWindowPlacement(
    const QWidget *window, const QString &section, Placement placement = Placement::Position);

// Keeps a window in its normal state wholly on a screen, its title bar and borders
// included: within the available area (the screen less its panels) of the screen it lies
// most on, or of the primary screen when it lies on none (a screen removed since), shrunk
// when it is larger. The window is fitted again each time it is shown (a window laid out
// by its content takes its size then) and once the window manager has framed it (its
// frame is known only then), at the frame position asked for. Where the user moves it or
// how large the user makes it while it is shown is left alone.
void keepWindowOnScreen(QWidget *window);

// The rule behind it: where a frame (a window with its title bar and borders) goes, given
// the available areas of the screens, the primary screen's first. The frame is shrunk to
// the area it overlaps most and moved within it; a frame that overlaps no area comes back
// centred on the primary one.
QRect fitFrameOnScreens(const QRect &frame, const QList<QRect> &availableAreas);
