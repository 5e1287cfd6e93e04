#pragma once
// The chunk cipher of the player file: every call enciphers or deciphers the first count
// bytes (1..256) of one 256-byte chunk in place with an 8-byte key.
//
// What callers rely on:
//  - only the first count bytes of the chunk change;
//  - the result is exactly count bytes long for every count, multiples of 8 or not;
//  - DecodeArrayDES undoes EncodeArrayDES for the same key and count;
//  - every call stands alone: no state is carried from one call to the next.
// A count outside 1..256 changes nothing.

#include <array>
#include <cstdint>

inline constexpr int DesChunkSize = 256;
using DesChunk = std::array<uint8_t, DesChunkSize>;
using DesKey = std::array<uint8_t, 8>;

void EncodeArrayDES(DesChunk& data, const DesKey& key, int32_t count);
void DecodeArrayDES(DesChunk& data, const DesKey& key, int32_t count);
