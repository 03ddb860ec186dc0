// Copies a project as Save As does, for the test that kills a copy part-way:
//   saveas_child <base folder> <source folder> <target project name>
// It says "copying" on its standard output as the copy begins.
#include "common/Paths.h"
#include "common/Settings.h"
#include "main/ProjectFolders.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4)
        return 2;
    MyTarvenhold = foldersUnder(arguments[1]);
    std::fputs("copying\n", stdout);
    std::fflush(stdout);
    return CopyFolderFiles(arguments[2], ConcFileName_ProjectFolder(arguments[3])).isEmpty() ? 0
                                                                                             : 1;
}
