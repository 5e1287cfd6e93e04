#pragma once
// The two versions of each file the rewrite loop alternates between. They differ in size,
// so a torn file cannot pass for either.

#include "players/PlayerRecord.h"
#include "players/ResourceLib.h"
#include "tables/FixtureTable.h"

#include <QByteArray>
#include <vector>

inline std::vector<PlayerRecord> PlayersVersion(int v) {
    std::vector<PlayerRecord> players;
    for (int i = 1; i <= (v == 0 ? 3 : 40); ++i)
        players.push_back(NewPlayer(QStringLiteral("Игрок %1").arg(i), QString(), i));
    return players;
}

inline QByteArray PhotosVersion(int v) {
    TDCResourceLib lib;
    lib.ResetLibrary();
    for (int i = 0; i < (v == 0 ? 2 : 30); ++i)
        lib.AddItem(QByteArray(v == 0 ? 1000 : 20000, char('a' + i % 26)));
    return lib.Image();
}

inline TFixtureTable TableVersion(int v) {
    TFixtureTable table;
    table.SetFixtureSize(0);
    for (int i = 1; i <= (v == 0 ? 3 : 60); ++i)
        table.AddParticipant(i, QStringLiteral("Участник %1").arg(i));
    return table;
}
