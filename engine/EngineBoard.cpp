#include "engine/EngineBoard.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace {

// The sixteen mailbox steps of the 10 x 12 board: the knight's eight, then the eight of the
// queen and king. A bishop uses -11, -9, 9, 11 and a rook -10, -1, 1, 10, in that order.
constexpr int MailboxSteps[16] = {-21, -19, -12, -8, 8, 12, 19, 21, //
                                  -11, -10, -9,  -1, 1, 9,  10, 11};

struct Tables {
    int8_t Mailbox[120];
    int8_t MailboxOf[64];
    int8_t Ray[64][16][7]; // squares met walking from a square in one direction
    int8_t RayLength[64][16];
    uint64_t RayMask[64][16];
    uint64_t KnightMask[64];
    uint64_t KingMask[64];
    uint64_t PawnAttackers[2][64]; // squares from which a pawn of that colour attacks
    uint64_t DiagonalMask[64];
    uint64_t StraightMask[64];
    uint64_t Between[64][64]; // squares strictly between two squares on one line, else none
    int CastleMask[64];

    constexpr Tables()
        : Mailbox(), MailboxOf(), Ray(), RayLength(), RayMask(), KnightMask(), KingMask(),
          PawnAttackers(), DiagonalMask(), StraightMask(), Between(), CastleMask() {
        for (int i = 0; i < 120; ++i)
            Mailbox[i] = -1;
        for (int s = 0; s < 64; ++s) {
            MailboxOf[s] = int8_t(21 + 10 * (s / 8) + s % 8);
            Mailbox[MailboxOf[s]] = int8_t(s);
        }
        for (int s = 0; s < 64; ++s) {
            for (int d = 0; d < 16; ++d) {
                int m = MailboxOf[s] + MailboxSteps[d];
                int n = 0;
                while (m >= 0 && m < 120 && Mailbox[m] != -1 && n < 7) {
                    Ray[s][d][n++] = Mailbox[m];
                    RayMask[s][d] |= uint64_t(1) << Mailbox[m];
                    if (d < 8)
                        break; // a knight step is never repeated
                    m += MailboxSteps[d];
                }
                RayLength[s][d] = int8_t(n);
                if (n == 0)
                    continue;
                const uint64_t first = uint64_t(1) << Ray[s][d][0];
                if (d < 8)
                    KnightMask[s] |= first;
                else
                    KingMask[s] |= first;
            }
            for (int d = 8; d < 16; ++d) {
                uint64_t passed = 0;
                for (int k = 0; k < RayLength[s][d]; ++k) {
                    Between[s][Ray[s][d][k]] = passed;
                    passed |= uint64_t(1) << Ray[s][d][k];
                }
            }
            DiagonalMask[s] = RayMask[s][8] | RayMask[s][10] | RayMask[s][13] | RayMask[s][15];
            StraightMask[s] = RayMask[s][9] | RayMask[s][11] | RayMask[s][12] | RayMask[s][14];
            const int col = s % 8;
            // A White pawn on i attacks i - 9 (not from file a) and i - 7 (not from file h).
            if (col != 7 && s + 9 < 64)
                PawnAttackers[0][s] |= uint64_t(1) << (s + 9);
            if (col != 0 && s + 7 < 64)
                PawnAttackers[0][s] |= uint64_t(1) << (s + 7);
            // A Black pawn on i attacks i + 7 (not from file a) and i + 9 (not from file h).
            if (col != 7 && s - 7 >= 0)
                PawnAttackers[1][s] |= uint64_t(1) << (s - 7);
            if (col != 0 && s - 9 >= 0)
                PawnAttackers[1][s] |= uint64_t(1) << (s - 9);
            CastleMask[s] = 15;
        }
        CastleMask[0] = 7;   // a8
        CastleMask[4] = 3;   // e8
        CastleMask[7] = 11;  // h8
        CastleMask[56] = 13; // a1
        CastleMask[60] = 12; // e1
        CastleMask[63] = 14; // h1
    }
};

constexpr Tables T;

constexpr uint64_t Bit(int s) {
    return uint64_t(1) << s;
}

constexpr uint64_t FileA = 0x0101010101010101ull;
constexpr uint64_t FileH = FileA << 7;
constexpr uint64_t Rank7 = 0xffull << 8;  // squares 8..15
constexpr uint64_t Rank2 = 0xffull << 48; // squares 48..55

// Nearest occupied square of a ray: rays with a positive step run towards higher squares.
inline int Nearest(uint64_t blockers, int direction) {
    return MailboxSteps[direction] > 0 ? std::countr_zero(blockers)
                                       : 63 - std::countl_zero(blockers);
}

constexpr char KeyLetters[2][7] = {{'P', 'N', 'B', 'R', 'Q', 'K', ' '},
                                   {'p', 'n', 'b', 'r', 'q', 'k', ' '}};

} // namespace

