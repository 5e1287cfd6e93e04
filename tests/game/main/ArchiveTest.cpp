// The archive Games.pgn as games end in the main window: every kind of end appends its
// game once, with the tags and the comment of that end; an adjourned game only when it
// finally ends; a set-up start with its position; an archive that cannot be written is
// reported and costs no result.

#include "MainWindowFixture.h"
#include "ModalAnswerer.h"

#include "archive/PgnReader.h"
#include "board/ChessBrd.h"
#include "board/Paste.h"
#include "game/ProgramWindows.h"
#include "game/SetPosition.h"
#include "players/PlayerFile.h"
#include "players/Select.h"
#include "tables/FixtureTable.h"
#include "tables/TableWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <set>

using namespace Qt::StringLiterals;
using MainWindowTesting::TModalAnswerer;

namespace {

// One game of the archive: its tags and its move text.
struct TArchived {
    QMap<QString, QString> Tags;
    QString Moves;
};

// Reads the file in one go and splits it on '\n'. A line of the form [Name "value"] is a tag, and
// an Event tag opens a new game. Any other non-empty line joins Moves with one space between. A
// file that cannot be opened gives an empty list, and lines before the first Event are dropped.
std::vector<TArchived> ReadArchive(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    std::vector<TArchived> games;
    // The value group is greedy, so a value holding quotes still runs to the last quote before the
    // closing bracket on that line.
    static const QRegularExpression tag(u"^\\[(\\w+) \"(.*)\"\\]$"_s);
    for (const QString& line : text.split(u'\n')) {
        const auto m = tag.match(line);
        if (m.hasMatch()) {
            // Every game the window writes begins with its Event tag. So the count of Event tags
            // is the count of games, and the tests below compare it with 1 or 2.
            if (m.captured(1) == u"Event"_s)
                games.emplace_back();
            if (!games.empty())
                games.back().Tags[m.captured(1)] = m.captured(2);
        } else if (!games.empty() && !line.isEmpty()) {
            // Blank lines are skipped, so the lines "1. f3 e5" and "2. g4 Qh4# {…} 0-1" become "1.
            // f3 e5 2. g4 Qh4# {…} 0-1" with no doubled spaces.
            games.back().Moves += (games.back().Moves.isEmpty() ? u""_s : u" "_s) + line;
        }
    }
    return games;
}

// Each test starts from the seeded folder with no Games.pgn in it. The archive is read back from
// the file on disk after the game, not from the window.
struct ArchiveTest : MainWindowTesting::TMainWindowFixture {
    // The ends of the table below drive the window through these.
    using TMainWindowFixture::Board;
    using TMainWindowFixture::Drag;
    using TMainWindowFixture::W;

    // Two persons rated apart, and two computer players (one takes any draw, one never).
    void SetUp() override {
        SeedAndOpen(
            {{u"Белов"_s}, {u"Чернов"_s}, {u"Миролюб"_s, 1, 100000}, {u"Упрямец"_s, 1, -100000}});
        std::vector<PlayerRecord> players;
        QString error;
        ASSERT_EQ(ReadPlayerFile(Dir.filePath(u"Players.rat"_s), players, error), TReadStatus::Ok);
        // Белов is 1950, Чернов 1850 and both computers 1900. These are the values the WhiteElo
        // and BlackElo tags must show, for example the 1950 checked after the adjourned game.
        for (PlayerRecord& p : players)
            p.Rating = p.Name == u"Белов"_s ? 1950 : p.Name == u"Чернов"_s ? 1850 : 1900;
        ASSERT_TRUE(WritePlayerFile(Dir.filePath(u"Players.rat"_s), players, error));
        // 25 minutes per game is expected back as TimeControl 1500, that is 25 × 60 seconds.
        W.Main->MinutesPerGame = 25;
    }
    QString ArchivePath() const { return Dir.filePath(u"Games.pgn"_s); }
    std::vector<TArchived> Archive() const { return ReadArchive(ArchivePath()); }

