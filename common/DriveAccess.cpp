/*
 * Reads three settings of one section as fixed-length digit strings, each checked on its own, so a
 * malformed entry takes its default while the others keep their stored values.
 */
#include "DriveAccess.h"

#include "platform/SettingsStore.h"

#include <QRegularExpression>

namespace {

constexpr auto kSection = "DriveAccess";

QString digits(
    const platform::SettingsStore &store, const char *key, int count, const char *defaultValue)
{
    const QString value
        = store.get(QString::fromLatin1(kSection), QString::fromLatin1(key)).trimmed();
    static const QRegularExpression allDigits(QStringLiteral("^[0-9]+$"));
    // The value stays text, so leading zeros survive; three digits where four are wanted count as
    // malformed.
    if (value.size() == count && allDigits.match(value).hasMatch())
        return value;
    return QString::fromLatin1(defaultValue);
}

} // namespace

tDriveAccess ReadDriveAccess()
{
    const platform::SettingsStore store;
    return {digits(store, "YBN04ParameterAccess", 1, "5"),
        digits(store, "YBN04AccessCode", 4, "2312"), digits(store, "DQVParameterAccess", 1, "1")};
}
