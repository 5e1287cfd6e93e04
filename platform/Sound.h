#pragma once
// The move sound: a WAV file played to its end before the call returns. A missing or
// damaged file, or a machine without a sound device, gives silence and no error; the call
// never waits much longer than the sound itself lasts.

#include "platform/WaveFile.h"

#include <QString>

// Sounds are cut after this many seconds, so that a long file cannot hold the program up.
inline constexpr int MaxSoundSeconds = 10;

// Plays the WAV file at path; true when the sound went to a device.
bool PlaySoundFile(const QString& path);

// Plays a parsed sound on the named output ("default" is the user's own device);
// true when it went to the device.
bool PlayWave(const TWaveSound& sound, const char* device = "default");

// Whether this build can make sound at all.
bool SoundSupported();
