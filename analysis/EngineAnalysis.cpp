/*
 * Runs the built-in engine's search on a worker thread, one fixed depth after another, and hands
 * each finished depth back to the object's own thread as an analysis line. Start copies the board
 * into an engine position and a notation board, and Run loops over SearchAtDepth. Report and the
 * end signals are queued lambdas that check a generation number, so Stop, which raises that number
 * and joins the thread, silences everything posted for an earlier position.
 */
#include "analysis/EngineAnalysis.h"

#include "board/BoardRules.h"

#include <chrono>
#include <cstdlib>

namespace {
// The whole minutes an analysis pretends to have: the depth is never capped by a clock.
constexpr int NoClock = 100000;
} // namespace

TEnginePosition AnalysisPosition(const TBoardRules& board) {
    TEnginePosition p;
    p.Cells = board.Cells;
    p.WhiteToMove = board.WhiteToMove;
    p.CastlingAllowed = board.CastlingAllowed;
    p.EnPassant = board.EnPassant;
    p.HalfMoveClock = board.HalfMoveClock;
    p.EngineTimeLeft = NoClock;
    return p;
}

std::vector<TGameMove> GameMovesOf(const std::vector<PackedMove>& variation) {
    std::vector<TGameMove> moves;
    moves.reserve(variation.size());
    for (const PackedMove m : variation) {
        // Engine squares count from 0 and the board's from 1. Promotion codes 1 to 4 become n, b,
        // r and q; any other code, or a missing promotion flag, gives 0.
        const int promotion = MovePromotion(m);
        const char piece = (MoveFlags(m) & FlagPromotion) && promotion >= 1 && promotion <= 4
                               ? "nbrq"[promotion - 1]
                               : char(0);
        moves.push_back({MoveFrom(m) + 1, MoveTo(m) + 1, piece});
    }
    return moves;
}

std::optional<TDepthResult> SearchAtDepth(TEngine& engine, const TBoardView& position, int depth) {
    if (!position.IsComplete())
        return std::nullopt;
    engine.PrepareSearch(position);
    // A fresh engine has no earlier line to follow first: forget the last depth's, so that
    // each depth searches exactly as a think at that depth does.
    for (auto& row : engine.PrincipalVariation)
        for (auto& m : row)
            m = 0;
    for (int& length : engine.VariationLength)
        length = 0;
    // Counting starts again here, so Evaluations is the cost of this depth alone.
    engine.EvaluationCount = 0;
    // A stop that arrived during PrepareSearch ends the call here, before any search starts.
    if (engine.StopRequested())
        return std::nullopt;
    engine.FollowVariation = true;
    const int32_t score = engine.Search(-EngineInfinity, EngineInfinity, depth, 2);
    if (engine.StopRequested())
        return std::nullopt;
    TDepthResult result;
    result.Score = score;
    result.Evaluations = engine.EvaluationCount;
    // Row 0, with its length, is the line from the root.
    result.Variation.assign(engine.PrincipalVariation[0],
                            engine.PrincipalVariation[0] + engine.VariationLength[0]);
    return result;
}

TEngineAnalysis::TEngineAnalysis(QObject* parent)
    : QObject(parent), FEngine(std::make_unique<TEngine>()),
      FBoard(std::make_unique<TBoardRules>()) {
    // Registered so the type can be carried by queued signal connections.
    qRegisterMetaType<TAnalysisLine>();
}

TEngineAnalysis::~TEngineAnalysis() {
    Stop();
}

void TEngineAnalysis::Stop() {
    // The generation is raised before the join, so lambdas the worker has already queued find it
    // changed and emit nothing.
    ++FGeneration;
    FEngine->RequestStop();
    if (FWorker.joinable())
        FWorker.join();
    FDone = true;
}

void TEngineAnalysis::Start(const TBoardRules& board) {
    // Stop comes first: the worker reads FPosition and FEngine, so they are rewritten only after
    // its thread is joined.
    Stop();
    *FBoard = PositionOnly(board);
    FPosition = AnalysisPosition(board);
    FEngine->Parameters = Parameters;
    FEngine->SetMaxPositions(Parameters.MaxPositions);
    FEngine->SetEarlierPositions(board.HistoryForEngine());
    FEngine->ClearStop();
    FDone = false;
    // The worker keeps the generation it was started with and tags every report with it.
    const unsigned generation = FGeneration;
    FWorker = std::thread([this, generation] { Run(generation); });
}

void TEngineAnalysis::Run(unsigned generation) {
    const auto started = std::chrono::steady_clock::now();
    const TBoardView view = FPosition.View();
    for (int depth = 1; depth <= MaxDepth; ++depth) {
        const std::optional<TDepthResult> result = SearchAtDepth(*FEngine, view, depth);
        if (!result)
            break;
        if (result->Variation.empty()) {
            // No legal move at the root: the game is over on this board.
            const bool mated = result->Score <= -EngineMateScore + 1;
            QMetaObject::invokeMethod(
                this,
                [this, generation, mated] {
                    if (generation == FGeneration)
                        emit NoLegalMove(mated);
                },
                Qt::QueuedConnection);
            break;
        }
        TAnalysisLine line;
        line.Depth = depth;
        line.Score = result->Score;
        line.HasScore = true;
        line.WhiteToMove = FPosition.WhiteToMove;
        line.Evaluations = qint64(result->Evaluations);
        line.TimeMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - started)
                          .count();
        line.Moves = GameMovesOf(result->Variation);
        Report(generation, line);
        // A forced mate found at this depth is the shortest there is.
        if (std::abs(result->Score) > EngineMateThreshold)
            break;
    }
    // FDone is set before Finished is queued, so Running already reads false when the signal
    // arrives.
    FDone = true;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation == FGeneration)
                emit Finished();
        },
        Qt::QueuedConnection);
}

void TEngineAnalysis::Report(unsigned generation, const TAnalysisLine& line) {
    // The notation is written on the thread of this object, where its board lives.
    QMetaObject::invokeMethod(
        this,
        [this, generation, line] {
            if (generation != FGeneration)
                return;
            TAnalysisLine shown = line;
            // FBoard is rewritten only by Start, after Stop has joined, and a stale line has
            // already been dropped by the generation check.
            shown.Text = RecordNotationLine(*FBoard, shown.Moves);
            emit DepthFinished(shown);
        },
        Qt::QueuedConnection);
}
