#pragma once

#include <QString>

class QWidget;

// Where a window the user moves comes back. The settings section is named after the
// window (application "Tarvenhold v5.60") and holds "Left" and "Top", and for resizable
// windows "Width" and "Height", in twips.
enum class Placement { Position, PositionAndSize };

// Moves (and sizes) the window to what its section holds; a value that is missing or not
// a number leaves that axis centred on the screen (or the size as designed).
void restoreWindowPlacement(
    QWidget *window, const QString &section, Placement placement = Placement::Position);
// Stores the window's position (and size) unless it is minimised.
void storeWindowPlacement(
    const QWidget *window, const QString &section, Placement placement = Placement::Position);
