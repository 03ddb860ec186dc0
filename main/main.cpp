/*
 * Creates the Qt application, runs Main with the program's folder, and enters the event loop only
 * if Main returns true; otherwise the process ends with code 0.
 */
#include "InstalledLibraries.h"
#include "Startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvenhold"));
    // Declared after app, so it is destroyed before the application object.
    InstalledLibraries libraries;
    if (!Main(libraries, QApplication::applicationDirPath()))
        return 0;
    return QApplication::exec();
}
