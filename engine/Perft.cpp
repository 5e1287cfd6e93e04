#include "engine/Perft.h"

uint64_t Perft(EngineBoard& board, int depth) {
    if (depth <= 0)
        return 1;
    if (!board.GenerateAll())
        return 0;
    const int ply = board.Ply;
    uint64_t nodes = 0;
    if (depth == 1) {
        // The last ply only counts: each move is put to the legality test of MakeMove,
        // which makes it only when it cannot tell otherwise.
        for (int i = board.FirstMove[ply]; i < board.EndMove[ply]; ++i)
            nodes += board.IsLegal(board.MoveStack[i].Packed()) ? 1 : 0;
        return nodes;
    }
    for (int i = board.FirstMove[ply]; i < board.EndMove[ply]; ++i) {
        if (!board.MakeMove(board.MoveStack[i].Packed()))
            continue;
        nodes += Perft(board, depth - 1);
        board.UnmakeMove();
    }
    return nodes;
}

std::vector<std::pair<PackedMove, uint64_t>> PerftDivide(EngineBoard& board, int depth) {
    std::vector<std::pair<PackedMove, uint64_t>> result;
    if (depth <= 0 || !board.GenerateAll())
        return result;
    const int ply = board.Ply;
    for (int i = board.FirstMove[ply]; i < board.EndMove[ply]; ++i) {
        const PackedMove move = board.MoveStack[i].Packed();
        if (!board.MakeMove(move))
            continue;
        result.emplace_back(move, Perft(board, depth - 1));
        board.UnmakeMove();
    }
    return result;
}
