/*
 * Maps grid cells to pairings, matches table participants to today's players, and keeps the table
 * in play. TTableInPlay holds the table, its path and the rows of the current game; an empty Path
 * means no table, and recording then refuses. TakePairing identifies both players, renumbers a
 * copy of the table and stores it through Take. RecordTableResult and RecordTableGame enter a
 * result and rewrite the whole file. ReopenTableGame reads the file through ReadForReopen, finds
 * both sides with RowOfStoredPlayer and then goes through TakePairing.
 */
#include "tables/TableInPlay.h"

#include "tables/ColourRule.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

std::optional<TPairing> PairingForCell(const TFixtureTable& table, int column, int row) {
    // Participant k's results column is k + 2 and its row k + 1; ordering i and j makes a cell and
    // its mirror identical, e.g. (5, 2) gives i = 1, j = 3.
    const int a = column - 2;
    const int b = row - 1;
    const int i = std::min(a, b);
    const int j = std::max(a, b);
    if (!table.IsUnplayed(j, i)) {
        return std::nullopt;
    }
    // WhiteOfPairing takes 1-based numbers and returns White's number, or 0 when it names neither.
    const int32_t white = WhiteOfPairing(table.FixtureSize(), i + 1, j + 1);
    if (white == 0) {
        return std::nullopt;
    }
    TPairing pairing;
    pairing.WhiteIndex = white - 1;
    // Whoever is not White plays Black: White 2 with i = 1 makes Black j.
    pairing.BlackIndex = white == i + 1 ? j : i;
    pairing.WhiteId = table.GetParticipant(pairing.WhiteIndex).PlayerId;
    pairing.BlackId = table.GetParticipant(pairing.BlackIndex).PlayerId;
    return pairing;
}

std::vector<TIdentified> IdentifyParticipants(const TFixtureTable& table,
                                              const std::vector<PlayerRecord>& players) {
    std::vector<TStoredPlayer> stored;
    for (const TParticipant& p : table.Participants()) {
        stored.push_back({p.PlayerId, p.Name});
    }
    return IdentifyPlayers(players, stored);
}

void RenumberParticipants(TFixtureTable& table, const std::vector<TIdentified>& identified) {
    // Stops at whichever of the table and the identification list is shorter.
    for (int k = 0; k < table.FixtureSize() && size_t(k) < identified.size(); ++k) {
        const TIdentified& id = identified[size_t(k)];
        // Any participant not Found gets id 0.
        table.SetParticipantId(k, id.Status == TIdentity::Found ? id.Record.PlayerId : 0);
    }
}

int RowOfStoredPlayer(const TFixtureTable& table, const TStoredPlayer& player) {
    const std::vector<TParticipant>& rows = table.Participants();
    // With no stored name only the id can tell, and an id of 0 or below finds nothing.
    if (!player.Name) {
        return player.Id > 0 ? table.IndexOfPlayer(player.Id) : -1;
    }
    int byName = -1;
    int named = 0;
    for (int k = 0; k < int(rows.size()); ++k) {
        // A row with both name and id wins at once; otherwise only a name held by exactly one row
        // counts, so two rows of that name without the id give −1.
        if (rows[size_t(k)].Name != *player.Name) {
            continue;
        }
        if (rows[size_t(k)].PlayerId == player.Id) {
            return k;
        }
        byName = k;
        ++named;
    }
    return named == 1 ? byName : -1;
}

void TTableInPlay::Take(const TFixtureTable& table, const QString& path, int whiteRow,
                        int blackRow) {
    Table = table;
    Path = path;
    WhiteRow = whiteRow;
    BlackRow = blackRow;
}

bool TTableInPlay::TakePairing(const TFixtureTable& table, const QString& path, int whiteRow,
                               int blackRow, const std::vector<PlayerRecord>& players,
                               PlayerRecord& white, PlayerRecord& black, QString& error) {
    const int n = table.FixtureSize();
    // The rows are checked before indexing identified.
    if (whiteRow < 0 || blackRow < 0 || whiteRow >= n || blackRow >= n || whiteRow == blackRow) {
        error = u"Такой партии в таблице нет."_s;
        return false;
    }
    const std::vector<TIdentified> identified = IdentifyParticipants(table, players);
    // The first side not Found gives the message, and nothing is taken.
    for (const int row : {whiteRow, blackRow}) {
        const TIdentified& id = identified[size_t(row)];
        if (id.Status != TIdentity::Found) {
            const TParticipant& p = table.Participants()[size_t(row)];
            error = IdentityProblem({p.PlayerId, p.Name}, id.Status);
            return false;
        }
    }
    // A copy is renumbered, so the caller's table is untouched.
    TFixtureTable renumbered = table;
    RenumberParticipants(renumbered, identified);
    Take(renumbered, path, whiteRow, blackRow);
    white = identified[size_t(whiteRow)].Record;
    black = identified[size_t(blackRow)].Record;
    return true;
}

