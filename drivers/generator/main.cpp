// driversgen <models folder> <Drivers folder>
//
// Writes the communication driver files of every model source into the Drivers folder, after
// removing the descriptions, version lists and tables that are there, so a version or model taken
// out of the sources leaves no stale file behind. Other files of the folder are kept.
#include "Generator.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: driversgen <models folder> <Drivers folder>\n");
        return 2;
    }
    QStringList errors;
    const auto files = driversgen::generateFromFolder(args[1], errors);
    if (!errors.isEmpty()) {
        for (const QString &error : errors)
            std::fprintf(stderr, "driversgen: %s\n", qPrintable(error));
        return 1;
    }
    QDir target(args[2]);
    if (!target.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "driversgen: cannot create %s\n", qPrintable(args[2]));
        return 1;
    }
    for (const QString &name : target.entryList(QDir::Files)) {
        if (driversgen::isGeneratedName(name) && !files.contains(name))
            target.remove(name);
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QSaveFile file(target.absoluteFilePath(it.key()));
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size()
            || !file.commit()) {
            std::fprintf(stderr, "driversgen: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    std::printf("driversgen: %lld files in %s\n", static_cast<long long>(files.size()),
        qPrintable(target.absolutePath()));
    return 0;
}
