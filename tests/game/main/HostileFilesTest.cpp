// Every window opened with random bytes in the files of its working directory shows a
// message or empty data and goes on.

#include "../windows/ModalHelper.h"

#include "board/ChessBrd.h"
#include "game/ProgramWindows.h"
#include "platform/Settings.h"
#include "players/Select.h"
#include "tables/TableWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void WriteRandom(const QString& path, int size, QRandomGenerator& random) {
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = char(random.bounded(256));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Clicks "Ok" (or closes) every modal window that comes up and keeps what it said.
struct TOkAll {
    QStringList Seen;
    QTimer Timer;
    TOkAll() {
        Timer.setInterval(5);
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            QString text;
            for (QLabel* l : modal->findChildren<QLabel*>())
                text += l->text();
            Seen << text;
            for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
                if (b->isVisible() && (b->text() == u"Ok"_s || b->text() == u"OK"_s)) {
                    b->click();
                    return;
                }
            modal->close();
        });
        Timer.start();
    }
};

} // namespace

TEST(HostileFiles, EveryWindowGoesOn) {
    for (quint32 seed = 1; seed <= 3; ++seed) {
        QRandomGenerator random(seed);
        QTemporaryDir dir;
        TSettings::UseFile(dir.filePath(u"settings.ini"_s));
        WriteRandom(dir.filePath(u"Players.rat"_s), 8252 * 3 + 17, random);
        WriteRandom(dir.filePath(u"Players.imi"_s), 5000, random);
        WriteRandom(dir.filePath(u"Opening.dat"_s), 20000, random);
        WriteRandom(dir.filePath(u"cup.tbl"_s), 3000, random);
        WriteRandom(dir.filePath(u"game.adj"_s), 333, random);

        TOkAll answers;
        TProgramWindows w = CreateProgramWindows(dir.path());
        w.Main->show();

        // The selection window shows whatever the deciphered records hold.
        w.Select->show();
        QApplication::processEvents();
        EXPECT_EQ(w.Select->PlayerList.size(), 3u);
        w.Select->hide();

        // A damaged table is refused with a message.
        QStringList tableErrors;
        w.Tables->ShowError = [&](QWidget*, const QString& text) { tableErrors << text; };
        EXPECT_FALSE(w.Tables->OpenTable(dir.filePath(u"cup.tbl"_s)));
        EXPECT_EQ(tableErrors.size(), 1);

        // A damaged adjourned game: the message, no game.
        w.Main->AskAdjournOpenName = [&] { return dir.filePath(u"game.adj"_s); };
        w.Main->NProceed->trigger();
        EXPECT_TRUE(answers.Seen.join(u"|"_s).contains(u"Ошибка загрузки позиции."_s));
        EXPECT_FALSE(w.Main->GameRunning());

        // A garbage book: the computer plays by its search.
        w.Select->Database.WhitePlayer = NewPlayer(u"Компьютер"_s, QString(), 0);
        w.Select->Database.WhitePlayer.Engine = EngineParameters::DialogDefaults();
        w.Select->Database.WhitePlayer.Engine.SearchDepth = 1;
        w.Select->Database.BlackPlayer = NewPlayer(u"Человек"_s, QString(), 0);
        w.Main->ChessBrd1->AnimateMoves = false;
        w.Main->NNewClick();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Main->ChessBrd1->WhiteToMove; }, 60000));
        w.Main->StopGame();
        w.Main.reset();
        TSettings::UseFile(QString());
    }
}
