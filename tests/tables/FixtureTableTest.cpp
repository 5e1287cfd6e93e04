/*
 * Tests TFixtureTable: the size of the default table, headers in both languages, results entered
 * by player id, the grid's cell texts, and scores and places. It also covers which changes clear
 * the results and how participants are added, deleted and moved. Results are read as Result(row,
 * column) over 0-based participant indices, while CellText takes column first and counts grid rows
 * from the header row.
 */
#include "tables/FixtureTable.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The Russian locale writes the decimal comma seen in "1,5"; QLocale::c() gives "1.5".
const QLocale Russian(QLocale::Russian, QLocale::Russia);

QStringList HeaderRow(const TFixtureTable& t) {
    QStringList headers;
    for (int c = 0; c < t.ColumnCount(); ++c) {
        headers << t.ColumnHeader(c);
    }
    return headers;
}

// A, B and C with ids 11, 22, 33.
TFixtureTable ThreePlayers() {
    TFixtureTable t;
    t.SetLanguage(TFixtureLanguage::russian);
    // Clears the eight empty participants a new table starts with, so the three added ones take
    // indices 0, 1 and 2.
    t.SetFixtureSize(0);
    t.AddParticipant(11, u"Анна"_s);
    t.AddParticipant(22, u"Борис"_s);
    t.AddParticipant(33, u"Вера"_s);
    return t;
}

TEST(FixtureTable, NewTableHasEightEmptyParticipants) {
    const TFixtureTable t;
    EXPECT_EQ(t.FixtureSize(), 8);
    // One row for the headers plus one per participant; the columns are number, name, one per
    // participant, score and place, so 2 + 8 + 2 = 12.
    EXPECT_EQ(t.RowCount(), 9);
    EXPECT_EQ(t.ColumnCount(), 12);
    EXPECT_EQ(HeaderRow(t), (QStringList{u"#"_s, u"name"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s,
                                         u"6"_s, u"7"_s, u"8"_s, u"sc."_s, u"pl."_s}));
    EXPECT_EQ(t.RowHeader(1), u"1."_s);
    EXPECT_EQ(t.RowHeader(8), u"8."_s);
    EXPECT_EQ(t.GetParticipant(7), TParticipant{});
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            // The diagonal keeps its own marker, distinct from a game not yet played.
            EXPECT_EQ(t.Result(r, c), r == c ? ResultDiagonal : ResultUnplayed);
        }
    }
}

TEST(FixtureTable, RussianHeaders) {
    TFixtureTable t = ThreePlayers();
    EXPECT_EQ(HeaderRow(t),
              (QStringList{u"№"_s, u"имя"_s, u"1"_s, u"2"_s, u"3"_s, u"о."_s, u"м."_s}));
}

TEST(FixtureTable, ScoresAndSharedPlaces) {
    TFixtureTable t = ThreePlayers();
    // 1 is a win for the first id, 0 a draw and -1 a win for the second. Scores: A 1 + 0.5 = 1.5,
    // B 0, C 0.5 + 1 = 1.5.
    t.SetResult(11, 22, 1);  // A beat B
    t.SetResult(11, 33, 0);  // A and C drew
    t.SetResult(22, 33, -1); // B lost to C
    EXPECT_EQ(t.ScoreText(0, Russian), u"1,5"_s);
    EXPECT_EQ(t.ScoreText(1, Russian), u"0"_s);
    EXPECT_EQ(t.ScoreText(2, Russian), u"1,5"_s);
    EXPECT_EQ(t.ScoreText(0, QLocale::c()), u"1.5"_s);
    // Two participants level on points share places 1 and 2, shown as a range.
    EXPECT_EQ(t.PlaceText(0), u"1-2"_s);
    EXPECT_EQ(t.PlaceText(1), u"3"_s);
    EXPECT_EQ(t.PlaceText(2), u"1-2"_s);

    // The cells as the grid shows them: row of B.
    const QStringList rowB = {u"2."_s, u"Борис"_s, u"0"_s, u"<->"_s, u"0"_s, u"0"_s, u"3"_s};
    // Grid row 2 is B, because row 0 holds the headers; her cells are number, name, a loss to A,
    // the diagonal, a loss to C, score and place.
    for (int c = 0; c < t.ColumnCount(); ++c) {
        EXPECT_EQ(t.CellText(c, 2, Russian), rowB[c]) << c;
    }
    // Row 1 is A: column 3 is her game against participant 2 (a win), and column 4 is against
    // participant 3 (a draw).
    EXPECT_EQ(t.CellText(3, 1, Russian), u"1"_s);
    EXPECT_EQ(t.CellText(4, 1, Russian), u"1/2"_s);
}

