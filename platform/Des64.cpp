#include "platform/Des64.h"

#include <nettle/cfb.h>
#include <nettle/des.h>

// The mode is single DES in 64-bit cipher feedback (CFB-64, NIST SP 800-38A) with an
// all-zero initialisation vector that every call starts afresh. CFB turns the block cipher
// into a stream of key bytes, so a chunk keeps its length whatever the count: the last,
// partial block simply uses the first bytes of its key block.

namespace {

constexpr std::array<uint8_t, DES_BLOCK_SIZE> ChunkIv{};

// nettle's modes call the block cipher through this exact signature.
void DesBlock(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

bool CountInRange(int32_t count) {
    return count >= 1 && count <= DesChunkSize;
}

void PrepareKey(des_ctx& ctx, const DesKey& key) {
    // The return value only tells weak keys apart; the key schedule is set either way and
    // the parity bits are ignored, which is what an 8-byte constant key needs.
    static_cast<void>(des_set_key(&ctx, key.data()));
}

} // namespace

void EncodeArrayDES(DesChunk& data, const DesKey& key, int32_t count) {
    if (!CountInRange(count)) {
        return;
    }
    des_ctx ctx;
    PrepareKey(ctx, key);
    std::array<uint8_t, DES_BLOCK_SIZE> iv = ChunkIv;
    cfb_encrypt(&ctx, DesBlock, DES_BLOCK_SIZE, iv.data(), static_cast<size_t>(count), data.data(),
                data.data());
}

void DecodeArrayDES(DesChunk& data, const DesKey& key, int32_t count) {
    if (!CountInRange(count)) {
        return;
    }
    des_ctx ctx;
    PrepareKey(ctx, key);
    std::array<uint8_t, DES_BLOCK_SIZE> iv = ChunkIv;
    cfb_decrypt(&ctx, DesBlock, DES_BLOCK_SIZE, iv.data(), static_cast<size_t>(count), data.data(),
                data.data());
}
