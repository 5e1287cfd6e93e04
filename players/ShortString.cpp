/*
 * Converts between QString and Windows-1251 bytes and packs text into fixed fields of a length
 * byte and the bytes; the field writer and CutToShortString both encode through ToWindows1251, so
 * the text a field will hold can be known beforehand.
 */
#include "players/ShortString.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

QByteArray ToWindows1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError()) {
        return bytes;
    }
    // Go character by character so that each one the code page lacks becomes one '?'.
    bytes.clear();
    // The whole text failed to encode, so each character is encoded alone to find the ones the
    // code page lacks.
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        // A surrogate pair is a single character, so both halves are encoded together and give a
        // single byte or a single '?'.
        const bool pair =
            it->isHighSurrogate() && it + 1 != text.cend() && (it + 1)->isLowSurrogate();
        const QStringView one(it, pair ? 2 : 1);
        QStringEncoder single("windows-1251");
        const QByteArray b = single.encode(one);
        // A character that comes out as anything but exactly one byte is replaced as well.
        if (single.hasError() || b.size() != 1) {
            bytes.append('?');
        } else {
            bytes.append(b);
        }
        if (pair) {
            ++it;
        }
    }
    return bytes;
}

QString FromWindows1251(QByteArrayView bytes) {
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

void WriteShortString(char* field, int maxLength, const QString& text) {
    const QByteArray bytes = ToWindows1251(text);
    const int length = std::min<int>(static_cast<int>(bytes.size()), maxLength);
    // All 1 + maxLength bytes are zeroed first, so nothing of a longer earlier text stays behind;
    // "Ann" in a 20-byte field gives 3, 'A', 'n', 'n', then 17 zeros.
    std::memset(field, 0, static_cast<size_t>(maxLength) + 1);
    field[0] = static_cast<char>(length);
    std::memcpy(field + 1, bytes.constData(), static_cast<size_t>(length));
}

QString ReadShortString(const char* field, int maxLength) {
    // The cast to uint8_t makes a length byte of 200 read as 200 rather than a negative count
    // before the clamp.
    const int length = std::min<int>(static_cast<uint8_t>(field[0]), maxLength);
    return FromWindows1251(QByteArrayView(field + 1, length));
}

QString CutToShortString(const QString& text, int maxLength) {
    const QByteArray bytes = ToWindows1251(text);
    return FromWindows1251(
        QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), maxLength)));
}
