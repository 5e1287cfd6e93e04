#pragma once
// How a game ends, in one place for every way of playing it: the main window and the
// table player on the command line both turn what happened on the board, on the clocks
// or with an outside program into the same verdict — the result, the message shown, the
// record line and what the archive keeps.

#include "archive/GameArchive.h"
#include "players/PlayerRecord.h"

#include <QString>

struct TGameVerdict {
    GameResult Result = 0; // 1 White won, 0 drawn, -1 Black won
    QString Message;       // shown to the players; empty: nothing is shown
    int MessageMs = 0;     // how long the message stays; 0: until it is closed
    QString Line;          // appended to the move record
    TTermination Termination = TTermination::Normal;
    QString Comment; // the archive's words for the end; empty: the message, else the line

    // The archive's comment: Comment, else the message, else the line.
    QString ArchiveComment() const;
};

namespace Referee {
// The side to move is mated.
TGameVerdict Mate(bool whiteToMove);
TGameVerdict StaleMate();
TGameVerdict Threefold();
TGameVerdict NoMatingMaterial();
TGameVerdict MoveLimit();
// The side that has just moved gives up: its own score fell below its resign level. On the
// board that side is the one not to move.
TGameVerdict Resigned(bool whiteToMove);
// A flag fell. The side without mating material on the board scores a draw instead of the loss.
TGameVerdict FlagFell(bool white, bool noMatingMaterial);
// The computer accepted a draw offered to it.
TGameVerdict DrawAgreed();
// An outside program failed while playing white or black: it loses, and the message says
// who it was and what happened. illegalMove: it answered a move the rules do not allow
// (else it crashed, could not start or stopped answering).
TGameVerdict ProgramFailed(bool white, const QString& playerName, const QString& fault,
                           bool illegalMove);

// Whether the computer that has just moved resigns with its score, and whether it accepts a
// draw offered with it: the same levels the built-in engine uses.
inline bool ResignsWith(int score, int resignLevel) {
    return score < resignLevel;
}
inline bool AcceptsDrawWith(int score, int drawLevel) {
    return score < drawLevel;
}

// The search depth a computer player keeps for the rest of the game after a move made with
// score: a forced mate in sight (above 9500) needs two plies less, down to no less than 1
// ply from a depth above 2. The player file keeps its own value.
inline int DepthAfterMove(int depth, int score) {
    return score > 9500 && depth > 2 ? depth - 2 : depth;
}

// A flag falls with one tenth of a second or less on the clock.
inline constexpr qint64 FlagMarginMs = 100;
inline bool FlagFalls(qint64 msLeft) {
    return msLeft <= FlagMarginMs;
}

// The whole minutes of a clock that the engine limits its depth with: hours × 60 + minutes,
// the seconds dropped; a clock below zero counts as none.
inline int WholeMinutes(qint64 msLeft) {
    return msLeft <= 0 ? 0 : int(msLeft / 60000);
}
} // namespace Referee
