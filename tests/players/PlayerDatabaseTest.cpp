/*
 * Tests TPlayerDatabase, which keeps PlayerList in memory and stores players in an enciphered file
 * of 8252-byte records. The fixture points the database at a file in a temporary directory. Store
 * and Stored write and read that file directly, so each test can set what is on disk, call one
 * database method, and then check both the list and the file. The cases cover loading with sorting
 * by rating, saving with the chosen white and black players folded in, appending, removing with
 * ids renumbered, finding players by id and by name, and RecordResult, which reads both players
 * again, updates ratings and counts, writes the file and may then call a table hook.
 */
#include "players/PlayerDatabase.h"
#include "players/CryptStream.h"
#include "players/PlayerFile.h"
#include "tests/players/FileTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

PlayerRecord Player(const QString& name, int32_t id, int32_t rating) {
    PlayerRecord p = NewPlayer(name, {}, id);
    p.Rating = rating;
    return p;
}

// Reduces a list to its ids in order, so each expected order is written as one vector.
std::vector<int32_t> Ids(const std::vector<PlayerRecord>& list) {
    std::vector<int32_t> ids;
    for (const auto& p : list) {
        ids.push_back(p.PlayerId);
    }
    return ids;
}

class PlayerDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Every database call in these tests reads and writes this file.
        db.PlayerFilePath = path;
    }

    void Store(const std::vector<PlayerRecord>& records) {
        ASSERT_TRUE(WritePlayerFile(path, records, error)) << error.toStdString();
    }

    std::vector<PlayerRecord> Stored() {
        std::vector<PlayerRecord> records;
        // Stored expects Ok, so a missing or unreadable file fails the test that calls it.
        EXPECT_EQ(ReadPlayerFile(path, records, error), TReadStatus::Ok);
        return records;
    }

    QTemporaryDir dir;
    QString path = dir.filePath(u"Players.rat"_s);
    TPlayerDatabase db;
    QString error;
};

TEST_F(PlayerDatabaseTest, NoFileIsAnEmptyDatabase) {
    db.PlayerList = {Player(u"old"_s, 1, 1900)};
    // A missing file loads successfully and clears any earlier list.
    ASSERT_TRUE(db.LoadPlayers(error));
    EXPECT_TRUE(db.PlayerList.empty());
}

TEST_F(PlayerDatabaseTest, FivePlayersMakeAnEncipheredFileOf41260Bytes) {
    std::vector<PlayerRecord> five;
    for (int i = 1; i <= 5; ++i) {
        five.push_back(Player(u"Игрок %1"_s.arg(i), i, 1900 + 10 * i));
    }
    Store(five);
    const QByteArray onDisk = FileBytes(path);
    // Five records of 8252 bytes each make 41260 bytes.
    ASSERT_EQ(onDisk.size(), 41260);
    QByteArray plain(41260, '\0');
    for (int i = 0; i < 5; ++i) {
        // The plain bytes are built record by record at steps of PlayerRecordSize, and the file
        // must equal them only after deciphering.
        WritePlayerRecord(five[size_t(i)], plain.data() + i * PlayerRecordSize);
    }
    EXPECT_NE(onDisk, plain);
    QByteArray deciphered = onDisk;
    CryptStream(deciphered, false);
    EXPECT_EQ(deciphered, plain);

    ASSERT_TRUE(db.LoadPlayers(error));
    // Ratings 1910 to 1950 rise with the id, so the best-first order reverses the ids.
    EXPECT_EQ(Ids(db.PlayerList), (std::vector<int32_t>{5, 4, 3, 2, 1})); // best rating first
}