TEST(FixtureTable, PlacesWaitForTheLastGame) {
    TFixtureTable t = ThreePlayers();
    t.SetResult(11, 22, 1);
    // C beat A, and B against C is still unplayed, so scores are shown but no one has a place yet.
    t.SetResult(33, 11, 1);
    EXPECT_EQ(t.ScoreText(0, Russian), u"1"_s);
    EXPECT_EQ(t.ScoreText(2, Russian), u"1"_s);
    EXPECT_EQ(t.ScoreText(1, Russian), u"0"_s);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(t.PlaceText(r), QString()) << r;
    }
}

TEST(FixtureTable, ParticipantWithoutGamesHasNoScore) {
    TFixtureTable t = ThreePlayers();
    t.SetResult(11, 22, 0);
    // A participant with no game yet shows no score at all rather than "0".
    EXPECT_EQ(t.ScoreText(2, Russian), QString());
    EXPECT_EQ(t.ScoreText(0, Russian), u"0,5"_s);
}

TEST(FixtureTable, PlacesOfFourWithATie) {
    TFixtureTable t;
    t.SetFixtureSize(0);
    for (int id = 1; id <= 4; ++id) {
        t.AddParticipant(id, u"P%1"_s.arg(id));
    }
    // 1 beats everybody; 2, 3 and 4 beat each other in a circle.
    t.SetResult(1, 2, 1);
    t.SetResult(1, 3, 1);
    t.SetResult(1, 4, 1);
    t.SetResult(2, 3, 1);
    t.SetResult(3, 4, 1);
    t.SetResult(4, 2, 1);
    // Player 1 has 3 points and the other three have 1 each, so they share places 2 to 4; with no
    // locale given the score is plain "1".
    EXPECT_EQ(t.PlaceText(0), u"1"_s);
    for (int r = 1; r < 4; ++r) {
        EXPECT_EQ(t.PlaceText(r), u"2-4"_s);
        EXPECT_EQ(t.ScoreText(r), u"1"_s);
    }
}

TEST(FixtureTable, EnteringAPairingAgainKeepsTheLastResult) {
    TFixtureTable t = ThreePlayers();
    t.SetResult(11, 22, 1);
    // Entering the pairing with the ids reversed overwrites it: B's row now shows the win and A's
    // row the mirrored loss.
    t.SetResult(22, 11, 1); // the same pairing, the other way round
    EXPECT_EQ(t.Result(1, 0), 1);
    EXPECT_EQ(t.Result(0, 1), -1);
    // Both cells of a pairing always change together, here to a draw.
    t.SetResult(11, 22, 0);
    EXPECT_EQ(t.Result(0, 1), 0);
    EXPECT_EQ(t.Result(1, 0), 0);
}

TEST(FixtureTable, ResultsForStrangersChangeNothing) {
    TFixtureTable t = ThreePlayers();
    const auto before = t.Results();
    // Unknown ids and self-pairings are ignored, leaving the matrix byte for byte as before.
    t.SetResult(11, 99, 1);
    t.SetResult(99, 11, 1);
    t.SetResult(11, 11, 1); // a participant against itself
    EXPECT_EQ(t.Results(), before);
}

