// A program killed in the middle of rewriting the player files and a table leaves each file
// as either its old or its new version, never a torn one.

#include "players/FileBytes.h"
#include "players/PlayerFile.h"

#include "Versions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray TableBytes(int v) {
    QTemporaryDir dir;
    QString error;
    const QString path = dir.filePath(QStringLiteral("t.tbl"));
    TableVersion(v).SaveToFile(path, error);
    return Bytes(path);
}

} // namespace

TEST(KillDuringRewrite, FilesAreAlwaysWhole) {
    const QByteArray players[2] = {EncodePlayers(PlayersVersion(0)),
                                   EncodePlayers(PlayersVersion(1))};
    const QByteArray photos[2] = {PhotosVersion(0), PhotosVersion(1)};
    const QByteArray tables[2] = {TableBytes(0), TableBytes(1)};
    QTemporaryDir dir;
    QRandomGenerator random(20261212);
    for (int round = 0; round < 25; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(REWRITE_LOOP), {dir.path()});
        ASSERT_TRUE(writer.waitForStarted());
        ASSERT_TRUE(writer.waitForReadyRead(30000)); // both versions written once
        QThread::usleep(random.bounded(1, 20000));
        writer.kill(); // SIGKILL: no chance to tidy up
        writer.waitForFinished();
        const QByteArray rat = Bytes(dir.filePath(QStringLiteral("Players.rat")));
        const QByteArray imi = Bytes(dir.filePath(QStringLiteral("Players.imi")));
        const QByteArray tbl = Bytes(dir.filePath(QStringLiteral("cup.tbl")));
        EXPECT_TRUE(rat == players[0] || rat == players[1]) << "round " << round;
        EXPECT_TRUE(imi == photos[0] || imi == photos[1]) << "round " << round;
        EXPECT_TRUE(tbl == tables[0] || tbl == tables[1]) << "round " << round;
    }
}
