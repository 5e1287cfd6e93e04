#pragma once
// A slow, literal engine for the tests: the 10 x 12 mailbox walks for generation and attacks,
// evaluation square by square, and the same search. The real engine must agree with it in
// every move, its order, every score and every count.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/BoardView.h"
#include "engine/EngineParameters.h"

class TReferenceEngine {
public:
    struct Move {
        int From, To, Promotion, Flags, Score;
        uint32_t Packed() const {
            return uint32_t(From) | uint32_t(To) << 8 | uint32_t(Promotion) << 16 |
                   uint32_t(Flags) << 24;
        }
    };

    void Load(const TEnginePosition& p);
    std::vector<Move> GenerateAll();
    std::vector<Move> GenerateCaptures();
    bool MakeMove(const Move& m);
    void UnmakeMove();
    bool Attacked(int t, int s) const;
    bool InCheck(int side) const;
    void Prepare(const EngineParameters& p);
    int Evaluate(); // counts

    // A whole think without book; returns the root score.
    int Think(const TEnginePosition& p, int depth);
    int Search(int alpha, int beta, int depth, int budget);
    int Quiesce(int alpha, int beta);

    EngineParameters Params = EngineParameters::EngineDefaults();
    uint64_t MaxPositions = 30000000;
    bool FirstMoveTruncation = true;
    std::vector<std::string> Earlier;

    int Colour[64], Piece[64];
    int Side = 0, Other = 1, Castle = 0, Ep = -1, HalfMove = 0, Ply = 0;
    int History[64][64] = {};
    uint32_t Pv[64][64] = {};
    int PvLength[64] = {};
    bool Follow = false;
    uint64_t Count = 0;
    std::vector<std::pair<uint32_t, int>> RootList;

private:
    struct Undo {
        Move M;
        int Captured, Castle, Ep, HalfMove;
    };
    void Add(std::vector<Move>& list, int from, int to, int flags);
    void Pick(std::vector<Move>& list, size_t i);
    void Mark(std::vector<Move>& list);
    void UpdatePv(uint32_t move);
    std::string Key() const;

    std::vector<Undo> Undos;
    int Combined[2][6][64] = {};
    int Material[2] = {};
    int Threshold = 0;
};