    // The pair as the selection window leaves it after "Ok".
    void Choose(const QString& white, const QString& black) {
        // The players are loaded again before picking the pair, and both menu items are enabled by
        // hand. The tests trigger NNew and NAnalyze directly, without the selection window.
        QString error;
        ASSERT_TRUE(W.Select->Database.LoadPlayers(error));
        W.Select->WhitePlayer = Stored(white);
        W.Select->BlackPlayer = Stored(black);
        W.Main->ShowPlayers();
        W.Main->NNew->setEnabled(true);
        W.Main->NAnalyze->setEnabled(true);
    }
    void FoolsMate() {
        // These are four plies, 1. f3 e5 2. g4 Qh4#, so Black mates. Later tests expect exactly
        // this move text and a PlyCount of 4.
        Drag(F2, F3);
        Drag(E7, E5);
        Drag(G2, G4);
        Drag(D8, H4);
    }
};

// --- Every kind of end. ------------------------------------------------------------------

struct TEnd {
    // The instantiation's name generator turns this into the test name. It must therefore be
    // unique and contain only letters, digits or underscores.
    const char* Name;
    QString White;
    QString Black;
    // Plays the game in the running window to its end.
    std::function<void(ArchiveTest& t)> Play;
    QString Result;
    QString Termination;
    int PlyCount;
    QString Comment;
    // Set only for ends played from a pasted position. The archive then carries a SetUp tag, and
    // the reader gives a non-empty StartFen.
    bool SetUp = false;
};

class ArchiveEnd : public ArchiveTest, public ::testing::WithParamInterface<TEnd> {};

TEST_P(ArchiveEnd, AppendsTheGameOnceWithItsTags) {
    const TEnd& end = GetParam();
    // The archive must be absent at the start, so one game read back means this game was written
    // exactly once.
    ASSERT_FALSE(QFileInfo::exists(ArchivePath()));
    Choose(end.White, end.Black);
    // The ratings are taken before the game, because the result changes them. The Elo tags must
    // hold these earlier values.
    const int whiteElo = Stored(end.White).Rating;
    const int blackElo = Stored(end.Black).Rating;
    W.Main->NNew->trigger();
    // Answers the end-of-game message with "Ok" so that Play returns instead of waiting on a modal
    // window.
    TModalAnswerer answer(u"Ok"_s);
    end.Play(*this);
    ASSERT_FALSE(W.Main->GameRunning());
    // The player file took the result as before.
    const PlayerRecord white = Stored(end.White);
    // The player file counts exactly one result for White, whatever the kind of end.
    EXPECT_EQ(white.Wins + white.Draws + white.Losses, 1);

    const std::vector<TArchived> games = Archive();
    ASSERT_EQ(games.size(), 1u);
    const TArchived& g = games[0];
    EXPECT_EQ(g.Tags[u"Event"_s], u"Борвиды"_s);
    EXPECT_EQ(g.Tags[u"Site"_s], u"?"_s);
    EXPECT_EQ(g.Tags[u"Date"_s], QDate::currentDate().toString(u"yyyy.MM.dd"_s));
    EXPECT_EQ(g.Tags[u"Round"_s], u"-"_s);
    EXPECT_EQ(g.Tags[u"White"_s], end.White);
    EXPECT_EQ(g.Tags[u"Black"_s], end.Black);
    EXPECT_EQ(g.Tags[u"Result"_s], end.Result);
    EXPECT_EQ(g.Tags[u"WhiteElo"_s], QString::number(whiteElo)); // before the game
    EXPECT_EQ(g.Tags[u"BlackElo"_s], QString::number(blackElo));
    EXPECT_EQ(g.Tags[u"TimeControl"_s], u"1500"_s); // 25 minutes
    EXPECT_EQ(g.Tags[u"Termination"_s], end.Termination);
    EXPECT_EQ(g.Tags[u"PlyCount"_s], QString::number(end.PlyCount));
    EXPECT_EQ(g.Tags.contains(u"SetUp"_s), end.SetUp);
    // The final comment and the result either follow the moves after a space, or are the whole
    // move text when no move comes before the comment.
    EXPECT_TRUE(g.Moves.endsWith(u" {"_s + end.Comment + u"} "_s + end.Result) ||
                g.Moves == u"{"_s + end.Comment + u"} "_s + end.Result)
        << g.Moves.toStdString();

    // The program's own reader reads the game back: its end, its comment, and moves that
    // replay to the position the board shows.
    TPgnImport read;
    QString error;
    ASSERT_TRUE(ReadPgnFile(ArchivePath(), read, error)) << error.toStdString();
    // front() is evaluated only when the assertion fails, so an empty error list is never read.
    ASSERT_TRUE(read.Errors.empty()) << read.Errors.front().Message().toStdString();
    ASSERT_EQ(read.Games.size(), 1u);
    const TPgnGame& back = read.Games[0];
    EXPECT_EQ(back.Header.Termination, end.Termination);
    EXPECT_EQ(back.Result, end.Result);
    EXPECT_EQ(back.FinalComment, end.Comment);
    EXPECT_EQ(int(back.Moves.size()), end.PlyCount);
    EXPECT_EQ(back.StartFen.isEmpty(), !end.SetUp);
    // Replaying the read moves from the read start must reach the board's own position, side to
    // move included. This shows the SAN written can be played again.
    TBoardRules replay;
    ASSERT_TRUE(SetUpPgnStart(replay, back));
    for (const TPgnMove& m : back.Moves)
        ASSERT_TRUE(PlayPgnMove(replay, m)) << m.San.toStdString();
    EXPECT_EQ(replay.PositionText(true), Board->PositionText(true));

    // Nothing after the end adds another.
    W.Main->EndGame(1, QString(), 0, u"Белые выиграли."_s);
    EXPECT_EQ(Archive().size(), 1u);
}

void PasteAndPlay(ArchiveTest& t, const QString& fen, int from, int to) {
    // The engine is stopped before the paste, so no search of the old position is left running
    // while the one move that ends the game is played.
    t.Board->StopEngine();
    ASSERT_TRUE(PastePosition(*t.Board, fen));
    t.Drag(from, to);
}

const QString Person1 = u"Белов"_s;
const QString Person2 = u"Чернов"_s;

INSTANTIATE_TEST_SUITE_P(
    Ends, ArchiveEnd,
    ::testing::Values(
        TEnd{"Mate", Person1, Person2, [](ArchiveTest& t) { t.FoolsMate(); }, u"0-1"_s, u"normal"_s,
             4, u"Мат. Черные выиграли."_s},
        TEnd{"Stalemate", Person1, Person2,
             [](ArchiveTest& t) { PasteAndPlay(t, u"7k/4Q3/6K1/8/8/8/8/8 w - - 0 1"_s, E7, F7); },
             u"1/2-1/2"_s, u"normal"_s, 1, u"Пат. Ничья."_s, true},
        TEnd{"ThreefoldRepetition", Person1, Person2,
             [](ArchiveTest& t) {
                 // The knights go out and back twice, which is 8 plies. The ninth ply, Nf3, brings
                 // the position after 1. Nf3 back for the third time, at plies 1, 5 and 9. That
                 // gives PlyCount 9.
                 for (int i = 0; i < 2; ++i) {
                     t.Drag(G1, F3);
                     t.Drag(G8, F6);
                     t.Drag(F3, G1);
                     t.Drag(F6, G8);
                 }
                 t.Drag(G1, F3);
             },
             u"1/2-1/2"_s, u"normal"_s, 9, u"Три повторения позиции. Ничья."_s},
        TEnd{"NoMatingMaterial", Person1, Person2,
             [](ArchiveTest& t) { PasteAndPlay(t, u"4k3/8/8/8/8/8/3q4/4K3 w - - 0 1"_s, E1, D2); },
             u"1/2-1/2"_s, u"normal"_s, 1, u"Ничья."_s, true},
        TEnd{"TimeForfeit", Person1, Person2,
             [](ArchiveTest& t) {
                 t.Drag(E2, E4);
                 // After e4 Black is to move. 2 × 0.1 / 86400 is 0.2 seconds written as a fraction
                 // of a day, so Black's clock runs out almost at once.
                 t.W.Main->BlackTime = 2 * 0.1 / 86400;
                 // The clock is driven by the event loop, so the test waits up to 20 seconds for
                 // it to end the game.
                 ASSERT_TRUE(QTest::qWaitFor([&] { return !t.W.Main->GameRunning(); }, 20000));
             },
             u"1-0"_s, u"time forfeit"_s, 1, u"Черные просрочили время."_s},
        TEnd{"APersonResigns", Person1, Person2,
             [](ArchiveTest& t) {
                 // After e4 it is Black's turn, so the resignation is Black's: 1-0, "Черные
                 // сдались.", one ply.
                 t.Drag(E2, E4);
                 t.W.Main->NResign->trigger();
             },
             u"1-0"_s, u"normal"_s, 1, u"Черные сдались."_s},
        TEnd{"DrawAgreedBetweenPersons", Person1, Person2,
             [](ArchiveTest& t) {
                 t.Drag(D2, D4);
                 t.W.Main->NDraw->trigger();
             },
             u"1/2-1/2"_s, u"normal"_s, 1, u"Ничья по соглашению."_s},
        TEnd{"AdjudicationAfterMove50", u"Миролюб"_s, u"Упрямец"_s,
             [](ArchiveTest& t) {
                 // The computers stand aside while the moves are played for them.
                 t.Board->StopEngine();
                 // With both sides no longer played by the computer, the fixture plays the moves.
                 // seen starts with the opening position and is handed to each move.
                 t.Board->SetComputerPlaysWhite(false);
                 t.Board->SetComputerPlaysBlack(false);
                 std::set<std::string> seen{t.Board->PositionText(true)};
                 // CurrentMove reaches 51 after 50 full moves, which is the 100 plies the row
                 // expects. Only then must the adjudication item be enabled, and NSenBlack gives
                 // the game to Black.
                 while (t.Board->CurrentMove < 51)
                     ASSERT_TRUE(t.PlayOneNewMove(seen));
                 ASSERT_TRUE(t.W.Main->NSentence->isEnabled());
                 t.W.Main->NSenBlack->trigger();
             },
             u"0-1"_s, u"adjudication"_s, 100, u"Черные выиграли."_s}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Games that end later, start elsewhere, or cannot be kept. ---------------------------

TEST_F(ArchiveTest, AnAdjournedGameIsArchivedOnceWhenItFinallyEnds) {
    Choose(Person1, Person2);
    W.Main->NNew->trigger();
    Drag(E2, E4);
    Drag(E7, E5);
    Drag(G1, F3);
    const QString file = Dir.filePath(u"game.adj"_s);
    // Replaces the file dialog so the adjourned game goes to a known path.
    W.Main->AskAdjournSaveName = [&] { return file; };
    W.Main->NAdjourn->trigger();
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(ArchivePath()));
    {
        // Leaving the program with the game still running keeps no game in the archive.
        TModalAnswerer answer(u"Ok"_s);
        // Closing here must not count as an end. The archive stays absent.
        EXPECT_TRUE(W.Main->close());
    }
    EXPECT_FALSE(QFileInfo::exists(ArchivePath()));

    // Reopens the windows on the same folder and resumes from the saved file. The resumed game is
    // still not archived until it ends.
    Open();
    W.Main->AskAdjournOpenName = [&] { return file; };
    W.Main->NProceed->trigger();
    ASSERT_TRUE(W.Main->GameRunning());
    EXPECT_FALSE(QFileInfo::exists(ArchivePath()));
    TModalAnswerer answer(u"Ok"_s);
    // Black plays Nc6, the fourth ply, so White is to move and the resignation is White's. That
    // gives 0-1 and move text that spans both sessions.
    Drag(B8, C6);
    W.Main->NResign->trigger(); // White gives up
    ASSERT_FALSE(W.Main->GameRunning());
    const std::vector<TArchived> games = Archive();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].Tags[u"PlyCount"_s], u"4"_s);
    EXPECT_EQ(games[0].Tags[u"WhiteElo"_s], u"1950"_s);
    // The file keeps no time control: the window's, which the clocks fit.
    EXPECT_EQ(games[0].Tags[u"TimeControl"_s], QString::number(W.Main->MinutesPerGame * 60));
    EXPECT_EQ(games[0].Moves, u"1. e4 e5 2. Nf3 Nc6 {Белые сдались.} 0-1"_s);
    EXPECT_FALSE(games[0].Tags.contains(u"SetUp"_s));
}

