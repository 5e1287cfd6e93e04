// borvidy-seedplayers DIR: gives a new data folder a small player database to start with: a
// person "Игрок" and three computer players of search depth 1, 3 and 5, each with a drawn
// portrait. A folder that already has "Players.rat" is left alone.

#include "engine/EngineParameters.h"
#include "players/JpgImage.h"
#include "players/PlayerFile.h"
#include "players/ResourceLib.h"
#include "tools/seedplayers/Portrait.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: borvidy-seedplayers DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QString players = dir.filePath(u"Players.rat"_s);
    if (QFileInfo::exists(players))
        return 0;

    const TSeed seeds[] = {
        {u"Игрок"_s, 0, QColor(200, 220, 240), QColor(120, 150, 190)},
        {u"Новичок"_s, 1, QColor(210, 235, 200), QColor(110, 160, 100)},
        {u"Любитель"_s, 3, QColor(240, 225, 190), QColor(180, 140, 80)},
        {u"Мастер"_s, 5, QColor(235, 200, 200), QColor(150, 70, 70)},
    };
    std::vector<PlayerRecord> records;
    TDCResourceLib photos;
    photos.ResetLibrary();
    int32_t id = 0;
    for (const TSeed& seed : seeds) {
        PlayerRecord r = NewPlayer(seed.Name, QString(), ++id);
        if (seed.Depth > 0) {
            r.Engine = EngineParameters::DialogDefaults();
            r.Engine.SearchDepth = seed.Depth;
        }
        records.push_back(r);
        QByteArray jpeg;
        if (!SavePhoto(TPicture::FromBitmap(Portrait(seed)), jpeg) || photos.AddItem(jpeg) < 0) {
            std::fprintf(stderr, "borvidy-seedplayers: the portrait of %s failed\n",
                         seed.Name.toUtf8().constData());
            return 1;
        }
    }
    QString error;
    // The photographs first: a player file without its photographs would show empty tiles.
    if (!photos.SaveLibraryAs(dir.filePath(u"Players.imi"_s), error) ||
        !WritePlayerFile(players, records, error)) {
        std::fprintf(stderr, "borvidy-seedplayers: %s\n", error.toUtf8().constData());
        return 1;
    }
    return 0;
}
