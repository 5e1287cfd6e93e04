/*
 * Cuts the stream into 256-byte pieces from its start. Each piece is copied into one reused
 * DesChunk, ciphered there for count bytes and copied back. The short overload supplies the DES
 * calls with the player file key.
 */
#include "players/CryptStream.h"

#include <algorithm>
#include <cstring>

void CryptStream(QByteArray& stream, bool encipher) {
    CryptStream(stream, encipher, [](DesChunk& chunk, int32_t count, bool forward) {
        if (forward) {
            EncodeArrayDES(chunk, PlayerFileKey, count);
        } else {
            DecodeArrayDES(chunk, PlayerFileKey, count);
        }
    });
}

void CryptStream(QByteArray& stream, bool encipher, const TChunkCipher& cipher) {
    const qsizetype size = stream.size();
    char* data = stream.data(); // detaches once, so the chunks can be written in place
    DesChunk chunk{};
    for (qsizetype position = 0; position < size; position += DesChunkSize) {
        // A 600-byte stream gives counts 256, 256 and 88; an empty one makes no cipher call.
        const auto count = static_cast<int32_t>(std::min<qsizetype>(DesChunkSize, size - position));
        std::memcpy(chunk.data(), data + position, static_cast<size_t>(count));
        cipher(chunk, count, encipher);
        std::memcpy(data + position, chunk.data(), static_cast<size_t>(count));
    }
}
