/*
 * Keeps the player list and the chosen pair in step with the player file. Each operation builds a
 * complete record vector and writes it whole through WritePlayerFile, and only after that write
 * succeeds does it replace PlayerList, so a failed write leaves memory as it was. Loading and
 * saving sort by rating, RewritePlayers keeps the current order, and AppendPlayer works from the
 * file alone. RecordResult does its whole job on a copy of the database and commits the copy's
 * fields once the save has succeeded.
 */
#include "players/PlayerDatabase.h"

#include "players/PlayerFile.h"
#include "players/Rating.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

void SortPlayers(std::vector<PlayerRecord>& players) {
    // Stable, so two players with 1200 points stay in the order the file had them.
    std::stable_sort(
        players.begin(), players.end(),
        [](const PlayerRecord& a, const PlayerRecord& b) { return a.Rating > b.Rating; });
}

TPlayerDatabase::TPlayerDatabase(QString playerFilePath)
    : PlayerFilePath(std::move(playerFilePath)) {}

bool TPlayerDatabase::LoadPlayers(QString& error) {
    std::vector<PlayerRecord> records;
    if (ReadPlayerFile(PlayerFilePath, records, error) == TReadStatus::Failed) {
        return false;
    }
    SortPlayers(records);
    PlayerList = std::move(records);
    return true;
}

bool TPlayerDatabase::SavePlayers(bool foldChosen, QString& error) {
    std::vector<PlayerRecord> records = PlayerList;
    SortPlayers(records);
    // The chosen players' in-memory records overwrite their entries, so the results applied to
    // WhitePlayer and BlackPlayer reach the file. If both share an id, BlackPlayer is the one
    // written.
    if (foldChosen) {
        for (PlayerRecord& entry : records) {
            if (entry.PlayerId == 0) {
                continue;
            }
            if (entry.PlayerId == WhitePlayer.PlayerId) {
                entry = WhitePlayer;
            }
            if (entry.PlayerId == BlackPlayer.PlayerId) {
                entry = BlackPlayer;
            }
        }
    }
    if (!WritePlayerFile(PlayerFilePath, records, error)) {
        return false;
    }
    PlayerList = std::move(records);
    return true;
}

bool TPlayerDatabase::AppendPlayer(const PlayerRecord& record, QString& error) {
    std::vector<PlayerRecord> records;
    // Missing is not a failure here: records stays empty, and the write creates a file holding
    // just the new record.
    if (ReadPlayerFile(PlayerFilePath, records, error) == TReadStatus::Failed) {
        return false;
    }
    // The records are rewritten whole, so an incomplete tail of the old file is dropped
    // here; the new record always starts on a record boundary.
    records.push_back(record);
    return WritePlayerFile(PlayerFilePath, records, error);
}

bool TPlayerDatabase::RemovePlayer(int32_t r, QString& error) {
    std::vector<PlayerRecord> records;
    records.reserve(PlayerList.size());
    for (const PlayerRecord& entry : PlayerList) {
        if (entry.PlayerId == r) {
            continue;
        }
        records.push_back(entry);
        // Example: with ids 1 to 5, removing 3 turns 4 and 5 into 3 and 4. PlayerList keeps its
        // order and is not sorted again.
        if (entry.PlayerId > r) {
            --records.back().PlayerId;
        }
    }
    if (!WritePlayerFile(PlayerFilePath, records, error)) {
        return false;
    }
    PlayerList = std::move(records);
    return true;
}

bool TPlayerDatabase::RewritePlayers(QString& error) {
    return WritePlayerFile(PlayerFilePath, PlayerList, error);
}

bool TPlayerDatabase::FindPlayer(int32_t id, PlayerRecord& record, QString& error) {
    // Cleared first, so a failed load also reads as "not found".
    record.PlayerId = 0;
    // Reloading replaces PlayerList with the sorted file content, as a side effect of the lookup.
    if (!LoadPlayers(error)) {
        return false;
    }
    const auto it = std::find_if(PlayerList.begin(), PlayerList.end(),
                                 [id](const PlayerRecord& p) { return p.PlayerId == id; });
    if (it != PlayerList.end()) {
        record = *it;
    }
    return true;
}

bool TPlayerDatabase::RecordResult(GameResult r, QString& error) {
    if (!IsGameResult(r)) {
        error = u"Неизвестный результат партии: %1."_s.arg(r);
        return false;
    }
    std::vector<PlayerRecord> records;
    switch (ReadPlayerFile(PlayerFilePath, records, error)) {
    case TReadStatus::Ok:
        break;
    // Unlike AppendPlayer, a missing file is an error here, because there are no players to
    // credit.
    case TReadStatus::Missing:
        error = u"Файл игроков «%1» не найден; результат партии не записан."_s.arg(PlayerFilePath);
        return false;
    case TReadStatus::Failed:
        return false;
    }

    // Work on copies: if the file cannot be written, the fields stay as they were.
    TPlayerDatabase next = *this;
    for (const PlayerRecord& entry : records) {
        if (entry.PlayerId == 0) {
            continue;
        }
        if (entry.PlayerId == WhitePlayer.PlayerId) {
            next.WhitePlayer = entry;
        }
        if (entry.PlayerId == BlackPlayer.PlayerId) {
            next.BlackPlayer = entry;
        }
    }
    next.PlayerList = std::move(records);
    // Applied to the copies only. The subsequent SavePlayers(true) folds the updated pair into
    // next.PlayerList before writing.
    ApplyGameResult(next.WhitePlayer, next.BlackPlayer, r);
    if (!next.SavePlayers(true, error)) {
        return false;
    }
    PlayerList = std::move(next.PlayerList);
    WhitePlayer = next.WhitePlayer;
    BlackPlayer = next.BlackPlayer;

    // The hook runs only after the player file has been written and the fields committed, so a
    // false from the hook leaves those changes in place.
    if (TableGame && TableResultHook) {
        return TableResultHook(WhitePlayer.PlayerId, BlackPlayer.PlayerId, r, error);
    }
    return true;
}
