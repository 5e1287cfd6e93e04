/*
 * Parses WAV bytes in two stages. First a walk over the RIFF chunks keeps the first format chunk
 * and the first data chunk. Then the format is checked, and the first one or two channels of each
 * frame are converted to 16-bit samples. Multi-byte fields are read through U16 and U32, which
 * build little-endian values byte by byte whatever the host's byte order, and every refusal goes
 * through Refuse, which fills the message only when the caller asked for one.
 */
#include "platform/WaveFile.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;

uint16_t U16(const char* p) {
    return uint16_t(uint8_t(p[0]) | (uint8_t(p[1]) << 8));
}

uint32_t U32(const char* p) {
    return uint32_t(uint8_t(p[0])) | (uint32_t(uint8_t(p[1])) << 8) |
           (uint32_t(uint8_t(p[2])) << 16) | (uint32_t(uint8_t(p[3])) << 24);
}

std::optional<TWaveSound> Refuse(QString* error, const QString& message) {
    if (error != nullptr) {
        *error = message;
    }
    return std::nullopt;
}

// Fields of the format chunk; for extensible files Tag holds the sub-format's tag.
struct TFormat {
    uint16_t Tag = 0;
    int Channels = 0;
    uint32_t Rate = 0;
    int BlockAlign = 0;
    int Bits = 0;
};

// One sample of the file at p as a 16-bit value.
int16_t Sample16(const char* p, const TFormat& format) {
    if (format.Tag == FormatFloat) {
        float value = 0;
        std::memcpy(&value, p, sizeof value);
        if (!std::isfinite(value)) {
            return 0;
        }
        // Out-of-range floats are clamped before scaling: 1.5 gives 32767 and -1.0 gives -32767.
        return int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
    switch (format.Bits) {
    case 8:
        // 8-bit samples are unsigned around 128: byte 0 gives -32768 and byte 255 gives 32512.
        return int16_t((int(uint8_t(p[0])) - 128) * 256);
    case 16:
        return int16_t(U16(p));
    case 24:
        // 24-bit samples keep their two high bytes and drop the lowest one.
        return int16_t(U16(p + 1));
    default:
        // Only 32-bit integer samples reach here; they keep the top two of their four bytes.
        return int16_t(U16(p + 2));
    }
}

} // namespace

std::optional<TWaveSound> ParseWave(const QByteArray& bytes, QString* error) {
    const QString notWave = QStringLiteral("Файл не является звуком WAV.");
    if (bytes.size() < 12 || std::memcmp(bytes.constData(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.constData() + 8, "WAVE", 4) != 0) {
        return Refuse(error, notWave);
    }
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();

    std::optional<TFormat> format;
    qsizetype soundOffset = -1;
    qsizetype soundSize = 0;
    // The chunks follow one another, each padded to an even length. The RIFF length is not
    // trusted: the walk ends at the end of the bytes.
    qsizetype pos = 12;
    // A chunk needs its whole 8-byte header inside the bytes; a shorter trailing fragment ends the
    // walk.
    while (pos + 8 <= size) {
        const char* id = data + pos;
        const qsizetype chunkSize = qsizetype(U32(data + pos + 4));
        const qsizetype body = pos + 8;
        const qsizetype available = size - body;
        // Only the first format chunk and the first data chunk are kept; later ones are passed
        // over like unknown chunks.
        if (std::memcmp(id, "fmt ", 4) == 0 && !format) {
            if (chunkSize < 16 || available < 16) {
                return Refuse(error, notWave);
            }
            TFormat f;
            f.Tag = U16(data + body);
            f.Channels = U16(data + body + 2);
            f.Rate = U32(data + body + 4);
            f.BlockAlign = U16(data + body + 12);
            f.Bits = U16(data + body + 14);
            if (f.Tag == FormatExtensible) {
                // The real format is the first two bytes of the sub-format identifier.
                if (chunkSize < 40 || available < 40) {
                    return Refuse(error, notWave);
                }
                f.Tag = U16(data + body + 24);
            }
            format = f;
        } else if (std::memcmp(id, "data", 4) == 0 && soundOffset < 0) {
            // A data chunk cut short (an interrupted copy) still plays what is there.
            soundOffset = body;
            // A data chunk that claims 1000 bytes with only 600 left keeps 600.
            soundSize = std::min(chunkSize, available);
        }
        // A chunk that runs past the end is the last one looked at, so the walk never steps beyond
        // the bytes.
        if (chunkSize > available) {
            break;
        }
        // Odd sizes take one pad byte: a 7-byte chunk at offset 12 moves pos to 12 + 8 + 7 + 1 =
        // 28.
        pos = body + chunkSize + (chunkSize & 1);
    }
    if (!format) {
        return Refuse(error, notWave);
    }
    const TFormat& f = *format;
    const bool integerPcm =
        f.Tag == FormatPcm && (f.Bits == 8 || f.Bits == 16 || f.Bits == 24 || f.Bits == 32);
    const bool floatPcm = f.Tag == FormatFloat && f.Bits == 32;
    if (!(integerPcm || floatPcm) || f.Channels < 1 || f.Channels > 8 || f.Rate < 1000 ||
        f.Rate > 384000 || f.BlockAlign != f.Channels * (f.Bits / 8)) {
        return Refuse(error, QStringLiteral("Этот вид звука WAV не поддерживается."));
    }
    // Only whole blocks count: 10 bytes of 16-bit stereo give 2 frames, and the last 2 bytes are
    // ignored.
    const qsizetype frames = soundOffset < 0 ? 0 : soundSize / f.BlockAlign;
    if (frames == 0) {
        return Refuse(error, QStringLiteral("В файле нет звука."));
    }

    TWaveSound sound;
    // Further channels are dropped by reading only the first two samples of each frame.
    sound.Channels = std::min(f.Channels, 2);
    sound.SampleRate = int(f.Rate);
    sound.Samples.reserve(size_t(frames) * size_t(sound.Channels));
    const int bytesPerSample = f.Bits / 8;
    for (qsizetype i = 0; i < frames; ++i) {
        const char* frame = data + soundOffset + i * f.BlockAlign;
        for (int c = 0; c < sound.Channels; ++c) {
            sound.Samples.push_back(Sample16(frame + c * bytesPerSample, f));
        }
    }
    return sound;
}

std::optional<TWaveSound> ReadWaveFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Refuse(error, QStringLiteral("Не удалось открыть звуковой файл."));
    }
    // The size is checked before reading, so an oversized file is never loaded.
    if (file.size() > MaxWaveFileSize) {
        return Refuse(error, QStringLiteral("Звуковой файл слишком велик."));
    }
    // Read no more than the limit even if the file grows meanwhile.
    const QByteArray bytes = file.read(MaxWaveFileSize + 1);
    if (bytes.size() > MaxWaveFileSize) {
        return Refuse(error, QStringLiteral("Звуковой файл слишком велик."));
    }
    return ParseWave(bytes, error);
}
