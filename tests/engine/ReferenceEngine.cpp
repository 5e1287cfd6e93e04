/*
 * Holds the reference engine's board and move rules. Load turns a position into parallel Colour
 * and Piece arrays (colours 0 and 1, pieces 0 to 5 from pawn to king, 6 for empty). The generators
 * walk a 10 x 12 mailbox to list pseudo-legal moves, and MakeMove completes legality by checking
 * castling paths and rejecting moves that leave the mover's king attacked. Each successful
 * MakeMove pushes an Undo record that UnmakeMove pops, so the calls must pair up last-in,
 * first-out. Move flags are bits: 1 capture, 2 castling, 4 en passant, 8 double push, 16 pawn
 * move, 32 promotion.
 */
#include "ReferenceEngine.h"

#include <cstring>

namespace {

// Each cell holds a square 0 to 63, or -1 on the border, which ends every ray.
int Mailbox[120];
// Square s sits at cell 21 + 10 * rank + file, so square 0 is cell 21 and 63 is cell 98; a knight
// step of 21 from either still stays inside the 120 cells.
int MailboxOf[64];

struct MailboxInit {
    MailboxInit() {
        for (int& m : Mailbox)
            m = -1;
        for (int s = 0; s < 64; ++s) {
            MailboxOf[s] = 21 + 10 * (s / 8) + s % 8;
            Mailbox[MailboxOf[s]] = s;
        }
    }
} mailboxInit;

// Offsets are indexed by piece: 1 knight, 2 bishop, 3 rook, 4 queen, 5 king; pawns are generated
// apart, and Slides lets only pieces 2 to 4 continue past an empty square.
const int Directions[6][8] = {{},
                              {-21, -19, -12, -8, 8, 12, 19, 21},
                              {-11, -9, 9, 11},
                              {-10, -1, 1, 10},
                              {-11, -10, -9, -1, 1, 9, 10, 11},
                              {-11, -10, -9, -1, 1, 9, 10, 11}};
const int DirectionCount[6] = {0, 8, 4, 4, 8, 8};
const bool Slides[6] = {false, false, true, true, true, false};

// Returns the rights that survive a move touching square s, and MakeMove ANDs the masks of from
// and to. Bits 1 and 2 are White's king- and queen-side (king on 60), 4 and 8 are Black's (king on
// 4): a move on 63 gives 14 and clears bit 1, and the king leaving 60 gives 12 and clears both of
// White's.
int CastleMask(int s) {
    switch (s) {
    case 0:
        return 7;
    case 4:
        return 3;
    case 7:
        return 11;
    case 56:
        return 13;
    case 60:
        return 12;
    case 63:
        return 14;
    default:
        return 15;
    }
}

} // namespace

// Cells are 1-based, so square s comes from Cells[1 + s]. A byte outside the piece letters gives
// piece 6, and its colour is then forced to 6, so it loads as empty.
void TReferenceEngine::Load(const TEnginePosition& p) {
    for (int s = 0; s < 64; ++s) {
        const unsigned char c = static_cast<unsigned char>(p.Cells[1 + s]);
        Colour[s] = c >= 98 && c <= 114 ? 1 : c >= 66 && c <= 82 ? 0 : 6;
        const char* letters = "pnbrqk";
        const char* at = std::strchr(letters, c | 0x20);
        Piece[s] = at && *at ? int(at - letters) : 6;
        if (Piece[s] == 6)
            Colour[s] = 6;
    }
    Side = p.WhiteToMove ? 0 : 1;
    Other = 1 - Side;
    Castle = p.CastlingAllowed;
    // EnPassant 0 becomes -1, meaning no en-passant square.
    Ep = p.EnPassant - 1;
    HalfMove = p.HalfMoveClock;
    Ply = 0;
    Undos.clear();
    std::memset(History, 0, sizeof History);
}

