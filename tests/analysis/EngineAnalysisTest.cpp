// The built-in engine's analysis: every depth exactly what a think at that depth gives, a stop
// that keeps the finished depths, and an end by itself at a mate or a finished game.
#include "analysis/EngineAnalysis.h"

#include "board/BoardRules.h"
#include "board/Paste.h"
#include "support/FakeProgram.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds the start position, then pastes the FEN over it when one is given. A paste that fails is
// reported together with the FEN.
TBoardRules Board(const QString& fen) {
    TBoardRules board;
    board.NewGame();
    if (!fen.isEmpty()) {
        EXPECT_TRUE(PastePosition(board, fen)) << fen.toStdString();
    }
    return board;
}

// Collects what an analysis reports.
struct TCollector {
    std::vector<TAnalysisLine> Lines;
    bool Finished = false;
    int NoMove = -1; // 1 mated, 0 stalemate
    explicit TCollector(TEngineAnalysis& a) {
        QObject::connect(&a, &TEngineAnalysis::DepthFinished,
                         [this](const TAnalysisLine& l) { Lines.push_back(l); });
        QObject::connect(&a, &TEngineAnalysis::Finished, [this] { Finished = true; });
        QObject::connect(&a, &TEngineAnalysis::NoLegalMove, [this](bool m) { NoMove = m; });
    }
};

TEST(EngineAnalysis, EachDepthIsExactlyTheFixedDepthSearch) {
    struct TCase {
        const char* Name;
        QString Fen;
        int Deepest;
    } cases[] = {
        {"start", {}, 4},
        {"open middle game",
         u"r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"_s, 3},
        {"Black to move, tactics",
         u"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1"_s, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBoardRules board = Board(c.Fen);
        TEngineAnalysis analysis;
        // MaxDepth caps the search, so a finished analysis must report exactly one line per depth
        // from 1 to Deepest.
        analysis.MaxDepth = c.Deepest;
        TCollector seen(analysis);
        analysis.Start(board);
        ASSERT_TRUE(FakeProgram::WaitFor([&] { return seen.Finished; }));
        ASSERT_EQ(int(seen.Lines.size()), c.Deepest);

        // The reference: a fresh engine thinking once at that depth, as a player of that depth.
        const TEnginePosition position = AnalysisPosition(board);
        for (int depth = 1; depth <= c.Deepest; ++depth) {
            SCOPED_TRACE(depth);
            // A new engine for each depth carries nothing over from a previous search. It gets the
            // analysis's parameters and position limit so that the two searches are alike.
            auto fresh = std::make_unique<TEngine>();
            fresh->Parameters = analysis.Parameters;
            fresh->SetMaxPositions(analysis.Parameters.MaxPositions);
            fresh->SetSearchDepth(depth);
            fresh->Think(position.View());
            // The reference must itself reach the full depth, or comparing it with the analysis
            // proves nothing.
            ASSERT_EQ(fresh->LastDepth, depth);
            const TAnalysisLine& line = seen.Lines[size_t(depth - 1)];
            EXPECT_EQ(line.Depth, depth);
            EXPECT_EQ(line.Score, fresh->LastScore);
            EXPECT_EQ(line.Evaluations, qint64(fresh->EvaluationCount));
            // The expected line is row 0 of the principal variation, VariationLength[0] moves
            // long.
            const std::vector<PackedMove> pv(fresh->PrincipalVariation[0],
                                             fresh->PrincipalVariation[0] +
                                                 fresh->VariationLength[0]);
            const std::vector<TGameMove> expected = GameMovesOf(pv);
            ASSERT_EQ(line.Moves.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(line.Moves[i].From, expected[i].From);
                EXPECT_EQ(line.Moves[i].To, expected[i].To);
            }
            // The shown text must be the record notation of those moves played from this board.
            EXPECT_EQ(line.Text, RecordNotationLine(board, expected));
            EXPECT_FALSE(line.Text.isEmpty());
            EXPECT_EQ(line.WhiteToMove, board.WhiteToMove);
        }
    }
}

TEST(EngineAnalysis, StopKeepsTheFinishedDepthsAndReportsNothingMore) {
    TEngineAnalysis analysis;
    TCollector seen(analysis);
    analysis.Start(
        Board(u"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"_s));
    ASSERT_TRUE(FakeProgram::WaitFor([&] { return seen.Lines.size() >= 2; }));
    // Stop is synchronous: by the time it returns, the thread is gone and the analysis no longer
    // runs.
    analysis.Stop();
    EXPECT_FALSE(analysis.HasThread());
    EXPECT_FALSE(analysis.Running());
    const size_t kept = seen.Lines.size();
    // Whatever was on its way when the stop came is dropped.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.Lines.size(), kept);
    EXPECT_FALSE(seen.Finished);
    // The kept lines run in order from depth 1 with no gaps.
    for (size_t i = 0; i < kept; ++i)
        EXPECT_EQ(seen.Lines[i].Depth, int(i) + 1);

    // A new position restarts from depth 1, and the destructor stops it mid-search.
    seen.Lines.clear();
    // The same object starts again after a stop, and it is left running so that its destructor has
    // to end the search.
    analysis.Start(Board({}));
    ASSERT_TRUE(FakeProgram::WaitFor([&] { return !seen.Lines.empty(); }));
    EXPECT_EQ(seen.Lines.front().Depth, 1);
    EXPECT_TRUE(analysis.HasThread());
}

TEST(EngineAnalysis, EndsByItselfAtAMateOrAFinishedGame) {
    {
        // Mate in two: Qh6+ ... the shortest mate is found and nothing deeper is searched.
        TEngineAnalysis analysis;
        TCollector seen(analysis);
        analysis.Start(Board(u"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"_s));
        ASSERT_TRUE(FakeProgram::WaitFor([&] { return seen.Finished; }));
        ASSERT_FALSE(seen.Lines.empty());
        // The last line reported before the analysis ends by itself holds the mate and its
        // one-move line.
        const TAnalysisLine& last = seen.Lines.back();
        EXPECT_EQ(AnalysisScoreText(last.WhiteScore()), u"+Мат в 1"_s);
        EXPECT_EQ(last.Text, u"1. Лd1-d8"_s);
    }
    {
        // Black mates: the score is from White's side.
        TEngineAnalysis analysis;
        TCollector seen(analysis);
        // Black is to move and mates, so White's view of the score carries the minus sign.
        analysis.Start(Board(u"3r2k1/8/8/8/8/8/5PPP/6K1 b - - 0 30"_s));
        ASSERT_TRUE(FakeProgram::WaitFor([&] { return seen.Finished; }));
        ASSERT_FALSE(seen.Lines.empty());
        EXPECT_EQ(AnalysisScoreText(seen.Lines.back().WhiteScore()), u"−Мат в 1"_s);
    }
    // With no legal move at the start, Finished arrives without a single line, and NoLegalMove
    // tells mate (1) from stalemate (0).
    const struct {
        QString Fen;
        int Mated;
    } over[] = {
        {u"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1"_s, 1}, // mated
        {u"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"_s, 0},    // stalemate
    };
    for (const auto& o : over) {
        TEngineAnalysis analysis;
        TCollector seen(analysis);
        analysis.Start(Board(o.Fen));
        ASSERT_TRUE(FakeProgram::WaitFor([&] { return seen.Finished; }));
        EXPECT_TRUE(seen.Lines.empty());
        EXPECT_EQ(seen.NoMove, o.Mated) << o.Fen.toStdString();
    }
}

} // namespace
