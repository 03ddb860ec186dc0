#pragma once

#include <QString>

class QWidget;

// A window's remembered position: "Left" and "Top" in twips, as text, in the section
// named after the window of the application "Tarvenhold v5.60".

// Moves the window to its stored position, or centres it on the screen when none is
// stored.
void restoreWindowPosition(QWidget *window, const QString &section);
// Stores the position, unless the window is minimised (the previous one then stays).
void storeWindowPosition(QWidget *window, const QString &section);
