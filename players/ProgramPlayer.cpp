/*
 * Turns a program player's settings into the block kept in a player record's reserved bytes and
 * back, and joins or splits its command line. EncodeProgramBlock checks the settings and writes
 * the payload with TWriter. It then wraps the payload in the tag, version, length and a CRC-32
 * over all of these. DecodeProgramBlock checks the same parts in that order and reads the payload
 * with TReader, whose reads fail instead of passing the end. SetProgramSettings clears any old
 * block before writing a new one, and ClearProgramSettings zeroes only as many bytes as a block
 * that decodes.
 */
#include "players/ProgramPlayer.h"

#include <QProcess>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr std::array<uint8_t, 6> Tag = {'B', 'V', 'U', 'C', 'I', 0};
// Room left for the payload once the header and checksum are placed in the reserved bytes; the
// encoder refuses larger payloads, so a block always fits.
constexpr size_t MaxPayload =
    PlayerReservedSize - ProgramBlockHeaderSize - ProgramBlockChecksumSize;

// The common reflected CRC-32: the table is built once, on the first call, and the register starts
// at all ones and is inverted at the end.
uint32_t Crc32(const uint8_t* data, size_t size) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

class TWriter {
public:
    std::vector<uint8_t> Bytes;

    // Writes the low width bytes of v, lowest first; for example 0x0102 with width 2 gives 02 01.
    // Higher bytes are dropped.
    void Put(uint64_t v, int width) {
        for (int i = 0; i < width; ++i) {
            Bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    }
    // False when the string's UTF-8 form is too long for its length field.
    bool PutString(const QString& s) {
        const QByteArray utf8 = s.toUtf8();
        // The limit counts UTF-8 bytes, not characters, so a string of Cyrillic letters reaches it
        // at about half as many characters.
        if (utf8.size() > std::numeric_limits<uint16_t>::max()) {
            return false;
        }
        Put(static_cast<uint64_t>(utf8.size()), 2);
        Bytes.insert(Bytes.end(), utf8.begin(), utf8.end());
        return true;
    }
};

// Reads fields from a span; every read checks that its bytes are there.
class TReader {
public:
    TReader(const uint8_t* p, size_t n) : FP(p), FEnd(p + n) {}

    bool AtEnd() const { return FP == FEnd; }

    // Builds v from the highest byte down, so the bytes are read as little-endian, matching
    // TWriter::Put. On a short span v is left unchanged.
    bool Get(uint64_t& v, int width) {
        if (FEnd - FP < width) {
            return false;
        }
        v = 0;
        for (int i = width - 1; i >= 0; --i) {
            v = (v << 8) | FP[i];
        }
        FP += width;
        return true;
    }
    bool GetString(QString& s) {
        uint64_t n = 0;
        // The declared length is checked against what is left before anything is decoded, so a
        // damaged length never reads past the span.
        if (!Get(n, 2) || static_cast<uint64_t>(FEnd - FP) < n) {
            return false;
        }
        // Invalid UTF-8 sets hasError, which makes the read fail even though the bytes are
        // consumed.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        s = decoder.decode(QByteArrayView(FP, static_cast<qsizetype>(n)));
        FP += n;
        return !decoder.hasError();
    }

private:
    const uint8_t* FP;
    const uint8_t* FEnd;
};

// The kinds are numbered from 0 with MoveTime the largest, so one comparison rejects any byte
// value above it.
bool LimitKnown(uint64_t kind) {
    return kind <= static_cast<uint64_t>(TProgramLimit::MoveTime);
}

// The length of the sound block at the start of reserved, or 0 when there is none.
size_t SoundBlockSize(const uint8_t* reserved, size_t size) {
    // A full decode decides whether there is a block, so a block with a bad checksum or field
    // counts as none.
    const auto settings = DecodeProgramBlock(reserved, size);
    if (!settings) {
        return 0;
    }
    uint64_t n = 0;
    // The result is ignored: the decode above has already shown that the length bytes at offset 8
    // are there.
    TReader(reserved + 8, 4).Get(n, 4);
    return ProgramBlockHeaderSize + n + ProgramBlockChecksumSize;
}

} // namespace

