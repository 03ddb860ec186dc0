// Turns model sources into the files of the Drivers folder: one description (.wcd) per model,
// firmware version and language, the version lists (.ver), the rated-value tables Current.def,
// Voltage.def and Power.def, and the list of generic drivers Padrao.def. Every file is
// Windows-1252 text with CR LF line ends.
#pragma once

#include "DriverSource.h"

#include <QByteArray>
#include <QMap>

namespace driversgen {

// The unit names a description may give, in unit-code order 1..76.
const QStringList &unitNames();

// The Drivers-folder name stem of a model: its text without the first "-" (KVX-09 -> KVX09).
QString fileStem(const QString &model);

// Checks a model source against the rules every description must keep (limits, units,
// footnotes, required parameters, texts the driver readers would misread). Problems are appended
// to errors; returns whether there were none.
bool validateModel(const ModelSource &source, QStringList &errors);

// Every file the sources give, by file name. Texts that Windows-1252 cannot hold are errors.
QMap<QString, QByteArray> writeDriverFiles(const QList<ModelSource> &sources, QStringList &errors);

} // namespace driversgen
