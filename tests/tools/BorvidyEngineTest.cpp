// borvidy-engine driven through a pipe by command scripts, as a chess GUI would drive it.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardRules.h"
#include "engine/BoardView.h"
#include "players/PlayerFile.h"

namespace {

// The output lines of a shell command, which must end well.
std::vector<std::string> OutputOf(const std::string& command) {
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (!pipe)
        return lines;
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += char(c);
        }
    }
    EXPECT_EQ(pclose(pipe), 0);
    return lines;
}

// Runs the engine on the script and answers its output lines. A script that ends without
// "quit" lets a running search finish; "quit" stops it at once, as a GUI expects.
std::vector<std::string> RunEngine(const std::string& script) {
    const auto path =
        std::filesystem::temp_directory_path() /
        ("borvidy_uci_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    {
        std::ofstream out(path, std::ios::binary);
        out << script;
    }
    const std::string command = std::string(BORVIDY_ENGINE_PATH) + " < '" + path.string() + "'";
    const std::vector<std::string> lines = OutputOf(command);
    std::filesystem::remove(path);
    return lines;
}

std::string Find(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0)
            return l;
    return {};
}

std::string BestMove(const std::vector<std::string>& lines) {
    const std::string l = Find(lines, "bestmove ");
    return l.empty() ? l : l.substr(9);
}

// The board's own rules say whether the engine's move may be played.
bool LegalOnBoard(const char* fen, const std::string& move) {
    TEnginePosition p;
    if (!ParseFen(fen, p) || move.size() < 4)
        return false;
    TBoardRules board;
    board.SetPosition(p.Placement());
    board.WhiteToMove = p.WhiteToMove;
    board.CastlingAllowed = p.CastlingAllowed;
    board.EnPassant = p.EnPassant;
    return board.IsLegalMove(SquareFromName(move.substr(0, 2)), SquareFromName(move.substr(2, 2)));
}

TEST(BorvidyEngine, HandshakeListsTheOptions) {
    const auto out = RunEngine("uci\nisready\nquit\n");
    EXPECT_FALSE(Find(out, "id name").empty());
    for (const char* option :
         {"OwnBook", "FirstMoveTruncation", "MaxPositions", "Referee", "PlayerFile", "Player"})
        EXPECT_FALSE(Find(out, std::string("option name ") + option).empty()) << option;
    EXPECT_FALSE(Find(out, "uciok").empty());
    EXPECT_FALSE(Find(out, "readyok").empty());
}

TEST(BorvidyEngine, PerftPrintsOneLinePerMoveThenTheTotal) {
    const auto out = RunEngine("position startpos moves e2e4\ngo perft 3\nquit\n");
    ASSERT_EQ(out.size(), 20u + 2u); // Black's twenty replies, a blank line, the total
    EXPECT_EQ(out[0].substr(0, 6), "b8a6: ");
    EXPECT_EQ(out[20], "");
    EXPECT_EQ(out[21], "Nodes searched: 13160");
    uint64_t sum = 0;
    for (size_t i = 0; i < 20; ++i)
        sum += std::stoull(out[i].substr(out[i].find(": ") + 2));
    EXPECT_EQ(sum, 13160u);
}

struct PerftCase {
    const char* Fen;
    int Depth;
    uint64_t Nodes;
};

// The engine's generator and the board's rules both give the published numbers.
TEST(BorvidyEngine, PerftTotalsByEngineAndByReferee) {
    const PerftCase cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, 197281},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
        {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P3/2NP1N2/PPP1QPPP/R4RK1 w - - 0 10", 3, 75352},
    };
    std::string script;
    for (const PerftCase& c : cases) {
        const std::string go =
            "position fen " + std::string(c.Fen) + "\ngo perft " + std::to_string(c.Depth) + "\n";
        script += "setoption name Referee value false\n" + go;
        script += "setoption name Referee value true\n" + go;
    }
    const auto out = RunEngine(script + "quit\n");
    std::vector<std::string> totals;
    for (const std::string& l : out)
        if (l.rfind("Nodes searched: ", 0) == 0)
            totals.push_back(l.substr(16));
    ASSERT_EQ(totals.size(), 12u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(totals[2 * i], std::to_string(cases[i].Nodes)) << cases[i].Fen << " engine";
        EXPECT_EQ(totals[2 * i + 1], std::to_string(cases[i].Nodes)) << cases[i].Fen << " referee";
    }
}

