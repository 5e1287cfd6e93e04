// Tables and adjourned games name players by the PlayerId of the day they were written,
// and removing a player lowers every larger PlayerId. These tests remove a player after a
// table was written and check that nobody is credited with a game someone else played.

#include "players/PlayerFile.h"
#include "players/StoredPlayer.h"
#include "tables/TableInPlay.h"
#include "tests/players/FileTestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// Players with ids 1..n in the given order.
std::vector<PlayerRecord> Players(const std::vector<QString>& names) {
    std::vector<PlayerRecord> players;
    int32_t id = 0;
    for (const QString& name : names) {
        players.push_back(NewPlayer(name, {}, ++id));
    }
    return players;
}

// The player list after the player with id r is removed, as the selection window does it.
std::vector<PlayerRecord> Removed(std::vector<PlayerRecord> players, int32_t r) {
    std::erase_if(players, [r](const PlayerRecord& p) { return p.PlayerId == r; });
    for (PlayerRecord& p : players) {
        if (p.PlayerId > r) {
            --p.PlayerId;
        }
    }
    return players;
}

TFixtureTable TableOf(const std::vector<PlayerRecord>& participants) {
    TFixtureTable t;
    t.SetFixtureSize(0);
    for (const PlayerRecord& p : participants) {
        t.AddParticipant(p.PlayerId, p.Name);
    }
    return t;
}

const std::vector<QString> Five = {u"Анна"_s, u"Борис"_s, u"Вера"_s, u"Глеб"_s, u"Дина"_s};

TEST(IdentifyPlayers, StoredIdsAndNames) {
    const auto all = Players(Five);
    const auto afterRemoval = Removed(all, 1); // Борис 1, Вера 2, Глеб 3, Дина 4
    auto twins = Players({u"Анна"_s, u"Борис"_s, u"Вера"_s, u"Борис"_s});
    const struct {
        const char* what;
        std::vector<PlayerRecord> players;
        std::vector<TStoredPlayer> stored;
        std::vector<std::pair<TIdentity, int32_t>> expected; // status and today's id
    } cases[] = {
        {"nothing moved",
         all,
         {{2, u"Борис"_s}, {3, u"Вера"_s}},
         {{TIdentity::Found, 2}, {TIdentity::Found, 3}}},
        {"moved down by a removal",
         afterRemoval,
         {{2, u"Борис"_s}, {3, u"Вера"_s}},
         {{TIdentity::Found, 1}, {TIdentity::Found, 2}}},
        {"one of them removed",
         afterRemoval,
         {{1, u"Анна"_s}, {4, u"Глеб"_s}},
         {{TIdentity::Removed, 0}, {TIdentity::Found, 3}}},
        {"no names: by id as before",
         afterRemoval,
         {{2, std::nullopt}, {9, std::nullopt}},
         {{TIdentity::Found, 2}, {TIdentity::Removed, 0}}},
        // Ids that still fit their names are trusted even where names repeat...
        {"twins, nothing moved",
         twins,
         {{2, u"Борис"_s}, {4, u"Борис"_s}},
         {{TIdentity::Found, 2}, {TIdentity::Found, 4}}},
        // ...but once a removal is seen, a shared name is not guessed.
        {"twins after a removal",
         Removed(twins, 1),
         {{2, u"Борис"_s}, {3, u"Вера"_s}},
         {{TIdentity::Ambiguous, 0}, {TIdentity::Found, 2}}},
        {"a name cut to 20 characters",
         Players({u"Константин Эдуардович Циолковский"_s}),
         {{1, u"Константин Эдуардови"_s}},
         {{TIdentity::Found, 1}}},
    };
    for (const auto& c : cases) {
        const auto found = IdentifyPlayers(c.players, c.stored);
        ASSERT_EQ(found.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].Status, c.expected[i].first) << c.what << " #" << i;
            EXPECT_EQ(found[i].Record.PlayerId, c.expected[i].second) << c.what << " #" << i;
            if (found[i].Status == TIdentity::Found && c.stored[i].Name) {
                EXPECT_EQ(StoredName(found[i].Record.Name), *c.stored[i].Name) << c.what;
            }
        }
    }
}

TEST(IdentifyPlayers, Messages) {
    EXPECT_EQ(IdentityProblem({3, u"Вера"_s}, TIdentity::Removed),
              u"Участник Вера удален из списка игроков."_s);
    EXPECT_TRUE(IdentityProblem({3, u"Вера"_s}, TIdentity::Ambiguous).contains(u"Вера"_s));
    EXPECT_TRUE(IdentityProblem({7, std::nullopt}, TIdentity::Removed).contains(u"7"_s));
}

class TableIdentityTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(u"Кубок.tbl"_s);
    QString error;
    TTableInPlay inPlay;
    PlayerRecord white;
    PlayerRecord black;
};

