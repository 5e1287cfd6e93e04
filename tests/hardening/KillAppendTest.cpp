// A program killed in the middle of appending a game to the archive leaves the archive with
// the games it had before or with the new one as well, never with a piece of a game.

#include "ArchiveGame.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

TEST(KillDuringAppend, TheArchiveHoldsWholeGamesOnly) {
    const QByteArray game = ArchiveGameText().toUtf8();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Games.pgn"));
    QRandomGenerator random(20261213);
    for (int round = 0; round < 15; ++round) {
        QFile::remove(path);
        QProcess writer;
        writer.start(QStringLiteral(APPEND_LOOP), {dir.path()});
        ASSERT_TRUE(writer.waitForStarted());
        ASSERT_TRUE(writer.waitForReadyRead(30000)); // two games written
        QThread::usleep(random.bounded(1, 20000));
        writer.kill(); // SIGKILL: no chance to tidy up
        writer.waitForFinished();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "round " << round;
        const QByteArray bytes = file.readAll();
        ASSERT_GE(bytes.size(), 2 * game.size()) << "round " << round;
        ASSERT_EQ(bytes.size() % game.size(), 0) << "round " << round;
        EXPECT_EQ(bytes, game.repeated(bytes.size() / game.size())) << "round " << round;
    }
}
