/*
 * Checks CryptStream, which enciphers or deciphers a byte buffer in place in chunks of 256 bytes
 * counted from the start, handing each chunk to a cipher callable. A counting cipher records every
 * chunk length and still applies the DES routines with the player-file key, so the chunk layout
 * can be checked while the output stays real. Other cases cover round trips, chunks that do not
 * affect each other, empty input, and Qt data shared with another array.
 */
#include "players/CryptStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Byte i is i*13 plus i/256, cut to a char, so each 256-byte chunk holds a different pattern.
QByteArray Content(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = char(i * 13 + i / 256);
    }
    return bytes;
}

// Passes every chunk on to the real cipher and notes its length.
struct CountingCipher {
    std::vector<int32_t> counts;
    void operator()(DesChunk& chunk, int32_t count, bool encipher) {
        counts.push_back(count);
        if (encipher) {
            EncodeArrayDES(chunk, PlayerFileKey, count);
        } else {
            DecodeArrayDES(chunk, PlayerFileKey, count);
        }
    }
};

struct ChunkCase {
    qsizetype size;
    size_t calls;
    int32_t last;
};

TEST(CryptStream, CutsChunksOf256FromTheStart) {
    const ChunkCase cases[] = {
        {8252, 33, 60},         // one player: 32 x 256 + 60
        {41260, 162, 44},       // five players: 41260 = 161 x 256 + 44
        {8252 * 64, 2063, 256}, // 60 x 64 is a multiple of 256
        {256, 1, 256},          // exactly 256 left is one whole chunk
        {257, 2, 1},
        {1, 1, 1},
    };
    for (const auto& c : cases) {
        for (bool encipher : {true, false}) {
            QByteArray stream = Content(c.size);
            CountingCipher counter;
            // std::ref lets the test read counter.counts afterwards even if CryptStream copies its
            // cipher argument.
            CryptStream(stream, encipher, std::ref(counter));
            ASSERT_EQ(counter.counts.size(), c.calls) << c.size;
            EXPECT_EQ(counter.counts.back(), c.last) << c.size;
            // Every chunk but the last must be whole; for example, 8252 bytes give 32 calls of 256
            // and then one of 60.
            for (size_t i = 0; i + 1 < counter.counts.size(); ++i) {
                EXPECT_EQ(counter.counts[i], 256);
            }
            EXPECT_EQ(stream.size(), c.size);
        }
    }
}

TEST(CryptStream, EmptyStreamMakesNoCall) {
    QByteArray stream;
    CountingCipher counter;
    CryptStream(stream, true, std::ref(counter));
    EXPECT_TRUE(counter.counts.empty());
    EXPECT_TRUE(stream.isEmpty());
}

TEST(CryptStream, DecipheringRestoresTheContent) {
    for (qsizetype size : {1, 60, 255, 256, 257, 8252, 41260}) {
        const QByteArray plain = Content(size);
        QByteArray stream = plain;
        CryptStream(stream, true);
        // The enciphered bytes must differ from the plain ones, so a cipher that does nothing
        // cannot pass.
        EXPECT_NE(stream, plain) << size;
        CryptStream(stream, false);
        EXPECT_EQ(stream, plain) << size;
    }
}

TEST(CryptStream, EachChunkStandsAlone) {
    // A change in the second chunk leaves the first and third enciphered as before.
    QByteArray a = Content(768);
    QByteArray b = a;
    // Byte 300 lies in the second chunk, bytes 256 to 511.
    b[300] = char(b[300] ^ 1);
    CryptStream(a, true);
    CryptStream(b, true);
    EXPECT_EQ(a.left(256), b.left(256));
    EXPECT_NE(a.mid(256, 256), b.mid(256, 256));
    EXPECT_EQ(a.mid(512), b.mid(512));
}

TEST(CryptStream, SharedDataIsNotTouched) {
    const QByteArray original = Content(600);
    QByteArray copy = original; // shares the data until written
    // Writing the copy must not show through the array it shares data with, so the original still
    // equals a fresh Content(600).
    CryptStream(copy, true);
    EXPECT_EQ(original, Content(600));
}

} // namespace
