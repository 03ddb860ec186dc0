/*
 * Plays wave files and the beep through Qt, unless a hook is installed for the process; each
 * output call looks for the hook first and leaves the whole request to it. Without a hook,
 * playWaveFile() loads the file with the help of a local event loop and then starts it. An
 * asynchronous sound is handed to a static owner.
 */
#include "Sound.h"

#include "ProcessSeam.h"

#include <QApplication>
#include <QAudioDevice>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace platform {

namespace {

constexpr auto kHookName = "tarvenhold.platform.soundHook";

SoundHook *hook()
{
    return seam::find<SoundHook>(kHookName);
}

// The one asynchronous sound of this deliverable; a new sound replaces it.
std::unique_ptr<QSoundEffect> &currentSound()
{
    static std::unique_ptr<QSoundEffect> sound;
    return sound;
}

} // namespace

void installSoundHook(SoundHook *soundHook)
{
    // Only the address is kept, so the hook must stay alive until it is replaced or removed; the
    // application object must already exist.
    seam::install(kHookName, soundHook);
}

bool hasWaveOutput()
{
    if (auto *h = hook())
        return h->hasWaveOutput();
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool playWaveFile(const QString &path, bool async)
{
    if (auto *h = hook())
        return h->playWaveFile(path, async);
    if (!QFileInfo(path).isFile() || !hasWaveOutput())
        return false;

    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(path));
    QEventLoop loop;
    QObject::connect(effect.get(), &QSoundEffect::statusChanged, &loop, &QEventLoop::quit);
    // Loading may need events to finish. The wait ends at a status change or after 2000 ms, and a
    // sound that is not ready by then counts as not started.
    if (effect->status() == QSoundEffect::Loading) {
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (effect->status() != QSoundEffect::Ready)
        return false;

    effect->play();
    if (async) {
        // The effect must outlive this call to be heard; the assignment destroys the previous
        // effect, which ends its sound.
        currentSound() = std::move(effect);
        return true;
    }
    QObject::connect(effect.get(), &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect->isPlaying())
            loop.quit();
    });
    // If nothing is playing any more, no further change would come to end the loop, so the wait is
    // skipped.
    if (effect->isPlaying()) {
        // A sound that never reports its end must not hold the program forever.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

void beep()
{
    if (auto *h = hook()) {
        h->beep();
        return;
    }
    QApplication::beep();
}

} // namespace platform
