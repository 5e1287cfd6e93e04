// ".tbl" of any content: refused unless its length fits its own N; a table that is read
// can be shown cell by cell and saved again to a file of the same length.

#include "FuzzTargets.h"

#include "tables/FixtureTable.h"
#include "tables/TableInPlay.h"

#include <algorithm>

int FuzzTableFile(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TFixtureTable table;
    QString error;
    if (!table.LoadFromBytes(bytes, error)) {
        FuzzCheck(!error.isEmpty(), "a refused table has a message");
        FuzzCheck(table.FixtureSize() == 8, "a refused table leaves the old one");
        return 0;
    }
    FuzzCheck(table.SaveToBytes().size() == bytes.size(),
              "a table saved again has the length it was read with");
    const int rows = std::min(table.RowCount(), 40);
    const int columns = std::min(table.ColumnCount(), 44);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            static_cast<void>(table.CellText(column, row));
            static_cast<void>(PairingForCell(table, column, row));
        }
    }
    if (table.FixtureSize() >= 2) {
        table.SetResult(table.GetParticipant(0).PlayerId, table.GetParticipant(1).PlayerId, 1);
        table.SwapParticipants(0);
        table.DeleteParticipant(table.FixtureSize() - 1);
    }
    return 0;
}
