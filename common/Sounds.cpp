/*
 * Plays wave files and beeps as the flags in MyConf allow. A flag is compared with "No" alone, so
 * a text other than that, even an empty one, leaves the sound on.
 */
#include "common/Sounds.h"

#include "common/Settings.h"
#include "platform/Sound.h"

bool CanPlayWaves()
{
    return platform::hasWaveOutput();
}

bool PlayWaveFile(const QString &path, bool blnAsync)
{
    return platform::playWaveFile(path, blnAsync);
}

void RunWaveFileIfPossible(const QString &fileName, bool blnAsync)
{
    if (MyConf.strSound != u"No" && CanPlayWaves())
        PlayWaveFile(MyTarvenhold.strMedia + u'/' + fileName, blnAsync);
}

void Sound_Warn(int count)
{
    if (MyConf.strSound == u"No")
        return;
    for (int i = 0; i < count; ++i)
        platform::beep();
}

void Sound_CloseWindow()
{
    // strSound has to allow it too, since RunWaveFileIfPossible tests that flag.
    if (MyConf.strSoundClosingWindow != u"No")
        RunWaveFileIfPossible(QStringLiteral("ir_end.wav"), true);
}