bool TTableInPlay::RecordTableResult(int32_t whiteId, int32_t blackId, int32_t r, QString& error) {
    if (Path.isEmpty()) {
        error = u"Турнирная таблица партии не открыта; результат в таблицу не записан."_s;
        return false;
    }
    // The file is rewritten even when the ids match no pairing.
    Table.SetResult(whiteId, blackId, r);
    return Table.SaveToFile(Path, error);
}

int TTableInPlay::RowOf(const PlayerRecord& player, int pairingRow) const {
    // The player's name as a table stores it, so it compares with the participants' names.
    const QString name = StoredName(player.Name);
    const std::vector<TParticipant>& rows = Table.Participants();
    const auto named = [&](int k) {
        return k >= 0 && k < int(rows.size()) && rows[size_t(k)].Name == name;
    };
    // The row of the pairing taken still holds this player even when a removal has moved
    // the ids since; a row is taken by id only when its name agrees.
    if (named(pairingRow)) {
        return pairingRow;
    }
    const int byId = player.PlayerId > 0 ? Table.IndexOfPlayer(player.PlayerId) : -1;
    if (named(byId)) {
        return byId;
    }
    // Renamed since the pairing was taken: the id it got then still tells.
    if (byId >= 0 && byId == pairingRow) {
        return byId;
    }
    return -1;
}

bool TTableInPlay::RecordTableGame(const PlayerRecord& white, const PlayerRecord& black, int32_t r,
                                   QString& error) {
    if (Path.isEmpty()) {
        error = u"Турнирная таблица партии не открыта; результат в таблицу не записан."_s;
        return false;
    }
    Table.SetResultAt(RowOf(white, WhiteRow), RowOf(black, BlackRow), r);
    return Table.SaveToFile(Path, error);
}

TReopenResult TTableInPlay::ReadForReopen(const QString& path, TFixtureTable& loaded,
                                          QString& error) const {
    // A missing file is told apart from one that cannot be read.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return TReopenResult::Missing;
    }
    // The loaded table uses the language of the table in play.
    loaded.SetLanguage(Table.Language());
    return loaded.LoadFromFile(path, error) ? TReopenResult::Reopened : TReopenResult::Failed;
}

TReopenResult TTableInPlay::ReopenTable(const QString& path, QString& error) {
    TFixtureTable loaded;
    const TReopenResult read = ReadForReopen(path, loaded, error);
    if (read == TReopenResult::Reopened) {
        // No pairing is taken here, so both rows are −1.
        Take(loaded, path);
    }
    return read;
}

TReopenResult TTableInPlay::ReopenTableGame(const QString& path, const TStoredPlayer& whiteSide,
                                            const TStoredPlayer& blackSide,
                                            const std::vector<PlayerRecord>& players,
                                            PlayerRecord& white, PlayerRecord& black,
                                            QString& error) {
    TFixtureTable loaded;
    if (const TReopenResult read = ReadForReopen(path, loaded, error);
        read != TReopenResult::Reopened) {
        return read;
    }
    const int whiteRow = RowOfStoredPlayer(loaded, whiteSide);
    const int blackRow = RowOfStoredPlayer(loaded, blackSide);
    for (const auto& [row, side] :
         {std::pair{whiteRow, whiteSide}, std::pair{blackRow, blackSide}}) {
        if (row < 0) {
            // A side without a stored name is named by its id.
            const QString who = side.Name ? *side.Name : u"под номером %1"_s.arg(side.Id);
            error = u"В таблице %1 нет участника %2."_s.arg(path, who);
            return TReopenResult::Failed;
        }
    }
    // TakePairing checks the rows and identifies both players; on refusal its message stands.
    if (!TakePairing(loaded, path, whiteRow, blackRow, players, white, black, error)) {
        return TReopenResult::Failed;
    }
    return TReopenResult::Reopened;
}
