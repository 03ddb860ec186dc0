/*
 * Reads the model sources of one folder, checks each alone and then against the others, and hands
 * the sorted list to writeDriverFiles. Problems collect in the caller's list, so one run can
 * report those of several sources. The result stays empty if that list holds anything, even an
 * entry from before the call.
 */
#include "Generator.h"

#include "DriverWriter.h"

#include <QDir>
#include <algorithm>

namespace driversgen {

QMap<QString, QByteArray> generateFromFolder(const QString &modelsFolder, QStringList &errors)
{
    const QDir folder(modelsFolder);
    const QStringList names = folder.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        errors << modelsFolder + QStringLiteral(": no model sources (*.tsv)");
        return {};
    }
    QList<ModelSource> sources;
    for (const QString &name : names) {
        auto source = readModelSource(folder.absoluteFilePath(name), errors);
        if (source && validateModel(*source, errors))
            sources << *source;
    }
    // Two sources of one model give one error, which names the later file.
    QStringList models;
    for (const ModelSource &source : sources) {
        if (models.contains(source.model))
            errors << source.fileName
                    + QStringLiteral(": model %1 has another source too").arg(source.model);
        models << source.model;
    }
    if (!errors.isEmpty())
        return {};
    // The sources arrive in file-name order; sorting by model makes the order independent of file
    // names.
    std::sort(sources.begin(), sources.end(),
        [](const ModelSource &a, const ModelSource &b) { return a.model < b.model; });
    auto files = writeDriverFiles(sources, errors);
    return errors.isEmpty() ? files : QMap<QString, QByteArray>{};
}

bool isGeneratedName(const QString &fileName)
{
    static const QStringList tables{QStringLiteral("current.def"), QStringLiteral("voltage.def"),
        QStringLiteral("power.def"), QStringLiteral("padrao.def")};
    const QString lower = fileName.toLower();
    return lower.endsWith(QStringLiteral(".wcd")) || lower.endsWith(QStringLiteral(".ver"))
        || tables.contains(lower);
}

} // namespace driversgen