// The table B, C, D was written with ids 2, 3, 4; then A (id 1) was removed.
TEST_F(TableIdentityTest, APairingTakenAfterARemovalCreditsTheRightPlayers) {
    const auto all = Players(Five);
    const TFixtureTable table = TableOf({all[1], all[2], all[3]});
    const auto today = Removed(all, 1);

    // Rows 1 and 2 (Вера against Глеб): by id they would be Глеб and Дина.
    ASSERT_TRUE(inPlay.TakePairing(table, path, 1, 2, today, white, black, error))
        << error.toStdString();
    EXPECT_EQ(white.Name, u"Вера"_s);
    EXPECT_EQ(white.PlayerId, 2);
    EXPECT_EQ(black.Name, u"Глеб"_s);
    EXPECT_EQ(black.PlayerId, 3);
    // The table in play carries today's ids; the file gets them with the result.
    EXPECT_EQ(inPlay.Table.GetParticipant(0).PlayerId, 1);
    EXPECT_EQ(inPlay.Table.GetParticipant(2).PlayerId, 3);
    ASSERT_TRUE(inPlay.RecordTableGame(white, black, 1, error));
    TFixtureTable stored;
    ASSERT_TRUE(stored.LoadFromFile(path, error));
    EXPECT_EQ(stored.Result(1, 2), ResultWon);
    EXPECT_EQ(stored.Result(2, 1), ResultLost);
    EXPECT_EQ(stored.Result(0, 1), ResultUnplayed); // Борис played nothing
    EXPECT_EQ(stored.GetParticipant(0).PlayerId, 1);
    EXPECT_EQ(stored.GetParticipant(1).PlayerId, 2);
    EXPECT_EQ(stored.GetParticipant(2).PlayerId, 3);
}

TEST_F(TableIdentityTest, APairingWithARemovedPlayerIsRefused) {
    const auto all = Players(Five);
    const TFixtureTable table = TableOf({all[1], all[2], all[3]});
    const auto today = Removed(all, 3); // Вера
    white.Name = u"прежний"_s;
    EXPECT_FALSE(inPlay.TakePairing(table, path, 1, 2, today, white, black, error));
    EXPECT_EQ(error, u"Участник Вера удален из списка игроков."_s);
    EXPECT_EQ(white.Name, u"прежний"_s);
    EXPECT_TRUE(inPlay.Path.isEmpty()); // nothing taken
    // The others of the table still play each other.
    ASSERT_TRUE(inPlay.TakePairing(table, path, 0, 2, today, white, black, error));
    EXPECT_EQ(white.Name, u"Борис"_s);
    EXPECT_EQ(black.Name, u"Глеб"_s);
    EXPECT_EQ(black.PlayerId, 3);
    // The removed player's row no longer claims an id that is somebody else's now.
    EXPECT_EQ(inPlay.Table.GetParticipant(1).PlayerId, 0);
}

// A pairing is taken, then a player is removed before the game ends: the result still
// lands in the rows of the two who played.
TEST_F(TableIdentityTest, ARemovalBetweenPairingAndResult) {
    const auto all = Players(Five);
    ASSERT_TRUE(inPlay.TakePairing(TableOf({all[1], all[2], all[3]}), path, 1, 2, all, white, black,
                                   error));
    const auto today = Removed(all, 1);
    white = today[2]; // Вера, now 2
    black = today[3]; // Глеб, now 3
    ASSERT_TRUE(inPlay.RecordTableGame(white, black, -1, error));
    EXPECT_EQ(inPlay.Table.Result(1, 2), ResultLost);
    EXPECT_EQ(inPlay.Table.Result(0, 1), ResultUnplayed);
    EXPECT_EQ(inPlay.Table.Result(2, 1), ResultWon);
}

TEST_F(TableIdentityTest, ResumingATableGame) {
    const auto all = Players(Five);
    ASSERT_TRUE(TableOf({all[1], all[2], all[3]}).SaveToFile(path, error));
    const auto today = Removed(all, 1);
    const struct {
        const char* what;
        TStoredPlayer white, black;
        TReopenResult expected;
        QString whiteName, blackName;
    } cases[] = {
        {"names kept",
         {3, u"Вера"_s},
         {4, u"Глеб"_s},
         TReopenResult::Reopened,
         u"Вера"_s,
         u"Глеб"_s},
        // An older file without names: the table's names of ids 3 and 4 tell who they were.
        {"no names",
         {3, std::nullopt},
         {4, std::nullopt},
         TReopenResult::Reopened,
         u"Вера"_s,
         u"Глеб"_s},
        {"not in the table", {5, u"Дина"_s}, {4, u"Глеб"_s}, TReopenResult::Failed, {}, {}},
    };
    for (const auto& c : cases) {
        TTableInPlay fresh;
        PlayerRecord w;
        PlayerRecord b;
        EXPECT_EQ(fresh.ReopenTableGame(path, c.white, c.black, today, w, b, error), c.expected)
            << c.what;
        EXPECT_EQ(w.Name, c.whiteName) << c.what;
        EXPECT_EQ(b.Name, c.blackName) << c.what;
    }
    // Вера removed as well: the game is refused, with her name.
    EXPECT_EQ(inPlay.ReopenTableGame(path, {3, u"Вера"_s}, {4, u"Глеб"_s}, Removed(today, 2), white,
                                     black, error),
              TReopenResult::Failed);
    EXPECT_EQ(error, u"Участник Вера удален из списка игроков."_s);
    EXPECT_TRUE(inPlay.Path.isEmpty());
    EXPECT_EQ(inPlay.ReopenTableGame(dir.filePath(u"нет.tbl"_s), {3, u"Вера"_s}, {4, u"Глеб"_s},
                                     today, white, black, error),
              TReopenResult::Missing);
    ASSERT_TRUE(PutFileBytes(path, "damaged"));
    EXPECT_EQ(
        inPlay.ReopenTableGame(path, {3, u"Вера"_s}, {4, u"Глеб"_s}, today, white, black, error),
        TReopenResult::Failed);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