TEST_F(PlayerDatabaseTest, ReadsWholeRecordsOfAFileOfAnySize) {
    // EncodePlayers gives the file bytes of three records, which each case below cuts to its size.
    QByteArray sample =
        EncodePlayers({Player(u"A"_s, 1, 2000), Player(u"B"_s, 2, 1800), Player(u"C"_s, 3, 1900)});
    const struct {
        qsizetype size;
        size_t records;
    } cases[] = {{0, 0},       {1, 0}, {8251, 0}, {8252, 1}, {8253, 1}, {2 * 8252 + 100, 2},
                 {3 * 8252, 3}};
    // Only whole records count, and a shorter tail is ignored: 8253 bytes give one record and 2 x
    // 8252 + 100 bytes give two.
    for (const auto& c : cases) {
        ASSERT_TRUE(PutFileBytes(path, sample.left(c.size)));
        ASSERT_TRUE(db.LoadPlayers(error)) << c.size;
        EXPECT_EQ(db.PlayerList.size(), c.records) << c.size;
    }
    // Bytes that were never a player file are read as records of arbitrary content.
    QByteArray noise(5 * 8252 + 17, '\0');
    // 5 x 8252 + 17 bytes of spread values give five records and a 17-byte tail that is dropped.
    for (qsizetype i = 0; i < noise.size(); ++i) {
        noise[i] = char((i * 2654435761u) >> 13);
    }
    ASSERT_TRUE(PutFileBytes(path, noise));
    ASSERT_TRUE(db.LoadPlayers(error));
    EXPECT_EQ(db.PlayerList.size(), 5u);
    for (const auto& p : db.PlayerList) {
        // Length bytes read from noise are kept within the field widths of 20 and 12.
        EXPECT_LE(p.Name.size(), 20);
        EXPECT_LE(p.Password.size(), 12);
    }
}

TEST_F(PlayerDatabaseTest, UnreadableFileIsAnError) {
    // A folder at the file's path makes the read fail instead of reporting a missing file.
    ASSERT_TRUE(QDir(path).mkpath(u"."_s)); // a folder where the file should be
    db.PlayerList = {Player(u"kept"_s, 1, 1900)};
    EXPECT_FALSE(db.LoadPlayers(error));
    EXPECT_FALSE(error.isEmpty());
    // A failed load leaves the earlier list as it was.
    EXPECT_EQ(db.PlayerList.size(), 1u);
}

TEST(SortPlayers, EqualRatingsKeepTheirOrder) {
    std::vector<PlayerRecord> list = {Player(u"a"_s, 1, 1900), Player(u"b"_s, 2, 2000),
                                      Player(u"c"_s, 3, 1900), Player(u"d"_s, 4, 2100),
                                      Player(u"e"_s, 5, 2000), Player(u"f"_s, 6, 1900)};
    SortPlayers(list);
    // Traced: 2100 (id 4), then the 2000s in input order (2, 5), then the 1900s (1, 3, 6); sorting
    // again gives the same order, so equal ratings never swap.
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{4, 2, 5, 1, 3, 6}));
    SortPlayers(list);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{4, 2, 5, 1, 3, 6}));
}

TEST_F(PlayerDatabaseTest, SavePlayersFoldsInTheChosenPair) {
    db.PlayerList = {Player(u"a"_s, 1, 1900), Player(u"b"_s, 2, 2000), Player(u"c"_s, 3, 1800)};
    db.WhitePlayer = Player(u"a, changed"_s, 1, 1950);
    db.BlackPlayer = Player(u"c, changed"_s, 3, 1750);
    // With false the pair is ignored and the list is only sorted: b 2000, a 1900, c 1800, so index
    // 1 keeps the old name a.
    ASSERT_TRUE(db.SavePlayers(false, error));
    EXPECT_EQ(Stored()[1].Name, u"a"_s); // sorted, nothing folded
    // With true, the records with ids 1 and 3 take the contents of WhitePlayer and BlackPlayer;
    // ratings 2000, 1950 and 1750 give the order 2, 1, 3.
    ASSERT_TRUE(db.SavePlayers(true, error));
    const auto stored = Stored();
    EXPECT_EQ(Ids(stored), (std::vector<int32_t>{2, 1, 3}));
    EXPECT_EQ(stored[1].Name, u"a, changed"_s);
    EXPECT_EQ(stored[2].Name, u"c, changed"_s);
}

TEST_F(PlayerDatabaseTest, AnIdOfZeroMatchesNothingWhenFolding) {
    db.PlayerList = {Player(u"damaged"_s, 0, 1900)};
    db.WhitePlayer = PlayerRecord{}; // nobody chosen
    db.BlackPlayer = PlayerRecord{};
    // The stored record has id 0 and the pair are default records, yet the stored record keeps its
    // name.
    ASSERT_TRUE(db.SavePlayers(true, error));
    EXPECT_EQ(Stored()[0].Name, u"damaged"_s);
}

