// Alpha-beta search and capture quiescence of the engine.

#include "engine/Engine.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// FNV-1a over the 64 squares, to pass by most earlier positions without comparing them.
uint64_t PlacementHash(const char* placement) {
    uint64_t h = 14695981039346656037ull;
    for (int i = 0; i < 64; ++i)
        h = (h ^ static_cast<unsigned char>(placement[i])) * 1099511628211ull;
    return h;
}

} // namespace

void TEngine::SetEarlierPositions(const std::vector<std::string>& placements) {
    EarlierPositions.clear();
    for (const std::string& p : placements) {
        if (p.size() < 64)
            continue;
        TEarlierPosition e;
        std::memcpy(e.Placement.data(), p.data(), 64);
        e.Hash = PlacementHash(e.Placement.data());
        EarlierPositions.push_back(e);
    }
}

// The placement on the board now has been seen at least twice before in the game.
bool TEngine::IsThirdOccurrence() const {
    char key[64];
    Board.PositionKey(key);
    const uint64_t hash = PlacementHash(key);
    int seen = 0;
    for (const TEarlierPosition& e : EarlierPositions) {
        if (e.Hash == hash && std::memcmp(e.Placement.data(), key, 64) == 0 && ++seen >= 2)
            return true;
    }
    return false;
}

// Brings the entry with the highest ordering score among i .. end - 1 to position i; the
// first of equal entries wins. The moves of a position are picked one after another from
// its first entry on, so none of the entries left scores higher than the one picked last,
// at i - 1: an entry at i that scores as much as that one is the highest.
inline void TEngine::PickMove(int i) {
    MoveEntry* stack = Board.MoveStack;
    const int ply = Board.Ply;
    const int end = Board.EndMove[ply];
    const int32_t first = stack[i].Score;
    if (i > Board.FirstMove[ply] && first == stack[i - 1].Score)
        return;
    int j = i + 1;
    int32_t highest = first;
#if defined(__SSE2__)
    // The highest score first, four entries at a time without a branch on the scores (which
    // the processor could not foretell), then the first entry that has it.
    static_assert(sizeof(MoveEntry) == 8 && offsetof(MoveEntry, Score) == 4);
    auto scoresAt = [stack](int k) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stack + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stack + k + 2));
        return _mm_castps_si128(
            _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
    };
    if (j + 4 <= end) {
        __m128i top = _mm_set1_epi32(first);
        for (; j + 4 <= end; j += 4) {
            const __m128i scores = scoresAt(j);
            const __m128i higher = _mm_cmpgt_epi32(scores, top);
            top = _mm_or_si128(_mm_and_si128(higher, scores), _mm_andnot_si128(higher, top));
        }
        __m128i other = _mm_shuffle_epi32(top, _MM_SHUFFLE(1, 0, 3, 2));
        __m128i higher = _mm_cmpgt_epi32(other, top);
        top = _mm_or_si128(_mm_and_si128(higher, other), _mm_andnot_si128(higher, top));
        other = _mm_shuffle_epi32(top, _MM_SHUFFLE(2, 3, 0, 1));
        higher = _mm_cmpgt_epi32(other, top);
        top = _mm_or_si128(_mm_and_si128(higher, other), _mm_andnot_si128(higher, top));
        highest = _mm_cvtsi128_si32(top);
    }
#endif
    for (; j < end; ++j)
        highest = stack[j].Score > highest ? stack[j].Score : highest;
    if (highest == first)
        return;
    int best = i + 1;
    while (stack[best].Score != highest)
        ++best;
    const MoveEntry t = stack[i];
    stack[i] = stack[best];
    stack[best] = t;
}

// The move of the previous principal variation at this ply goes first, as long as the search
// is still walking that variation.
void TEngine::MarkVariationMove() {
    FollowVariation = false;
    const int ply = Board.Ply;
    const PackedMove pv = PrincipalVariation[0][ply];
    for (int i = Board.FirstMove[ply]; i < Board.EndMove[ply]; ++i) {
        MoveEntry& e = Board.MoveStack[i];
        if (e.From == MoveFrom(pv) && e.To == MoveTo(pv)) {
            FollowVariation = true;
            e.Score += 10000000;
            return;
        }
    }
}

