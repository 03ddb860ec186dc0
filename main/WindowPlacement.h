#pragma once

class QWidget;

// The place (and for resizable windows the size) a small window of the main program
// keeps in the settings section named after it: "Left", "Top", "Width", "Height" in
// twips. A window without a stored place opens centred on the screen.
enum class PlacementKind { Position, PositionAndSize };

void restoreWindowPlacement(QWidget *window, PlacementKind kind);
// Stores the placement unless the window is minimised.
void storeWindowPlacement(QWidget *window, PlacementKind kind);
