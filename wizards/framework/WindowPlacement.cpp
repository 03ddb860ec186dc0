/*
 * Stores and restores a window's top left corner, converting between pixels and twips on the way.
 */
#include "WindowPlacement.h"

#include "SettingsStore.h"
#include "common/WindowHelpers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
constexpr auto kLeft = "Left";
constexpr auto kTop = "Top";
} // namespace

void restoreWindowPosition(QWidget *window, const QString &section)
{
    const platform::SettingsStore store;
    bool leftOk = false;
    bool topOk = false;
    const int left = store.get(section, QString::fromLatin1(kLeft)).toInt(&leftOk);
    const int top = store.get(section, QString::fromLatin1(kTop)).toInt(&topOk);
    // Both values must read as whole numbers; if one is missing or malformed, the other is ignored
    // and the window is centred.
    if (leftOk && topOk) {
        window->move(twipsToPixels(left, Qt::Horizontal), twipsToPixels(top, Qt::Vertical));
        return;
    }
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    // A 640 by 440 window on a 1920 by 1080 screen goes to 640, 320, shifted by the screen's own
    // origin.
    window->move(area.x() + (area.width() - size.width()) / 2,
        area.y() + (area.height() - size.height()) / 2);
}

void storeWindowPosition(QWidget *window, const QString &section)
{
    if (window->isMinimized())
        return;
    platform::SettingsStore store;
    // Rounded to a whole number because toInt() rejects a fraction when the position is read back.
    store.save(section, QString::fromLatin1(kLeft),
        QString::number(qRound(pixelsToTwips(window->x(), Qt::Horizontal))));
    store.save(section, QString::fromLatin1(kTop),
        QString::number(qRound(pixelsToTwips(window->y(), Qt::Vertical))));
}