TEST_F(ArchiveTest, ATableGameIsNamedAfterItsTable) {
    Choose(Person1, Person2);
    const QString tablePath = Dir.filePath(u"Кубок.tbl"_s);
    // The fixture registers the chosen pair as a game of this table. The Event tag must then be
    // the table's file name without its extension.
    PlayChosenPairInTable(tablePath);
    QString error;
    W.Main->NNew->trigger();
    TModalAnswerer answer(u"Ok"_s);
    FoolsMate();
    const std::vector<TArchived> games = Archive();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].Tags[u"Event"_s], u"Кубок"_s);
    TFixtureTable after;
    // Reloaded from disk, the table holds the result too, not only the archive.
    ASSERT_TRUE(after.LoadFromFile(tablePath, error));
    EXPECT_EQ(after.Result(1, 0), ResultWon); // the table took the result as well
}

TEST_F(ArchiveTest, AGameFromASetUpPositionAfterAnotherGameKeepsOnlyItsOwnMoves) {
    Choose(Person1, Person2);
    W.Main->NNew->trigger();
    TModalAnswerer answer(u"Ok"_s);
    FoolsMate();
    // The first game is already archived before the board is set up for the second one.
    ASSERT_EQ(Archive().size(), 1u);

    // "Установка позиции": a queen stalemates in one, White to move, no castling.
    TBoardRules scratch;
    ASSERT_TRUE(PastePosition(scratch, u"7k/4Q3/6K1/8/8/8/8/8 w - - 0 1"_s));
    // The FEN is parsed on a scratch board, and its position is copied onto the set-up window's
    // board.
    W.Set->ChessBrd1->SetPosition(scratch.GetPosition());
    for (QCheckBox* box : {W.Set->CheckBox1, W.Set->CheckBox2, W.Set->CheckBox3, W.Set->CheckBox4})
        box->setChecked(false);
    W.Set->CheckBox5->setChecked(true);
    W.Main->NPosition->trigger();
    Choose(Person1, Person2);
    const int eloBefore = Stored(Person1).Rating;
    // NAnalyze starts the game from the set-up position, as the GameRunning check confirms.
    W.Main->NAnalyze->trigger();
    ASSERT_TRUE(W.Main->GameRunning());
    // Qe7-f7 stalemates at once, so the second game has a single ply.
    Drag(E7, F7);
    ASSERT_FALSE(W.Main->GameRunning());

    const std::vector<TArchived> games = Archive();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].Moves, u"1. f3 e5 2. g4 Qh4# {Мат. Черные выиграли.} 0-1"_s);
    const TArchived& g = games[1];
    EXPECT_EQ(g.Tags[u"SetUp"_s], u"1"_s);
    // The move number goes on from the game before, as the board counts it.
    EXPECT_EQ(g.Tags[u"FEN"_s], u"7k/4Q3/6K1/8/8/8/8/8 w - - 0 3"_s);
    EXPECT_EQ(g.Tags[u"PlyCount"_s], u"1"_s);
    EXPECT_EQ(g.Tags[u"WhiteElo"_s], QString::number(eloBefore));
    EXPECT_EQ(g.Moves, u"3. Qf7 {Пат. Ничья.} 1/2-1/2"_s);
}

