// The literal evaluation and search of the reference engine.

#include "ReferenceEngine.h"

#include "engine/Evaluation.h"

namespace {

// Flips the rank and keeps the file, so Black reads White's tables from its own side: square 0
// maps to 56, and 12 maps to 52.
int Mirror(int s) {
    return (7 - s / 8) * 8 + s % 8;
}

} // namespace

// Reads the loaded board, so it must follow Load. Material, Threshold and the king and shelter
// entries are fixed here and stay unchanged while the search moves pieces.
void TReferenceEngine::Prepare(const EngineParameters& p) {
    const EngineParameters::Table* tables[5] = {&p.PawnTable, &p.KnightTable, &p.BishopTable,
                                                &p.RookTable, &p.QueenTable};
    for (int s = 0; s < 64; ++s) {
        for (int piece = 0; piece < 5; ++piece) {
            Combined[0][piece][s] = (*tables[piece])[s] + p.PieceValues[piece];
            Combined[1][piece][s] = (*tables[piece])[Mirror(s)] + p.PieceValues[piece];
        }
    }
    Material[0] = Material[1] = 0;
    int king[2] = {-1, -1};
    for (int s = 0; s < 64; ++s) {
        if (Colour[s] == 6)
            continue;
        // Material counts knights to queens only.
        if (Piece[s] >= 1 && Piece[s] <= 4)
            Material[Colour[s]] += p.PieceValues[Piece[s]];
        if (Piece[s] == 5 && king[Colour[s]] < 0)
            king[Colour[s]] = s;
    }
    Threshold = p.PieceValues[1] + p.PieceValues[2] + p.PieceValues[3];
    for (int c = 0; c < 2; ++c) {
        // Middle-game tables apply while the opponent's material exceeds knight plus bishop plus
        // rook. A king on files 5 to 7 adds the king-side shelter to its pawn entries, a king on
        // files 0 to 2 adds the queen-side one, and a king on the middle files adds neither.
        const bool middle = Material[1 - c] > Threshold;
        for (int s = 0; s < 64; ++s) {
            const int t = c == 0 ? s : Mirror(s);
            Combined[c][5][s] = middle ? KingMiddleGameTable[t] : KingEndgameTable[t];
            if (middle && king[c] >= 0 && king[c] % 8 >= 5)
                Combined[c][0][s] += KingSideShelterTable[t];
            if (middle && king[c] >= 0 && king[c] % 8 <= 2)
                Combined[c][0][s] += QueenSideShelterTable[t];
        }
    }
}

int TReferenceEngine::Evaluate() {
    ++Count;
    // Files are numbered 1 to 8, so entries 0 and 9 stay empty and both neighbours can be read
    // without bounds checks. Each nearest entry keeps the smallest pawn rank on its file: 0 means
    // no white pawn there, 9 no black pawn.
    int pawns[2][10] = {};
    int whiteNearest[10], blackNearest[10];
    for (int f = 0; f < 10; ++f) {
        whiteNearest[f] = 0;
        blackNearest[f] = 9;
    }
    int score[2] = {0, 0};
    for (int s = 0; s < 64; ++s) {
        if (Colour[s] == 6)
            continue;
        const int f = s % 8 + 1, r = s / 8 + 1;
        score[Colour[s]] += Combined[Colour[s]][Piece[s]][s];
        if (Piece[s] != 0)
            continue;
        ++pawns[Colour[s]][f];
        if (Colour[s] == 0 && (whiteNearest[f] == 0 || r < whiteNearest[f]))
            whiteNearest[f] = r;
        if (Colour[s] == 1 && r < blackNearest[f])
            blackNearest[f] = r;
    }
    // Adds to the leader and takes from the other the difference times PieceValues[0] over the
    // total: with 3000 against 2000 and a value of 100, d = 1000 * 100 / 5000 = 20, giving 3020
    // and 1980. A zero total is skipped.
    if (score[0] + score[1] != 0) {
        const int d = (score[0] - score[1]) * Params.PieceValues[0] / (score[0] + score[1]);
        score[0] += d;
        score[1] -= d;
    }
    for (int s = 0; s < 64; ++s) {
        const int c = Colour[s];
        if (c == 6)
            continue;
        const int f = s % 8 + 1, r = s / 8 + 1;
        if (Piece[s] == 0) {
            // Every pawn on a file with two or more of its colour takes the term, so a doubled
            // pair takes it twice.
            if (pawns[c][f] > 1)
                score[c] += Params.DoubledPawn;
            if (pawns[c][f - 1] == 0 && pawns[c][f + 1] == 0)
                score[c] += Params.IsolatedPawn;
            // Compares the pawn's rank with the smallest enemy pawn rank on its own file and both
            // neighbours; the sentinel ranks of pawnless files always pass.
            const bool passed =
                c == 0
                    ? r <= blackNearest[f - 1] && r < blackNearest[f] && r <= blackNearest[f + 1]
                    : r >= whiteNearest[f - 1] && r > whiteNearest[f] && r >= whiteNearest[f + 1];
            if (passed) {
                score[c] += Params.PassedPawn;
                // The bonus doubles when the opponent's root material is below Threshold; at
                // exactly Threshold it stays single, while the king already uses its endgame
                // table.
                if (Material[1 - c] < Threshold)
                    score[c] += Params.PassedPawn;
            }
        }
        if (Piece[s] == 3 && pawns[c][f] == 0)
            score[c] += pawns[1 - c][f] == 0 ? Params.RookOpenFile : Params.RookHalfOpenFile;
    }
    // With little root material, men are weighed pawn 3, knight 1, bishop 2, rook and queen 3,
    // king 0. When both sides count under 3, as with bishop against knight (2 and 1), the position
    // scores 0.
    if (Material[0] + Material[1] < 2 * Threshold) {
        int men[2] = {0, 0};
        const int weight[6] = {3, 1, 2, 3, 3, 0};
        for (int s = 0; s < 64; ++s)
            if (Colour[s] != 6)
                men[Colour[s]] += weight[Piece[s]];
        if (men[0] < 3 && men[1] < 3)
            score[0] = score[1] = 0;
    }
    return score[Side] - score[Other];
}

