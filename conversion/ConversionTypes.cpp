/*
 * Maps stored statuses to display texts and supplies the version list and its key helpers.
 */
#include "conversion/ConversionTypes.h"

#include "common/Formatting.h"
#include "conversion/TextIds.h"

std::optional<int> statusTextId(const QString &status)
{
    using namespace ConversionStatus;
    if (status == Corrected)
        return texts::ReviewStatusCorrected;
    if (status == NotUpdated)
        return texts::ReviewStatusNotUpdated;
    if (status == Default)
        return texts::ReviewStatusDefault;
    if (status == Missing)
        return texts::ReviewStatusMissing;
    if (status == Invalid)
        return texts::ReviewStatusInvalid;
    if (status == ChangedByUser)
        return texts::ReviewStatusChangedByUser;
    return std::nullopt;
}

const QStringList &ListaVersoes()
{
    static const QStringList versions{
        QStringLiteral("2.4"), QStringLiteral("2.6"), QStringLiteral("3.1")};
    // The automatic conversion steps from neighbour to neighbour in this list, so its order is the
    // order of the steps.
    return versions;
}

QString versionKey(const QString &firmwareVersion)
{
    return firmwareVersion.left(3);
}

std::optional<double> versionNumber(const QString &key)
{
    // parseNumber expects the user's notation, so the key's point is adapted first; "2.6" gives
    // 2.6 under a decimal comma too.
    return parseNumber(AtualizaPontoFlutuanteConformeLocalizacao(key));
}
