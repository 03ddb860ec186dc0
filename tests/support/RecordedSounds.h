#pragma once

#include "platform/Sound.h"

#include <QList>
#include <QString>

// Stands in for the sound output while it lives: records every sound and beep. The
// machine has a wave output unless a test says otherwise.
class RecordedSounds : public platform::SoundHook
{
public:
    RecordedSounds() { platform::installSoundHook(this); }
    ~RecordedSounds() override { platform::installSoundHook(nullptr); }

    struct Sound
    {
        QString path;
        bool async;
    };
    QList<Sound> played;
    int beeps = 0;
    bool waveOutput = true;

    bool hasWaveOutput() override { return waveOutput; }
    bool playWaveFile(const QString &path, bool async) override
    {
        if (!waveOutput)
            return false;
        played.append({path, async});
        return true;
    }
    void beep() override { ++beeps; }
};
