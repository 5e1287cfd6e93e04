#pragma once
// Reading games in Portable Game Notation, in two levels. The listing runs once over a whole
// file and keeps each game's tags, its place in the file and a count of its half-moves,
// without checking a single move: fast enough for a file of many thousands of games. The
// full reading of one game takes its text again and plays every move through the board's
// rules, so that a game that reads is a game that replays. A game that does not read is
// named with its number in the file and the line of the fault, and the other games still
// load.
//
// The text is UTF-8 (a byte-order mark is skipped); a tag value that is not valid UTF-8 is
// taken as Latin-1, the older PGN encoding. Any bytes at all are read without harm.

#include "board/Squares.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

class TBoardRules;

// Files larger than this are refused: no collection of games comes near it.
inline constexpr qint64 PgnFileLimit = qint64(256) * 1024 * 1024;
// A game with more half-moves is taken as damaged (the longest possible game has fewer).
inline constexpr int PgnMoveLimit = 12000;

struct TPgnTag {
    QString Name;
    QString Value;
};

// What the listing keeps of one game.
struct TPgnGameHeader {
    int Number = 0;    // 1 for the file's first game
    int Line = 1;      // line of the game's first character
    qint64 Offset = 0; // the game's text in the file: from its first tag (or move) ...
    qint64 Length = 0; // ... to the end of its result
    // Half-moves in the main line, as counted without reading them (variations left out).
    int Plies = 0;

    std::vector<TPgnTag> Tags; // as they stand in the file
    // The tags most often shown; empty when the game has none. (A tag of these repeated
    // begins the next game: the one before lacked its result.)
    QString Event, Site, Date, Round, White, Black, Result;
    QString WhiteElo, BlackElo, TimeControl, Termination, PlyCount;

    // The value of the first tag of that name; empty when there is none.
    QString Tag(QStringView name) const;
    // A rating or count as a number; 0 when the tag is absent or not a number.
    static int TagNumber(const QString& value);
};

// One half-move as read: enough for a board to replay it.
struct TPgnMove {
    uint8_t From = None;
    uint8_t To = None;
    char Promotion = 0; // 'q', 'r', 'b' or 'n' for a pawn reaching the last rank, else 0
    QString San;        // as written, marks included ("exd8=Q+", "Nf3!?")
    QString Comment;    // the comments that follow it, joined by a space (not the last move's)
};

struct TPgnGame {
    TPgnGameHeader Header;
    QString StartFen;        // the starting position as a FEN; empty: the standard one
    int FirstMoveNumber = 1; // the number of the first move (from the FEN)
    bool BlackStarts = false;
    QString StartComment; // the comments before the first move
    std::vector<TPgnMove> Moves;
    // The comments after the last move (the end message of an archived game); a game without
    // moves keeps its comments here.
    QString FinalComment;
    QString Result; // "1-0", "0-1", "1/2-1/2" or "*"
};

// A game that could not be read.
struct TPgnError {
    int Game = 0;    // its number in the file
    int Line = 0;    // the line of the fault
    QString Problem; // "недопустимый ход «Nf7»"
    // "Партия 3, строка 41: недопустимый ход «Nf7»."
    QString Message() const;
};

// --- The listing -------------------------------------------------------------------------

// The games of a PGN text (a whole file's bytes). A raised stop flag ends the listing early
// with the games found so far.
std::vector<TPgnGameHeader> ListPgnText(const QByteArray& text,
                                        const std::atomic<bool>* stop = nullptr);
// The same for a file; false with a Russian message when it cannot be read or is too large.
bool ListPgnFile(const QString& path, std::vector<TPgnGameHeader>& games, QString& error,
                 const std::atomic<bool>* stop = nullptr);

// --- The full reading of one game --------------------------------------------------------

// Reads the game header lists in text (the bytes the listing was made from). False when the
// game is damaged (error says where) or header does not fit text.
bool ReadPgnGame(const QByteArray& text, const TPgnGameHeader& header, TPgnGame& game,
                 TPgnError& error);
// The same, taking only the game's own bytes from the file. False with a Russian message
// when the file cannot be read, has changed since the listing, or the game is damaged.
bool ReadPgnGameFromFile(const QString& path, const TPgnGameHeader& header, TPgnGame& game,
                         QString& error);

// --- Every game of a file ----------------------------------------------------------------

struct TPgnImport {
    std::vector<TPgnGame> Games; // the games that read, in file order
    std::vector<TPgnError> Errors;
};

TPgnImport ReadPgnText(const QByteArray& text);
// False with a Russian message when the file cannot be read at all; a file that reads may
// still have damaged games in result.Errors.
bool ReadPgnFile(const QString& path, TPgnImport& result, QString& error);

// --- Replaying a game ----------------------------------------------------------------------

// Sets board to the game's starting position (a new game on it). False when the game's
// FEN does not paste, which a game that was read never has.
bool SetUpPgnStart(TBoardRules& board, const TPgnGame& game);
// Plays one read move on board the way the reader checked it: with its promotion piece, and
// without the board's own game limits in the way (a game from another program may go on
// past a threefold repetition or past move 256, which the board's game would end at). The
// board's record is not kept across those limits. False when the move is not legal there.
bool PlayPgnMove(TBoardRules& board, const TPgnMove& move);
