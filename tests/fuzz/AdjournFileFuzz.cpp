// ".adj" of any content: refused when shorter than its header, with an odd trailing byte,
// a square number above 64 or a clock that is not a number; otherwise read completely.

#include "FuzzTargets.h"

#include "game/AdjournFile.h"

#include <cmath>

int FuzzAdjournFile(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TAdjournedGame game;
    QString error;
    if (!DecodeAdjourned(bytes, game, error)) {
        FuzzCheck(!error.isEmpty(), "a refused game has a message");
        FuzzCheck(game.Moves.empty(), "a refused game leaves the result untouched");
        return 0;
    }
    FuzzCheck(size >= AdjournHeaderSize, "a game shorter than its header is refused");
    FuzzCheck(game.Moves.size() == (size - AdjournHeaderSize) / 2, "every half-move is read");
    FuzzCheck(std::isfinite(game.WhiteTime) && std::isfinite(game.BlackTime),
              "the clocks are numbers");
    QByteArray moves;
    for (const TAdjournedMove& m : game.Moves) {
        FuzzCheck(m.From <= 64 && m.To <= 64, "squares lie on the board");
        moves.append(char(m.From));
        moves.append(char(m.To));
    }
    // Written again, the moves and clocks come back the same.
    const QByteArray again = EncodeAdjourned(game.WhiteId, game.BlackId, game.WhiteTime,
                                             game.BlackTime, game.TablePath, moves);
    FuzzCheck(again.size() == bytes.size() && again.mid(0, 24) == bytes.mid(0, 24) &&
                  again.mid(AdjournHeaderSize) == bytes.mid(AdjournHeaderSize),
              "a game written again gives the same ids, clocks and moves");
    return 0;
}
