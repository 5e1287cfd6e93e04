// "Players.rat" of any content: whole records are read and a tail is dropped; what is read
// is written back and read again unchanged. The input is taken as the deciphered content
// (enciphered here first), so that the fuzzer steers the record fields themselves; the raw
// input is read as a file too. Run with -max_len=25000 so that inputs hold whole records.

#include "players/CryptStream.h"
#include "players/PlayerFile.h"

#include <cstdlib>

namespace {

void CheckRecords(const std::vector<PlayerRecord>& records, size_t size) {
    if (records.size() != size / PlayerRecordSize) {
        std::abort();
    }
    for (const PlayerRecord& p : records) {
        if (p.Name.size() > PlayerNameLength || p.Password.size() > PlayerPasswordLength) {
            std::abort();
        }
    }
    // Written and read again, the records come back as they were.
    if (DecodePlayers(EncodePlayers(records)) != records) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QByteArray file = input;
    CryptStream(file, true);
    CheckRecords(DecodePlayers(file), size);
    CheckRecords(DecodePlayers(input), size);
    return 0;
}
