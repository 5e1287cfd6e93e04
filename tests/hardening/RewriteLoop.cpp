// rewrite-loop DIR: rewrites "Players.rat", "Players.imi" and "cup.tbl" in DIR over and over,
// each time with the other of two versions, until it is killed. The kill test uses it.

#include "players/PlayerFile.h"
#include "players/ResourceLib.h"
#include "tables/FixtureTable.h"

#include <QDir>
#include <QString>
#include <cstdio>

#include "Versions.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    for (unsigned long i = 0;; ++i) {
        const int v = int(i % 2);
        QString error;
        if (!WritePlayerFile(dir.filePath(QStringLiteral("Players.rat")), PlayersVersion(v), error))
            return 1;
        TDCResourceLib photos;
        photos.LoadImage(PhotosVersion(v));
        if (!photos.SaveLibraryAs(dir.filePath(QStringLiteral("Players.imi")), error))
            return 1;
        if (!TableVersion(v).SaveToFile(dir.filePath(QStringLiteral("cup.tbl")), error))
            return 1;
        if (i == 1) {
            std::puts("ready"); // both versions have been written once
            std::fflush(stdout);
        }
    }
}
