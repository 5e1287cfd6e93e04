// The pawn and rook terms of the evaluation against the literal reference on many random
// pawn structures: doubled, isolated and passed pawns of both colours, rooks on open and
// half-open files, with the root material on either side of the threshold.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "ReferenceEngine.h"
#include "engine/Engine.h"

namespace {

TEST(PawnStructure, RandomStructuresScoreAsTheReference) {
    std::mt19937 random(271828);
    auto board = std::make_unique<EngineBoard>();
    auto evaluation = std::make_unique<TEvaluation>();
    auto ref = std::make_unique<TReferenceEngine>();
    std::uniform_int_distribution<int> square(0, 63), term(-40, 40), count(0, 9);
    for (int round = 0; round < 3000; ++round) {
        std::string key(64, ' ');
        auto place = [&](char man, int lowest, int highest) {
            for (int tries = 0; tries < 100; ++tries) {
                const int s = square(random);
                if (s / 8 >= lowest && s / 8 <= highest && key[size_t(s)] == ' ') {
                    key[size_t(s)] = man;
                    return;
                }
            }
        };
        place('K', 0, 7);
        place('k', 0, 7);
        // Now and then a pawn on the first or last rank, which a loaded position may hold.
        const int lowest = round % 10 == 0 ? 0 : 1, highest = round % 10 == 0 ? 7 : 6;
        for (int i = count(random); i > 0; --i)
            place('P', lowest, highest);
        for (int i = count(random); i > 0; --i)
            place('p', lowest, highest);
        for (const char man : {'R', 'r', 'N', 'n', 'B', 'b', 'Q', 'q'})
            for (int i = int(random() % 3); i > 0; --i)
                place(man, 0, 7);
        TEnginePosition p;
        p.SetPlacement(key);
        p.WhiteToMove = random() % 2 == 0;
        EngineParameters params = EngineParameters::DialogDefaults();
        if (round % 2) {
            params.DoubledPawn = term(random);
            params.PassedPawn = term(random);
            params.IsolatedPawn = term(random);
            params.RookOpenFile = term(random);
            params.RookHalfOpenFile = term(random);
        }
        board->Load(p);
        ref->Load(p);
        evaluation->Prepare(*board, params);
        ref->Params = params;
        ref->Prepare(params);
        ASSERT_EQ(evaluation->Evaluate(*board), ref->Evaluate()) << key;
        // A second look comes from the pawn table.
        ASSERT_EQ(evaluation->Evaluate(*board), ref->Evaluate()) << key;
    }
}

} // namespace
