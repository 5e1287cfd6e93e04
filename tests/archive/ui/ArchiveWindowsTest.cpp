// The archive's windows working together on files: the archive listed and a game replayed,
// a player's statistics from it, a PGN file opened for reading with a damaged game, and a
// missing archive.

#include "archive/ui/ArchiveWindows.h"
#include "archive/ui/GamesWindow.h"
#include "archive/ui/ReplayWindow.h"
#include "archive/ui/StatisticsWindow.h"
#include "board/ChessBrd.h"
#include "board/Squares.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Белов is White in the first game and Black in the second, so his chart takes WhiteElo 1900, then
// BlackElo 1895, and against Чернов he has one loss and one draw. Only the first game has a
// PlyCount tag.
const QString Archive = uR"([Event "Борвиды"]
[Site "?"]
[Date "2026.12.10"]
[Round "-"]
[White "Белов"]
[Black "Чернов"]
[Result "0-1"]
[WhiteElo "1900"]
[BlackElo "1900"]
[PlyCount "4"]

1. f3 e5 2. g4 Qh4# {Мат. Черные выиграли.} 0-1

[Event "Кубок"]
[Site "?"]
[Date "2026.12.11"]
[Round "-"]
[White "Чернов"]
[Black "Белов"]
[Result "1/2-1/2"]
[WhiteElo "1905"]
[BlackElo "1895"]

1. e4 e5 2. Nf3 Nc6 {Ничья.} 1/2-1/2
)"_s;

const QString Foreign = uR"([Event "Чужой турнир"]
[White "Иванов"]
[Black "Петров"]
[Result "1-0"]

1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0

[Event "Чужой турнир"]
[White "Петров"]
[Black "Иванов"]
[Result "0-1"]

1. e4 e5 2. Nf7 0-1
)"_s;

// Each test gets a fresh temporary folder, an owner widget for the windows and the list of
// messages the windows would have shown.
struct ArchiveWindowsTest : ::testing::Test {
    QTemporaryDir Dir;
    QWidget Owner;
    QStringList Messages;

    // A failed open counts as a test failure, but the path is still returned. The QFile closes
    // when it goes out of scope, so the whole text is on disk before anything reads it.
    QString Write(const QString& name, const QString& text) {
        const QString path = Dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path;
    }
    std::unique_ptr<TArchiveWindows> Make(const QString& archive) {
        auto w = std::make_unique<TArchiveWindows>(archive, &Owner);
        // Messages are recorded instead of shown, so tests can check their count and text.
        w->ShowMessage = [this](QWidget*, const QString& text) { Messages << text; };
        return w;
    }
};

TEST_F(ArchiveWindowsTest, TheArchiveIsListedAndAGameReplays) {
    auto w = Make(Write(u"Games.pgn"_s, Archive));
    w->ShowArchive();
    TFormGames* games = w->Games();
    ASSERT_EQ(games->ShownCount(), 2);
    EXPECT_TRUE(games->LabelSource->text().startsWith(u"Архив партий: "_s));
    // Row 0 must be game 0, the mate game, for OnOpenGame(0) and the checks below to hold.
    ASSERT_EQ(games->GameOfRow(0), 0);
    games->OnOpenGame(0);
    // Any message here means the game failed to open in the replay window.
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    TFormReplay* replay = w->Replay();
    EXPECT_TRUE(replay->isVisible());
    EXPECT_EQ(replay->LabelTitle->text(), u"Белов – Чернов, 0-1 (2026.12.10)"_s);
    EXPECT_EQ(replay->PlyCount(), 4);
    // Ply 4 is Qh4#, shown in the program's notation as Фd8-h4.
    EXPECT_EQ(replay->MoveText(4), u"Фd8-h4"_s);
    replay->GoTo(4);
    // Lowercase 'q' is Black's queen, standing on h4 after GoTo(4).
    EXPECT_EQ(replay->ChessBrd1->Cells[SquareFromName("h4")], 'q');

    QString handed;
    // Returning true accepts the position; only the text handed on is checked.
    w->OnContinue = [&](const QString& text) {
        handed = text;
        return true;
    };
    replay->BtnContinue->click();
    // After four plies White is to move. Only the prefix up to the castling and en passant fields
    // is compared, so the move counters are left unchecked.
    EXPECT_TRUE(handed.startsWith(u"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - "_s))
        << handed.toStdString();
}

