#pragma once
// The adjourned-game file (".adj"), little-endian, no header or checksum:
//
//    0  White's PlayerId (int32)            24  the table path: 80 bytes, Windows-1251,
//    4  Black's PlayerId (int32)                zero bytes after it; all zero outside a table
//    8  White's time left (double, days)   104  two bytes per half-move in playing order:
//   16  Black's time left (double, days)        origin square, destination square (1..64)
//
// The file ends after the last half-move; there is no count.

#include <QByteArray>
#include <QString>

#include <cstdint>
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

struct TAdjournedGame {
    int32_t WhiteId = 0;
    int32_t BlackId = 0;
    double WhiteTime = 0; // fractions of a day
    double BlackTime = 0;
    QString TablePath; // empty outside a table
    std::vector<TAdjournedMove> Moves;
};

// The file's bytes. moves is what the board's WriteMoves produces, origin and destination
// of every half-move; a path longer than 80 bytes is cut to its first 80.
QByteArray EncodeAdjourned(int32_t whiteId, int32_t blackId, double whiteTime, double blackTime,
                           const QString& tablePath, const QByteArray& moves);

// Whether the table path survives the 80-byte Windows-1251 field unchanged; when it does
// not, a resumed game cannot find its table and goes on outside it.
bool AdjournPathFits(const QString& tablePath);

// Reads the bytes of an ".adj" file into game. Refused, with a Russian message and game
// untouched: fewer than 104 bytes, an odd byte after the moves, a square number above 64,
// a clock that is not a finite number.
bool DecodeAdjourned(const QByteArray& bytes, TAdjournedGame& game, QString& error);

// Writes the file at path (replacing it atomically) or reads it back.
bool SaveAdjournFile(const QString& path, int32_t whiteId, int32_t blackId, double whiteTime,
                     double blackTime, const QString& tablePath, const QByteArray& moves,
                     QString& error);
bool LoadAdjournFile(const QString& path, TAdjournedGame& game, QString& error);