EngineBoard::EngineBoard() {
    std::memset(Psq, 0, sizeof Psq);
    std::memset(History, 0, sizeof History);
    std::memset(FirstMove, 0, sizeof FirstMove);
    std::memset(EndMove, 0, sizeof EndMove);
    Clear();
}

void EngineBoard::Clear() {
    for (int s = 0; s < 64; ++s) {
        Colour[s] = ColourNone;
        Piece[s] = PieceNone;
    }
    ColourBits[0] = ColourBits[1] = 0;
    std::memset(PieceBits, 0, sizeof PieceBits);
    PsqSum[0] = PsqSum[1] = 0;
}

void EngineBoard::Put(int square, int colour, int piece) {
    Colour[square] = int8_t(colour);
    Piece[square] = int8_t(piece);
    ColourBits[colour] |= Bit(square);
    PieceBits[colour][piece] |= Bit(square);
    PsqSum[colour] += Psq[colour][piece][square];
}

void EngineBoard::Remove(int square) {
    const int colour = Colour[square];
    const int piece = Piece[square];
    if (piece == PieceNone)
        return;
    ColourBits[colour] &= ~Bit(square);
    PieceBits[colour][piece] &= ~Bit(square);
    PsqSum[colour] -= Psq[colour][piece][square];
    Colour[square] = ColourNone;
    Piece[square] = PieceNone;
}

void EngineBoard::Load(const TBoardView& view) {
    Clear();
    const auto& cells = *view.Cells;
    for (int s = 0; s < 64; ++s) {
        const unsigned char c = static_cast<unsigned char>(cells[1 + s]);
        int colour = ColourNone;
        if (c >= 98 && c <= 114)
            colour = ColourBlack;
        else if (c >= 66 && c <= 82)
            colour = ColourWhite;
        int piece = PieceNone;
        switch (c | 0x20) {
        case 'p':
            piece = PiecePawn;
            break;
        case 'n':
            piece = PieceKnight;
            break;
        case 'b':
            piece = PieceBishop;
            break;
        case 'r':
            piece = PieceRook;
            break;
        case 'q':
            piece = PieceQueen;
            break;
        case 'k':
            piece = PieceKing;
            break;
        default:
            break;
        }
        // A letter of neither kind leaves the square empty.
        if (colour != ColourNone && piece != PieceNone)
            Put(s, colour, piece);
    }
    Side = *view.WhiteToMove ? ColourWhite : ColourBlack;
    OtherSide = ColourBlack - Side;
    CastleRights = *view.CastlingAllowed & 15;
    const int ep = *view.EnPassant;
    EnPassant = ep >= 1 && ep <= 64 ? ep - 1 : -1;
    HalfMoveCount = *view.HalfMoveClock;
    Ply = 0;
    PlyLegality[0].Known = TLegality::Nothing;
    FirstMove[0] = 0;
    std::memset(History, 0, sizeof History);
}

TEnginePosition EngineBoard::Export() const {
    TEnginePosition p;
    char key[64];
    PositionKey(key);
    p.SetPlacement(std::string_view(key, 64));
    p.WhiteToMove = Side == ColourWhite;
    p.CastlingAllowed = uint8_t(CastleRights);
    p.EnPassant = EnPassant + 1;
    p.HalfMoveClock = HalfMoveCount;
    return p;
}

void EngineBoard::SetPieceSquareTables(const int32_t (&tables)[2][6][64]) {
    std::memcpy(Psq, tables, sizeof Psq);
    PsqSum[0] = PsqSum[1] = 0;
    for (int s = 0; s < 64; ++s)
        if (Piece[s] != PieceNone)
            PsqSum[Colour[s]] += Psq[Colour[s]][Piece[s]][s];
}

void EngineBoard::PositionKey(char* out) const {
    for (int s = 0; s < 64; ++s)
        out[s] = Colour[s] == ColourNone ? ' ' : KeyLetters[Colour[s]][Piece[s]];
}

// The attack test with the sliders' view blocked by the given men only: a slider on a line
// through the square attacks it when none of them stands between.
inline bool EngineBoard::AttackedThrough(int t, int s, uint64_t occupied) const {
    const uint64_t* men = PieceBits[s];
    if ((T.PawnAttackers[s][t] & men[PiecePawn]) | (T.KnightMask[t] & men[PieceKnight]) |
        (T.KingMask[t] & men[PieceKing]))
        return true;
    uint64_t sliders = ((men[PieceBishop] | men[PieceQueen]) & T.DiagonalMask[t]) |
                       ((men[PieceRook] | men[PieceQueen]) & T.StraightMask[t]);
    for (; sliders; sliders &= sliders - 1)
        if (!(T.Between[t][std::countr_zero(sliders)] & occupied))
            return true;
    return false;
}

