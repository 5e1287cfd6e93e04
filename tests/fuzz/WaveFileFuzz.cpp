// "1.wav" of any content: refused with a message, or a sound of one or two channels whose
// samples all come from the bytes that are there.

#include "FuzzTargets.h"

#include "platform/WaveFile.h"

int FuzzWaveFile(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<TWaveSound> sound = ParseWave(bytes, &error);
    if (!sound) {
        FuzzCheck(!error.isEmpty(), "a refused sound has a message");
        return 0;
    }
    FuzzCheck(sound->Channels == 1 || sound->Channels == 2, "one or two channels");
    FuzzCheck(sound->SampleRate >= 1000 && sound->SampleRate <= 384000, "a usable rate");
    FuzzCheck(!sound->Samples.empty(), "an accepted sound has samples");
    FuzzCheck(sound->Samples.size() % size_t(sound->Channels) == 0, "whole frames only");
    // Every sample takes at least one byte of the file beyond the 44 of the shortest header.
    FuzzCheck(sound->Samples.size() + 44 <= size, "no sample without its bytes");
    FuzzCheck(sound->FrameCount() * sound->Channels == int(sound->Samples.size()),
              "the frame count agrees with the samples");
    return 0;
}
