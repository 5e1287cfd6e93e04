#include "game/AdjournFile.h"

#include "players/FileBytes.h"
#include "players/ShortString.h"

#include <cmath>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int WhiteIdOffset = 0;
constexpr int BlackIdOffset = 4;
constexpr int WhiteTimeOffset = 8;
constexpr int BlackTimeOffset = 16;
constexpr int PathOffset = 24;
static_assert(PathOffset + AdjournPathSize == AdjournHeaderSize);

constexpr uint8_t LastSquare = 64;

} // namespace

QByteArray EncodeAdjourned(int32_t whiteId, int32_t blackId, double whiteTime, double blackTime,
                           const QString& tablePath, const QByteArray& moves) {
    QByteArray bytes(AdjournHeaderSize, '\0');
    char* p = bytes.data();
    PutInt32(p + WhiteIdOffset, whiteId);
    PutInt32(p + BlackIdOffset, blackId);
    PutDouble(p + WhiteTimeOffset, whiteTime);
    PutDouble(p + BlackTimeOffset, blackTime);
    const QByteArray path = ToWindows1251(tablePath).left(AdjournPathSize);
    std::memcpy(p + PathOffset, path.constData(), static_cast<size_t>(path.size()));
    bytes.append(moves);
    return bytes;
}

bool AdjournPathFits(const QString& tablePath) {
    const QByteArray path = ToWindows1251(tablePath);
    return path.size() <= AdjournPathSize && !path.contains('\0') &&
           FromWindows1251(path) == tablePath;
}

bool DecodeAdjourned(const QByteArray& bytes, TAdjournedGame& game, QString& error) {
    const QString damaged = u"Файл отложенной партии повреждён."_s;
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
    if (!std::isfinite(read.WhiteTime) || !std::isfinite(read.BlackTime)) {
        error = damaged;
        return false;
    }
    const QByteArrayView pathField(p + PathOffset, AdjournPathSize);
    const qsizetype zero = pathField.indexOf('\0');
    read.TablePath = FromWindows1251(zero < 0 ? pathField : pathField.first(zero));
    const qsizetype count = (bytes.size() - AdjournHeaderSize) / 2;
    read.Moves.reserve(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const auto from = static_cast<uint8_t>(p[AdjournHeaderSize + 2 * i]);
        const auto to = static_cast<uint8_t>(p[AdjournHeaderSize + 2 * i + 1]);
        if (from > LastSquare || to > LastSquare) {
            error = damaged;
            return false;
        }
        read.Moves.push_back({from, to});
    }
    game = std::move(read);
    return true;
}

bool SaveAdjournFile(const QString& path, int32_t whiteId, int32_t blackId, double whiteTime,
                     double blackTime, const QString& tablePath, const QByteArray& moves,
                     QString& error) {
    if (moves.size() % 2 != 0) {
        error = u"Ходы партии записаны не полностью; партия не отложена."_s;
        return false;
    }
    return WriteWholeFile(
        path, EncodeAdjourned(whiteId, blackId, whiteTime, blackTime, tablePath, moves), error);
}

bool LoadAdjournFile(const QString& path, TAdjournedGame& game, QString& error) {
    QByteArray bytes;
    if (ReadWholeFile(path, MaxAdjournFileSize, bytes, error) != TReadStatus::Ok) {
        return false;
    }
    if (!DecodeAdjourned(bytes, game, error)) {
        error = u"Файл отложенной партии «%1» повреждён."_s.arg(path);
        return false;
    }
    return true;
}
