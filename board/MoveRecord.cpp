/*
 * Turns the game record into move-list lines with Russian piece letters, one line per move number
 * with Black's half after a comma, such as "1. e2-e4,e7-e5". It recounts HalfMoveClock over the
 * listed moves as it goes.
 */
#include "board/BoardRules.h"

#include <algorithm>
#include <cctype>

namespace {

QString PieceLetter(char c) {
    switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'k':
        return QStringLiteral("Кр");
    case 'q':
        return QStringLiteral("Ф");
    case 'r':
        return QStringLiteral("Л");
    case 'b':
        return QStringLiteral("С");
    case 'n':
        return QStringLiteral("К");
    default:
        return {};
    }
}

void ReplaceFirst(QString& t, const QString& what, const QString& with) {
    const qsizetype at = t.indexOf(what);
    if (at >= 0)
        t.replace(at, what.size(), with);
}

} // namespace

void TBoardRules::FillMoveRecord(QStringList& List) {
    HalfMoveClock = 0;
    // Nothing to list when the last move number is below the first; the clock stays 0.
    if (LastMoveNumber < FirstMoveNumber)
        return;
    const int last = std::min(LastMoveNumber, LastRecordedMove);
    for (int n = std::max(FirstMoveNumber, 0); n <= last; ++n) {
        for (int side = 0; side < 2; ++side) {
            // Stops at the half-move still to be played, e.g. LastMoveNumber 5 with White to move
            // ends after Black's half of move 4.
            if (n == LastMoveNumber && LastWhiteToMove == (side == 0))
                return;
            const MoveInfo& m = GameRecord[n][side];
            if (m.Board.size() < 64 || m.FromSq < 1 || m.FromSq > 64 || m.ToSq < 1 || m.ToSq > 64) {
                // A game that starts with Black's half-move has no White half for its first
                // move number: it gets a placeholder so that Black's half has its own line.
                const MoveInfo& black = GameRecord[n][1];
                const bool blackFollows = !(n == LastMoveNumber && !LastWhiteToMove);
                if (side == 0 && m.Board.empty() && blackFollows && black.Board.size() >= 64)
                    List.append(QString::number(n) + QStringLiteral(". ..."));
                continue;
            }
            QString t = side == 0 ? QString::number(n) + QStringLiteral(". ") : QString();
            // The stored position predates the move, so both the moved piece and any captured one
            // are still on it.
            const char piece = m.Board[m.FromSq - 1];
            const QString letter = PieceLetter(piece);
            // A pawn move or a capture resets the clock; any other move adds one.
            if (letter.isEmpty())
                HalfMoveClock = 0;
            else
                ++HalfMoveClock;
            t += letter;
            t += QLatin1String(SquareName(m.FromSq));
            if (m.Board[m.ToSq - 1] == ' ') {
                t += QLatin1Char('-');
            } else {
                t += QLatin1Char(':');
                HalfMoveClock = 0;
            }
            t += QLatin1String(SquareName(m.ToSq));
            // A king moving two files from home is rewritten as castling, e.g. "Крe1-g1" becomes
            // "O-O".
            ReplaceFirst(t, QStringLiteral("Крe1-g1"), QStringLiteral("O-O"));
            ReplaceFirst(t, QStringLiteral("Крe8-g8"), QStringLiteral("O-O"));
            ReplaceFirst(t, QStringLiteral("Крe1-c1"), QStringLiteral("O-O-O"));
            ReplaceFirst(t, QStringLiteral("Крe8-c8"), QStringLiteral("O-O-O"));
            if (side == 0) {
                List.append(t);
            } else if (!List.isEmpty()) {
                List.last() += QLatin1Char(',') + t;
            }
        }
    }
}