// A pawn move reaching the far rank becomes four promotions scored 1000010 to 1000040, so the
// queen comes first. Captures score 1000000 + 10 * victim - attacker: a pawn taking a queen scores
// 1000040 and a queen taking a pawn 999996. En passant lands on an empty square (Piece 6) and
// scores 1000060. Quiet moves score their History count.
void TReferenceEngine::Add(std::vector<Move>& list, int from, int to, int flags) {
    if ((flags & 16) && (Side == 0 ? to < 8 : to >= 56)) {
        for (int p = 1; p <= 4; ++p)
            list.push_back({from, to, p, flags | 32, 1000000 + 10 * p});
        return;
    }
    const int score = (flags & 1) ? 1000000 + 10 * Piece[to] - Piece[from] : History[from][to];
    list.push_back({from, to, 0, flags, score});
}

// Moves come in a fixed order: squares 0 to 63, then castling, then en passant. Pick keeps this
// order among equal scores, so it decides ties.
std::vector<TReferenceEngine::Move> TReferenceEngine::GenerateAll() {
    std::vector<Move> list;
    for (int i = 0; i < 64; ++i) {
        if (Colour[i] != Side)
            continue;
        const int p = Piece[i];
        const int col = i % 8;
        // White pawns move toward lower indices and Black's toward higher; the column tests stop a
        // diagonal from wrapping to the other edge.
        if (p == 0) {
            if (Side == 0) {
                if (col != 0 && Colour[i - 9] == 1)
                    Add(list, i, i - 9, 17);
                if (col != 7 && Colour[i - 7] == 1)
                    Add(list, i, i - 7, 17);
                if (Colour[i - 8] == 6) {
                    Add(list, i, i - 8, 16);
                    // Squares 48 and up form White's starting rank; flags 24 mark the double push,
                    // so MakeMove sets the en-passant square.
                    if (i >= 48 && Colour[i - 16] == 6)
                        Add(list, i, i - 16, 24);
                }
            } else {
                if (col != 0 && Colour[i + 7] == 0)
                    Add(list, i, i + 7, 17);
                if (col != 7 && Colour[i + 9] == 0)
                    Add(list, i, i + 9, 17);
                if (Colour[i + 8] == 6) {
                    Add(list, i, i + 8, 16);
                    if (i <= 15 && Colour[i + 16] == 6)
                        Add(list, i, i + 16, 24);
                }
            }
            continue;
        }
        for (int d = 0; d < DirectionCount[p]; ++d) {
            int m = MailboxOf[i];
            for (;;) {
                m += Directions[p][d];
                const int t = Mailbox[m];
                if (t == -1)
                    break;
                if (Colour[t] == Other) {
                    Add(list, i, t, 1);
                    break;
                }
                if (Colour[t] == Side)
                    break;
                Add(list, i, t, 0);
                if (!Slides[p])
                    break;
            }
        }
    }
    // Castling is offered on its rights bit alone; MakeMove checks the squares, the pieces and the
    // attacks.
    if (Side == 0) {
        if (Castle & 1)
            Add(list, 60, 62, 2);
        if (Castle & 2)
            Add(list, 60, 58, 2);
    } else {
        if (Castle & 4)
            Add(list, 4, 6, 2);
        if (Castle & 8)
            Add(list, 4, 2, 2);
    }
    // Flags 21 mark a pawn capture onto the empty en-passant square, made by a pawn of the mover
    // standing diagonally behind it.
    if (Ep != -1) {
        const int e = Ep;
        if (Side == 0) {
            if (e % 8 != 0 && Colour[e + 7] == 0 && Piece[e + 7] == 0)
                Add(list, e + 7, e, 21);
            if (e % 8 != 7 && Colour[e + 9] == 0 && Piece[e + 9] == 0)
                Add(list, e + 9, e, 21);
        } else {
            if (e % 8 != 0 && Colour[e - 9] == 1 && Piece[e - 9] == 0)
                Add(list, e - 9, e, 21);
            if (e % 8 != 7 && Colour[e - 7] == 1 && Piece[e - 7] == 0)
                Add(list, e - 7, e, 21);
        }
    }
    return list;
}

