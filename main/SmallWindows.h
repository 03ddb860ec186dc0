#pragma once

#include <QString>

class QWidget;

// What the main program's small windows do when they unload: store their position in
// their settings section (unless minimised), play the closing sound and run the closing
// effect.
// Records: reads MyConf (the closing sound and effect).
void unloadSmallWindow(QWidget *window, const QString &section);