// Search compares this placement with the first 64 characters of each Earlier entry.
std::string TReferenceEngine::Key() const {
    std::string key(64, ' ');
    for (int s = 0; s < 64; ++s)
        if (Colour[s] != 6)
            key[s] = (Colour[s] == 0 ? "PNBRQK" : "pnbrqk")[Piece[s]];
    return key;
}

// One selection step: it brings the highest score from i onward to i, and the strict comparison
// keeps the earliest of equal scores.
void TReferenceEngine::Pick(std::vector<Move>& list, size_t i) {
    size_t best = i;
    for (size_t j = i + 1; j < list.size(); ++j)
        if (list[j].Score > list[best].Score)
            best = j;
    std::swap(list[i], list[best]);
}

// Matches the previous line's move at this ply on its from and to bytes only and lifts it above
// every other score. When no move matches, Follow turns false, so deeper nodes stop following.
void TReferenceEngine::Mark(std::vector<Move>& list) {
    Follow = false;
    const uint32_t pv = Pv[0][Ply];
    for (Move& m : list) {
        if (uint32_t(m.From) == (pv & 0xff) && uint32_t(m.To) == ((pv >> 8) & 0xff)) {
            Follow = true;
            m.Score += 10000000;
            return;
        }
    }
}

// Row Ply takes this move and then the child's line, which ends where the child's PvLength says.
void TReferenceEngine::UpdatePv(uint32_t move) {
    Pv[Ply][Ply] = move;
    for (int j = Ply + 1; j < PvLength[Ply + 1]; ++j)
        Pv[Ply][j] = Pv[Ply + 1][j];
    PvLength[Ply] = PvLength[Ply + 1];
}

// Pv still holds the previous think's line, and Follow makes the first path try it; budget 2 marks
// the root.
int TReferenceEngine::Think(const TEnginePosition& p, int depth) {
    Load(p);
    Prepare(Params);
    Count = 0;
    Follow = true;
    return Search(-30000, 30000, depth, 2);
}

int TReferenceEngine::Search(int alpha, int beta, int depth, int budget) {
    if (depth == 0)
        return Quiesce(alpha, beta);
    PvLength[Ply] = Ply;
    std::vector<Move> list = GenerateAll();
    const bool inCheck = InCheck(Side);
    // An in-check node at depth 1 searches two plies.
    if (inCheck && depth < 2)
        ++depth;
    if (Follow)
        Mark(list);
    const bool root = budget == 2 && !FirstMoveTruncation;
    if (root)
        RootList.clear();
    bool legal = false;
    for (size_t i = 0; i < list.size(); ++i) {
        Pick(list, i);
        const Move m = list[i];
        if (!MakeMove(m))
            continue;
        legal = true;
        if (root)
            RootList.push_back({m.Packed(), m.Score});
        int x;
        int seen = 0;
        // At the root and its children the placement after the move is compared with Earlier; two
        // or more matches score the move 0 without searching it.
        if (budget > 0) {
            const std::string key = Key();
            for (const std::string& e : Earlier)
                seen += e.substr(0, 64) == key;
        }
        if (budget > 0 && seen >= 2)
            x = 0;
        else if (root)
            x = -Search(-beta, 30000, depth - 1, budget - 1);
        else
            x = -Search(-beta, -alpha, depth - 1, budget - 1);
        if (root)
            RootList.back().second = x;
        UnmakeMove();
        if (x > alpha) {
            // History grows by the remaining depth; a cut-off returns before the line is updated.
            History[m.From][m.To] += depth;
            if (x >= beta)
                return x;
            alpha = x;
            UpdatePv(m.Packed());
        }
    }
    if (!legal)
        return inCheck ? Ply - 10000 : 0;
    if (HalfMove > 100)
        return 0;
    return alpha;
}

// Out of check the static score stands pat and only the capture list is tried; in check every move
// is tried.
int TReferenceEngine::Quiesce(int alpha, int beta) {
    PvLength[Ply] = Ply;
    const bool inCheck = InCheck(Side);
    std::vector<Move> list;
    if (inCheck) {
        list = GenerateAll();
    } else {
        const int x = Evaluate();
        if (x >= beta)
            return x;
        if (x > alpha)
            alpha = x;
        list = GenerateCaptures();
    }
    if (Follow)
        Mark(list);
    bool legal = false, capped = false;
    for (size_t i = 0; i < list.size(); ++i) {
        Pick(list, i);
        const Move m = list[i];
        int x;
        // From the cap on, moves are not played: each is scored by evaluating the current position
        // again, and capped stops a node in check from being scored as mate.
        if (Count < MaxPositions) {
            if (!MakeMove(m))
                continue;
            x = -Quiesce(-beta, -alpha);
            UnmakeMove();
            legal = true;
        } else {
            capped = true;
            x = Evaluate();
        }
        if (x > alpha) {
            if (x >= beta)
                return x;
            alpha = x;
            UpdatePv(m.Packed());
        }
    }
    if (!legal && inCheck && !capped)
        return Ply - 10000;
    return alpha;
}
