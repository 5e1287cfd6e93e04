#pragma once
// "Players.rat": the player records back to back, enciphered as a whole, with no header,
// count or checksum. N is the deciphered size divided by 8252; an incomplete tail is
// ignored when read and gone after the next rewrite.

#include "players/FileBytes.h"
#include "players/PlayerRecord.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The largest player file that is read (about 32 000 players); a larger one is refused.
inline constexpr qint64 MaxPlayerFileSize = qint64(PlayerRecordSize) * 32768;

// The plain records of content, which is deciphered first. Whole records only.
std::vector<PlayerRecord> DecodePlayers(QByteArray content);

// The enciphered file content holding records in their order.
QByteArray EncodePlayers(const std::vector<PlayerRecord>& records);

// Reads the player file at path into records, in file order. A missing file gives
// Missing and no records; a file that cannot be read gives Failed and a Russian error.
TReadStatus ReadPlayerFile(const QString& path, std::vector<PlayerRecord>& records, QString& error);

// The first of records whose name is name, as the file stores it (cut to 20 characters),
// or nullptr. Tools that play as a stored computer player look it up this way.
const PlayerRecord* FindPlayerByName(const std::vector<PlayerRecord>& records, const QString& name);

// Replaces the player file at path by records, atomically.
bool WritePlayerFile(const QString& path, const std::vector<PlayerRecord>& records, QString& error);
