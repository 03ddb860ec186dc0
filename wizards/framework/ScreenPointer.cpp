/*
 * Treats Qt's stack of override cursors as one state: busy replaces the top entry, default empties
 * the stack.
 */
#include "ScreenPointer.h"

#include <QApplication>
#include <QCursor>

void setBusyPointer()
{
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void setDefaultPointer()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