bool EngineBoard::Attacked(int t, int s) const {
    return AttackedThrough(t, s, ColourBits[0] | ColourBits[1]);
}

bool EngineBoard::InCheck(int side) const {
    const uint64_t kings = PieceBits[side][PieceKing];
    if (!kings)
        return false; // no king, no check
    return Attacked(std::countr_zero(kings), ColourBlack - side);
}

// Adds one move, or the four promotions of a pawn move reaching the last rank. Answers
// false when the move stack cannot take them; Checked false: the caller made sure it can.
template <bool Checked> inline bool EngineBoard::AddMove(int& n, int from, int to, int flags) {
    if ((flags & FlagPawn) && (Side == ColourWhite ? to < 8 : to >= 56)) {
        if (Checked && n + 4 > EngineMoveStackSize) [[unlikely]]
            return false;
        for (int promotion = 1; promotion <= 4; ++promotion) {
            MoveEntry& e = MoveStack[n++];
            e.From = uint8_t(from);
            e.To = uint8_t(to);
            e.Promotion = uint8_t(promotion);
            e.Flags = uint8_t(flags | FlagPromotion);
            e.Score = 1000000 + 10 * promotion;
        }
        return true;
    }
    if (Checked && n >= EngineMoveStackSize) [[unlikely]]
        return false;
    MoveEntry& e = MoveStack[n++];
    e.From = uint8_t(from);
    e.To = uint8_t(to);
    e.Promotion = 0;
    e.Flags = uint8_t(flags);
    e.Score = (flags & FlagCapture) ? 1000000 + 10 * Piece[to] - Piece[from] : History[from][to];
    return true;
}

// A move of a piece other than a pawn, never a promotion, stored in one write: from, to, no
// promotion, the flags, then the score.
template <bool Checked>
inline bool EngineBoard::AddPieceMove(int& n, int from, int to, int32_t score, bool capture) {
    if (Checked && n >= EngineMoveStackSize) [[unlikely]]
        return false;
    const uint64_t entry =
        uint64_t(uint32_t(from) | uint32_t(to) << 8 | uint32_t(capture ? FlagCapture : 0) << 24) |
        uint64_t(uint32_t(score)) << 32;
    static_assert(sizeof(MoveEntry) == 8 && offsetof(MoveEntry, Score) == 4);
    std::memcpy(static_cast<void*>(&MoveStack[n++]), &entry, sizeof entry);
    return true;
}

// One ray of a slider: the empty squares nearest first, then the enemy man that ends it.
template <bool CapturesOnly, bool Checked, int D>
inline bool EngineBoard::AddRay(int& n, int square, uint64_t occupied, int32_t captureBase) {
    constexpr bool up = MailboxSteps[D] > 0;
    const uint64_t enemy = ColourBits[OtherSide];
    const uint64_t ray = T.RayMask[square][D];
    const uint64_t blockers = ray & occupied;
    if (CapturesOnly) {
        if (!(blockers & enemy))
            return true;
        const int to = up ? std::countr_zero(blockers) : 63 - std::countl_zero(blockers);
        if (enemy & Bit(to))
            return AddPieceMove<Checked>(n, square, to, captureBase + 10 * Piece[to], true);
        return true;
    }
    const int32_t* history = History[square];
    if (up) {
        const uint64_t stopBit = blockers & (0 - blockers);
        for (uint64_t quiet = ray & (stopBit - 1); quiet; quiet &= quiet - 1) {
            const int to = std::countr_zero(quiet);
            if (!AddPieceMove<Checked>(n, square, to, history[to], false))
                return false;
        }
        if (stopBit & enemy) {
            const int to = std::countr_zero(stopBit);
            return AddPieceMove<Checked>(n, square, to, captureBase + 10 * Piece[to], true);
        }
        return true;
    }
    if (!blockers) {
        for (uint64_t quiet = ray; quiet;) {
            const int to = 63 - std::countl_zero(quiet);
            quiet ^= Bit(to);
            if (!AddPieceMove<Checked>(n, square, to, history[to], false))
                return false;
        }
        return true;
    }
    const int stop = 63 - std::countl_zero(blockers);
    for (uint64_t quiet = ray & (~uint64_t(1) << stop); quiet;) {
        const int to = 63 - std::countl_zero(quiet);
        quiet ^= Bit(to);
        if (!AddPieceMove<Checked>(n, square, to, history[to], false))
            return false;
    }
    if (enemy & Bit(stop))
        return AddPieceMove<Checked>(n, square, stop, captureBase + 10 * Piece[stop], true);
    return true;
}

