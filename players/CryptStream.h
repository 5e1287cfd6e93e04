#pragma once
// Enciphering of the player file: the content is cut into chunks of 256 bytes counted from
// its start (the last chunk holds what remains, 1..256 bytes) and each chunk goes through
// the chunk cipher alone, with the player file key. The length never changes.

#include "platform/Des64.h"

#include <QByteArray>

#include <functional>

// The only key of the player file: five Windows-1251 letters and the bytes 0A 0D 00.
inline constexpr DesKey PlayerFileKey = {0xFC, 0xC6, 0xE7, 0xA2, 0xA3, 0x8D, 0x8C, 0x36};

// One chunk through the cipher: count bytes at the start of chunk, enciphered or deciphered.
using TChunkCipher = std::function<void(DesChunk& chunk, int32_t count, bool encipher)>;

// Enciphers (encipher = true) or deciphers the whole of stream in place.
void CryptStream(QByteArray& stream, bool encipher);

// The same with another chunk cipher in place of the DES calls (tests count the calls).
void CryptStream(QByteArray& stream, bool encipher, const TChunkCipher& cipher);