// Lists only captures, en passant and pushes onto the far rank, with no castling and no plain
// push; Quiesce uses these.
std::vector<TReferenceEngine::Move> TReferenceEngine::GenerateCaptures() {
    std::vector<Move> list;
    for (int i = 0; i < 64; ++i) {
        if (Colour[i] != Side)
            continue;
        const int p = Piece[i];
        const int col = i % 8;
        if (p == 0) {
            if (Side == 0) {
                if (col != 0 && Colour[i - 9] == 1)
                    Add(list, i, i - 9, 17);
                if (col != 7 && Colour[i - 7] == 1)
                    Add(list, i, i - 7, 17);
                // A push from index 15 or below lands under 8, so Add always turns it into
                // promotions.
                if (i <= 15 && Colour[i - 8] == 6)
                    Add(list, i, i - 8, 16);
            } else {
                if (col != 0 && Colour[i + 7] == 0)
                    Add(list, i, i + 7, 17);
                if (col != 7 && Colour[i + 9] == 0)
                    Add(list, i, i + 9, 17);
                if (i >= 48 && Colour[i + 8] == 6)
                    Add(list, i, i + 8, 16);
            }
            continue;
        }
        for (int d = 0; d < DirectionCount[p]; ++d) {
            int m = MailboxOf[i];
            for (;;) {
                m += Directions[p][d];
                const int t = Mailbox[m];
                if (t == -1)
                    break;
                if (Colour[t] == Other) {
                    Add(list, i, t, 1);
                    break;
                }
                if (Colour[t] == Side || !Slides[p])
                    break;
            }
        }
    }
    if (Ep != -1) {
        const int e = Ep;
        if (Side == 0) {
            if (e % 8 != 0 && Colour[e + 7] == 0 && Piece[e + 7] == 0)
                Add(list, e + 7, e, 21);
            if (e % 8 != 7 && Colour[e + 9] == 0 && Piece[e + 9] == 0)
                Add(list, e + 9, e, 21);
        } else {
            if (e % 8 != 0 && Colour[e - 9] == 1 && Piece[e - 9] == 0)
                Add(list, e - 9, e, 21);
            if (e % 8 != 7 && Colour[e - 7] == 1 && Piece[e - 7] == 0)
                Add(list, e - 7, e, 21);
        }
    }
    return list;
}

// Tells whether side s attacks square t, trying every piece of s. A pawn hits only its two forward
// diagonals, and a ray stops at the first occupied square after that square is compared with t.
bool TReferenceEngine::Attacked(int t, int s) const {
    for (int i = 0; i < 64; ++i) {
        if (Colour[i] != s)
            continue;
        const int p = Piece[i];
        if (p == 0) {
            if (s == 1) {
                if ((i % 8 != 0 && i + 7 == t) || (i % 8 != 7 && i + 9 == t))
                    return true;
            } else {
                if ((i % 8 != 0 && i - 9 == t) || (i % 8 != 7 && i - 7 == t))
                    return true;
            }
            continue;
        }
        for (int d = 0; d < DirectionCount[p]; ++d) {
            int m = MailboxOf[i];
            for (;;) {
                m += Directions[p][d];
                const int sq = Mailbox[m];
                if (sq == -1)
                    break;
                if (sq == t)
                    return true;
                if (Colour[sq] != 6 || !Slides[p])
                    break;
            }
        }
    }
    return false;
}

// Uses the first king of that colour in square order; a side with no king is never in check.
bool TReferenceEngine::InCheck(int side) const {
    for (int i = 0; i < 64; ++i)
        if (Colour[i] == side && Piece[i] == 5)
            return Attacked(i, 1 - side);
    return false;
}

