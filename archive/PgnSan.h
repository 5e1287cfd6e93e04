#pragma once
// One move of standard algebraic notation, found on the board: "Nbd7", "exd6", "O-O-O",
// "e8=Q+" and the forms older files use ("0-0", "e8Q", "Ng1-f3", "e4:d5").

#include "archive/PgnReader.h"

#include <string_view>

class TBoardRules;

// The one move san names for the side to move on board. False with problem ("недопустимый
// ход «Nf7»") when it names no legal move, more than one, or cannot be read.
bool ResolvePgnMove(const TBoardRules& board, std::string_view san, TPgnMove& move,
                    QString& problem);

// Clears what the board's own game keeps that would stop a read game: the repetition list and
// the move count past the record's end.
void FreePgnBoard(TBoardRules& board);
