/*
 * Turns Qt's stack of override cursors into a plain on/off state.
 */
#include "MousePointer.h"

#include <QApplication>
#include <QCursor>

void showHourglass()
{
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void showDefaultPointer()
{
    // restoreOverrideCursor takes off one cursor at a time, so the loop runs until none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

bool isHourglassShown()
{
    return QApplication::overrideCursor() != nullptr;
}
