#pragma once
// The built-in engine analysing one position: the search the computer player uses, run to
// depth 1, 2, 3, … on a thread of its own until it is stopped, each finished depth reported
// as a line. Every depth is searched as a think at that depth would search it from a fresh
// engine, so what it shows at a depth is exactly what a player of that depth would see.
// The object owns its engine and its thread; Stop (and the destructor) raise the engine's
// stop flag and wait for the thread, which the search notices at its next node.

#include "analysis/AnalysisLine.h"
#include "engine/BoardView.h"
#include "engine/Engine.h"
#include "engine/EngineParameters.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class TBoardRules;

// What one search at a fixed depth gives.
struct TDepthResult {
    int Score = 0; // from the side to move
    std::vector<PackedMove> Variation;
    uint64_t Evaluations = 0;
};

// One search of position at exactly depth plies, on engine (its parameters and earlier
// positions as they are set), starting from the state a fresh engine has. Nothing when the
// stop flag cut it short.
std::optional<TDepthResult> SearchAtDepth(TEngine& engine, const TBoardView& position, int depth);

// The board's position as the engine reads it, with no clock to cap the depth.
TEnginePosition AnalysisPosition(const TBoardRules& board);

// A variation of engine moves as the board's half-moves.
std::vector<TGameMove> GameMovesOf(const std::vector<PackedMove>& variation);

class TEngineAnalysis : public QObject {
    Q_OBJECT
public:
    explicit TEngineAnalysis(QObject* parent = nullptr);
    ~TEngineAnalysis() override;

    // The evaluation the engine analyses with; read at each Start.
    EngineParameters Parameters = EngineParameters::DialogDefaults();
    // The deepest search; the per-ply arrays of the engine bound it.
    int MaxDepth = EngineMaxPly - 2;

    // Stops what runs and starts on board's position (the game before it counts for
    // repetitions). The lines are written in the program's notation from board.
    void Start(const TBoardRules& board);
    // Raises the stop flag and waits for the thread: prompt, and nothing more is reported
    // for the position. The last finished depth stays what it was.
    void Stop();
    bool Running() const { return FWorker.joinable() && !FDone.load(); }
    // Whether a thread exists (finished or not): for the tests.
    bool HasThread() const { return FWorker.joinable(); }

signals:
    // A depth is finished: the line of the position, with the depth, score and cost.
    void DepthFinished(const TAnalysisLine& line);
    // The analysis ended by itself: the deepest depth, a forced mate, or no legal move
    // (checkmate: mated true; stalemate: false).
    void Finished();
    void NoLegalMove(bool mated);

private:
    void Run(unsigned generation);
    void Report(unsigned generation, const TAnalysisLine& line);

    std::unique_ptr<TEngine> FEngine;
    TEnginePosition FPosition;
    std::unique_ptr<TBoardRules> FBoard; // for the notation of the lines
    std::thread FWorker;
    std::atomic<bool> FDone{true};
    unsigned FGeneration = 0; // reports of an earlier position are dropped
};
