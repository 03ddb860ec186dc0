#include "common/WindowPlacement.h"

#include "common/Logging.h"
#include "common/WindowHelpers.h"
#include "platform/SettingsStore.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace {

// The frame position and client size a placement asked for, until the frame is known.
constexpr auto kRequestedProperty = "tarvenhold.requestedFrame";
const QString kWatcherName = QStringLiteral("tarvenhold.frameWatcher");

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

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        areas << primary->availableGeometry();
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas << screen->availableGeometry();
    }
    return areas;
}

QMargins frameMarginsOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Places the window's frame at what was asked for (or where it is), fitted on a screen.
void fitWindow(QWidget *window)
{
    if (window->isMaximized() || window->isFullScreen() || window->isMinimized())
        return;
    const QMargins margins = frameMarginsOf(window);
    QRect client(window->pos(), window->size());
    const QVariant requested = window->property(kRequestedProperty);
    if (requested.isValid())
        client = requested.toRect();
    const QRect frame(client.topLeft(), client.size().grownBy(margins));
    const QRect fitted = fitFrameOnScreens(frame, availableAreas());
    const QSize size = fitted.size().shrunkBy(margins);
    if (size != window->size())
        window->resize(size);
    if (fitted.topLeft() != window->pos())
        window->move(fitted.topLeft());
}

// Fits the window again when the window manager has framed it (its frame margins become
// known, or change with a new decoration).
class FrameWatcher : public QObject
{
public:
    FrameWatcher(QWidget *window, QWindow *handle)
        : QObject(window)
        , m_window(window)
        , m_margins(handle->frameMargins())
    {
        setObjectName(kWatcherName);
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose) {
            const auto *handle = static_cast<QWindow *>(watched);
            const QMargins margins = handle->frameMargins();
            if (margins != m_margins) {
                m_margins = margins;
                fitWindow(m_window);
                m_window->setProperty(kRequestedProperty, QVariant());
            }
        }
        return false;
    }

private:
    QWidget *m_window;
    QMargins m_margins;
};

} // namespace

QRect fitFrameOnScreens(const QRect &frame, const QList<QRect> &availableAreas)
{
    if (availableAreas.isEmpty())
        return frame;
    const QRect *area = nullptr;
    qint64 mostOverlap = 0;
    for (const QRect &candidate : availableAreas) {
        const QRect overlap = candidate.intersected(frame);
        const qint64 size = qint64(overlap.width()) * overlap.height();
        if (!overlap.isEmpty() && size > mostOverlap) {
            area = &candidate;
            mostOverlap = size;
        }
    }
    QRect fitted(frame.topLeft(), frame.size());
    if (!area) {
        area = &availableAreas.first();
        fitted.setSize(frame.size().boundedTo(area->size()));
        fitted.moveCenter(area->center());
        return fitted;
    }
    fitted.setSize(frame.size().boundedTo(area->size()));
    fitted.moveLeft(std::clamp(fitted.left(), area->left(), area->right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), area->top(), area->bottom() - fitted.height() + 1));
    return fitted;
}

void keepWindowOnScreen(QWidget *window)
{
    window->winId();
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    window->setProperty(kRequestedProperty, QRect(window->pos(), window->size()));
    fitWindow(window);
    // Until the window manager frames the window its frame is unknown (no margins): the
    // placement waits for it.
    if (frameMarginsOf(window).isNull() && !window->isVisible()) {
        if (!window->findChild<QObject *>(kWatcherName, Qt::FindDirectChildrenOnly))
            new FrameWatcher(window, handle);
    } else {
        window->setProperty(kRequestedProperty, QVariant());
    }
}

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
    keepWindowOnScreen(window);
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