TEST_F(ArchiveWindowsTest, APlayersStatisticsComeFromTheArchive) {
    auto w = Make(Write(u"Games.pgn"_s, Archive));
    w->ShowStatistics(u"Белов"_s);
    TFormStatistics* s = w->Statistics();
    EXPECT_EQ(s->windowTitle(), u"Статистика: Белов"_s);
    ASSERT_EQ(s->Chart->Points().size(), 2u);
    EXPECT_EQ(s->Chart->Points()[0].second, 1900);
    EXPECT_EQ(s->Chart->Points()[1].second, 1895); // Black's rating in the second game
    ASSERT_EQ(s->Opponents->rowCount(), 1);
    QStringList totals;
    for (int c = 0; c < 5; ++c)
        totals << s->Opponents->item(0, c)->text();
    // Columns run opponent, games, wins, draws, losses: two games against Чернов, a draw and a
    // loss.
    EXPECT_EQ(totals, (QStringList{u"Чернов"_s, u"2"_s, u"0"_s, u"1"_s, u"1"_s}));
    // A game of the list opens in the replay window.
    s->OnOpenGame(1);
    EXPECT_TRUE(w->Replay()->isVisible());
    EXPECT_EQ(w->Replay()->PlyCount(), 4);
    EXPECT_EQ(w->Replay()->MoveText(3), u"Кg1-f3"_s);

    // The same window is reused for a player with no games, and its chart must be cleared.
    w->ShowStatistics(u"Новичок"_s);
    EXPECT_TRUE(s->Chart->Points().empty());
    EXPECT_EQ(s->LabelNote->text(), u"В архиве нет партий этого игрока."_s);
}

TEST_F(ArchiveWindowsTest, AnOpenedFileIsListedReadOnlyWithItsDamagedGamesNamed) {
    const QString archive = Write(u"Games.pgn"_s, Archive);
    auto w = Make(archive);
    w->ShowArchive();
    const QString foreign = Write(u"чужие.pgn"_s, Foreign);
    // Replaces the file dialog, so the button opens the foreign file straight away.
    w->GetOpenPgnName = [&](QWidget*) { return foreign; };
    w->Games()->BtnOpenPgn->click();
    // Only the readable first game is listed; the damaged second game is reported in one message
    // naming the game and its line.
    ASSERT_EQ(w->Games()->ShownCount(), 1);
    EXPECT_TRUE(w->Games()->LabelSource->text().contains(u"(только просмотр)"_s));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(u"Партия 2, строка 13: недопустимый ход «Nf7»."_s))
        << Messages[0].toStdString();
    // Index 0 now means the first game of the opened file, the seven-ply mate, not the archive's
    // first game.
    w->OpenGame(0);
    EXPECT_EQ(w->Replay()->PlyCount(), 7);
    QFile f(archive);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The archive file is byte for byte the text written, so opening another file writes nothing
    // to it.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), Archive); // the archive is untouched
    // "Партии" again shows the archive.
    w->ShowArchive();
    EXPECT_EQ(w->Games()->ShownCount(), 2);
}

TEST_F(ArchiveWindowsTest, NoArchiveYetIsAnEmptyList) {
    // No file is written, so the archive path names a file that does not exist.
    auto w = Make(Dir.filePath(u"Games.pgn"_s));
    w->ShowArchive();
    EXPECT_EQ(w->Games()->ShownCount(), 0);
    EXPECT_TRUE(w->Games()->LabelSource->text().startsWith(u"Архив партий пуст"_s));
    EXPECT_TRUE(Messages.isEmpty());
}

} // namespace
