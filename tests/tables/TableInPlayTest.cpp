/*
 * Tests how a fixture table turns a grid cell into a pairing with colours, and how a table in play
 * writes game results back to its file. PairingForCell is checked on tables built in memory. The
 * TTableInPlay fixtures save a three-player table to a temporary file, hand it over with Take or
 * ReopenTable, and reread the file after each result. The last fixture routes a player database's
 * TableResultHook into the table in play, so one recorded result reaches both the players' file
 * and the table file.
 */
#include "tables/TableInPlay.h"
#include "players/PlayerDatabase.h"
#include "players/PlayerFile.h"
#include "tests/players/FileTestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// Participants 1..n with player ids 10, 20, ...
TFixtureTable Table(int n) {
    TFixtureTable t;
    t.SetLanguage(TFixtureLanguage::russian);
    // Size 0 starts from no participants, so the loop yields exactly n; ids of ten times the
    // number keep ids apart from the rows and indices they are checked against.
    t.SetFixtureSize(0);
    for (int i = 1; i <= n; ++i) {
        t.AddParticipant(10 * i, u"Игрок %1"_s.arg(i));
    }
    return t;
}

TEST(PairingForCell, SameColoursFromEitherRow) {
    const TFixtureTable t = Table(5);
    // Participants 2 and 5: 2 + 5 is odd, so 2 plays White.
    const auto fromRowOf2 = PairingForCell(t, 2 + 4, 2); // column of 5, row of 2
    // Column p + 1 shows participant p and row r participant r. Both cells resolve to the same
    // pairing, with White at zero-based index 1 and Black at 4.
    const auto fromRowOf5 = PairingForCell(t, 2 + 1, 5); // column of 2, row of 5
    ASSERT_TRUE(fromRowOf2 && fromRowOf5);
    EXPECT_EQ(fromRowOf2->WhiteId, 20);
    EXPECT_EQ(fromRowOf2->BlackId, 50);
    EXPECT_EQ(fromRowOf5->WhiteId, 20);
    EXPECT_EQ(fromRowOf5->BlackId, 50);
    EXPECT_EQ(fromRowOf2->WhiteIndex, 1);
    EXPECT_EQ(fromRowOf2->BlackIndex, 4);

    // Participants 1 and 5 get the opposite colours: 5 has White.
    const auto oneFive = PairingForCell(t, 2 + 4, 1);
    ASSERT_TRUE(oneFive);
    EXPECT_EQ(oneFive->WhiteId, 50);
    EXPECT_EQ(oneFive->BlackId, 10);
}

TEST(PairingForCell, OnlyUnplayedPairingsQualify) {
    TFixtureTable t = Table(4);
    t.SetResult(10, 20, 1);
    // With four participants, columns 2 to 5 are opponents, 6 is the score and 7 the place. Once
    // 1-2 is played, every cell listed must yield no pairing.
    const struct {
        const char* what;
        int column, row;
    } cells[] = {{"played", 3, 1}, {"played, mirror", 2, 2}, {"diagonal", 2, 1},
                 {"number", 0, 1}, {"name", 1, 2},           {"score", 6, 1},
                 {"place", 7, 1},  {"header row", 3, 0},     {"outside", 9, 9}};
    for (const auto& c : cells) {
        EXPECT_FALSE(PairingForCell(t, c.column, c.row)) << c.what;
    }
    // Column 4 in row 1 is participant 1 against 3, still unplayed.
    EXPECT_TRUE(PairingForCell(t, 4, 1));
}

class TableInPlayTest : public ::testing::Test {
protected:
    // Each test starts with a three-player table saved at path, so Stored and FileBytes always
    // have a file to read.
    void SetUp() override { ASSERT_TRUE(Table(3).SaveToFile(path, error)); }

    TFixtureTable Stored() {
        TFixtureTable t;
        EXPECT_TRUE(t.LoadFromFile(path, error));
        return t;
    }

    QTemporaryDir dir;
    // Initialised from dir, so dir has to be declared above it.
    QString path = dir.filePath(u"Кубок.tbl"_s);
    QString error;
    TTableInPlay inPlay;
};

