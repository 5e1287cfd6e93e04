#pragma once
// The archive of finished games: "Games.pgn" in the data folder, standard PGN in UTF-8, one
// game appended each time a game ends with a result. An append rewrites the file as a
// whole (the old bytes, then the new game) and replaces it only once everything is
// written, so a crash or a full disk leaves the archive as it was.

#include "players/PlayerRecord.h"

#include <QDate>
#include <QString>

class TBoardRules;

// The archive's file name in the data folder.
QString ArchiveFileName();

// How a game ended, in PGN's words.
enum class TTermination {
    Normal,          // mate, stalemate, repetition, material, the move limit, resigned, agreed
    TimeForfeit,     // a flag fell
    Adjudication,    // the result was awarded
    Abandoned,       // an outside program stopped playing: it crashed or stopped answering
    RulesInfraction, // an outside program answered a move that is not legal
};

// What the archive keeps of a game beyond its moves.
struct TArchivedGame {
    QString Event; // the table's name for a table game, else the program's
    QDate Date;    // the day the game began; invalid: unknown
    QString White;
    QString Black;
    int WhiteElo = 0; // the ratings the players brought to the game
    int BlackElo = 0;
    GameResult Result = 0;
    int TimeControl = 0; // seconds on each clock at the start; 0 or less: unknown
    TTermination Termination = TTermination::Normal;
    QString Comment; // the end in words, after the last move
};

// The Event of a game: the base name of its table file ("Кубок" for ".../Кубок.tbl"), or
// "Борвиды" outside a table.
QString ArchiveEvent(const QString& tablePath);

// The game recorded on board with its archive tags: the roster (Round "-"), WhiteElo,
// BlackElo, TimeControl, Termination, PlyCount, SetUp/FEN for a game that did not start
// from the standard position, the moves and the comment before the result.
QString ArchivedGamePgn(const TBoardRules& board, const TArchivedGame& game);

// Appends the text of one game (UTF-8) to the archive at path, making the file when there
// is none. An existing file that cannot be read, or that is not a plain file, is left
// alone; on any failure the archive stays byte for byte as it was, and error holds the
// reason in Russian.
bool AppendToArchive(const QString& path, const QString& gameText, QString& error);
