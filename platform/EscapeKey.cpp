/*
 * Turns Esc key events seen by an application-wide filter into two flags that a polling loop reads
 * and resets. One flag latches a press until it is asked about, the other follows the key while it
 * is held.
 */
#include "EscapeKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>

namespace platform::EscapeKey {

namespace {

bool gblnPressed = false; // a press since the last question
bool gblnDown = false; // held down now

class Filter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease)
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (type == QEvent::KeyPress) {
                gblnPressed = true;
                gblnDown = true;
            } else if (!key->isAutoRepeat()) {
                // A held key also sends auto-repeat releases; only the real one ends the held
                // state.
                gblnDown = false;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

QPointer<Filter> gFilter;

} // namespace

void install()
{
    if (gFilter || !QCoreApplication::instance())
        return;
    gFilter = new Filter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(gFilter);
}

bool wasPressed()
{
    const bool pressed = gblnPressed || gblnDown;
    // Only the latch is used up, so a key still held answers true again at the next question.
    gblnPressed = false;
    return pressed;
}

void clear()
{
    gblnPressed = false;
    gblnDown = false;
}

} // namespace platform::EscapeKey
