#pragma once
// One player as the player file stores it: 8252 bytes, little-endian.
//
//   0  Name      short string, 20 characters      36  Wins      48  Rating
//  21  Password  short string, 12 characters      40  Losses    52  PlayerId
//  34  2 bytes of padding                         44  Draws
//  56  the engine parameters, 1340 bytes (SearchDepth first)
// 1396 reserved, 6856 bytes: zero in new records and kept as read when rewritten

#include "engine/EngineParameters.h"

#include <QString>

#include <array>
#include <cstdint>

inline constexpr int PlayerRecordSize = 8252;
inline constexpr int PlayerNameLength = 20;
inline constexpr int PlayerPasswordLength = 12;
inline constexpr int32_t NewPlayerRating = 1900;

inline constexpr int PlayerNameOffset = 0;
inline constexpr int PlayerPasswordOffset = 21;
inline constexpr int PlayerWinsOffset = 36;
inline constexpr int PlayerLossesOffset = 40;
inline constexpr int PlayerDrawsOffset = 44;
inline constexpr int PlayerRatingOffset = 48;
inline constexpr int PlayerIdOffset = 52;
inline constexpr int PlayerEngineOffset = 56;
inline constexpr int PlayerReservedOffset = 1396;
inline constexpr int PlayerReservedSize = PlayerRecordSize - PlayerReservedOffset;

static_assert(PlayerEngineOffset + 4 * EngineParameterCount == PlayerReservedOffset);
static_assert(PlayerReservedSize == 6856);

// GameResult: 1 = White won, 0 = draw, -1 = Black won.
using GameResult = int32_t;

struct PlayerRecord {
    QString Name;     // written cut to 20 Windows-1251 characters
    QString Password; // written cut to 12; empty = no password
    int32_t Wins = 0;
    int32_t Losses = 0;
    int32_t Draws = 0;
    int32_t Rating = 0;
    int32_t PlayerId = 0;    // 1..N, also the photo number; 0 = no player
    EngineParameters Engine; // meaningful only when Engine.SearchDepth > 0
    std::array<uint8_t, PlayerReservedSize> Reserved{};

    bool IsComputer() const { return Engine.SearchDepth > 0; }

    bool operator==(const PlayerRecord&) const = default;
};

// Serialises record into exactly PlayerRecordSize bytes at dst.
void WritePlayerRecord(const PlayerRecord& record, char* dst);

// Reads a record from exactly PlayerRecordSize bytes at src. Any content is accepted:
// over-long length bytes of the name and password are cut to their fields.
PlayerRecord ReadPlayerRecord(const char* src);

// A new player with the given name, password and id: no games, rating 1900, a person.
PlayerRecord NewPlayer(const QString& name, const QString& password, int32_t playerId);
