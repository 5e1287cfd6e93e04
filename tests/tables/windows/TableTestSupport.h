#pragma once
// What the table window tests share: clicking grid cells as the mouse does, tables written
// straight to a file, and the table file built byte by byte on its own terms.

#include "tables/FixtureList.h"
#include "tables/FixtureTable.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

inline QPoint CellCentre(TFixtureList& grid, int column, int row) {
    return grid.CellRect(column, row).center();
}

inline void ClickCell(TFixtureList& grid, int column, int row) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, column, row));
}

// A double click as the mouse makes it: press, release, double click, release.
inline void DoubleClickCell(TFixtureList& grid, int column, int row) {
    const QPoint at = CellCentre(grid, column, row);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
}

struct TTestParticipant {
    int32_t Inclusion;
    int32_t Id;
    QString Name;
};

inline void AppendLe32(QByteArray& bytes, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes.append(char((v >> (8 * i)) & 0xFF));
    }
}

// The table file as it must be: N, the N × N matrix row by row, then per participant its
// inclusion number, its id, a length byte with the Windows-1251 name in 20 bytes, and three
// zero bytes.
inline QByteArray ExpectedTableFile(const std::vector<std::vector<int32_t>>& matrix,
                                    const std::vector<TTestParticipant>& participants) {
    QByteArray bytes;
    AppendLe32(bytes, int32_t(participants.size()));
    for (const auto& row : matrix) {
        for (int32_t v : row) {
            AppendLe32(bytes, v);
        }
    }
    for (const TTestParticipant& p : participants) {
        AppendLe32(bytes, p.Inclusion);
        AppendLe32(bytes, p.Id);
        QStringEncoder encoder("windows-1251");
        QByteArray name = encoder(p.Name);
        bytes.append(char(name.size()));
        name.resize(20, '\0');
        bytes.append(name);
        bytes.append(3, '\0');
    }
    return bytes;
}

inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// A table of the given names (ids 1, 2, ...) with results entered as (white id, black id,
// result), saved to path.
struct TGame {
    int32_t White;
    int32_t Black;
    int32_t Result;
};

inline void WriteTable(const QString& path, const QStringList& names,
                       const std::vector<TGame>& games = {}) {
    TFixtureTable table;
    table.SetFixtureSize(0);
    for (int i = 0; i < names.size(); ++i) {
        table.AddParticipant(i + 1, names[i]);
    }
    for (const TGame& g : games) {
        table.SetResult(g.White, g.Black, g.Result);
    }
    QString error;
    ASSERT_TRUE(table.SaveToFile(path, error)) << error.toStdString();
}
