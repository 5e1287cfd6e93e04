/*
 * Reads and writes the adjourned-game file: a fixed header of AdjournHeaderSize bytes followed by
 * the moves as byte pairs. The header holds the two player ids as int32 at 0 and 4 and the two
 * clocks as doubles at 8 and 16. From 24 comes a zero-padded Windows-1251 table path, behind whose
 * terminating zero the players' names may follow. AdjournTablePath chooses which form of the path
 * to store so that it, and if possible the names, fit, and DecodeAdjourned checks every field
 * before anything reaches the caller.
 */
#include "game/AdjournFile.h"

#include "players/FileBytes.h"
#include "players/ShortString.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int WhiteIdOffset = 0;
constexpr int BlackIdOffset = 4;
constexpr int WhiteTimeOffset = 8;
constexpr int BlackTimeOffset = 16;
constexpr int PathOffset = 24;
// The path field runs to the end of the header, so the moves begin right after it.
static_assert(PathOffset + AdjournPathSize == AdjournHeaderSize);

// Move bytes above this are refused on reading.
constexpr uint8_t LastSquare = 64;

const QByteArray NamesTag = QByteArrayLiteral("Name");
// Each name is cut to 20 bytes; with its one-byte length it takes at most 21.
constexpr int NameBytes = 20;

// The bytes that follow the path's terminating zero: the tag and the two short strings.
QByteArray NamesBytes(const TAdjournedNames& names) {
    // Example: names of 3 and 5 bytes give 4 + 1 + 3 + 1 + 5 = 14 bytes.
    QByteArray bytes = NamesTag;
    for (const QString& name : {names.White, names.Black}) {
        const QByteArray b = ToWindows1251(name).left(NameBytes);
        bytes.append(char(b.size()));
        bytes.append(b);
    }
    return bytes;
}

// The names behind the path's zero at offset zero of field, or none when anything there
// is not exactly what a writer leaves: the tag, two lengths of at most 20 that stay inside
// the field, names without zero bytes, and nothing but zero bytes after them.
std::optional<TAdjournedNames> ReadNames(QByteArrayView field, qsizetype zero) {
    // Reading starts one past the path's zero, where NamesBytes put the tag.
    qsizetype at = zero + 1;
    if (field.size() - at < NamesTag.size() || field.sliced(at, NamesTag.size()) != NamesTag) {
        return std::nullopt;
    }
    at += NamesTag.size();
    QString read[2];
    for (QString& name : read) {
        if (at >= field.size()) {
            return std::nullopt;
        }
        // The length byte is read unsigned, so a byte above 127 fails the 20 limit instead of
        // turning negative.
        const int length = uint8_t(field[at]);
        ++at;
        if (length > NameBytes || field.size() - at < length ||
            field.sliced(at, length).contains('\0')) {
            return std::nullopt;
        }
        name = FromWindows1251(field.sliced(at, length));
        at += length;
    }
    // The rest of the field must be the zero padding the encoder leaves; anything else drops the
    // names but keeps the path.
    for (; at < field.size(); ++at) {
        if (field[at] != '\0') {
            return std::nullopt;
        }
    }
    return TAdjournedNames{read[0], read[1]};
}

} // namespace

QByteArray EncodeAdjourned(int32_t whiteId, int32_t blackId, double whiteTime, double blackTime,
                           const QString& tablePath, const QByteArray& moves,
                           const std::optional<TAdjournedNames>& names) {
    // Zero-filled, which supplies the path's terminating zero and the padding behind the names.
    QByteArray bytes(AdjournHeaderSize, '\0');
    char* p = bytes.data();
    PutInt32(p + WhiteIdOffset, whiteId);
    PutInt32(p + BlackIdOffset, blackId);
    PutDouble(p + WhiteTimeOffset, whiteTime);
    PutDouble(p + BlackTimeOffset, blackTime);
    // A path of exactly AdjournPathSize bytes has no terminating zero; the decoder then takes the
    // whole field as the path and finds no names.
    const QByteArray path = ToWindows1251(tablePath).left(AdjournPathSize);
    std::memcpy(p + PathOffset, path.constData(), static_cast<size_t>(path.size()));
    // Names go in only when the path, its zero and all the name bytes fit the field; otherwise the
    // file holds the path alone.
    if (names && AdjournNamesFit(tablePath, *names)) {
        const QByteArray behind = NamesBytes(*names);
        std::memcpy(p + PathOffset + path.size() + 1, behind.constData(),
                    static_cast<size_t>(behind.size()));
    }
    bytes.append(moves);
    return bytes;
}

bool AdjournPathFits(const QString& tablePath) {
    const QByteArray path = ToWindows1251(tablePath);
    // The round trip refuses characters Windows-1251 cannot hold, and a zero byte would end the
    // path early.
    return path.size() <= AdjournPathSize && !path.contains('\0') &&
           FromWindows1251(path) == tablePath;
}