void TEngine::UpdateVariation(int ply, PackedMove move) {
    PrincipalVariation[ply][ply] = move;
    const int length = VariationLength[ply + 1];
    for (int j = ply + 1; j < length; ++j)
        PrincipalVariation[ply][j] = PrincipalVariation[ply + 1][j];
    VariationLength[ply] = length;
}

int32_t TEngine::Search(int32_t alpha, int32_t beta, int depth, int budget) {
    if (CutShort())
        return 0;
    if (depth == 0)
        return Quiesce(alpha, beta);

    EngineBoard& b = Board;
    const int ply = b.Ply;
    VariationLength[ply] = ply;
    // The per-ply arrays end here, or the move stack is full: the position is scored as it
    // stands. Neither happens in a game; both keep every write inside the arrays.
    if (ply >= EngineMaxPly - 1 || !b.GenerateAll())
        return CountedEvaluate();

    const bool inCheck = b.SideInCheck();
    if (inCheck && depth < 2)
        ++depth;
    if (FollowVariation)
        MarkVariationMove();
    const bool listRoot = budget == 2 && !FirstMoveTruncation;
    if (listRoot)
        RootScoreCount = 0;

    bool legal = false;
    for (int i = b.FirstMove[ply]; i < b.EndMove[ply]; ++i) {
        if (CutShort())
            break;
        PickMove(i);
        const MoveEntry entry = b.MoveStack[i];
        const PackedMove move = entry.Packed();
        if (!b.MakeGeneratedMove(move))
            continue;
        legal = true;
        if (ply == 0 && !RootHasMove) {
            RootHasMove = true;
            FirstRootMove = move;
        }
        int slot = -1;
        if (listRoot && RootScoreCount < EngineMoveStackSize) {
            slot = RootScoreCount++;
            RootScoreList[slot] = {move, entry.Score};
        }

        int32_t x;
        if (budget > 0 && IsThirdOccurrence())
            x = 0; // the third time this placement arises: a draw, not searched
        else if (listRoot)
            x = -Search(-beta, EngineInfinity, depth - 1, budget - 1);
        else
            x = -Search(-beta, -alpha, depth - 1, budget - 1);
        if (slot >= 0)
            RootScoreList[slot].Score = x;
        b.UnmakeMove();

        if (x > alpha) {
            b.History[entry.From][entry.To] += depth;
            if (x >= beta)
                return x;
            alpha = x;
            UpdateVariation(ply, move);
        }
    }

    if (!legal) {
        if (CutShort())
            return 0; // cut short before any move was tried: nothing is known
        return inCheck ? ply - EngineMateScore : 0;
    }
    if (b.HalfMoveCount > 100)
        return 0;
    return alpha;
}

int32_t TEngine::Quiesce(int32_t alpha, int32_t beta) {
    EngineBoard& b = Board;
    const int ply = b.Ply;
    VariationLength[ply] = ply;
    if (ply >= EngineMaxPly - 1)
        return CountedEvaluate();
    const bool inCheck = b.SideInCheck();

    int32_t standing = 0;
    bool evaluated = false;
    if (inCheck) {
        if (!b.GenerateAll())
            return CountedEvaluate();
    } else {
        standing = CountedEvaluate();
        evaluated = true;
        if (standing >= beta)
            return standing;
        if (standing > alpha)
            alpha = standing;
        if (!b.GenerateCaptures())
            return alpha;
    }
    if (FollowVariation)
        MarkVariationMove();

    bool legal = false;
    bool capped = false;
    for (int i = b.FirstMove[ply]; i < b.EndMove[ply]; ++i) {
        PickMove(i);
        const PackedMove move = b.MoveStack[i].Packed();
        int32_t x;
        if (EvaluationCount < uint64_t(MaxPositions)) {
            if (!b.MakeGeneratedMove(move))
                continue;
            x = -Quiesce(-beta, -alpha);
            b.UnmakeMove();
            legal = true;
        } else {
            // Out of evaluations: the move is scored by the static value of this position,
            // which is counted again for every such move.
            capped = true;
            if (!evaluated) {
                standing = Evaluation.Evaluate(b);
                evaluated = true;
            }
            ++EvaluationCount;
            x = standing;
        }
        if (x > alpha) {
            if (x >= beta)
                return x;
            alpha = x;
            UpdateVariation(ply, move);
        }
    }
    // A node in check whose moves the cap kept from being tried is not known to be mate.
    if (!legal && inCheck && !capped)
        return ply - EngineMateScore;
    return alpha;
}