TEST(FixtureTable, ChangingTheParticipantsClearsTheResults) {
    // Each of these changes must wipe all recorded games, including a change of language or size.
    const struct {
        const char* what;
        void (*change)(TFixtureTable&);
    } cases[] = {
        {"add", [](TFixtureTable& t) { t.AddParticipant(44, u"Глеб"_s); }},
        {"delete", [](TFixtureTable& t) { t.DeleteParticipant(0); }},
        {"language", [](TFixtureTable& t) { t.SetLanguage(TFixtureLanguage::english); }},
        {"size", [](TFixtureTable& t) { t.SetFixtureSize(3); }},
    };
    for (const auto& c : cases) {
        TFixtureTable t = ThreePlayers();
        t.SetResult(11, 22, 1);
        t.SetResult(33, 11, 0);
        c.change(t);
        for (int r = 0; r < t.FixtureSize(); ++r) {
            EXPECT_FALSE(t.HasPlayed(r)) << c.what;
        }
    }
}

TEST(FixtureTable, AddAndDeleteKeepTheRecords) {
    TFixtureTable t = ThreePlayers();
    // A participant record is its inclusion number (1-based, in the order added), its id and its
    // name.
    EXPECT_EQ(t.GetParticipant(2), (TParticipant{3, 33, u"Вера"_s}));
    t.DeleteParticipant(0);
    EXPECT_EQ(t.FixtureSize(), 2);
    // Deleting the first moves the others up one index, but they keep their numbers 2 and 3.
    EXPECT_EQ(t.GetParticipant(0), (TParticipant{2, 22, u"Борис"_s}));
    EXPECT_EQ(t.GetParticipant(1), (TParticipant{3, 33, u"Вера"_s}));
    t.AddParticipant(44, u"Очень длинное имя игрока"_s);
    // The new participant gets number 3, the new size, as Вера does; its name is cut to 20
    // characters.
    EXPECT_EQ(t.GetParticipant(2), (TParticipant{3, 44, u"Очень длинное имя иг"_s}));
    // Indices outside 0..size-1 are ignored.
    for (int bad : {-1, 3, 100}) {
        t.DeleteParticipant(bad);
        EXPECT_EQ(t.FixtureSize(), 3);
    }
}

TEST(FixtureTable, MovingDownAndBackUpRestoresTheOrder) {
    TFixtureTable t = ThreePlayers();
    t.SetResult(11, 22, 1);
    const auto results = t.Results();
    // Swaps index 0 with index 1: the number moves with the participant, but the result cells do
    // not move.
    t.SwapParticipants(0);
    EXPECT_EQ(t.GetParticipant(0), (TParticipant{2, 22, u"Борис"_s})); // number travels along
    EXPECT_EQ(t.GetParticipant(1), (TParticipant{1, 11, u"Анна"_s}));
    EXPECT_EQ(t.Results(), results); // results stay where they are
    t.SwapParticipants(0);
    EXPECT_EQ(t.Participants(), ThreePlayers().Participants());
    // Index 2 is the last of three and has no neighbour below, and -1 is outside the table, so
    // neither call changes anything.
    t.SwapParticipants(2); // no participant after the last
    t.SwapParticipants(-1);
    EXPECT_EQ(t.Participants(), ThreePlayers().Participants());
}

TEST(FixtureTable, IsUnplayedOnlyInsideTheTable) {
    TFixtureTable t = ThreePlayers();
    t.SetResult(11, 22, 0);
    const struct {
        int c, r;
        bool unplayed;
    } cases[] = {{1, 0, false},  {0, 1, false}, {2, 0, true},  {0, 2, true},  {1, 1, false},
                 {-1, 0, false}, {3, 0, false}, {0, 3, false}, {2, -1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(t.IsUnplayed(c.c, c.r), c.unplayed) << c.c << "," << c.r;
    }
}

TEST(FixtureTable, NegativeSizeIsAnEmptyTable) {
    TFixtureTable t;
    // A negative size is clamped to zero. This leaves only the header row, and with no games to
    // play the table counts as all played.
    t.SetFixtureSize(-5);
    EXPECT_EQ(t.FixtureSize(), 0);
    EXPECT_EQ(t.RowCount(), 1);
    EXPECT_TRUE(t.AllPlayed());
}

} // namespace