// A knight's or king's targets come in the order of its directions, which is the order of
// the squares.
template <bool CapturesOnly, bool Checked>
inline bool EngineBoard::AddStepperMoves(int& n, int square, uint64_t reach, int32_t captureBase) {
    const uint64_t enemy = ColourBits[OtherSide];
    uint64_t targets = reach & (CapturesOnly ? enemy : ~ColourBits[Side]);
    for (; targets; targets &= targets - 1) {
        const int to = std::countr_zero(targets);
        const bool capture = CapturesOnly || (enemy & Bit(to));
        const int32_t score = capture ? captureBase + 10 * Piece[to] : History[square][to];
        if (!AddPieceMove<Checked>(n, square, to, score, capture))
            return false;
    }
    return true;
}

// A slider's rays one after another, in the order of its directions: a bishop's -11, -9, 9,
// 11, a rook's -10, -1, 1, 10, a queen's all eight in order.
template <bool CapturesOnly, bool Checked>
inline bool EngineBoard::AddSliderMoves(int& n, int square, int piece, uint64_t occupied) {
    const int32_t base = 1000000 - piece;
    if (piece == PieceBishop) {
        if (CapturesOnly && !(T.DiagonalMask[square] & ColourBits[OtherSide]))
            return true;
        return AddRay<CapturesOnly, Checked, 8>(n, square, occupied, base) &&
               AddRay<CapturesOnly, Checked, 10>(n, square, occupied, base) &&
               AddRay<CapturesOnly, Checked, 13>(n, square, occupied, base) &&
               AddRay<CapturesOnly, Checked, 15>(n, square, occupied, base);
    }
    if (piece == PieceRook) {
        if (CapturesOnly && !(T.StraightMask[square] & ColourBits[OtherSide]))
            return true;
        return AddRay<CapturesOnly, Checked, 9>(n, square, occupied, base) &&
               AddRay<CapturesOnly, Checked, 11>(n, square, occupied, base) &&
               AddRay<CapturesOnly, Checked, 12>(n, square, occupied, base) &&
               AddRay<CapturesOnly, Checked, 14>(n, square, occupied, base);
    }
    if (CapturesOnly &&
        !((T.DiagonalMask[square] | T.StraightMask[square]) & ColourBits[OtherSide]))
        return true;
    return AddRay<CapturesOnly, Checked, 8>(n, square, occupied, base) &&
           AddRay<CapturesOnly, Checked, 9>(n, square, occupied, base) &&
           AddRay<CapturesOnly, Checked, 10>(n, square, occupied, base) &&
           AddRay<CapturesOnly, Checked, 11>(n, square, occupied, base) &&
           AddRay<CapturesOnly, Checked, 12>(n, square, occupied, base) &&
           AddRay<CapturesOnly, Checked, 13>(n, square, occupied, base) &&
           AddRay<CapturesOnly, Checked, 14>(n, square, occupied, base) &&
           AddRay<CapturesOnly, Checked, 15>(n, square, occupied, base);
}

template <bool CapturesOnly, bool Checked> inline bool EngineBoard::AddPawnMoves(int& n, int i) {
    const int col = i % 8;
    if (Side == ColourWhite) {
        if (col != 0 && i - 9 >= 0 && Colour[i - 9] == ColourBlack &&
            !AddMove<Checked>(n, i, i - 9, FlagPawn | FlagCapture))
            return false;
        if (col != 7 && i - 7 >= 0 && Colour[i - 7] == ColourBlack &&
            !AddMove<Checked>(n, i, i - 7, FlagPawn | FlagCapture))
            return false;
        if (i - 8 >= 0 && Colour[i - 8] == ColourNone) {
            if (CapturesOnly) {
                if (i <= 15 && !AddMove<Checked>(n, i, i - 8, FlagPawn))
                    return false;
            } else {
                if (!AddMove<Checked>(n, i, i - 8, FlagPawn))
                    return false;
                if (i >= 48 && Colour[i - 16] == ColourNone &&
                    !AddMove<Checked>(n, i, i - 16, FlagPawn | FlagDoubleStep))
                    return false;
            }
        }
    } else {
        if (col != 0 && i + 7 < 64 && Colour[i + 7] == ColourWhite &&
            !AddMove<Checked>(n, i, i + 7, FlagPawn | FlagCapture))
            return false;
        if (col != 7 && i + 9 < 64 && Colour[i + 9] == ColourWhite &&
            !AddMove<Checked>(n, i, i + 9, FlagPawn | FlagCapture))
            return false;
        if (i + 8 < 64 && Colour[i + 8] == ColourNone) {
            if (CapturesOnly) {
                if (i >= 48 && !AddMove<Checked>(n, i, i + 8, FlagPawn))
                    return false;
            } else {
                if (!AddMove<Checked>(n, i, i + 8, FlagPawn))
                    return false;
                if (i <= 15 && Colour[i + 16] == ColourNone &&
                    !AddMove<Checked>(n, i, i + 16, FlagPawn | FlagDoubleStep))
                    return false;
            }
        }
    }
    return true;
}