// Returns false with the board unchanged when castling fails its checks, or when the move exposes
// the mover's king, in which case the move is made and unmade again.
bool TReferenceEngine::MakeMove(const Move& m) {
    const int from = m.From, to = m.To, flags = m.Flags;
    // Castling needs the king out of check, the squares between king and rook empty, the squares
    // the king crosses and lands on unattacked, and king and rook at home; the rook moves here,
    // before the Undo is pushed.
    if (flags & 2) {
        if (InCheck(Side))
            return false;
        auto empty = [this](int s) { return Colour[s] == 6; };
        auto safe = [this](int s) { return !Attacked(s, Other); };
        int rf, rt;
        if (to == 62 && empty(61) && empty(62) && safe(61) && safe(62) && Piece[63] == 3 &&
            Piece[60] == 5)
            rf = 63, rt = 61;
        else if (to == 58 && empty(57) && empty(58) && empty(59) && safe(58) && safe(59) &&
                 Piece[56] == 3 && Piece[60] == 5)
            rf = 56, rt = 59;
        else if (to == 6 && empty(5) && empty(6) && safe(5) && safe(6) && Piece[7] == 3 &&
                 Piece[4] == 5)
            rf = 7, rt = 5;
        else if (to == 2 && empty(1) && empty(2) && empty(3) && safe(2) && safe(3) &&
                 Piece[0] == 3 && Piece[4] == 5)
            rf = 0, rt = 3;
        else
            return false;
        Colour[rt] = Colour[rf];
        Piece[rt] = 3;
        Colour[rf] = 6;
        Piece[rf] = 6;
    }
    // Piece[to] is saved before it is overwritten; for en passant it is 6, and UnmakeMove restores
    // the taken pawn through flag 4.
    Undos.push_back({m, Piece[to], Castle, Ep, HalfMove});
    ++Ply;
    Castle &= CastleMask(from) & CastleMask(to);
    Ep = (flags & 8) ? (Side == 0 ? to + 8 : to - 8) : -1;
    // Flags 17 catch any capture or pawn move, and either resets the halfmove count.
    HalfMove = (flags & 17) ? 0 : HalfMove + 1;
    Colour[to] = Side;
    Piece[to] = (flags & 32) ? m.Promotion : Piece[from];
    Colour[from] = 6;
    Piece[from] = 6;
    if (flags & 4) {
        const int v = Side == 0 ? to + 8 : to - 8;
        Colour[v] = 6;
        Piece[v] = 6;
    }
    // After the swap Other is the side that moved, so this tests whether the move left its own
    // king attacked.
    std::swap(Side, Other);
    if (InCheck(Other)) {
        UnmakeMove();
        return false;
    }
    return true;
}

// Side is swapped back first, so it is the mover again while the squares are restored.
void TReferenceEngine::UnmakeMove() {
    std::swap(Side, Other);
    --Ply;
    const Undo u = Undos.back();
    Undos.pop_back();
    const int from = u.M.From, to = u.M.To, flags = u.M.Flags;
    Castle = u.Castle;
    Ep = u.Ep;
    HalfMove = u.HalfMove;
    Colour[from] = Side;
    Piece[from] = (flags & 32) ? 0 : Piece[to];
    if (u.Captured != 6) {
        Colour[to] = Other;
        Piece[to] = u.Captured;
    } else {
        Colour[to] = 6;
        Piece[to] = 6;
    }
    if (flags & 2) {
        // Maps the king's destination to the rook's castled square and its home corner, reversing
        // MakeMove.
        const int rf = to == 62 ? 61 : to == 58 ? 59 : to == 6 ? 5 : 3;
        const int rt = to == 62 ? 63 : to == 58 ? 56 : to == 6 ? 7 : 0;
        Colour[rt] = Side;
        Piece[rt] = 3;
        Colour[rf] = 6;
        Piece[rf] = 6;
    }
    if (flags & 4) {
        // The pawn taken en passant belongs to Other and stands behind the destination as the
        // mover sees it.
        const int v = Side == 1 ? to - 8 : to + 8;
        Colour[v] = Other;
        Piece[v] = 0;
    }
}
