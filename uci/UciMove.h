#pragma once
// Moves between the board's squares (1 = a8 .. 64 = h1) and UCI's text ("e2e4", "e7e8q"), and
// the "position …" command that tells a program the game so far.

#include <QString>
#include <optional>
#include <vector>

struct TUciMove {
    int From = 0;
    int To = 0;
    char Promotion = 0; // 'q', 'r', 'b' or 'n' when a pawn promotes, else 0
    bool operator==(const TUciMove&) const = default;
};

// "e2e4" gives {E2, E4, 0}, "e7e8q" gives {E7, E8, 'q'}; anything else, "0000" included, none.
std::optional<TUciMove> UciMoveFromText(const QString& text);

// The text of a move; an empty text when a square is not on the board or the promotion is not
// one of q r b n (upper case is read as lower case).
QString UciMoveText(const TUciMove& move);

// "position startpos moves e2e4 e7e5" when startFen is empty, else "position fen <fen> moves …";
// " moves" is left out when there are none. An empty text when a move cannot be written.
QString UciPositionCommand(const QString& startFen, const std::vector<TUciMove>& moves);
