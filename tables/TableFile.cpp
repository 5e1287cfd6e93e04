// The table file of TFixtureTable: N, the results matrix row by row and the participant
// records, little-endian, with no header or checksum.

#include "tables/FixtureTable.h"

#include "players/FileBytes.h"
#include "players/ShortString.h"

#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace {

// Participant record: inclusion number, player id, name as a 21-byte short string, 3 zeros.
constexpr int InclusionOffset = 0;
// Offsets within one participant record.
constexpr int IdOffset = 4;
constexpr int NameOffset = 8;
// The name's length byte, its characters and three zero bytes must fill the record exactly.
static_assert(NameOffset + 1 + ParticipantNameLength + 3 == ParticipantRecordSize);

// Computed in 64 bits so that 4·n² cannot overflow; n = 2 gives 4 + 16 + 2 records.
qint64 TableFileSize(qint64 n) {
    return 4 + 4 * n * n + qint64(ParticipantRecordSize) * n;
}

} // namespace

QByteArray TFixtureTable::SaveToBytes() const {
    QByteArray bytes;
    bytes.reserve(TableFileSize(FSize));
    AppendInt32(bytes, FSize);
    for (int32_t v : FResults) {
        AppendInt32(bytes, v);
    }
    for (const TParticipant& p : FParticipants) {
        // Zero-initialised, so padding and unused name bytes are written as zeros.
        char record[ParticipantRecordSize] = {};
        PutInt32(record + InclusionOffset, p.InclusionNumber);
        PutInt32(record + IdOffset, p.PlayerId);
        WriteShortString(record + NameOffset, ParticipantNameLength, p.Name);
        bytes.append(record, ParticipantRecordSize);
    }
    return bytes;
}

bool TFixtureTable::LoadFromBytes(const QByteArray& bytes, QString& error) {
    const QString damaged = u"Неверный формат файла таблицы."_s;
    if (bytes.size() < 4) {
        error = damaged;
        return false;
    }
    // N is read with the same little-endian layout the writer uses.
    const int32_t n = GetInt32(bytes.constData());
    // The length is checked against N before anything is sized from it.
    if (n < 0 || n > MaxFixtureSize || bytes.size() != TableFileSize(n)) {
        error = damaged;
        return false;
    }
    // The table is built apart and moved in only at the end; this table's language is kept.
    TFixtureTable loaded;
    loaded.FLanguage = FLanguage;
    loaded.SetFixtureSize(n);
    const char* p = bytes.constData() + 4;
    for (int32_t& v : loaded.FResults) {
        v = GetInt32(p);
        p += 4;
    }
    for (TParticipant& participant : loaded.FParticipants) {
        participant.InclusionNumber = GetInt32(p + InclusionOffset);
        participant.PlayerId = GetInt32(p + IdOffset);
        participant.Name = ReadShortString(p + NameOffset, ParticipantNameLength);
        p += ParticipantRecordSize;
    }
    // Lets the loaded table update whatever depends on its results before it replaces this one.
    loaded.ResultsChanged();
    *this = std::move(loaded);
    return true;
}

bool TFixtureTable::SaveToFile(const QString& path, QString& error) const {
    return WriteWholeFile(path, SaveToBytes(), error);
}

bool TFixtureTable::LoadFromFile(const QString& path, QString& error) {
    QByteArray bytes;
    // The largest valid file's size is the read limit.
    if (ReadWholeFile(path, TableFileSize(MaxFixtureSize), bytes, error) != TReadStatus::Ok) {
        return false;
    }
    if (!LoadFromBytes(bytes, error)) {
        // LoadFromBytes's message is replaced by one that names the file.
        error = u"Файл таблицы «%1» повреждён: его длина не соответствует числу участников."_s.arg(
            path);
        return false;
    }
    return true;
}
