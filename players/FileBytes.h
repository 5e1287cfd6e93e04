#pragma once
// Whole-file reading and writing and little-endian fields, shared by every file format of
// the program. Files are read whole into memory and written whole through an atomic
// replace, so a failed or interrupted write leaves the old file as it was.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>

enum class TReadStatus {
    Ok,      // the whole file is in the buffer
    Missing, // no file of that name
    Failed,  // it exists but cannot be read, or is larger than the caller accepts
};

// Reads the whole file at path into data. Files longer than maxSize bytes are refused
// (Failed) without being read. On Missing and Failed, error holds a Russian message.
TReadStatus ReadWholeFile(const QString& path, qint64 maxSize, QByteArray& data, QString& error);

// Replaces the file at path by data atomically. On failure the old file is untouched,
// false is returned and error holds a Russian message.
bool WriteWholeFile(const QString& path, const QByteArray& data, QString& error);

// Little-endian fields in a byte buffer. The caller has checked that the bytes are there.
inline int32_t GetInt32(const char* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<uint8_t>(p[i]);
    }
    return static_cast<int32_t>(v);
}

inline void PutInt32(char* p, int32_t value) {
    auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<char>(v & 0xFF);
        v >>= 8;
    }
}

inline double GetDouble(const char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = (v << 8) | static_cast<uint8_t>(p[i]);
    }
    double d = 0;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

inline void PutDouble(char* p, double value) {
    uint64_t v = 0;
    std::memcpy(&v, &value, sizeof v);
    for (int i = 0; i < 8; ++i) {
        p[i] = static_cast<char>(v & 0xFF);
        v >>= 8;
    }
}

inline void AppendInt32(QByteArray& out, int32_t value) {
    char b[4];
    PutInt32(b, value);
    out.append(b, 4);
}

inline void AppendDouble(QByteArray& out, double value) {
    char b[8];
    PutDouble(b, value);
    out.append(b, 8);
}
