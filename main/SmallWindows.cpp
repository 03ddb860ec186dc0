/*
 * Stores a closing window's placement before the closing effect runs on it, which is given the
 * window's position in twips.
 */
#include "SmallWindows.h"

#include "common/Sounds.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"

#include <QWidget>

void unloadSmallWindow(QWidget *window, const QString &section)
{
    storeWindowPlacement(window, section);
    Sound_CloseWindow();
    WipeForm(
        int(pixelsToTwips(window->x())), int(pixelsToTwips(window->y(), Qt::Vertical)), window);
}