TEST(BorvidyEngine, BestMoveIsLegal) {
    const char* fens[] = {
        "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "4k3/8/8/8/8/8/8/R3K3 b - - 0 1",
    };
    for (const char* fen : fens) {
        const auto out = RunEngine("position fen " + std::string(fen) + "\ngo depth 3\n");
        const std::string info = Find(out, "info depth");
        EXPECT_NE(info.find(" nodes "), std::string::npos) << info;
        EXPECT_NE(info.find(" time "), std::string::npos) << info;
        EXPECT_NE(info.find(" pv "), std::string::npos) << info;
        EXPECT_TRUE(LegalOnBoard(fen, BestMove(out))) << fen << ": " << BestMove(out);
    }
    // A game given as moves: the best move is legal after them.
    const auto out = RunEngine("position startpos moves e2e4 e7e5 g1f3 b8c6\ngo\n");
    EXPECT_NE(Find(out, "info depth 5 ").size(), 0u);
    EXPECT_TRUE(LegalOnBoard("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
                             BestMove(out)));
}

TEST(BorvidyEngine, MateInOneIsReportedAsMate) {
    const auto out = RunEngine("position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\ngo depth 1\n");
    EXPECT_NE(Find(out, "info").find("score mate 1 "), std::string::npos) << Find(out, "info");
    EXPECT_EQ(BestMove(out), "d1d8");
}

TEST(BorvidyEngine, ClockTimeLimitsTheDepth) {
    // Three minutes on White's clock: depth 1, whatever is asked.
    const auto out = RunEngine("position startpos\ngo wtime 180000 btime 600000\n");
    EXPECT_EQ(Find(out, "info depth ").substr(0, 13), "info depth 1 ");
}

TEST(BorvidyEngine, StopEndsAnEndlessSearchWithALegalMove) {
    const char* fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    const auto out =
        RunEngine("position fen " + std::string(fen) + "\ngo infinite\nisready\nstop\nquit\n");
    EXPECT_FALSE(Find(out, "readyok").empty());
    EXPECT_TRUE(LegalOnBoard(fen, BestMove(out))) << BestMove(out);
}

// An analysing GUI's way: "go infinite", a while later "stop". Every finished depth is told
// as it finishes, deeper and deeper, and the answer is the move of the last of them.
std::vector<std::string> RunEngineWithPause(const std::string& before, int pauseSeconds,
                                            const std::string& after);

TEST(BorvidyEngine, AnEndlessSearchReportsEveryFinishedDepth) {
    const auto out =
        RunEngineWithPause("position startpos moves e2e4\ngo infinite\n", 2, "stop\nquit\n");
    std::vector<int> depths;
    std::string lastPv;
    for (const std::string& l : out) {
        if (l.rfind("info depth ", 0) == 0) {
            depths.push_back(std::stoi(l.substr(11)));
            const auto pv = l.find(" pv ");
            lastPv = pv == std::string::npos ? std::string() : l.substr(pv + 4, 4);
        }
    }
    ASSERT_GE(depths.size(), 3u);
    for (size_t i = 0; i < depths.size(); ++i)
        EXPECT_EQ(depths[i], int(i) + 1);
    EXPECT_EQ(BestMove(out).substr(0, 4), lastPv);
}

std::vector<std::string> RunEngineWithPause(const std::string& before, int pauseSeconds,
                                            const std::string& after) {
    const std::string command = "(printf '" + before + "'; sleep " + std::to_string(pauseSeconds) +
                                "; printf '" + after + "') | " + std::string(BORVIDY_ENGINE_PATH);
    return OutputOf(command);
}

std::vector<std::string> StartingWith(const std::vector<std::string>& lines,
                                      const std::string& start) {
    std::vector<std::string> found;
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0)
            found.push_back(l);
    return found;
}

// The number after a word of an info line ("nodes 549" gives 549), -1 without the word.
long long Field(const std::string& line, const std::string& word) {
    const auto at = line.find(" " + word + " ");
    return at == std::string::npos ? -1 : std::stoll(line.substr(at + word.size() + 2));
}

std::string FirstPvMove(const std::string& info) {
    const auto at = info.find(" pv ");
    return at == std::string::npos ? std::string()
                                   : info.substr(at + 4, info.find(' ', at + 4) - at - 4);
}

