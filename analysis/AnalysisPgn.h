#pragma once
// An archived game written anew with what an analysis found: the game's own tags, moves and
// comments, and after each analysed move a comment with the engine's score and line. The
// archive itself is never written; the text goes to a file of its own.

#include "archive/PgnReader.h"

#include <QString>

#include <map>

// game as PGN with comments: comments[n] follows the n-th half-move (0: before the first
// move), after any comment the game had there. False, with a Russian message, when the
// game does not replay.
bool AnalysedGamePgn(const TPgnGame& game, const std::map<int, QString>& comments, QString& text,
                     QString& error);
