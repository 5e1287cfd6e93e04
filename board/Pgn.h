#pragma once
// The board's game in Portable Game Notation, the text every chess program reads: the seven
// tags, the starting position when it is not the standard one, and the moves in standard
// algebraic notation ("Nbd7", "exd6", "O-O-O", "e8=Q+", "Rd8#").

#include <QString>

#include <map>
#include <utility>
#include <vector>

class TBoardRules;

// The seven tags of the roster. An empty value is written as "?" ("????.??.??" for the
// date); Result is "1-0", "0-1", "1/2-1/2" or "*", anything else is written as "*".
struct TPgnTags {
    QString Event;
    QString Site;
    QString Date; // "2024.05.17"
    QString Round;
    QString White;
    QString Black;
    QString Result;
};

// The game recorded on board as PGN. The moves are those of the record from its first
// half-move to its end, replayed from the position before the first of them, so that the
// text replays exactly; a record that stops being legal somewhere (it cannot, for a game
// played on the board) ends its move text there. A promotion takes the piece that stands
// on its square afterwards. Lines of the move text stay under 80 characters.
QString GamePgn(const TBoardRules& board, const TPgnTags& tags);

// What a game keeps beyond the roster, for an archive of games.
struct TPgnExtras {
    // Further tags, written after the roster in this order. A name that is not a PGN
    // symbol (letters, digits, "_") or that the writer gives itself (the roster, SetUp,
    // FEN, PlyCount) is left out; an empty value is written as "?".
    std::vector<std::pair<QString, QString>> Tags;
    // A PlyCount tag: the number of half-moves the move text holds.
    bool PlyCount = false;
    // A comment "{...}" after the last move, before the result; none when empty. Braces
    // and line breaks in it become parentheses and spaces.
    QString FinalComment;
    // Comments inside the move text: after the half-move of that number (1 = the first one
    // written), 0 before the first move; written like the final comment. A number past the
    // last half-move written is left out.
    std::map<int, QString> MoveComments;
};

// The same game with the extras: the roster, the extra tags, PlyCount, SetUp and FEN.
QString GamePgn(const TBoardRules& board, const TPgnTags& tags, const TPgnExtras& extras);

// The move from -> to (board squares) in standard algebraic notation for the side to move
// on position, with "+" or "#"; promotion is the letter a pawn reaching the last rank
// becomes ('q', 'r', 'b' or 'n', either case). Empty when the move is not legal there.
QString SanMove(const TBoardRules& position, int from, int to, char promotion = 'q');

// One half-move of a game as other chess programs are told it: the board's squares and, for
// a promotion, the piece letter ('q', 'r', 'b' or 'n'; 0 otherwise).
struct TGameMove {
    int From = 0;
    int To = 0;
    char Promotion = 0;
};

// The game recorded on board as a chess program needs it: the position before its first
// half-move as FEN (empty when that is the standard start) and the half-moves since, the
// same ones GamePgn writes.
struct TRecordedGame {
    QString StartFen;
    std::vector<TGameMove> Moves;
};
TRecordedGame RecordedGame(const TBoardRules& board);

// The half-move from -> to on position in the program's own notation, as the move record
// writes it: "Кg1-f3", "e5:d6", "O-O".
QString RecordMoveText(const TBoardRules& position, int from, int to);

// A line of moves from the position on board in the program's own notation, with move
// numbers: "12. ...,Кg8-f6 13. e2-e4" ("O-O" for castling, ":" for a capture). The line ends
// at its first move that is not legal there.
QString RecordNotationLine(const TBoardRules& board, const std::vector<TGameMove>& moves);

// The result tag for a GameResult: 1 "1-0", 0 "1/2-1/2", -1 "0-1".
QString PgnResult(int gameResult);

// Writes text as UTF-8 to path, replacing the file atomically. On failure the old file is
// untouched and error holds a Russian message.
bool SavePgnFile(const QString& path, const QString& text, QString& error);
