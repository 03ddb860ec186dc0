/*
 * Restores and stores a window's place in twips, using the settings section named by the window's
 * object name. The name must therefore be set before either function runs, and be the same for
 * both.
 */
#include "WindowPlacement.h"

#include "SettingsStore.h"
#include "common/Formatting.h"
#include "common/WindowHelpers.h"

#include <QWidget>

namespace {

std::optional<double> stored(
    const platform::SettingsStore &store, const QString &section, const char *key)
{
    return parseNumber(store.get(section, QLatin1String(key)));
}

} // namespace

void restoreWindowPlacement(QWidget *window, PlacementKind kind)
{
    const platform::SettingsStore store;
    const QString section = window->objectName();
    if (kind == PlacementKind::PositionAndSize) {
        const auto width = stored(store, section, "Width");
        const auto height = stored(store, section, "Height");
        // A lone width or height is ignored: the window keeps its present size unless both entries
        // parse as numbers.
        if (width && height)
            window->resize(twipsToPixels(*width), twipsToPixels(*height, Qt::Vertical));
    }
    const QPoint centred = centredOnScreen(window);
    const auto left = stored(store, section, "Left");
    const auto top = stored(store, section, "Top");
    // Left and Top fall back separately: with Left alone stored, x comes from the store and y from
    // the centred point.
    window->move(left ? twipsToPixels(*left) : centred.x(),
        top ? twipsToPixels(*top, Qt::Vertical) : centred.y());
}

void storeWindowPlacement(QWidget *window, PlacementKind kind)
{
    // The values stored earlier stay as they are.
    if (window->isMinimized())
        return;
    platform::SettingsStore store;
    const QString section = window->objectName();
    const auto save = [&](const char *key, double twips) {
        store.save(section, QLatin1String(key), QString::number(qRound(twips)));
    };
    save("Left", pixelsToTwips(window->x()));
    save("Top", pixelsToTwips(window->y(), Qt::Vertical));
    if (kind == PlacementKind::PositionAndSize) {
        save("Width", pixelsToTwips(window->width()));
        save("Height", pixelsToTwips(window->height(), Qt::Vertical));
    }
}