TEST_F(ArchiveTest, AnArchiveThatCannotBeWrittenIsReportedAndTheResultStillCounts) {
    // A folder stands where the archive should be.
    ASSERT_TRUE(QDir().mkpath(ArchivePath() + u"/kept"_s));
    Choose(Person1, Person2);
    W.Main->NNew->trigger();
    TModalAnswerer answer(u"Ok"_s);
    QStringList clocks;
    // Records for each message whether the game was still running when it appeared. Both "stopped"
    // shows the clocks stop before either message.
    answer.OnWindow = [&](const QString&) {
        clocks << (W.Main->GameRunning() ? u"running"_s : u"stopped"_s);
    };
    FoolsMate();
    ASSERT_FALSE(W.Main->GameRunning());
    // The archive error comes first, then the mate message. The result is still counted in the
    // player file.
    ASSERT_EQ(answer.Seen.size(), 2) << answer.Seen.join(u" | "_s).toStdString();
    EXPECT_TRUE(answer.Seen[0].startsWith(u"Партия не сохранена в архиве Games.pgn: "_s))
        << answer.Seen[0].toStdString();
    EXPECT_TRUE(answer.Seen[1].contains(u"Мат. Черные выиграли."_s));
    EXPECT_EQ(clocks, (QStringList{u"stopped"_s, u"stopped"_s}));
    EXPECT_EQ(Stored(Person1).Losses, 1);
    EXPECT_EQ(Stored(Person2).Wins, 1);
    // The failed write leaves the directory and its contents in place.
    EXPECT_TRUE(QDir(ArchivePath() + u"/kept"_s).exists());
}