template <bool Checked> bool EngineBoard::AddEnPassant(int& n) {
    const int e = EnPassant;
    if (e < 0)
        return true;
    const int col = e % 8;
    const int flags = FlagPawn | FlagEnPassant | FlagCapture;
    auto ownPawn = [this](int s) {
        return s >= 0 && s < 64 && Colour[s] == Side && Piece[s] == PiecePawn;
    };
    if (Side == ColourWhite) {
        if (col != 0 && ownPawn(e + 7) && !AddMove<Checked>(n, e + 7, e, flags))
            return false;
        if (col != 7 && ownPawn(e + 9) && !AddMove<Checked>(n, e + 9, e, flags))
            return false;
    } else {
        if (col != 0 && ownPawn(e - 9) && !AddMove<Checked>(n, e - 9, e, flags))
            return false;
        if (col != 7 && ownPawn(e - 7) && !AddMove<Checked>(n, e - 7, e, flags))
            return false;
    }
    return true;
}

// The pawns of the side to move that have a capture or a promoting step: the others add
// nothing to a list of captures and are passed by.
uint64_t EngineBoard::PawnsWithCaptures() const {
    const uint64_t pawns = PieceBits[Side][PiecePawn];
    const uint64_t enemy = ColourBits[OtherSide];
    const uint64_t empty = ~(ColourBits[0] | ColourBits[1]);
    if (Side == ColourWhite) {
        return ((((pawns & ~FileA) >> 9) & enemy) << 9) | ((((pawns & ~FileH) >> 7) & enemy) << 7) |
               (pawns & Rank7 & (empty << 8));
    }
    return ((((pawns & ~FileA) << 7) & enemy) >> 7) | ((((pawns & ~FileH) << 9) & enemy) >> 9) |
           (pawns & Rank2 & (empty >> 8));
}

// The squares a knight's or a king's step reaches from any of the given squares.
constexpr uint64_t KnightSteps(uint64_t b) {
    const uint64_t notA = ~FileA, notAB = ~(FileA | FileA << 1);
    const uint64_t notH = ~FileH, notGH = ~(FileH | FileH >> 1);
    return ((b & notA) >> 17) | ((b & notH) >> 15) | ((b & notAB) >> 10) | ((b & notGH) >> 6) |
           ((b & notAB) << 6) | ((b & notGH) << 10) | ((b & notA) << 15) | ((b & notH) << 17);
}
constexpr uint64_t KingSteps(uint64_t b) {
    const uint64_t sides = ((b & ~FileA) >> 1) | ((b & ~FileH) << 1);
    const uint64_t row = b | sides;
    return sides | (row >> 8) | (row << 8);
}

// The men of the side to move that may have a capture: pawns with a capture or a promoting
// step, knights and kings next to an enemy man, and every slider (its lines are looked at
// when its moves are written).
uint64_t EngineBoard::MenWithCaptures() const {
    const uint64_t enemy = ColourBits[OtherSide];
    const uint64_t* own = PieceBits[Side];
    return PawnsWithCaptures() | (own[PieceKnight] & KnightSteps(enemy)) |
           (own[PieceKing] & KingSteps(enemy)) | own[PieceBishop] | own[PieceRook] |
           own[PieceQueen];
}

// The moves of the men of the side to move, square by square, then castling and en passant.
template <bool CapturesOnly, bool Checked> bool EngineBoard::AddAllMoves(int& n) {
    const uint64_t occupied = ColourBits[0] | ColourBits[1];
    uint64_t own = ColourBits[Side];
    if (CapturesOnly)
        own = MenWithCaptures();
    for (; own; own &= own - 1) {
        const int s = std::countr_zero(own);
        bool fits;
        switch (Piece[s]) {
        case PiecePawn:
            fits = AddPawnMoves<CapturesOnly, Checked>(n, s);
            break;
        case PieceKnight:
            fits = AddStepperMoves<CapturesOnly, Checked>(n, s, T.KnightMask[s],
                                                          1000000 - PieceKnight);
            break;
        case PieceKing:
            fits = AddStepperMoves<CapturesOnly, Checked>(n, s, T.KingMask[s], 1000000 - PieceKing);
            break;
        default:
            fits = AddSliderMoves<CapturesOnly, Checked>(n, s, Piece[s], occupied);
            break;
        }
        if (Checked && !fits)
            return false;
    }
    if (!CapturesOnly) {
        if (Side == ColourWhite) {
            if ((CastleRights & 1) && !AddMove<Checked>(n, 60, 62, FlagCastle))
                return false;
            if ((CastleRights & 2) && !AddMove<Checked>(n, 60, 58, FlagCastle))
                return false;
        } else {
            if ((CastleRights & 4) && !AddMove<Checked>(n, 4, 6, FlagCastle))
                return false;
            if ((CastleRights & 8) && !AddMove<Checked>(n, 4, 2, FlagCastle))
                return false;
        }
    }
    return AddEnPassant<Checked>(n);
}

