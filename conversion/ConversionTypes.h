#pragma once

#include "drivecomm/ParameterTable.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The data one conversion run shares between the engine, the version-step rules and the
// review window. Everything runs on the GUI thread.

// One text per parameter number 0..999: the per-run lists OriginalVersionUserSettings
// (source contents), OriginalVersionAdjustableRange (source ranges) and
// ListaParametrosAlterados (statuses, "" for none).
using ParameterTexts = std::array<QString, kParameterCount>;

// The statuses a run gives a parameter, stored as these texts.
namespace ConversionStatus {
inline const QString Corrected = QStringLiteral("CORRIGIDO");
inline const QString Default = QStringLiteral("PADRAO");
inline const QString Invalid = QStringLiteral("INVALIDO");
inline const QString Missing = QStringLiteral("NAO EXISTE");
inline const QString NotUpdated = QStringLiteral("NAO ATUALIZADO");
inline const QString ChangedByUser = QStringLiteral("ALTERADO USUARIO");
} // namespace ConversionStatus

// The text id (Portuguese) under which the review window shows a status; nothing for a
// text that is no status.
std::optional<int> statusTextId(const QString &status);

// The convertible version keys, in order: "2.4", "2.6", "3.1".
const QStringList &ListaVersoes();

// The version key of a firmware version text: its first three characters ("2.60" -> "2.6").
QString versionKey(const QString &firmwareVersion);

// A version key read as a number with the point as decimal separator, whatever the
// user's locale; nothing for a key that is no number.
std::optional<double> versionNumber(const QString &key);

// The conversion log's file name in the project folder.
inline constexpr auto kConversionLogName = "TarvenholdConversionLog.log";
