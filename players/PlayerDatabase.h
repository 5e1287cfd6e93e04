#pragma once
// The player database the selection window keeps: the list of players sorted by rating,
// the two players chosen for the current game and the player file behind them. Every
// change is a whole-file rewrite; a failed operation leaves the file and the fields as
// they were and returns false with a Russian message in error.

#include "players/PlayerRecord.h"

#include <QString>

#include <functional>
#include <vector>

// Enters a finished table game in the table in play and saves the table file. The window
// plugs its RecordTableResult in here.
using TTableResultHook =
    std::function<bool(int32_t whiteId, int32_t blackId, GameResult r, QString& error)>;

// Stable sort by rating, highest first: players of equal rating keep their order.
void SortPlayers(std::vector<PlayerRecord>& players);

class TPlayerDatabase {
public:
    explicit TPlayerDatabase(QString playerFilePath = {});

    QString PlayerFilePath;
    std::vector<PlayerRecord> PlayerList; // sorted by rating after LoadPlayers
    PlayerRecord WhitePlayer;
    PlayerRecord BlackPlayer;
    bool TableGame = false; // the chosen pair comes from a tournament table
    TTableResultHook TableResultHook;

    // Reads the player file into PlayerList and sorts it. No file is an empty list.
    bool LoadPlayers(QString& error);

    // Sorts PlayerList, folds in WhitePlayer and BlackPlayer by PlayerId when foldChosen
    // (an id of 0 matches nothing) and rewrites the file.
    bool SavePlayers(bool foldChosen, QString& error);

    // Adds record at the end of the file. PlayerList is not touched: it is sorted again
    // when the file is next read.
    bool AppendPlayer(const PlayerRecord& record, QString& error);

    // Rewrites the file without the player whose PlayerId is r; every larger PlayerId goes
    // down by one, in the file and in PlayerList, so the ids stay 1..N.
    bool RemovePlayer(int32_t r, QString& error);

    // Rewrites the file from PlayerList as it stands, without sorting (after an edit).
    bool RewritePlayers(QString& error);

    // Reads the file again and copies the first player with PlayerId id into record.
    // record.PlayerId is 0 when there is no such player (its other fields stay as they
    // were). False only when the file cannot be read.
    bool FindPlayer(int32_t id, PlayerRecord& record, QString& error);

    // After a game: refreshes both chosen players from the file, counts the game, moves
    // the rating points, rewrites the file and, for a table game, calls the table hook.
    // A missing or unreadable file, or a result other than 1, 0, -1, changes nothing.
    bool RecordResult(GameResult r, QString& error);
};
