/*
 * Decides whether a move is legal on the board held in Cells, squares 1 to 64. IsLegalMove screens
 * the square range, the record limit and a threefold repetition, then MoveFits checks the side to
 * move, the piece's own pattern and finally whether the mover's king is left attacked. That last
 * test plays the move on a copy of the squares, en-passant removal included, and probes outward
 * from the king for each kind of attacker. HasLegalMove reuses MoveFits for every target of each
 * piece of the side to move.
 */
#include "board/BoardRules.h"

#include <cctype>
#include <cstdlib>

namespace {

constexpr int Diagonals[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr int Lines[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}; // ranks first, then files
constexpr int KnightSteps[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                   {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};

inline bool IsBlank(char c) {
    return c == ' ' || c == '\0';
}

// The 64 squares as a plain copy, index 0 = a8.
using Copy = std::array<char, 64>;

// Off-board coordinates read as empty, so the pawn and knight probes need no range checks.
inline char At(const Copy& b, int file, int rank) {
    const int s = SquareAt(file, rank);
    return s == None ? ' ' : b[s - 1];
}

// Is the king of the given colour, standing on (f, r) of the copy, attacked?
bool Attacked(const Copy& b, int f, int r, bool white) {
    const char pawn = white ? 'p' : 'P';
    const char knight = white ? 'n' : 'N';
    const char bishop = white ? 'b' : 'B';
    const char rook = white ? 'r' : 'R';
    const char queen = white ? 'q' : 'Q';
    const char king = white ? 'k' : 'K';
    // Enemy pawns attack a white king from the rank above and a black king from the rank below.
    const int forward = white ? 1 : -1;
    if (At(b, f - 1, r + forward) == pawn || At(b, f + 1, r + forward) == pawn)
        return true;
    for (const auto& k : KnightSteps)
        if (At(b, f + k[0], r + k[1]) == knight)
            return true;
    // Each ray stops at the edge or the first piece, which attacks only if it is the given slider,
    // a queen, or the enemy king one step away. E.g. a white king on e1 is attacked by a black
    // rook on e8 over empty squares, but not with a white knight on e4.
    const auto walk = [&](const int(*dirs)[2], char slider) {
        for (int d = 0; d < 4; ++d) {
            for (int step = 1; step <= 7; ++step) {
                const int s = SquareAt(f + dirs[d][0] * step, r + dirs[d][1] * step);
                if (s == None)
                    break;
                const char c = b[s - 1];
                if (IsBlank(c))
                    continue;
                if (c == slider || c == queen || (c == king && step == 1))
                    return true;
                break;
            }
        }
        return false;
    };
    return walk(Diagonals, bishop) || walk(Lines, rook);
}

} // namespace

// Only a copy changes; squares outside 1 to 64 leave it as it is, so (None, None) asks about the
// current position.
bool TBoardRules::KingAttackedAfter(int from, int to, bool white) const {
    Copy b;
    std::copy(Cells.begin() + 1, Cells.begin() + 65, b.begin());
    const char moving = (from >= 1 && from <= 64) ? b[from - 1] : Cells[0];
    if (from >= 1 && from <= 64)
        b[from - 1] = ' ';
    if (to >= 1 && to <= 64) {
        b[to - 1] = moving;
        // The pawn taken en passant stands on the target's file and the mover's rank: e5 to d6
        // clears d5.
        if ((moving == 'P' || moving == 'p') && to == EnPassant && from >= 1 && from <= 64) {
            const int victim = SquareAt(FileOf(to), RankOf(from));
            if (victim != None)
                b[victim - 1] = ' ';
        }
    }
    const char king = white ? 'K' : 'k';
    for (int i = 0; i < 64; ++i)
        if (b[i] == king)
            return Attacked(b, FileOf(i + 1), RankOf(i + 1), white);
    return !white; // no white king: never attacked; no black king: always
}

bool TBoardRules::WhiteKingAttackedAfter(int from, int to) const {
    return KingAttackedAfter(from, to, true);
}

bool TBoardRules::BlackKingAttackedAfter(int from, int to) const {
    return KingAttackedAfter(from, to, false);
}

bool TBoardRules::KnightMoveOk(int from, int to) const {
    const int df = std::abs(FileOf(to) - FileOf(from));
    const int dr = std::abs(RankOf(to) - RankOf(from));
    return (df == 2 && dr == 1) || (df == 1 && dr == 2);
}

// A ray ends at the first piece of either colour; the target counts only when met before that and
// not holding a piece of the mover's colour.
bool TBoardRules::SlideReaches(int from, int to, const int (*dirs)[2], int count) const {
    const int own = PieceColour(from);
    for (int d = 0; d < count; ++d) {
        for (int step = 1; step <= 7; ++step) {
            const int s =
                SquareAt(FileOf(from) + dirs[d][0] * step, RankOf(from) + dirs[d][1] * step);
            if (s == None)
                break;
            const int colour = PieceColour(s);
            if (s == to && colour != own)
                return true;
            if (colour != -1)
                break;
        }
    }
    return false;
}

bool TBoardRules::BishopMoveOk(int from, int to) const {
    return SlideReaches(from, to, Diagonals, 4);
}

bool TBoardRules::RookMoveOk(int from, int to) const {
    return SlideReaches(from, to, Lines, 4);
}

bool TBoardRules::QueenMoveOk(int from, int to) const {
    return BishopMoveOk(from, to) || RookMoveOk(from, to);
}

bool TBoardRules::KingMoveOk(int from, int to) const {
    const int df = std::abs(FileOf(to) - FileOf(from));
    const int dr = std::abs(RankOf(to) - RankOf(from));
    if (df <= 1 && dr <= 1)
        return true;
    // Each entry names the right needed, the rook's corner and letter, the squares that must be
    // empty (None pads the kingside list) and the king's start, crossing and landing squares, none
    // of which may be attacked.
    struct Castle {
        int from, to;
        CastleSet right;
        int rook;
        char rookLetter;
        int empty[3];
        int passes[3];
        bool white;
    };
    static constexpr Castle castles[4] = {
        {E1, G1, WhiteKingSide, H1, 'R', {F1, G1, None}, {E1, F1, G1}, true},
        {E1, C1, WhiteQueenSide, A1, 'R', {B1, C1, D1}, {E1, D1, C1}, true},
        {E8, G8, BlackKingSide, H8, 'r', {F8, G8, None}, {E8, F8, G8}, false},
        {E8, C8, BlackQueenSide, A8, 'r', {B8, C8, D8}, {E8, D8, C8}, false},
    };
    for (const Castle& c : castles) {
        if (from != c.from || to != c.to)
            continue;
        if (!(CastlingAllowed & c.right) || Cells[c.rook] != c.rookLetter)
            return false;
        for (int s : c.empty)
            if (s != None && PieceColour(s) != -1)
                return false;
        for (int s : c.passes)
            if (KingAttackedAfter(c.from, s, c.white))
                return false;
        return true;
    }
    return false;
}

bool TBoardRules::PawnMoveOk(int from, int to) const {
    const int df = std::abs(FileOf(to) - FileOf(from));
    const bool white = PieceColour(from) == 1;
    const int ahead = white ? RankOf(to) - RankOf(from) : RankOf(from) - RankOf(to);
    if (ahead == 1) {
        if (df == 0)
            return PieceColour(to) == -1;
        if (df == 1)
            return PieceColour(to) == (white ? 0 : 1) || to == EnPassant;
        return false;
    }
    const int startRank = white ? 2 : 7;
    const int doubleRank = white ? 4 : 5;
    // Both the target and the square between must be empty; the mean of the two square numbers is
    // taken as that square, e.g. e3 for e2 to e4.
    return RankOf(from) == startRank && RankOf(to) == doubleRank && df == 0 &&
           PieceColour(to) == -1 && PieceColour((from + to) / 2) == -1;
}

// Counts earlier entries equal to the newest; two of them make three occurrences. E.g. A, B, A, B,
// A: the last A matches entries 0 and 2.
bool TBoardRules::IsThreefold() const {
    if (RepetitionList.size() < 2)
        return false;
    const std::string& last = RepetitionList.back();
    int count = 0;
    for (size_t i = 0; i + 1 < RepetitionList.size(); ++i)
        if (RepetitionList[i] == last && ++count >= 2)
            return true;
    return false;
}

bool TBoardRules::IsLegalMove(int from, int to) const {
    if (from < 1 || from > 64 || to < 1 || to > 64)
        return false;
    // A record that is full takes no further move (the game has ended at its limit).
    if (CurrentMove > LastRecordedMove)
        return false;
    // After a third repetition no move is accepted at all.
    if (IsThreefold())
        return false;
    return MoveFits(from, to);
}

bool TBoardRules::MoveFits(int from, int to) const {
    const int colour = PieceColour(from);
    // PieceColour gives 1 for white, 0 for black and -1 for empty, so an empty start square fails
    // here.
    if (colour != (WhiteToMove ? 1 : 0))
        return false;
    if (PieceColour(to) == colour)
        return false;
    bool fits = true;
    switch (std::tolower(static_cast<unsigned char>(Cells[from]))) {
    case 'p':
        fits = PawnMoveOk(from, to);
        break;
    case 'n':
        fits = KnightMoveOk(from, to);
        break;
    case 'b':
        fits = BishopMoveOk(from, to);
        break;
    case 'r':
        fits = RookMoveOk(from, to);
        break;
    case 'q':
        fits = QueenMoveOk(from, to);
        break;
    case 'k':
        fits = KingMoveOk(from, to);
        break;
    default:
        break;
    }
    if (!fits)
        return false;
    // The mover's own king must not stand attacked afterwards; colour 0 is black.
    return colour == 0 ? !BlackKingAttackedAfter(from, to) : !WhiteKingAttackedAfter(from, to);
}

// Stops at the first fitting move; a repeated position counts as having none.
bool TBoardRules::HasLegalMove() const {
    if (IsThreefold())
        return false;
    const int side = WhiteToMove ? 1 : 0;
    for (int s = 1; s <= 64; ++s) {
        if (PieceColour(s) != side)
            continue;
        for (int t = 1; t <= 64; ++t)
            if (MoveFits(s, t))
                return true;
    }
    return false;
}