// No man has more than 27 moves (a queen in the middle; a pawn has at most 12 promotions),
// and castling and en passant add at most four: with this much room left a list always
// fits and the room is not tested move by move.
constexpr int MostMovesOfAPosition = 64 * 27 + 4;

template <bool CapturesOnly> bool EngineBoard::Generate() {
    if (Ply >= EngineMaxPly) {
        return false;
    }
    int n = FirstMove[Ply];
    bool fits = true;
    if (n <= EngineMoveStackSize - MostMovesOfAPosition) [[likely]]
        AddAllMoves<CapturesOnly, false>(n);
    else
        fits = AddAllMoves<CapturesOnly, true>(n);
    if (!fits)
        n = FirstMove[Ply]; // a list that does not fit is not handed out in part
    EndMove[Ply] = n;
    FirstMove[Ply + 1] = n;
    return fits;
}

bool EngineBoard::GenerateAll() {
    return Generate<false>();
}

bool EngineBoard::GenerateCaptures() {
    return Generate<true>();
}

// The squares between king and rook are empty, the two the king crosses and lands on are
// not attacked, and rook and king of the side to move stand on their squares.
bool EngineBoard::CastlePathFree(int kingFrom, int rookFrom, uint64_t empty, int cross,
                                 int land) const {
    const uint64_t occupied = ColourBits[0] | ColourBits[1];
    return !(occupied & empty) && !Attacked(cross, OtherSide) && !Attacked(land, OtherSide) &&
           Colour[rookFrom] == Side && Piece[rookFrom] == PieceRook && Colour[kingFrom] == Side &&
           Piece[kingFrom] == PieceKing;
}

// What decides the legality of the moves at this ply, worked out once per position: whether
// the side to move is in check and which of its men stand pinned in front of its king.
bool EngineBoard::SideInCheck() {
    TLegality& l = PlyLegality[Ply];
    if (l.Known == TLegality::Nothing) {
        const uint64_t kings = PieceBits[Side][PieceKing];
        l.OneKing = kings && !(kings & (kings - 1));
        l.InCheck = kings && AttackedThrough(std::countr_zero(kings), OtherSide,
                                             ColourBits[0] | ColourBits[1]);
        l.Known = TLegality::Check;
    }
    return l.InCheck;
}

// The squares a man of the side to move may go to so that a check by a single man ends:
// the checker's square and, for a slider, the squares between it and the king; none when
// two men give check.
uint64_t EngineBoard::CheckEvasionSquares(int king) const {
    const uint64_t occupied = ColourBits[0] | ColourBits[1];
    const uint64_t* enemy = PieceBits[OtherSide];
    uint64_t checkers = (T.PawnAttackers[OtherSide][king] & enemy[PiecePawn]) |
                        (T.KnightMask[king] & enemy[PieceKnight]) |
                        (T.KingMask[king] & enemy[PieceKing]);
    uint64_t between = 0;
    uint64_t sliders = ((enemy[PieceBishop] | enemy[PieceQueen]) & T.DiagonalMask[king]) |
                       ((enemy[PieceRook] | enemy[PieceQueen]) & T.StraightMask[king]);
    for (; sliders; sliders &= sliders - 1) {
        const int s = std::countr_zero(sliders);
        if (!(T.Between[king][s] & occupied)) {
            checkers |= Bit(s);
            between |= T.Between[king][s];
        }
    }
    if (checkers & (checkers - 1))
        return 0;
    return checkers | between;
}

// A man of the side to move is pinned when it stands alone between its king and an enemy
// slider on their line.
const EngineBoard::TLegality& EngineBoard::FindPins() {
    TLegality& l = PlyLegality[Ply];
    SideInCheck();
    l.Known = TLegality::All;
    l.Pinned = 0;
    // Without a king, or with several, the plain test after every move decides.
    if (!l.OneKing)
        return l;
    const int k = std::countr_zero(uint64_t(PieceBits[Side][PieceKing]));
    l.Evasions = l.InCheck ? CheckEvasionSquares(k) : ~uint64_t(0);
    const uint64_t occupied = ColourBits[0] | ColourBits[1];
    const uint64_t own = ColourBits[Side];
    const uint64_t* enemy = PieceBits[OtherSide];
    uint64_t sliders = ((enemy[PieceBishop] | enemy[PieceQueen]) & T.DiagonalMask[k]) |
                       ((enemy[PieceRook] | enemy[PieceQueen]) & T.StraightMask[k]);
    for (; sliders; sliders &= sliders - 1) {
        const uint64_t between = T.Between[k][std::countr_zero(sliders)] & occupied;
        if (between && !(between & (between - 1)) && (between & own))
            l.Pinned |= between;
    }
    return l;
}