TEST_F(PlayerDatabaseTest, AppendedPlayerLandsAtTheEnd) {
    PlayerRecord first = Player(u"первый"_s, 1, 2500);
    // The first append creates the file.
    ASSERT_TRUE(db.AppendPlayer(first, error)); // creates the file
    ASSERT_TRUE(db.AppendPlayer(Player(u"второй"_s, 2, 1900), error));
    // Each append adds one 8252-byte record without sorting, so the higher-rated first player
    // stays first.
    EXPECT_EQ(FileBytes(path).size(), 2 * 8252);
    EXPECT_EQ(Ids(Stored()), (std::vector<int32_t>{1, 2}));
}

TEST_F(PlayerDatabaseTest, AppendingAfterADamagedTailKeepsTheNewPlayer) {
    // Appending at the very end of a file with an incomplete record would put the new
    // record off the record boundary, and it would be read back as garbage.
    QByteArray damaged = EncodePlayers({Player(u"A"_s, 1, 2000)});
    // The file is one record plus four stray bytes.
    damaged.append("tail", 4);
    ASSERT_TRUE(PutFileBytes(path, damaged));
    ASSERT_TRUE(db.AppendPlayer(Player(u"Новый"_s, 2, 1900), error));
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].Name, u"Новый"_s);
    EXPECT_EQ(stored[1].PlayerId, 2);
    // The size shows the four-byte tail was dropped and the new record starts at byte 8252.
    EXPECT_EQ(FileBytes(path).size(), 2 * 8252);
}

TEST_F(PlayerDatabaseTest, RemovingShiftsTheLargerIdsDown) {
    db.PlayerList = {Player(u"c"_s, 3, 2100), Player(u"a"_s, 1, 2000), Player(u"b"_s, 2, 1900)};
    // Removing id 2 drops b and renumbers c from 3 to 2, while a keeps 1; the list order stays and
    // the file is rewritten.
    ASSERT_TRUE(db.RemovePlayer(2, error));
    EXPECT_EQ(Ids(db.PlayerList), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(db.PlayerList[0].Name, u"c"_s);
    EXPECT_EQ(Ids(Stored()), (std::vector<int32_t>{2, 1}));

    // Removing id 1 drops a and renumbers c to 1, so removing 1 again drops c and leaves no
    // records.
    ASSERT_TRUE(db.RemovePlayer(1, error));
    ASSERT_TRUE(db.RemovePlayer(1, error));
    EXPECT_EQ(FileBytes(path).size(), 0); // the file stays, empty
    ASSERT_TRUE(db.LoadPlayers(error));
    EXPECT_TRUE(db.PlayerList.empty());
}

TEST_F(PlayerDatabaseTest, RewritingAfterAnEditDoesNotSort) {
    db.PlayerList = {Player(u"low"_s, 1, 1000), Player(u"high"_s, 2, 3000)};
    // Unlike SavePlayers, RewritePlayers writes the list in its current order.
    ASSERT_TRUE(db.RewritePlayers(error));
    EXPECT_EQ(Ids(Stored()), (std::vector<int32_t>{1, 2}));
}

TEST_F(PlayerDatabaseTest, FindPlayerReadsTheFileAgain) {
    Store({Player(u"a"_s, 1, 1900), Player(u"b"_s, 2, 2000)});
    PlayerRecord found = Player(u"previous"_s, 9, 1234);
    // FindPlayer loads PlayerList from the file before searching, as the list size of 2 shows.
    ASSERT_TRUE(db.FindPlayer(2, found, error));
    EXPECT_EQ(found.Name, u"b"_s);
    EXPECT_EQ(db.PlayerList.size(), 2u);

    PlayerRecord missing = Player(u"previous"_s, 9, 1234);
    // An unknown id still succeeds, and only the PlayerId of the output changes, to 0.
    ASSERT_TRUE(db.FindPlayer(3, missing, error));
    EXPECT_EQ(missing.PlayerId, 0);
    EXPECT_EQ(missing.Name, u"previous"_s); // the rest stays as it was
}

TEST_F(PlayerDatabaseTest, ComputerPlayerIsFoundByName) {
    // The name has 26 characters, more than the 20 a record keeps.
    PlayerRecord engine = Player(u"Компьютер с длинным именем"_s, 2, 2100);
    engine.Engine = EngineParameters::DialogDefaults();
    engine.Engine.SearchDepth = 3;
    Store({Player(u"Человек"_s, 1, 1900), engine});
    std::vector<PlayerRecord> records;
    ASSERT_EQ(ReadPlayerFile(path, records, error), TReadStatus::Ok);
    // The name as typed in full finds the stored, cut name.
    const PlayerRecord* found = FindPlayerByName(records, u"Компьютер с длинным именем"_s);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->PlayerId, 2);
    EXPECT_EQ(found->Engine, engine.Engine);
    EXPECT_EQ(FindPlayerByName(records, u"Никто"_s), nullptr);
}

