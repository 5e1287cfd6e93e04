#pragma once
// The tournament table whose game is being played, and the table logic of a game: which
// pairing a grid cell picks and who plays White, entering the result and saving the file,
// and re-attaching the table of a resumed game.

#include "players/StoredPlayer.h"
#include "tables/FixtureTable.h"

#include <QString>

#include <cstdint>
#include <optional>

struct TPairing {
    int WhiteIndex = -1; // 0-based participants
    int BlackIndex = -1;
    int32_t WhiteId = 0;
    int32_t BlackId = 0;
};

// The pairing picked by the grid cell (column, row), with colours by the colour rule, when
// it is still to play. The cell of p against q and the cell of q against p give the same;
// name, score and place cells, the diagonal and played pairings give none.
std::optional<TPairing> PairingForCell(const TFixtureTable& table, int column, int row);

enum class TReopenResult {
    Reopened, // the table file was read: the game is a table game again
    Missing,  // no such file: the game goes on outside any table
    Failed,   // the file exists but cannot be read or is damaged
};

// The participants of table as the players of today (by their stored ids and names).
std::vector<TIdentified> IdentifyParticipants(const TFixtureTable& table,
                                              const std::vector<PlayerRecord>& players);

// Gives every participant its player's id of today. One whose player cannot be told
// (removed, or a name several players share) gets 0, so no two rows claim the same id.
void RenumberParticipants(TFixtureTable& table, const std::vector<TIdentified>& identified);

// The row of a side of an adjourned game: the participant with its id and name, else the
// only participant of its name; by id alone when the game kept no names. -1: none.
int RowOfStoredPlayer(const TFixtureTable& table, const TStoredPlayer& player);

class TTableInPlay {
public:
    TFixtureTable Table;
    QString Path;      // empty while no table is in play
    int WhiteRow = -1; // the rows of the game's two players, once a pairing is taken
    int BlackRow = -1;

    // A pairing was taken from table, read from path: that table is now in play. The table
    // merely looked at in the choosing window does not replace it until then.
    void Take(const TFixtureTable& table, const QString& path, int whiteRow = -1,
              int blackRow = -1);

    // The pairing of rows whiteRow and blackRow of table (read from path) is to be played:
    // both players are found among players by their stored ids and names and put into
    // white and black, and the table goes in play with today's ids (the file gets them when
    // it is next written). A participant removed from the players, or one whose name
    // several players share, refuses the pairing with a Russian message; nothing changes.
    bool TakePairing(const TFixtureTable& table, const QString& path, int whiteRow, int blackRow,
                     const std::vector<PlayerRecord>& players, PlayerRecord& white,
                     PlayerRecord& black, QString& error);

    // Enters a finished game for White's and Black's ids and rewrites the table file. Ids
    // that are not both participants change nothing, and the file is still rewritten.
    bool RecordTableResult(int32_t whiteId, int32_t blackId, int32_t r, QString& error);
    // The same for the two players' records: each goes into the row of the pairing taken
    // when that row bears its name (ids may have moved since, by a removal), else into the
    // row of its id when the name there agrees. Players who are not both participants
    // change nothing, and the file is still rewritten.
    bool RecordTableGame(const PlayerRecord& white, const PlayerRecord& black, int32_t r,
                         QString& error);

    // Resuming an adjourned game: reads the table at path and puts it in play.
    TReopenResult ReopenTable(const QString& path, QString& error);

    // Resuming an adjourned table game: reads the table at path, finds the game's two sides
    // in it and among players, and puts it in play as TakePairing does. Failed (with a
    // Russian message, nothing changed) when the file cannot be read, when a side is not in
    // the table, or when its player is removed or cannot be told from another.
    TReopenResult ReopenTableGame(const QString& path, const TStoredPlayer& whiteSide,
                                  const TStoredPlayer& blackSide,
                                  const std::vector<PlayerRecord>& players, PlayerRecord& white,
                                  PlayerRecord& black, QString& error);

    // The path an adjourned game stores: that of the table in play for a table game,
    // otherwise empty.
    QString TablePathForAdjourn(bool tableGame) const { return tableGame ? Path : QString(); }

private:
    int RowOf(const PlayerRecord& player, int pairingRow) const;
    // Reads the table file at path for a resumed game: Missing when there is none.
    TReopenResult ReadForReopen(const QString& path, TFixtureTable& loaded, QString& error) const;
};
