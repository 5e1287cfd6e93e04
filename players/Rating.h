#pragma once
// The rating update after a game: rating points move from the loser to the winner by a
// fixed table of White's expected score, so the sum of the two ratings stays the same.

#include "players/PlayerRecord.h"

#include <cstdint>

// White's expected score (0, 10, ..., 100) for d = White's rating - Black's rating.
int32_t ExpectedScore(int64_t d);

// Whether r is one of the three results: 1 White won, 0 draw, -1 Black won.
bool IsGameResult(GameResult r);

// The points White gains (and Black loses) for result r, -10..+10; 0 for anything that is
// not a game result.
int32_t RatingDelta(int32_t whiteRating, int32_t blackRating, GameResult r);

// Counters and ratings of both players after result r. Records of any content are taken as
// they are; counters and ratings stop at the int32 limits instead of wrapping around.
void ApplyGameResult(PlayerRecord& white, PlayerRecord& black, GameResult r);
