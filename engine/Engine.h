#pragma once
// Everything the computer player thinks with: the engine board, the evaluation, the book and
// the search with its principal variation, history and root score list. The engine thread
// owns one TEngine and calls Think once per computer move; the board's state is read through
// a TBoardView. Think allocates nothing while it searches: every stack is a fixed array here,
// which makes the object a few hundred kilobytes large; keep it on the heap.

#include <array>
#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/BoardView.h"
#include "engine/EngineBoard.h"
#include "engine/EngineParameters.h"
#include "engine/Evaluation.h"
#include "engine/OpeningBook.h"

struct TRootScore {
    PackedMove Move = 0;
    int32_t Score = 0;
};

inline constexpr int32_t EngineInfinity = 30000;
inline constexpr int32_t EngineMateScore = 10000; // a side mated at ply p scores p - 10000
// Beyond this a score announces a forced mate; a score of material and position never gets there.
inline constexpr int32_t EngineMateThreshold = 9000;

class TEngine {
public:
    TEngine(); // seeds the book's random generator from the system

    // Settings, read at the start of every think.
    EngineParameters Parameters = EngineParameters::EngineDefaults(); // evaluation terms
    int SearchDepth = 1;
    int MaxPositions = 30000000;     // cap on static evaluations per think
    bool FirstMoveTruncation = true; // false: every root move gets an exact score
    void SetSearchDepth(int depth) { SearchDepth = depth < 1 ? 1 : depth; }
    void SetMaxPositions(int count) { MaxPositions = count < 1000000 ? 1000000 : count; }

    TOpeningBook Book;
    bool LoadBook(const std::string& fileName) { return Book.Load(fileName); }
    void SeedRandom(uint32_t seed) { Random.seed(seed); }

    // The 64-square placements of the game's earlier positions, oldest first; a text that
    // is shorter than 64 characters can never repeat and is left out.
    void SetEarlierPositions(const std::vector<std::string>& placements);

    // One think on the position the view shows: the book first, else one search. The
    // engine thread sleeps its 10 ms after a think itself.
    void Think(const TBoardView& view);

    // The stop flag, raised from another thread to cut a think short.
    void RequestStop() { Stop.store(true, std::memory_order_relaxed); }
    void ClearStop() { Stop.store(false, std::memory_order_relaxed); }
    bool StopRequested() const { return Stop.load(std::memory_order_relaxed); }
    // A cap on the evaluations of one think that cuts its main search short like the stop
    // flag (the tools' "go nodes"); the program never sets it.
    uint64_t EvaluationLimit = UINT64_MAX;
    bool LastSearchCut = false; // the last search met the stop flag or the limit

    // Results of the last think.
    bool HasBestMove = false; // false after a root without a legal move
    PackedMove BestMove = 0;  // from, to (engine squares) and promotion of the move to play
    bool FromBook = false;
    int32_t LastScore = 0;
    int LastDepth = 0;         // depth the last search ran to
    std::string LineText;      // "E2-E4 E7-E5 "
    std::string ScoreListText; // "E2-E4 35;D2-D4 30;"
    uint64_t EvaluationCount = 0;
    void ResetScore() { LastScore = 0; }

    // The search itself, public for the tests and the benchmarks. PrepareSearch loads and
    // prepares the board as a think does, without the book; the depth is what the think
    // would search.
    int PrepareSearch(const TBoardView& view);
    int32_t Search(int32_t alpha, int32_t beta, int depth, int budget);
    int32_t Quiesce(int32_t alpha, int32_t beta);

    EngineBoard Board;
    TEvaluation Evaluation;
    PackedMove PrincipalVariation[EngineMaxPly][EngineMaxPly] = {};
    int VariationLength[EngineMaxPly] = {};
    bool FollowVariation = false;
    TRootScore RootScoreList[EngineMoveStackSize];
    int RootScoreCount = 0;

private:
    bool CutShort() {
        if (StopRequested() || EvaluationCount >= EvaluationLimit) [[unlikely]] {
            LastSearchCut = true;
            return true;
        }
        return false;
    }
    int32_t CountedEvaluate() {
        ++EvaluationCount;
        return Evaluation.Evaluate(Board);
    }
    void PickMove(int i);
    void MarkVariationMove();
    void UpdateVariation(int ply, PackedMove move);
    bool IsThirdOccurrence() const;
    bool LookupBook(const TBoardView& view);
    void WriteTexts();

    std::atomic<bool> Stop{false};
    std::mt19937 Random;
    PackedMove FirstRootMove = 0;
    bool RootHasMove = false;

    struct TEarlierPosition {
        uint64_t Hash;
        std::array<char, 64> Placement;
    };
    std::vector<TEarlierPosition> EarlierPositions;
};

// "E2" for engine square 52.
std::string SquareText(int square);
// "e2e4", "e7e8q": a move in the long algebraic form of chess programs.
std::string MoveToUci(PackedMove move);
