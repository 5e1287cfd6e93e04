/*
 * Counts perft with the board's rules instead of the engine's generator. BoardFor turns an engine
 * position into a rules board with no game history. ForEachMove lists the legal moves as made
 * copies of that board, and Count recurses through those copies until the depth runs out.
 * RefereePerftDivide reports the count under each root move, and RefereePerft reports the total.
 */
#include "tools/borvidy-engine/RefereePerft.h"

#include "board/BoardRules.h"

namespace {

// A promoting move is made once per letter in this order, and that letter is added to its text, so
// "e7e8q" comes before "e7e8r".
constexpr char PromotionPieces[4] = {'q', 'r', 'b', 'n'};

// A fresh game on the position: no record, no earlier positions to repeat.
TBoardRules BoardFor(const TEnginePosition& p) {
    TBoardRules board;
    board.ResetGame();
    board.SetPosition(p.Placement());
    board.WhiteToMove = p.WhiteToMove;
    board.LastWhiteToMove = p.WhiteToMove;
    board.CastlingAllowed = p.CastlingAllowed;
    board.EnPassant = p.EnPassant;
    board.HalfMoveClock = p.HalfMoveClock;
    return board;
}

bool Promotes(const TBoardRules& board, int from, int to) {
    const char piece = board.Cells[from];
    return (piece == 'P' && RankOf(to) == 8) || (piece == 'p' && RankOf(to) == 1);
}

// Calls visit(text, child) for every legal move of the position.
template <typename Visit> void ForEachMove(const TBoardRules& board, Visit visit) {
    for (int from = 1; from <= 64; ++from) {
        // Only squares holding a piece of the side to move are tried; this test takes 1 as white's
        // colour and 0 as black's.
        if (board.PieceColour(from) != (board.WhiteToMove ? 1 : 0))
            continue;
        for (int to = 1; to <= 64; ++to) {
            if (!board.IsLegalMove(from, to))
                continue;
            const std::string text = std::string(SquareName(from)) + SquareName(to);
            const bool promotes = Promotes(board, from, to);
            for (int k = 0; k < (promotes ? 4 : 1); ++k) {
                TBoardRules child = board;
                // Each child starts with no earlier positions, as BoardFor gives the root.
                child.RepetitionList.clear();
                child.PromotionPiece = PromotionPieces[k];
                if (!child.MakeMove(from, to))
                    continue; // cannot happen for a move the board called legal
                visit(promotes ? text + PromotionPieces[k] : text, child);
            }
        }
    }
}

uint64_t Count(const TBoardRules& board, int depth) {
    // Depth zero counts the position itself as one leaf, so at depth 1 each legal move adds
    // exactly 1.
    if (depth <= 0)
        return 1;
    uint64_t nodes = 0;
    ForEachMove(board, [&](const std::string&, const TBoardRules& child) {
        nodes += Count(child, depth - 1);
    });
    return nodes;
}

} // namespace

std::vector<std::pair<std::string, uint64_t>> RefereePerftDivide(const TEnginePosition& position,
                                                                 int depth) {
    std::vector<std::pair<std::string, uint64_t>> result;
    // With no depth there are no root moves to divide, so the list stays empty.
    if (depth <= 0)
        return result;
    ForEachMove(BoardFor(position), [&](const std::string& text, const TBoardRules& child) {
        result.emplace_back(text, Count(child, depth - 1));
    });
    return result;
}

uint64_t RefereePerft(const TEnginePosition& position, int depth) {
    return Count(BoardFor(position), depth);
}