TEST_F(TableInPlayTest, WinAndDrawGoIntoTheFile) {
    inPlay.Take(Table(3), path);
    // White id 30 is index 2 and Black id 10 is index 0. Each row holds the result from its own
    // participant's side, so White's 1 reads -1 in Black's row.
    ASSERT_TRUE(inPlay.RecordTableResult(30, 10, 1, error));
    EXPECT_EQ(Stored().Result(2, 0), 1);  // White's row
    EXPECT_EQ(Stored().Result(0, 2), -1); // Black's row
    ASSERT_TRUE(inPlay.RecordTableResult(10, 20, 0, error));
    EXPECT_EQ(Stored().Result(0, 1), 0);
    EXPECT_EQ(Stored().Result(1, 0), 0);
}

TEST_F(TableInPlayTest, StrangersLeaveTheTableAsItWas) {
    inPlay.Take(Table(3), path);
    const QByteArray before = FileBytes(path);
    // Id 99 is in no row: the call still reports success but writes nothing.
    ASSERT_TRUE(inPlay.RecordTableResult(10, 99, 1, error));
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(TableInPlayTest, NoTableInPlayIsAnError) {
    EXPECT_FALSE(inPlay.RecordTableResult(10, 20, 1, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(TableInPlayTest, ReopeningATable) {
    TFixtureTable withGame = Table(3);
    withGame.SetResult(20, 30, -1);
    ASSERT_TRUE(withGame.SaveToFile(path, error));

    EXPECT_EQ(inPlay.ReopenTable(path, error), TReopenResult::Reopened);
    EXPECT_EQ(inPlay.Path, path);
    EXPECT_EQ(inPlay.Table.Result(1, 2), -1);
    EXPECT_EQ(inPlay.TablePathForAdjourn(true), path);
    EXPECT_EQ(inPlay.TablePathForAdjourn(false), QString());

    // A nonexistent file and an empty path both give Missing, not Failed.
    EXPECT_EQ(inPlay.ReopenTable(dir.filePath(u"нет.tbl"_s), error), TReopenResult::Missing);
    EXPECT_EQ(inPlay.ReopenTable(QString(), error), TReopenResult::Missing);

    ASSERT_TRUE(PutFileBytes(path, "damaged"));
    EXPECT_EQ(inPlay.ReopenTable(path, error), TReopenResult::Failed);
    EXPECT_EQ(inPlay.Table.Result(1, 2), -1); // the table in play is kept
}

// A whole table game: the players' file and the table file are both updated.
class TableGameTest : public TableInPlayTest {
protected:
    // The base SetUp has already written the table file. The players' file gets ids 10, 20 and 30,
    // matching the table, and the hook forwards table results to inPlay.
    void SetUp() override {
        TableInPlayTest::SetUp();
        std::vector<PlayerRecord> players;
        for (int i = 1; i <= 3; ++i) {
            players.push_back(NewPlayer(u"Игрок %1"_s.arg(i), {}, 10 * i));
        }
        ASSERT_TRUE(WritePlayerFile(ratPath, players, error));
        db.PlayerFilePath = ratPath;
        db.TableResultHook = [this](int32_t w, int32_t b, GameResult r, QString& e) {
            return inPlay.RecordTableResult(w, b, r, e);
        };
        inPlay.Take(Table(3), path);
        ASSERT_TRUE(db.FindPlayer(20, db.WhitePlayer, error));
        ASSERT_TRUE(db.FindPlayer(30, db.BlackPlayer, error));
    }

    QString ratPath = dir.filePath(u"Players.rat"_s);
    TPlayerDatabase db;
};

TEST_F(TableGameTest, TableGameResultReachesTheTableFile) {
    db.TableGame = true;
    // A result of -1 is a loss for White 20 (index 1) and a win for Black 30 (index 2), so it
    // lands in both rows of the table file and in Black's wins.
    ASSERT_TRUE(db.RecordResult(-1, error)) << error.toStdString();
    EXPECT_EQ(Stored().Result(1, 2), -1);
    EXPECT_EQ(Stored().Result(2, 1), 1);
    EXPECT_EQ(db.BlackPlayer.Wins, 1);
}

TEST_F(TableGameTest, HandChosenGameLeavesTheTableFileAlone) {
    const QByteArray before = FileBytes(path);
    // With TableGame false, the result goes only to the players' records and the table file keeps
    // its bytes.
    db.TableGame = false;
    ASSERT_TRUE(db.RecordResult(1, error));
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(db.WhitePlayer.Wins, 1);
}

} // namespace