std::optional<std::vector<uint8_t>> EncodeProgramBlock(const TProgramSettings& settings,
                                                       QString& error) {
    if (settings.Program.trimmed().isEmpty()) {
        error = u"Не указана программа."_s;
        return std::nullopt;
    }
    for (const auto& [name, value] : settings.Options) {
        if (name.trimmed().isEmpty()) {
            error = u"У параметра программы нет имени."_s;
            return std::nullopt;
        }
    }
    // GameClock carries no value (it is written as 0 below); the other kinds need a positive
    // number of plies or milliseconds.
    if (settings.Limit != TProgramLimit::GameClock && settings.LimitValue == 0) {
        error = u"Ограничение на ход должно быть больше нуля."_s;
        return std::nullopt;
    }
    // Settings.Limit is a uint8 enum, so it may hold any byte value, not only the three named
    // kinds.
    if (!LimitKnown(static_cast<uint64_t>(settings.Limit))) {
        error = u"Неизвестный вид ограничения на ход."_s;
        return std::nullopt;
    }
    const QString tooLarge =
        u"Настройки программы не помещаются в запись игрока (не больше %1 байт): "
        u"сократите командную строку или число параметров."_s.arg(MaxPayload);
    // Both counts are written as uint16, so larger lists cannot be encoded.
    constexpr size_t maxCount = std::numeric_limits<uint16_t>::max();
    if (size_t(settings.Arguments.size()) > maxCount || settings.Options.size() > maxCount) {
        error = tooLarge;
        return std::nullopt;
    }
    TWriter payload;
    // Fits stays false after the first string that is too long, and the && stops further strings
    // from being written; the payload is then thrown away at the size check.
    bool fits = payload.PutString(settings.Program);
    payload.Put(static_cast<uint64_t>(settings.Arguments.size()), 2);
    for (const QString& a : settings.Arguments) {
        fits = fits && payload.PutString(a);
    }
    payload.Put(settings.Options.size(), 2);
    for (const auto& [name, value] : settings.Options) {
        fits = fits && payload.PutString(name) && payload.PutString(value);
    }
    payload.Put(static_cast<uint64_t>(settings.Limit), 1);
    payload.Put(settings.Limit == TProgramLimit::GameClock ? 0 : settings.LimitValue, 4);
    if (!fits || payload.Bytes.size() > MaxPayload) {
        error = tooLarge;
        return std::nullopt;
    }
    TWriter block;
    // Block order: tag, version, payload length, payload, then the CRC of every byte before it. A
    // 20-byte payload gives a 36-byte block.
    block.Bytes.assign(Tag.begin(), Tag.end());
    block.Put(ProgramBlockVersion, 2);
    block.Put(payload.Bytes.size(), 4);
    block.Bytes.insert(block.Bytes.end(), payload.Bytes.begin(), payload.Bytes.end());
    block.Put(Crc32(block.Bytes.data(), block.Bytes.size()), 4);
    return block.Bytes;
}