TEST_F(ArchiveTest, AComputerThatResignsLeavesItsLastMoveInTheGame) {
    // Упрямец gives up as soon as it has moved.
    std::vector<PlayerRecord> players;
    QString error;
    ASSERT_EQ(ReadPlayerFile(Dir.filePath(u"Players.rat"_s), players, error), TReadStatus::Ok);
    for (PlayerRecord& p : players)
        if (p.Name == u"Упрямец"_s)
            p.Engine.ResignLevel = 100000;
    ASSERT_TRUE(WritePlayerFile(Dir.filePath(u"Players.rat"_s), players, error));
    Choose(Person1, u"Упрямец"_s);
    // Without animation the computer's reply is not held back, and the test waits up to 60 seconds
    // for it.
    Board->AnimateMoves = false;
    W.Main->NNew->trigger();
    TModalAnswerer answer(u"Ok"_s);
    Drag(E2, E4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !W.Main->GameRunning(); }, 60000));
    EXPECT_EQ(answer.Seen.value(0), u"Черные сдались."_s);
    const std::vector<TArchived> games = Archive();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].Tags[u"Result"_s], u"1-0"_s);
    EXPECT_EQ(games[0].Tags[u"Termination"_s], u"normal"_s);
    // Two plies: e4 and the computer's reply, which stays in the game before its resignation.
    EXPECT_EQ(games[0].Tags[u"PlyCount"_s], u"2"_s);
    EXPECT_TRUE(games[0].Moves.startsWith(u"1. e4 "_s)) << games[0].Moves.toStdString();
    EXPECT_TRUE(games[0].Moves.endsWith(u" {Черные сдались.} 1-0"_s))
        << games[0].Moves.toStdString();
}