// Choose writes a fresh file of three players, loads it, and takes ids 1 and 2 as white and black;
// id 3 looks on, and its rating must not move.
class RecordResultTest : public PlayerDatabaseTest {
protected:
    void Choose(int32_t whiteRating, int32_t blackRating) {
        Store({Player(u"Белые"_s, 1, whiteRating), Player(u"Чёрные"_s, 2, blackRating),
               Player(u"Зритель"_s, 3, 2000)});
        ASSERT_TRUE(db.LoadPlayers(error));
        ASSERT_TRUE(db.FindPlayer(1, db.WhitePlayer, error));
        ASSERT_TRUE(db.FindPlayer(2, db.BlackPlayer, error));
    }
};

TEST_F(RecordResultTest, UpdatesBothPlayersAndTheFile) {
    // Result 1 is a white win, 0 a draw and -1 a black win, as the win and draw checks below show.
    // In every case the two ratings move by the same amount in opposite directions: by 5 between
    // equal ratings; 9, 4 or -1 for white at 1900 against 2300; and 0, -5 or -10 for white at 2400
    // against 1900.
    const struct {
        int32_t white, black;
        GameResult r;
        int32_t whiteAfter, blackAfter;
    } cases[] = {
        {1900, 1900, 1, 1905, 1895}, {1900, 1900, 0, 1900, 1900}, {1900, 1900, -1, 1895, 1905},
        {1900, 2300, 1, 1909, 2291}, {1900, 2300, 0, 1904, 2296}, {1900, 2300, -1, 1899, 2301},
        {2400, 1900, 1, 2400, 1900}, {2400, 1900, 0, 2395, 1905}, {2400, 1900, -1, 2390, 1910},
    };
    for (const auto& c : cases) {
        // Choose rewrites the file each time, so every case starts from its own ratings.
        Choose(c.white, c.black);
        ASSERT_TRUE(db.RecordResult(c.r, error)) << error.toStdString();
        EXPECT_EQ(db.WhitePlayer.Rating, c.whiteAfter);
        EXPECT_EQ(db.BlackPlayer.Rating, c.blackAfter);
        // Exactly one of white's three counters goes up by one.
        EXPECT_EQ(db.WhitePlayer.Wins + db.WhitePlayer.Losses + db.WhitePlayer.Draws, 1);

        PlayerRecord white;
        PlayerRecord black;
        PlayerRecord other;
        ASSERT_TRUE(db.FindPlayer(1, white, error));
        ASSERT_TRUE(db.FindPlayer(2, black, error));
        ASSERT_TRUE(db.FindPlayer(3, other, error));
        // After the call the file holds the same records as the pair in memory.
        EXPECT_EQ(white, db.WhitePlayer);
        EXPECT_EQ(black, db.BlackPlayer);
        EXPECT_EQ(other.Rating, 2000);
        EXPECT_EQ(white.Wins, c.r == 1 ? 1 : 0);
        EXPECT_EQ(black.Wins, c.r == -1 ? 1 : 0);
        EXPECT_EQ(black.Draws, c.r == 0 ? 1 : 0);
    }
}