// "go nodes" and "go movetime" deepen one depth at a time and answer with the last depth
// searched to its end; a depth cut short by the limit is not reported.
TEST(BorvidyEngine, NodesAndMoveTimeAnswerWithTheLastWholeDepth) {
    // From the start the depths take 20, 51, 549 and 3203 evaluations: 1000 ends at depth 3.
    const auto out = RunEngine("position startpos\ngo nodes 1000\n");
    const auto infos = StartingWith(out, "info depth ");
    ASSERT_EQ(infos.size(), 3u);
    for (size_t i = 0; i < infos.size(); ++i) {
        EXPECT_EQ(Field(infos[i], "depth"), long(i + 1)) << infos[i];
        EXPECT_LE(Field(infos[i], "nodes"), 1000) << infos[i];
    }
    EXPECT_EQ(BestMove(out), FirstPvMove(infos.back()));
    EXPECT_EQ(BestMove(out), "d2d4");

    const char* fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    for (const std::string go : {"go movetime 150", "go nodes 1", "go movetime 0"}) {
        const auto timed = RunEngine("position fen " + std::string(fen) + "\n" + go + "\n");
        const auto lines = StartingWith(timed, "info depth ");
        EXPECT_TRUE(LegalOnBoard(fen, BestMove(timed))) << go << ": " << BestMove(timed);
        if (!lines.empty()) {
            EXPECT_EQ(BestMove(timed), FirstPvMove(lines.back())) << go;
        }
    }
    // A mate in one is found at the first depth and kept.
    const auto mate =
        RunEngine("position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\ngo nodes 5000\n");
    EXPECT_EQ(BestMove(mate), "d1d8");
    EXPECT_NE(StartingWith(mate, "info depth ").back().find("score mate 1 "), std::string::npos);
}

// "bench" searches the benchmark positions: one line each, then the total and the rate; the
// searches are the engine's own, so the start position's count is that of "go depth".
TEST(BorvidyEngine, BenchTotalsTheEvaluationsOfTheBenchmarkPositions) {
    const auto out = RunEngine("bench 3\nposition startpos\ngo depth 3\n");
    const auto positions = StartingWith(out, "info string position ");
    ASSERT_EQ(positions.size(), 10u);
    long long sum = 0;
    for (const std::string& l : positions)
        sum += Field(l, "evaluations");
    const std::string total = Find(out, "Total evaluations: ");
    ASSERT_FALSE(total.empty());
    EXPECT_EQ(std::stoll(total.substr(19)), sum);
    EXPECT_FALSE(Find(out, "Evaluations per second: ").empty());
    EXPECT_EQ(Field(positions[0], "evaluations"), Field(Find(out, "info depth 3 "), "nodes"));
}

TEST(BorvidyEngine, OwnBookAndFullFirstMoveAnalysis) {
    const auto book = std::filesystem::temp_directory_path() / "borvidy_uci_book.dat";
    {
        std::ofstream out(book, std::ios::binary);
        out << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -\nc2c4{1}\n";
    }
    auto out = RunEngine("setoption name OwnBook value " + book.string() +
                         "\nposition startpos\ngo depth 3\n");
    EXPECT_EQ(BestMove(out), "c2c4");
    EXPECT_EQ(Find(out, "info string"), "info string Библиотека дебютов");
    std::filesystem::remove(book);

    // With full first-move analysis every root move is reported with its score.
    out = RunEngine(
        "setoption name FirstMoveTruncation value false\nposition startpos\ngo depth 2\n");
    int listed = 0;
    for (const std::string& l : out)
        listed += l.rfind("info string ", 0) == 0;
    EXPECT_EQ(listed, 20);
}