TEST_F(ArchiveTest, ComputersPlayingToTheEndLeaveTheirGame) {
    Choose(u"Миролюб"_s, u"Упрямец"_s);
    Board->AnimateMoves = false;
    TModalAnswerer answer(u"Ok"_s);
    W.Main->NNew->trigger();
    // The two computers play the whole game alone. The test allows up to 120 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !W.Main->GameRunning(); }, 120000));
    const std::vector<TArchived> games = Archive();
    ASSERT_EQ(games.size(), 1u);
    const TArchived& g = games[0];
    EXPECT_EQ(g.Tags[u"White"_s], u"Миролюб"_s);
    EXPECT_EQ(g.Tags[u"Black"_s], u"Упрямец"_s);
    EXPECT_GT(g.Tags[u"PlyCount"_s].toInt(), 0);
    // The half-moves the tag counts are those of the board's record.
    QStringList lines;
    Board->FillMoveRecord(lines);
    const QString last = lines.isEmpty() ? QString() : lines.last();
    // Each record line holds one full move, and a comma marks a line with both sides' moves. Three
    // lines with a comma in the last give (3 − 1) × 2 + 2 = 6 plies; without the comma they give
    // 5.
    const int plies = (lines.size() - 1) * 2 + (last.contains(u',') ? 2 : 1);
    EXPECT_EQ(g.Tags[u"PlyCount"_s].toInt(), plies) << lines.join(u"\n"_s).toStdString();
    EXPECT_TRUE(g.Moves.endsWith(u"} "_s + g.Tags[u"Result"_s])) << g.Moves.toStdString();
}

} // namespace
