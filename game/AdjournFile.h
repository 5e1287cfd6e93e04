#pragma once
// The adjourned-game file (".adj"), little-endian, no header or checksum:
//
//    0  White's PlayerId (int32)            24  the table path: 80 bytes, Windows-1251,
//    4  Black's PlayerId (int32)                zero bytes after it; all zero outside a table
//    8  White's time left (double, days)   104  two bytes per half-move in playing order:
//   16  Black's time left (double, days)        origin square, destination square (1..64)
//
// The file ends after the last half-move; there is no count.
//
// The path is read up to its first zero byte and the rest of its field is padding. When
// they fit there, the two players' names follow that zero: the tag "Name", then White's
// and Black's name as short strings (a length byte, at most 20 Windows-1251 bytes), then
// zero bytes to the end of the field. A reader that knows nothing of them sees the same
// path; one that does learns who the ids meant when the game was adjourned.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

inline constexpr int AdjournHeaderSize = 104;
inline constexpr int AdjournPathSize = 80;
// The largest ".adj" file that is read: far more half-moves than any game has.
inline constexpr qint64 MaxAdjournFileSize = AdjournHeaderSize + 2 * 100000;

struct TAdjournedMove {
    uint8_t From = 0; // the board's square numbers: 1 = a8 ... 64 = h1
    uint8_t To = 0;

    bool operator==(const TAdjournedMove&) const = default;
};

// The two players' names kept after the table path.
struct TAdjournedNames {
    QString White;
    QString Black;

    bool operator==(const TAdjournedNames&) const = default;
};

struct TAdjournedGame {
    int32_t WhiteId = 0;
    int32_t BlackId = 0;
    double WhiteTime = 0; // fractions of a day
    double BlackTime = 0;
    QString TablePath; // empty outside a table
    // The players' names, when the file keeps them (none in an older file, or beside a
    // path that left no room, or when the tag or their lengths are damaged).
    std::optional<TAdjournedNames> Names;
    std::vector<TAdjournedMove> Moves;
};

// The file's bytes. moves is what the board's WriteMoves produces, origin and destination
// of every half-move; a path longer than 80 bytes is cut to its first 80. The names (cut
// to 20 characters) go behind the path when both fit in its field, else they are left out.
QByteArray EncodeAdjourned(int32_t whiteId, int32_t blackId, double whiteTime, double blackTime,
                           const QString& tablePath, const QByteArray& moves,
                           const std::optional<TAdjournedNames>& names = std::nullopt);

// Whether the table path survives the 80-byte Windows-1251 field unchanged; when it does
// not, a resumed game cannot find its table and goes on outside it.
bool AdjournPathFits(const QString& tablePath);
// Whether the names fit behind that path in the same field.
bool AdjournNamesFit(const QString& tablePath, const TAdjournedNames& names);

// The table path an adjourned game keeps, so that it finds its table again: the path as
// it is when it fits the field (with the names, if possible), else the path relative to
// dataDir when the table lies inside that folder and the relative path fits. Empty when
// neither fits: the game can then be kept only without its table.
QString AdjournTablePath(const QString& tablePath, const QString& dataDir,
                         const TAdjournedNames& names);
// The table file a kept path names: a relative path lies in dataDir.
QString ResolveAdjournTablePath(const QString& stored, const QString& dataDir);

// Reads the bytes of an ".adj" file into game. Refused, with a Russian message and game
// untouched: fewer than 104 bytes, an odd byte after the moves, a square number above 64,
// a clock that is not a finite number.
bool DecodeAdjourned(const QByteArray& bytes, TAdjournedGame& game, QString& error);

// Writes the file at path (replacing it atomically) or reads it back.
bool SaveAdjournFile(const QString& path, int32_t whiteId, int32_t blackId, double whiteTime,
                     double blackTime, const QString& tablePath, const QByteArray& moves,
                     QString& error, const std::optional<TAdjournedNames>& names = std::nullopt);
bool LoadAdjournFile(const QString& path, TAdjournedGame& game, QString& error);
