/*
 * Converts between the player file's bytes and record vectors, and reads or writes the file whole.
 * Decoding deciphers the content in place, then slices it into fixed-size records. Encoding lays
 * out every record first and enciphers the complete buffer last.
 */
#include "players/PlayerFile.h"

#include "players/CryptStream.h"
#include "players/ShortString.h"

#include <algorithm>

std::vector<PlayerRecord> DecodePlayers(QByteArray content) {
    CryptStream(content, false);
    // Integer division: 2 × 8252 + 100 bytes gives two records, and the 100-byte tail is ignored.
    const qsizetype count = content.size() / PlayerRecordSize;
    std::vector<PlayerRecord> records;
    records.reserve(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        records.push_back(ReadPlayerRecord(content.constData() + i * PlayerRecordSize));
    }
    return records;
}

QByteArray EncodePlayers(const std::vector<PlayerRecord>& records) {
    QByteArray content(static_cast<qsizetype>(records.size()) * PlayerRecordSize, '\0');
    for (size_t i = 0; i < records.size(); ++i) {
        WritePlayerRecord(records[i],
                          content.data() + static_cast<qsizetype>(i) * PlayerRecordSize);
    }
    CryptStream(content, true);
    return content;
}

TReadStatus ReadPlayerFile(const QString& path, std::vector<PlayerRecord>& records,
                           QString& error) {
    // Cleared first, so both Missing and Failed leave records empty.
    records.clear();
    QByteArray content;
    const TReadStatus status = ReadWholeFile(path, MaxPlayerFileSize, content, error);
    if (status == TReadStatus::Ok) {
        records = DecodePlayers(std::move(content));
    }
    return status;
}

bool WritePlayerFile(const QString& path, const std::vector<PlayerRecord>& records,
                     QString& error) {
    return WriteWholeFile(path, EncodePlayers(records), error);
}

const PlayerRecord* FindPlayerByName(const std::vector<PlayerRecord>& records,
                                     const QString& name) {
    // The name is cut the same way the file stores it, so a name longer than 20 characters still
    // matches its stored form.
    const QString stored = CutToShortString(name, PlayerNameLength);
    const auto it = std::find_if(records.begin(), records.end(),
                                 [&stored](const PlayerRecord& p) { return p.Name == stored; });
    return it == records.end() ? nullptr : &*it;
}