bool AdjournNamesFit(const QString& tablePath, const TAdjournedNames& names) {
    return AdjournPathFits(tablePath) &&
           ToWindows1251(tablePath).size() + 1 + NamesBytes(names).size() <= AdjournPathSize;
}

QString AdjournTablePath(const QString& tablePath, const QString& dataDir,
                         const TAdjournedNames& names) {
    if (tablePath.isEmpty()) {
        return {};
    }
    QString relative;
    const QDir data(dataDir);
    // A relative form is tried only for an absolute table path and a known data folder; e.g. with
    // data folder /d, table /d/t/x gives t/x, while /e/x gives ../e/x and is dropped.
    if (!dataDir.isEmpty() && QFileInfo(tablePath).isAbsolute()) {
        relative = QDir::cleanPath(data.relativeFilePath(tablePath));
        // Only a table inside the data folder: one beside it may be anywhere.
        if (relative.startsWith(u".."_s) || QFileInfo(relative).isAbsolute()) {
            relative.clear();
        }
    }
    // First choice is a form with room for the names as well, the path as given before the
    // relative one; failing that, either form alone; failing both, no path.
    for (const QString& path : {tablePath, relative}) {
        if (!path.isEmpty() && AdjournNamesFit(path, names)) {
            return path;
        }
    }
    for (const QString& path : {tablePath, relative}) {
        if (!path.isEmpty() && AdjournPathFits(path)) {
            return path;
        }
    }
    return {};
}

QString ResolveAdjournTablePath(const QString& stored, const QString& dataDir) {
    // Empty and absolute paths come back unchanged, while a relative one is read against the data
    // folder, the inverse of AdjournTablePath.
    if (stored.isEmpty() || QFileInfo(stored).isAbsolute()) {
        return stored;
    }
    return QDir::cleanPath(QDir(dataDir).filePath(stored));
}

bool DecodeAdjourned(const QByteArray& bytes, TAdjournedGame& game, QString& error) {
    const QString damaged = u"Файл отложенной партии повреждён."_s;
    // Moves are two bytes each, so an odd tail means the file was cut or damaged.
    if (bytes.size() < AdjournHeaderSize || (bytes.size() - AdjournHeaderSize) % 2 != 0) {
        error = damaged;
        return false;
    }
    const char* p = bytes.constData();
    TAdjournedGame read;
    read.WhiteId = GetInt32(p + WhiteIdOffset);
    read.BlackId = GetInt32(p + BlackIdOffset);
    read.WhiteTime = GetDouble(p + WhiteTimeOffset);
    read.BlackTime = GetDouble(p + BlackTimeOffset);
    // A NaN or infinite clock is refused.
    if (!std::isfinite(read.WhiteTime) || !std::isfinite(read.BlackTime)) {
        error = damaged;
        return false;
    }
    const QByteArrayView pathField(p + PathOffset, AdjournPathSize);
    const qsizetype zero = pathField.indexOf('\0');
    // No zero means the path fills the whole field.
    read.TablePath = FromWindows1251(zero < 0 ? pathField : pathField.first(zero));
    if (zero >= 0) {
        read.Names = ReadNames(pathField, zero);
    }
    const qsizetype count = (bytes.size() - AdjournHeaderSize) / 2;
    read.Moves.reserve(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const auto from = static_cast<uint8_t>(p[AdjournHeaderSize + 2 * i]);
        const auto to = static_cast<uint8_t>(p[AdjournHeaderSize + 2 * i + 1]);
        // Each square byte may be 0 to 64; anything higher rejects the whole file.
        if (from > LastSquare || to > LastSquare) {
            error = damaged;
            return false;
        }
        read.Moves.push_back({from, to});
    }
    // Filled into a local first, so game is left untouched whenever false is returned.
    game = std::move(read);
    return true;
}

bool SaveAdjournFile(const QString& path, int32_t whiteId, int32_t blackId, double whiteTime,
                     double blackTime, const QString& tablePath, const QByteArray& moves,
                     QString& error, const std::optional<TAdjournedNames>& names) {
    // Refused before any byte is written, since the decoder would reject an odd move area.
    if (moves.size() % 2 != 0) {
        error = u"Ходы партии записаны не полностью; партия не отложена."_s;
        return false;
    }
    return WriteWholeFile(
        path, EncodeAdjourned(whiteId, blackId, whiteTime, blackTime, tablePath, moves, names),
        error);
}

bool LoadAdjournFile(const QString& path, TAdjournedGame& game, QString& error) {
    QByteArray bytes;
    // Size-limit and read errors come from ReadWholeFile, whose message is passed on unchanged.
    if (ReadWholeFile(path, MaxAdjournFileSize, bytes, error) != TReadStatus::Ok) {
        return false;
    }
    if (!DecodeAdjourned(bytes, game, error)) {
        // The decoder's message is replaced by one that names the file.
        error = u"Файл отложенной партии «%1» повреждён."_s.arg(path);
        return false;
    }
    return true;
}
