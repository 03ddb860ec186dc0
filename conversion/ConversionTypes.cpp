#include "conversion/ConversionTypes.h"

#include "common/Formatting.h"

std::optional<int> statusTextId(const QString &status)
{
    using namespace ConversionStatus;
    if (status == Corrected)
        return 1958;
    if (status == NotUpdated)
        return 1957;
    if (status == Default)
        return 1956;
    if (status == Missing)
        return 1955;
    if (status == Invalid)
        return 1954;
    if (status == ChangedByUser)
        return 1970;
    return std::nullopt;
}

const QStringList &ListaVersoes()
{
    static const QStringList versions{
        QStringLiteral("2.4"), QStringLiteral("2.6"), QStringLiteral("3.1")};
    return versions;
}

QString versionKey(const QString &firmwareVersion)
{
    return firmwareVersion.left(3);
}

std::optional<double> versionNumber(const QString &key)
{
    return parseNumber(AtualizaPontoFlutuanteConformeLocalizacao(key));
}
