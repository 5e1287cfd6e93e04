/*
 * Lays a PlayerRecord out at fixed offsets in a record-sized buffer and reads it back.
 * ForEachEngineValue walks the engine parameters in one order for both directions, so writing and
 * reading step through the same offsets. A field added to the walk shifts every later value in the
 * file layout. The template takes const parameters when writing and mutable ones when reading.
 */
#include "players/PlayerRecord.h"

#include "players/FileBytes.h"
#include "players/ShortString.h"

#include <cstring>

namespace {

// The engine parameters in their stored order, one int32 after another.
template <typename Params, typename Visit> void ForEachEngineValue(Params& p, Visit&& visit) {
    visit(p.SearchDepth);
    for (auto& v : p.PieceValues) {
        visit(v);
    }
    for (auto* table :
         {&p.PawnTable, &p.KnightTable, &p.BishopTable, &p.RookTable, &p.QueenTable}) {
        for (auto& v : *table) {
            visit(v);
        }
    }
    visit(p.DrawLevel);
    visit(p.ResignLevel);
    visit(p.DoubledPawn);
    visit(p.PassedPawn);
    visit(p.IsolatedPawn);
    visit(p.RookOpenFile);
    visit(p.RookHalfOpenFile);
    visit(p.MaxPositions);
}

} // namespace

void WritePlayerRecord(const PlayerRecord& record, char* dst) {
    // Zeroes everything before the reserved block, so gaps and unused string bytes are written as
    // zeros. The reserved block is then copied whole, so a record keeps the bytes it was read
    // with.
    std::memset(dst, 0, PlayerReservedOffset);
    WriteShortString(dst + PlayerNameOffset, PlayerNameLength, record.Name);
    WriteShortString(dst + PlayerPasswordOffset, PlayerPasswordLength, record.Password);
    PutInt32(dst + PlayerWinsOffset, record.Wins);
    PutInt32(dst + PlayerLossesOffset, record.Losses);
    PutInt32(dst + PlayerDrawsOffset, record.Draws);
    PutInt32(dst + PlayerRatingOffset, record.Rating);
    PutInt32(dst + PlayerIdOffset, record.PlayerId);
    char* p = dst + PlayerEngineOffset;
    // Each value takes 4 bytes, and p moves on by 4 after every value.
    ForEachEngineValue(record.Engine, [&p](int32_t v) {
        PutInt32(p, v);
        p += 4;
    });
    std::memcpy(dst + PlayerReservedOffset, record.Reserved.data(), PlayerReservedSize);
}

PlayerRecord ReadPlayerRecord(const char* src) {
    PlayerRecord record;
    record.Name = ReadShortString(src + PlayerNameOffset, PlayerNameLength);
    record.Password = ReadShortString(src + PlayerPasswordOffset, PlayerPasswordLength);
    record.Wins = GetInt32(src + PlayerWinsOffset);
    record.Losses = GetInt32(src + PlayerLossesOffset);
    record.Draws = GetInt32(src + PlayerDrawsOffset);
    record.Rating = GetInt32(src + PlayerRatingOffset);
    record.PlayerId = GetInt32(src + PlayerIdOffset);
    const char* p = src + PlayerEngineOffset;
    // The int32_t& parameter binds to the record's own engine fields, so each value read lands
    // directly in place.
    ForEachEngineValue(record.Engine, [&p](int32_t& v) {
        v = GetInt32(p);
        p += 4;
    });
    std::memcpy(record.Reserved.data(), src + PlayerReservedOffset, PlayerReservedSize);
    return record;
}

PlayerRecord NewPlayer(const QString& name, const QString& password, int32_t playerId) {
    PlayerRecord record;
    // Cut when the player is created, so the in-memory name already equals what the file will hold
    // and FindPlayerByName matches it.
    record.Name = CutToShortString(name, PlayerNameLength);
    record.Password = CutToShortString(password, PlayerPasswordLength);
    // Only the name, password, rating and id are set. The remaining fields keep PlayerRecord's
    // defaults.
    record.Rating = NewPlayerRating;
    record.PlayerId = playerId;
    return record;
}
