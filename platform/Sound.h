#pragma once

#include <QString>

namespace platform {

// True when the machine has at least one audio output.
bool hasWaveOutput();

// Plays a wave file. Asynchronous: returns at once and a later sound replaces it.
// Synchronous: returns when the sound has ended. False when nothing could be started
// (no output device, a missing or unreadable file); never plays a substitute sound.
bool playWaveFile(const QString &path, bool async);

// The machine's warning beep.
void beep();

// Replaces the sound output for the whole process: tests install one to hear what would
// have played. Installing nullptr restores the real output.
class SoundHook
{
public:
    virtual ~SoundHook() = default;
    virtual bool hasWaveOutput() = 0;
    virtual bool playWaveFile(const QString &path, bool async) = 0;
    virtual void beep() = 0;
};

void installSoundHook(SoundHook *hook);

} // namespace platform
