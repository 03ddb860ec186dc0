#pragma once

#include <QString>

// Wave sounds and warning beeps; they never report a failure: no wave output, sounds
// switched off or a missing file simply play nothing.
//
// Records: RunWaveFileIfPossible, Sound_Warn and Sound_CloseWindow read MyConf.

bool CanPlayWaves(); // at least one wave output device
// Plays a wave file, returning at once when blnAsync; true when playing started.
bool PlayWaveFile(const QString &path, bool blnAsync);
// Plays a file of the Media folder unless MyConf.strSound is "No" or no device exists.
void RunWaveFileIfPossible(const QString &fileName, bool blnAsync);
// Beeps that many times unless MyConf.strSound is "No".
void Sound_Warn(int count);
// "ir_end.wav", without waiting, unless MyConf.strSoundClosingWindow is "No".
void Sound_CloseWindow();
