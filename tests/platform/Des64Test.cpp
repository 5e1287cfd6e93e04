#include "platform/Des64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

constexpr DesKey FileKey = {0xFC, 0xC6, 0xE7, 0xA2, 0xA3, 0x8D, 0x8C, 0x36};

DesChunk Pattern(uint8_t seed) {
    DesChunk chunk;
    for (size_t i = 0; i < chunk.size(); ++i) {
        chunk[i] = static_cast<uint8_t>(seed + i * 37);
    }
    return chunk;
}

// The counts where a tail shorter than a block can go wrong, and the chunk sizes the player
// file really uses (the last chunk of one record is 60 bytes, of five records 44).
class Des64Count : public ::testing::TestWithParam<int32_t> {};

TEST_P(Des64Count, ChangesOnlyTheFirstCountBytes) {
    const int32_t count = GetParam();
    const DesChunk plain = Pattern(3);
    DesChunk chunk = plain;
    EncodeArrayDES(chunk, FileKey, count);
    EXPECT_TRUE(std::equal(chunk.begin() + count, chunk.end(), plain.begin() + count));
    EXPECT_FALSE(std::equal(chunk.begin(), chunk.begin() + count, plain.begin()));

    DesChunk cipher = plain;
    DecodeArrayDES(cipher, FileKey, count);
    EXPECT_TRUE(std::equal(cipher.begin() + count, cipher.end(), plain.begin() + count));
}

INSTANTIATE_TEST_SUITE_P(TailsAndFileChunks, Des64Count,
                         ::testing::Values(1, 2, 7, 8, 9, 15, 16, 44, 60, 255, 256));

TEST(Des64, DecodeUndoesEncodeForEveryCount) {
    for (int32_t count = 1; count <= DesChunkSize; ++count) {
        const DesChunk plain = Pattern(static_cast<uint8_t>(count));
        DesChunk chunk = plain;
        EncodeArrayDES(chunk, FileKey, count);
        DecodeArrayDES(chunk, FileKey, count);
        ASSERT_EQ(chunk, plain) << "count " << count;
    }
}

TEST(Des64, EveryCountProcessesExactlyThatManyBytes) {
    // A shorter count gives the same leading bytes as a longer one (the mode is a stream),
    // and never touches a byte behind it.
    const DesChunk plain = Pattern(11);
    DesChunk full = plain;
    EncodeArrayDES(full, FileKey, DesChunkSize);
    for (int32_t count = 1; count <= DesChunkSize; ++count) {
        DesChunk chunk = plain;
        EncodeArrayDES(chunk, FileKey, count);
        ASSERT_TRUE(std::equal(chunk.begin(), chunk.begin() + count, full.begin())) << count;
        ASSERT_TRUE(std::equal(chunk.begin() + count, chunk.end(), plain.begin() + count)) << count;
    }
}

TEST(Des64, CallsCarryNoState) {
    const DesChunk plain = Pattern(5);
    DesChunk first = plain;
    EncodeArrayDES(first, FileKey, 60);

    // Other calls in between, with other data, counts and directions.
    DesChunk other = Pattern(99);
    EncodeArrayDES(other, FileKey, 256);
    DecodeArrayDES(other, FileKey, 13);
    EncodeArrayDES(other, DesKey{1, 2, 3, 4, 5, 6, 7, 8}, 100);

    DesChunk second = plain;
    EncodeArrayDES(second, FileKey, 60);
    EXPECT_EQ(first, second);
}

TEST(Des64, IsDesInSixtyFourBitCipherFeedbackWithAZeroIv) {
    // Known answer: DES under key 133457799BBCDFF1 turns 0123456789ABCDEF into
    // 85E813540F0AB405. In CFB-64 with a zero IV the first block's key stream is E(0), so
    // a first block of E(0) ^ 0123456789ABCDEF enciphers to 0123456789ABCDEF, and a zero
    // second block then enciphers to E(0123456789ABCDEF).
    const DesKey key = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    DesChunk zero{};
    EncodeArrayDES(zero, key, 8);
    const std::array<uint8_t, 8> block = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    const std::array<uint8_t, 8> expected = {0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05};

    DesChunk chunk{};
    for (size_t i = 0; i < 8; ++i) {
        chunk[i] = zero[i] ^ block[i];
    }
    EncodeArrayDES(chunk, key, 16);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), chunk.begin()));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), chunk.begin() + 8));
}

TEST(Des64, TheKeyMatters) {
    DesChunk a = Pattern(1);
    DesChunk b = a;
    EncodeArrayDES(a, FileKey, 256);
    EncodeArrayDES(b, DesKey{0xFC, 0xC6, 0xE7, 0xA2, 0xA3, 0x8D, 0x8C, 0x37 ^ 0x40}, 256);
    EXPECT_NE(a, b);
}

TEST(Des64, CountsOutsideTheChunkChangeNothing) {
    for (int32_t count : {0, -1, -256, 257, 1000, INT32_MIN, INT32_MAX}) {
        const DesChunk plain = Pattern(7);
        DesChunk chunk = plain;
        EncodeArrayDES(chunk, FileKey, count);
        DecodeArrayDES(chunk, FileKey, count);
        EXPECT_EQ(chunk, plain) << count;
        EncodeArrayDES(chunk, FileKey, count);
        EXPECT_EQ(chunk, plain) << count;
    }
}

} // namespace
