// "Players.rat" of any content: whole records are read and a tail is dropped; what is read
// is written back and read again unchanged. The input is taken as the deciphered content
// (enciphered here first), so that the fuzzer steers the record fields themselves; the raw
// input is read as a file too. Run with -max_len=25000 so that inputs hold whole records.

#include "FuzzTargets.h"

#include "players/CryptStream.h"
#include "players/PlayerFile.h"

namespace {

void CheckRecords(const std::vector<PlayerRecord>& records, size_t size) {
    FuzzCheck(records.size() == size / PlayerRecordSize, "whole records are read, a tail not");
    for (const PlayerRecord& p : records) {
        FuzzCheck(p.Name.size() <= PlayerNameLength, "a name fits its field");
        FuzzCheck(p.Password.size() <= PlayerPasswordLength, "a password fits its field");
    }
    FuzzCheck(DecodePlayers(EncodePlayers(records)) == records,
              "records written and read again come back as they were");
}

} // namespace

int FuzzPlayerFile(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QByteArray file = input;
    CryptStream(file, true);
    CheckRecords(DecodePlayers(file), size);
    CheckRecords(DecodePlayers(input), size);
    return 0;
}
