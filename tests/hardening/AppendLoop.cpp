// append-loop DIR: appends one game after another to the archive "Games.pgn" in DIR until it
// is killed. The kill test uses it.

#include "archive/GameArchive.h"

#include <QDir>
#include <QString>
#include <cstdio>

#include "ArchiveGame.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(ArchiveFileName());
    const QString game = ArchiveGameText();
    for (unsigned long i = 0;; ++i) {
        QString error;
        if (!AppendToArchive(path, game, error))
            return 1;
        if (i == 1) {
            std::puts("ready"); // two games are in
            std::fflush(stdout);
        }
    }
}
