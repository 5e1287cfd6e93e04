#include "tables/TableInPlay.h"

#include "tables/ColourRule.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

std::optional<TPairing> PairingForCell(const TFixtureTable& table, int column, int row) {
    const int a = column - 2;
    const int b = row - 1;
    const int i = std::min(a, b);
    const int j = std::max(a, b);
    if (!table.IsUnplayed(j, i)) {
        return std::nullopt;
    }
    const int32_t white = WhiteOfPairing(table.FixtureSize(), i + 1, j + 1);
    if (white == 0) {
        return std::nullopt;
    }
    TPairing pairing;
    pairing.WhiteIndex = white - 1;
    pairing.BlackIndex = white == i + 1 ? j : i;
    pairing.WhiteId = table.GetParticipant(pairing.WhiteIndex).PlayerId;
    pairing.BlackId = table.GetParticipant(pairing.BlackIndex).PlayerId;
    return pairing;
}

void TTableInPlay::Take(const TFixtureTable& table, const QString& path) {
    Table = table;
    Path = path;
}

bool TTableInPlay::RecordTableResult(int32_t whiteId, int32_t blackId, int32_t r, QString& error) {
    if (Path.isEmpty()) {
        error = u"Турнирная таблица партии не открыта; результат в таблицу не записан."_s;
        return false;
    }
    Table.SetResult(whiteId, blackId, r);
    return Table.SaveToFile(Path, error);
}

TReopenResult TTableInPlay::ReopenTable(const QString& path, QString& error) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return TReopenResult::Missing;
    }
    TFixtureTable loaded;
    loaded.SetLanguage(Table.Language());
    if (!loaded.LoadFromFile(path, error)) {
        return TReopenResult::Failed;
    }
    Take(loaded, path);
    return TReopenResult::Reopened;
}
