#include "common/WindowPlacement.h"

#include "common/Logging.h"
#include "common/WindowHelpers.h"
#include "platform/SettingsStore.h"
#include "platform/WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace {

// The frame position a placement asked for, until the window's frame is known.
constexpr auto kRequestedProperty = "tarvenhold.requestedFramePosition";
const QString kKeeperName = QStringLiteral("tarvenhold.placementKeeper");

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
    return handle ? platform::frameMargins(*handle) : QMargins();
}

bool placeable(const QWidget *window)
{
    return !window->isMaximized() && !window->isFullScreen() && !window->isMinimized();
}

// Where the window's frame goes on a screen, with the window's present size: at the
// position a placement asked for while the frame was unknown, or where the frame is now.
QRect fittedFrame(
    const QWidget *window, const QPoint &frameTopLeft, const QSize &size, const QMargins &margins)
{
    const QVariant requested = window->property(kRequestedProperty);
    const QPoint topLeft = requested.isValid() ? requested.toPoint() : frameTopLeft;
    return fitFrameOnScreens(QRect(topLeft, size.grownBy(margins)), availableAreas());
}

// Fits the window where the widget knows it to be (placed, or being shown).
void fitWindow(QWidget *window)
{
    if (!placeable(window))
        return;
    const QMargins margins = frameMarginsOf(window);
    const QRect fitted = fittedFrame(window, window->pos(), window->size(), margins);
    const QSize size = fitted.size().shrunkBy(margins);
    if (size != window->size())
        window->resize(size);
    if (fitted.topLeft() != window->pos())
        window->move(fitted.topLeft());
}

// Fits the window as the window manager has just framed or moved it. Only its native
// window knows that yet (the widget learns of it after this runs), so the place is read
// there, and set as the window's own place inside the frame now known.
void fitFramedWindow(QWidget *window, const QWindow &handle)
{
    if (!placeable(window))
        return;
    const QMargins margins = platform::frameMargins(handle);
    const QPoint frameOffset(margins.left(), margins.top());
    const QRect inner = handle.geometry();
    const QRect fitted = fittedFrame(window, inner.topLeft() - frameOffset, inner.size(), margins);
    const QRect placed(fitted.topLeft() + frameOffset, fitted.size().shrunkBy(margins));
    if (placed != inner)
        window->setGeometry(placed);
}

// Fits a placed window again when it may have left the screen without the user moving it:
// when it is shown (a window laid out by its content takes its size then, after its place
// was restored), and when the window manager has framed it (its frame margins become
// known, or change with a new decoration).
class PlacementKeeper : public QObject
{
public:
    PlacementKeeper(QWidget *window, QWindow *handle)
        : QObject(window)
        , m_window(window)
        , m_handle(handle)
        , m_margins(platform::frameMargins(*handle))
    {
        setObjectName(kKeeperName);
        window->installEventFilter(this);
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == m_window && type == QEvent::Show) {
            fitWindow(m_window);
        } else if (watched == m_handle
            && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose)) {
            const QMargins margins = platform::frameMargins(*m_handle);
            if (margins != m_margins) {
                m_margins = margins;
                fitFramedWindow(m_window, *m_handle);
                m_window->setProperty(kRequestedProperty, QVariant());
            }
        }
        return false;
    }

private:
    QWidget *m_window;
    QWindow *m_handle;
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
    if (!window->findChild<QObject *>(kKeeperName, Qt::FindDirectChildrenOnly))
        new PlacementKeeper(window, handle);
    // Until the window manager frames the window its frame is unknown (no margins): the
    // position asked for is kept for the moment it is.
    const bool frameUnknown = frameMarginsOf(window).isNull() && !window->isVisible();
    window->setProperty(kRequestedProperty, frameUnknown ? QVariant(window->pos()) : QVariant());
    fitWindow(window);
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