std::optional<TProgramSettings> DecodeProgramBlock(const uint8_t* reserved, size_t size) {
    // Bytes past the reserved area are never read, even when the caller passes a larger size.
    size = std::min(size, static_cast<size_t>(PlayerReservedSize));
    // At least header plus checksum (16 bytes) must be there, which also keeps the tag comparison
    // and the header reads in range.
    if (size < ProgramBlockHeaderSize + ProgramBlockChecksumSize ||
        !std::equal(Tag.begin(), Tag.end(), reserved)) {
        return std::nullopt;
    }
    TReader header(reserved + Tag.size(), ProgramBlockHeaderSize - Tag.size());
    uint64_t version = 0;
    uint64_t length = 0;
    // Both results are ignored: the header reader spans exactly the 6 bytes these two reads need.
    header.Get(version, 2);
    header.Get(length, 4);
    // With length bounded this way, the checksum at ProgramBlockHeaderSize + length lies inside
    // size. The subtraction cannot go below zero because of the check above.
    if (version != ProgramBlockVersion ||
        length > size - ProgramBlockHeaderSize - ProgramBlockChecksumSize) {
        return std::nullopt;
    }
    // For a 20-byte payload the CRC covers bytes 0..31 and is stored in bytes 32..35.
    const size_t checked = ProgramBlockHeaderSize + length;
    uint64_t stored = 0;
    TReader(reserved + checked, ProgramBlockChecksumSize).Get(stored, 4);
    if (stored != Crc32(reserved, checked)) {
        return std::nullopt;
    }
    TReader in(reserved + ProgramBlockHeaderSize, length);
    TProgramSettings s;
    uint64_t count = 0;
    // The same rule as the encoder: a block naming no program is not a block.
    if (!in.GetString(s.Program) || s.Program.trimmed().isEmpty() || !in.Get(count, 2)) {
        return std::nullopt;
    }
    for (uint64_t i = 0; i < count; ++i) {
        QString a;
        if (!in.GetString(a)) {
            return std::nullopt;
        }
        s.Arguments.append(a);
    }
    if (!in.Get(count, 2)) {
        return std::nullopt;
    }
    for (uint64_t i = 0; i < count; ++i) {
        QString name;
        QString value;
        if (!in.GetString(name) || name.trimmed().isEmpty() || !in.GetString(value)) {
            return std::nullopt;
        }
        s.Options.emplace_back(name, value);
    }
    uint64_t kind = 0;
    uint64_t value = 0;
    // AtEnd requires the fields to fill the payload exactly; trailing bytes make the block
    // invalid.
    if (!in.Get(kind, 1) || !LimitKnown(kind) || !in.Get(value, 4) || !in.AtEnd()) {
        return std::nullopt;
    }
    s.Limit = static_cast<TProgramLimit>(kind);
    s.LimitValue = static_cast<uint32_t>(value);
    // Matches what the encoder writes: GameClock exactly when the value is 0. Either half alone is
    // refused, such as Depth with 0.
    if ((s.Limit == TProgramLimit::GameClock) != (s.LimitValue == 0)) {
        return std::nullopt;
    }
    return s;
}

// A record must be a computer player and also hold a sound block; a block in a person's record
// does not count.
bool IsProgramPlayer(const PlayerRecord& record) {
    return record.IsComputer() && ProgramSettings(record).has_value();
}

std::optional<TProgramSettings> ProgramSettings(const PlayerRecord& record) {
    return DecodeProgramBlock(record.Reserved.data(), record.Reserved.size());
}

bool SetProgramSettings(PlayerRecord& record, const TProgramSettings& settings, QString& error) {
    const auto block = EncodeProgramBlock(settings, error);
    if (!block) {
        return false;
    }
    // An old block is cleared first so that no bytes of a longer old block remain after a shorter
    // new one. The new block fits because its payload is at most MaxPayload.
    ClearProgramSettings(record);
    std::copy(block->begin(), block->end(), record.Reserved.begin());
    if (!record.IsComputer()) {
        record.Engine = EngineParameters::DialogDefaults();
    }
    return true;
}

void ClearProgramSettings(PlayerRecord& record) {
    // The size is 0 when no block decodes, so fill_n then changes nothing.
    const size_t n = SoundBlockSize(record.Reserved.data(), record.Reserved.size());
    std::fill_n(record.Reserved.begin(), n, uint8_t{0});
}

QString ProgramCommandLine(const TProgramSettings& settings) {
    // A word without blanks, tabs or quotes is written as it is. Otherwise it is wrapped in
    // quotes, and each quote inside becomes three, which QProcess::splitCommand reads back as one:
    // a"b becomes "a"""b". An empty word becomes "".
    auto quoted = [](const QString& s) {
        if (!s.isEmpty() && !s.contains(u' ') && !s.contains(u'"') && !s.contains(u'\t')) {
            return s;
        }
        QString q = s;
        q.replace(u"\""_s, u"\"\"\""_s);
        return u'"' + q + u'"';
    };
    QStringList parts{quoted(settings.Program)};
    for (const QString& a : settings.Arguments) {
        parts.append(quoted(a));
    }
    return parts.join(u' ');
}

bool SetProgramCommandLine(TProgramSettings& settings, const QString& line) {
    QStringList words = QProcess::splitCommand(line);
    // A line with no words or a blank first word is refused before settings is changed.
    if (words.isEmpty() || words.constFirst().trimmed().isEmpty()) {
        return false;
    }
    // takeFirst removes the program, so the words left are exactly the arguments.
    settings.Program = words.takeFirst();
    settings.Arguments = words;
    return true;
}