TEST_F(RecordResultTest, StartsFromTheRecordsOnDisk) {
    Choose(1900, 1900);
    // Edited in the selection window after the pair was chosen: a new name, and a rating
    // that changes the expected score.
    auto stored = Stored();
    stored[0].Name = u"Переименован"_s;
    stored[0].Rating = 2400;
    Store(stored);
    // RecordResult reads both players from the file again, so the edited name and rating replace
    // the ones chosen earlier.
    ASSERT_TRUE(db.RecordResult(1, error));
    EXPECT_EQ(db.WhitePlayer.Name, u"Переименован"_s);
    EXPECT_EQ(db.WhitePlayer.Rating, 2400); // E = 100: a win brings nothing
    EXPECT_EQ(db.WhitePlayer.Wins, 1);
    EXPECT_EQ(Stored()[0].Name, u"Переименован"_s);
}

TEST_F(RecordResultTest, MissingFileChangesNothing) {
    Choose(1900, 1900);
    ASSERT_TRUE(QFile::remove(path));
    const PlayerRecord white = db.WhitePlayer;
    // With the file gone the call fails, WhitePlayer stays as it was, and no file is created.
    EXPECT_FALSE(db.RecordResult(1, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(db.WhitePlayer, white);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(RecordResultTest, UnknownResultChangesNothing) {
    Choose(1900, 1900);
    const QByteArray before = FileBytes(path);
    // 2 is none of 1, 0 or -1, so the call fails and leaves the file and ratings as they were.
    EXPECT_FALSE(db.RecordResult(2, error));
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(db.WhitePlayer.Rating, 1900);
}

TEST_F(RecordResultTest, FailedWriteLeavesFileAndPlayersAsTheyWere) {
    Choose(1900, 1900);
    const QByteArray before = FileBytes(path);
    const PlayerRecord white = db.WhitePlayer;
    // The 4096-byte cap is below the 3 x 8252 bytes to write, so the write fails, and the pair in
    // memory must also stay unchanged.
    EXPECT_FALSE(WithFileSizeLimit(4096, [&] { return db.RecordResult(1, error); }));
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(db.WhitePlayer, white);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary file left
}

TEST_F(RecordResultTest, TableHookRunsOnlyForATableGame) {
    Choose(1900, 1900);
    int calls = 0;
    int32_t seenWhite = 0;
    int32_t seenBlack = 0;
    GameResult seen = 99;
    db.TableResultHook = [&](int32_t w, int32_t b, GameResult r, QString&) {
        ++calls;
        seenWhite = w;
        seenBlack = b;
        seen = r;
        return true;
    };
    // With TableGame not set, the hook is not called.
    ASSERT_TRUE(db.RecordResult(-1, error));
    EXPECT_EQ(calls, 0);
    db.TableGame = true;
    // The hook gets the ids of white and black and the result as passed.
    ASSERT_TRUE(db.RecordResult(0, error));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenWhite, 1);
    EXPECT_EQ(seenBlack, 2);
    EXPECT_EQ(seen, 0);
}

TEST_F(RecordResultTest, TableHookErrorReachesTheCaller) {
    Choose(1900, 1900);
    db.TableGame = true;
    db.TableResultHook = [](int32_t, int32_t, GameResult, QString& e) {
        e = u"нет таблицы"_s;
        return false;
    };
    // The hook's false return and message become RecordResult's own, but the hook runs after the
    // file is written, so the win is already stored.
    EXPECT_FALSE(db.RecordResult(1, error));
    EXPECT_EQ(error, u"нет таблицы"_s);
    PlayerRecord white;
    ASSERT_TRUE(db.FindPlayer(1, white, error));
    EXPECT_EQ(white.Wins, 1); // the players are already recorded
}

TEST_F(RecordResultTest, ASideMissingFromTheFileKeepsItsRecord) {
    Choose(1900, 1900);
    // White's id is in the file and black's is not: black is updated only in memory.
    db.BlackPlayer.PlayerId = 42;
    ASSERT_TRUE(db.RecordResult(1, error));
    EXPECT_EQ(db.BlackPlayer.Losses, 1);
    PlayerRecord stored;
    ASSERT_TRUE(db.FindPlayer(2, stored, error));
    EXPECT_EQ(stored.Losses, 0);
    // No record is added for the unknown id.
    EXPECT_EQ(db.PlayerList.size(), 3u);
}

} // namespace
