// ".adj" of any content: refused when shorter than its header, with an odd trailing byte,
// a square number above 64 or a clock that is not a number; otherwise read completely.

#include "game/AdjournFile.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TAdjournedGame game;
    QString error;
    if (!DecodeAdjourned(bytes, game, error)) {
        if (error.isEmpty() || !game.Moves.empty()) {
            std::abort();
        }
        return 0;
    }
    if (size < AdjournHeaderSize || game.Moves.size() != (size - AdjournHeaderSize) / 2 ||
        !std::isfinite(game.WhiteTime) || !std::isfinite(game.BlackTime)) {
        std::abort();
    }
    QByteArray moves;
    for (const TAdjournedMove& m : game.Moves) {
        if (m.From > 64 || m.To > 64) {
            std::abort();
        }
        moves.append(char(m.From));
        moves.append(char(m.To));
    }
    // Written again, the moves and clocks come back the same.
    const QByteArray again = EncodeAdjourned(game.WhiteId, game.BlackId, game.WhiteTime,
                                             game.BlackTime, game.TablePath, moves);
    if (again.size() != bytes.size() || again.mid(0, 24) != bytes.mid(0, 24) ||
        again.mid(AdjournHeaderSize) != bytes.mid(AdjournHeaderSize)) {
        std::abort();
    }
    return 0;
}