TEST(BorvidyEngine, RepeatedPlacementScoresZeroAndIllegalMovesAreRefused) {
    // After Ng1-f3 Ng8-f6 Nf3-g1 Nf6-g8 twice, Ng1-f3 would bring back a placement seen twice.
    const auto out =
        RunEngine("setoption name FirstMoveTruncation value false\n"
                  "position startpos moves g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8\ngo depth 2\n");
    EXPECT_EQ(Find(out, "info string G1-F3"), "info string G1-F3 0");

    const auto bad = RunEngine("position startpos moves e2e4 e2e4\nd\nquit\n");
    EXPECT_EQ(Find(bad, "info string illegal"), "info string illegal move e2e4");
    EXPECT_EQ(Find(bad, "info string rnb"),
              "info string rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
}

// A player file of the program's own kind, written by the test: two computer players that
// differ only in what a knight and a bishop are worth, a slow one, and a person.
class BorvidyEnginePlayers : public ::testing::Test {
protected:
    void SetUp() override {
        Path = std::filesystem::temp_directory_path() /
               ("borvidy_uci_players_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".rat");
        std::vector<PlayerRecord> players;
        players.push_back(NewPlayer(QStringLiteral("Иван Петров"), QString(), 1));
        players.push_back(Computer(QStringLiteral("Тихоход"), 2, 2, 100, 300, 300));
        players.push_back(Computer(QStringLiteral("Конелюб"), 3, 2, 100, 500, 200));
        players.push_back(Computer(QStringLiteral("Слонолюб"), 4, 2, 100, 200, 500));
        QString error;
        ASSERT_TRUE(WritePlayerFile(QString::fromStdString(Path.string()), players, error))
            << error.toStdString();
    }
    void TearDown() override { std::filesystem::remove(Path); }

    static PlayerRecord Computer(const QString& name, int32_t id, int32_t depth, int32_t pawn,
                                 int32_t knight, int32_t bishop) {
        PlayerRecord p = NewPlayer(name, QString(), id);
        p.Engine = EngineParameters::DialogDefaults();
        p.Engine.SearchDepth = depth;
        p.Engine.PieceValues = {pawn, knight, bishop, 500, 900, 10000};
        // Without square tables only the piece values decide between captures.
        p.Engine.PawnTable = p.Engine.KnightTable = p.Engine.BishopTable = {};
        p.Engine.RookTable = p.Engine.QueenTable = {};
        return p;
    }

    std::string Choose(const std::string& name) const {
        return "setoption name PlayerFile value " + Path.string() +
               "\nsetoption name Player value " + name + "\n";
    }

    std::filesystem::path Path;
};

TEST_F(BorvidyEnginePlayers, TheChosenPlayersDepthIsTheDepthOfAPlainGo) {
    // Without a player a plain "go" searches to depth 5.
    auto out = RunEngine("position startpos\ngo\n");
    EXPECT_FALSE(Find(out, "info depth 5 ").empty());

    out = RunEngine(Choose("Тихоход") + "position startpos\ngo\n");
    EXPECT_EQ(Find(out, "info string playing"), "info string playing as Тихоход, depth 2");
    EXPECT_FALSE(Find(out, "info depth 2 ").empty()) << Find(out, "info depth");
    // A depth asked for still wins over the player's.
    out = RunEngine(Choose("Тихоход") + "position startpos\ngo depth 3\n");
    EXPECT_FALSE(Find(out, "info depth 3 ").empty()) << Find(out, "info depth");
    // The options may come in either order.
    out = RunEngine("setoption name Player value Тихоход\nsetoption name PlayerFile value " +
                    Path.string() + "\nposition startpos\ngo\n");
    EXPECT_FALSE(Find(out, "info depth 2 ").empty()) << Find(out, "info depth");
}

TEST_F(BorvidyEnginePlayers, PieceValuesOfThePlayerDecideTheCapture) {
    // The queen on d4 can take a knight on a4 or a bishop on h4; neither is defended and
    // neither capture leaves anything else hanging or threatens a mate.
    const std::string position = "position fen 6k1/5pp1/7p/8/n2Q3b/8/6PP/6K1 w - - 0 1\ngo\n";
    EXPECT_EQ(BestMove(RunEngine(Choose("Конелюб") + position)), "d4a4");
    EXPECT_EQ(BestMove(RunEngine(Choose("Слонолюб") + position)), "d4h4");
}

TEST_F(BorvidyEnginePlayers, AFailedChoiceSaysWhyAndKeepsTheParameters) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto out = RunEngine(Choose("Тихоход") +                         // depth 2 from here on
                               "setoption name Player value Иван Петров\n" // a person
                               "setoption name Player value Никто\n"       // not in the file
                               "setoption name PlayerFile value " +
                               (dir / "borvidy_no_such_players.rat").string() + "\n" +
                               "setoption name PlayerFile value " + dir.string() + "\n" +
                               "position startpos\ngo\n");
    EXPECT_EQ(Find(out, "info string Иван"),
              "info string Иван Петров is a person, not a computer player; the parameters stay "
              "as they were");
    EXPECT_EQ(Find(out, "info string no player named"), "info string no player named Никто in " +
                                                            Path.string() +
                                                            "; the parameters stay as they were");
    EXPECT_FALSE(Find(out, "info string no player file ").empty());
    EXPECT_FALSE(Find(out, "info string cannot read the player file " + dir.string()).empty());
    EXPECT_FALSE(Find(out, "info depth 2 ").empty()) << Find(out, "info depth");

    // A name without a file waits for the file; an empty name goes back to the engine's own.
    const auto back = RunEngine("setoption name Player value Тихоход\n" + Choose("Тихоход") +
                                "setoption name Player value <empty>\nposition startpos\ngo\n");
    EXPECT_FALSE(Find(back, "info string set PlayerFile first").empty());
    EXPECT_FALSE(Find(back, "info depth 5 ").empty()) << Find(back, "info depth");
}

} // namespace
