#pragma once
// The tournament table whose game is being played, and the table logic of a game: which
// pairing a grid cell picks and who plays White, entering the result and saving the file,
// and re-attaching the table of a resumed game.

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

class TTableInPlay {
public:
    TFixtureTable Table;
    QString Path; // empty while no table is in play

    // A pairing was taken from table, read from path: that table is now in play. The table
    // merely looked at in the choosing window does not replace it until then.
    void Take(const TFixtureTable& table, const QString& path);

    // Enters a finished game for White's and Black's ids and rewrites the table file. Ids
    // that are not both participants change nothing, and the file is still rewritten.
    bool RecordTableResult(int32_t whiteId, int32_t blackId, int32_t r, QString& error);

    // Resuming an adjourned game: reads the table at path and puts it in play.
    TReopenResult ReopenTable(const QString& path, QString& error);

    // The path an adjourned game stores: that of the table in play for a table game,
    // otherwise empty.
    QString TablePathForAdjourn(bool tableGame) const { return tableGame ? Path : QString(); }
};
