// Reads every model source of a folder and writes the Drivers-folder files from them.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>

namespace driversgen {

// The files that the model sources (*.tsv) of a folder give, by file name; empty with errors set
// when a source is malformed or breaks a rule.
QMap<QString, QByteArray> generateFromFolder(const QString &modelsFolder, QStringList &errors);

// Whether a file name is one the generator writes (descriptions, version lists, the four
// tables); other files of the Drivers folder are left alone.
bool isGeneratedName(const QString &fileName);

} // namespace driversgen
