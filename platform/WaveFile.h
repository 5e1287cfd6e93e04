#pragma once
// A reader of WAV sound files of our own, for the move sound: RIFF/WAVE with integer PCM of
// 8, 16, 24 or 32 bits or 32-bit floating point, 1 to 8 channels. Whatever bytes it is
// given, it either returns the sound or refuses with a message, and never reads outside
// them: every chunk size in the file is checked against the bytes that are really there.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct TWaveSound {
    int Channels = 0;             // 1 or 2: further channels of the file are dropped
    int SampleRate = 0;           // frames per second
    std::vector<int16_t> Samples; // interleaved, Channels per frame

    int FrameCount() const { return Channels > 0 ? int(Samples.size()) / Channels : 0; }
};

// Files above this size are not read at all; a move sound is a few kilobytes.
inline constexpr qint64 MaxWaveFileSize = 16 * 1024 * 1024;

// The sound, or nothing with the reason in error (when given).
std::optional<TWaveSound> ParseWave(const QByteArray& bytes, QString* error = nullptr);

// Reads and parses a file; a missing, unreadable or oversized file is refused likewise.
std::optional<TWaveSound> ReadWaveFile(const QString& path, QString* error = nullptr);