inline void EngineBoard::Lift(int square, int colour, int piece) {
    ColourBits[colour] &= ~Bit(square);
    PieceBits[colour][piece] &= ~Bit(square);
    PsqSum[colour] -= Psq[colour][piece][square];
}

inline void EngineBoard::Drop(int square, int colour, int piece) {
    ColourBits[colour] |= Bit(square);
    PieceBits[colour][piece] |= Bit(square);
    PsqSum[colour] += Psq[colour][piece][square];
    Colour[square] = int8_t(colour);
    Piece[square] = int8_t(piece);
}

// Most moves are known to be legal before they are made: the king is not in check and the
// man that moves is not pinned. A king's move is tested on its target square; the rest are
// made and then tested, as the rules put it.
inline int EngineBoard::Screen(int from, int to, int flags, int moving) {
    const TLegality& legality = Legality();
    if ((flags & (FlagCastle | FlagEnPassant)) || !legality.OneKing)
        return TestAfterMaking;
    if (moving == PieceKing) {
        const uint64_t occupied = (ColourBits[0] | ColourBits[1]) & ~Bit(from);
        return AttackedThrough(to, OtherSide, occupied) ? Illegal : Legal;
    }
    // A man that is not pinned answers a check only by taking a lone checker or stepping
    // between it and the king.
    if (legality.Pinned & Bit(from))
        return TestAfterMaking;
    return (legality.Evasions & Bit(to)) ? Legal : Illegal;
}

bool EngineBoard::IsLegal(PackedMove move) {
    const int from = MoveFrom(move);
    const int to = MoveTo(move);
    if (Ply >= EngineMaxPly || from > 63 || to > 63 || from == to)
        return false;
    const int moving = Piece[from];
    if (Colour[from] != Side || moving == PieceNone)
        return false;
    const int screened = Screen(from, to, MoveFlags(move), moving);
    if (screened != TestAfterMaking)
        return screened == Legal;
    if (!MakeMove(move))
        return false;
    UnmakeMove();
    return true;
}

bool EngineBoard::MakeMove(PackedMove move) {
    return Make<true>(move);
}

bool EngineBoard::MakeScreenedMove(PackedMove move) {
    return Make<false>(move);
}

// Checked false: the move was generated for this position below the last ply, so it is a
// move of the side to move between two squares of the board.
template <bool Checked> inline bool EngineBoard::Make(PackedMove move) {
    const int from = MoveFrom(move);
    const int to = MoveTo(move);
    const int flags = MoveFlags(move);
    if (Checked && (Ply >= EngineMaxPly || from > 63 || to > 63 || from == to))
        return false;
    const int moving = Piece[from];
    if (Checked && (Colour[from] != Side || moving == PieceNone))
        return false; // not a move of the side to move

    const int screened = Screen(from, to, flags, moving);
    if (screened == Illegal)
        return false;
    return Play(move, screened == TestAfterMaking);
}

// A legal move that neither castles nor takes en passant, the most common kind: the same
// updates as below with nothing to test.
void EngineBoard::PlayPlain(PackedMove move) {
    const int from = MoveFrom(move);
    const int to = MoveTo(move);
    const int flags = MoveFlags(move);
    const int moving = Piece[from];
    const int captured = Piece[to];
    UndoRecord& u = Undo[Ply];
    u.PsqSum[0] = PsqSum[0];
    u.PsqSum[1] = PsqSum[1];
    u.Move = move;
    u.Captured = int8_t(captured);
    u.CapturedColour = Colour[to];
    u.CastleRights = CastleRights;
    u.EnPassant = EnPassant;
    u.HalfMoveCount = HalfMoveCount;
    ++Ply;
    PlyLegality[Ply].Known = TLegality::Nothing;

    CastleRights &= T.CastleMask[from] & T.CastleMask[to];
    EnPassant = (flags & FlagDoubleStep) ? (Side == ColourWhite ? to + 8 : to - 8) : -1;
    HalfMoveCount = (flags & (FlagCapture | FlagPawn)) ? 0 : HalfMoveCount + 1;
    if (captured != PieceNone)
        Lift(to, u.CapturedColour, captured);
    const int placed = (flags & FlagPromotion) ? MovePromotion(move) : moving;
    const uint64_t fromBit = Bit(from), toBit = Bit(to);
    ColourBits[Side] ^= fromBit | toBit;
    PieceBits[Side][moving] ^= fromBit;
    PieceBits[Side][placed] |= toBit;
    PsqSum[Side] += Psq[Side][placed][to] - Psq[Side][moving][from];
    Colour[from] = ColourNone;
    Piece[from] = PieceNone;
    Colour[to] = int8_t(Side);
    Piece[to] = int8_t(placed);
    OtherSide = Side;
    Side = ColourBlack - Side;
}

