/*
 * Sets an hourglass only when no override cursor is active, and removes all of them for the
 * default pointer.
 */
#include "conversion/ConversionPointer.h"

#include <QApplication>
#include <QCursor>

void showConversionHourglass()
{
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void showConversionDefaultPointer()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
