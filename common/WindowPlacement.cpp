#include "common/WindowPlacement.h"

#include "common/Logging.h"
#include "common/WindowHelpers.h"
#include "platform/SettingsStore.h"

#include <QWidget>
#include <optional>

namespace {

// A stored measure in twips; nothing when it is missing or not a number.
std::optional<double> storedTwips(
    const platform::SettingsStore &store, const QString &section, const QString &key)
{
    if (!store.contains(section, key))
        return std::nullopt;
    bool ok = false;
    const double value = store.get(section, key).trimmed().toDouble(&ok);
    if (!ok) {
        qCWarning(lcCommon) << "stored placement" << section << key << "is not a number";
        return std::nullopt;
    }
    return value;
}

QString twipsText(int pixels, Qt::Orientation orientation)
{
    return QString::number(qRound(pixelsToTwips(pixels, orientation)));
}

} // namespace

void restoreWindowPlacement(QWidget *window, const QString &section, Placement placement)
{
    const platform::SettingsStore store;
    if (placement == Placement::PositionAndSize) {
        const auto width = storedTwips(store, section, QStringLiteral("Width"));
        const auto height = storedTwips(store, section, QStringLiteral("Height"));
        if (width && height && *width > 0 && *height > 0)
            window->resize(twipsToPixels(*width), twipsToPixels(*height, Qt::Vertical));
    }
    QPoint position = centredOnScreen(window);
    if (const auto left = storedTwips(store, section, QStringLiteral("Left")))
        position.setX(twipsToPixels(*left));
    if (const auto top = storedTwips(store, section, QStringLiteral("Top")))
        position.setY(twipsToPixels(*top, Qt::Vertical));
    window->move(position);
}

void storeWindowPlacement(const QWidget *window, const QString &section, Placement placement)
{
    if (window->isMinimized())
        return;
    platform::SettingsStore store;
    store.save(section, QStringLiteral("Left"), twipsText(window->x(), Qt::Horizontal));
    store.save(section, QStringLiteral("Top"), twipsText(window->y(), Qt::Vertical));
    if (placement == Placement::PositionAndSize) {
        store.save(section, QStringLiteral("Width"), twipsText(window->width(), Qt::Horizontal));
        store.save(section, QStringLiteral("Height"), twipsText(window->height(), Qt::Vertical));
    }
}