// The move once screened: castling is tested here, other moves after making them when
// testAfter is set.
bool EngineBoard::Play(PackedMove move, bool testAfter) {
    const int from = MoveFrom(move);
    const int to = MoveTo(move);
    const int flags = MoveFlags(move);
    const int moving = Piece[from];
    UndoRecord& u = Undo[Ply];
    u.PsqSum[0] = PsqSum[0];
    u.PsqSum[1] = PsqSum[1];
    if (flags & FlagCastle) {
        if (PlyLegality[Ply].InCheck)
            return false;
        int rookFrom, rookTo;
        switch (to) {
        case 62:
            if (!CastlePathFree(60, 63, Bit(61) | Bit(62), 61, 62))
                return false;
            rookFrom = 63, rookTo = 61;
            break;
        case 58:
            if (!CastlePathFree(60, 56, Bit(57) | Bit(58) | Bit(59), 59, 58))
                return false;
            rookFrom = 56, rookTo = 59;
            break;
        case 6:
            if (!CastlePathFree(4, 7, Bit(5) | Bit(6), 5, 6))
                return false;
            rookFrom = 7, rookTo = 5;
            break;
        case 2:
            if (!CastlePathFree(4, 0, Bit(1) | Bit(2) | Bit(3), 3, 2))
                return false;
            rookFrom = 0, rookTo = 3;
            break;
        default:
            return false;
        }
        Remove(rookFrom);
        Put(rookTo, Side, PieceRook);
    }

    u.Move = move;
    u.Captured = Piece[to];
    u.CapturedColour = Colour[to];
    u.CastleRights = CastleRights;
    u.EnPassant = EnPassant;
    u.HalfMoveCount = HalfMoveCount;
    ++Ply;
    PlyLegality[Ply].Known = TLegality::Nothing;

    CastleRights &= T.CastleMask[from] & T.CastleMask[to];
    if (flags & FlagDoubleStep)
        EnPassant = Side == ColourWhite ? to + 8 : to - 8;
    else
        EnPassant = -1;
    if (flags & (FlagCapture | FlagPawn))
        HalfMoveCount = 0;
    else
        ++HalfMoveCount;

    if (u.Captured != PieceNone)
        Lift(to, u.CapturedColour, u.Captured);
    const int placed = (flags & FlagPromotion) ? MovePromotion(move) : moving;
    const uint64_t fromBit = Bit(from), toBit = Bit(to);
    ColourBits[Side] ^= fromBit | toBit;
    PieceBits[Side][moving] ^= fromBit;
    PieceBits[Side][placed] |= toBit;
    PsqSum[Side] += Psq[Side][placed][to] - Psq[Side][moving][from];
    Colour[from] = ColourNone;
    Piece[from] = PieceNone;
    Colour[to] = int8_t(Side);
    Piece[to] = int8_t(placed);

    if (flags & FlagEnPassant) {
        const int victim = Side == ColourWhite ? to + 8 : to - 8;
        if (victim >= 0 && victim < 64) {
            u.EnPassantVictimColour = Colour[victim];
            u.EnPassantVictimPiece = Piece[victim];
            Remove(victim);
        } else {
            u.EnPassantVictimColour = ColourNone;
            u.EnPassantVictimPiece = PieceNone;
        }
    }

    OtherSide = Side;
    Side = ColourBlack - Side;
    if (testAfter && InCheck(OtherSide)) {
        UnmakeMove();
        return false;
    }
    return true;
}

// Castling's rook and the pawn taken en passant go back; the sums are put back after this.
void EngineBoard::UnmakeSpecial(int to, int flags) {
    const UndoRecord& u = Undo[Ply];
    if (flags & FlagCastle) {
        switch (to) {
        case 62:
            Remove(61);
            Put(63, Side, PieceRook);
            break;
        case 58:
            Remove(59);
            Put(56, Side, PieceRook);
            break;
        case 6:
            Remove(5);
            Put(7, Side, PieceRook);
            break;
        case 2:
            Remove(3);
            Put(0, Side, PieceRook);
            break;
        default:
            break;
        }
    }
    if (flags & FlagEnPassant) {
        const int victim = Side == ColourWhite ? to + 8 : to - 8;
        if (victim >= 0 && victim < 64 && u.EnPassantVictimPiece != PieceNone)
            Put(victim, u.EnPassantVictimColour, u.EnPassantVictimPiece);
    }
}
