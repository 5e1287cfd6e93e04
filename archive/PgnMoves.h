#pragma once
// The full reading of one scanned game: its starting position and every move, resolved on a
// board and checked by the board's rules.

#include "archive/PgnScanner.h"

#include <string_view>

class TBoardRules;

// The FEN of a tag in the form the board's paste reads (castling letters in order, the
// clock and move number filled in). False when it does not describe a position.
bool NormalizePgnFen(const QString& fen, QString& normalized, int& moveNumber, bool& black);

// The one move san names for the side to move on board. False with problem ("недопустимый
// ход «Nf7»") when it names no legal move, more than one, or cannot be read.
bool ResolvePgnMove(const TBoardRules& board, std::string_view san, TPgnMove& move,
                    QString& problem);

// Clears what the board's own game keeps that would stop a read game: the repetition list and
// the move count past the record's end.
void FreePgnBoard(TBoardRules& board);

// Reads the moves of a scanned game into game (its Header already set). False with error.
bool ReadScannedGame(const TScannedGame& scanned, TPgnGame& game, TPgnError& error);
