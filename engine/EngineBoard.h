#pragma once
// The engine's private board: a copy of the game position taken at the start of every think,
// pseudo-legal move generation in a fixed order, make/unmake with the legality test, the
// attack test and the 64-character position key. Plain C++, nothing here allocates.
//
// Squares are 0..63 row by row from the top: 0 = a8, 7 = h8, 56 = a1, 63 = h1. The board
// keeps bitboards beside the colour and piece arrays (bit s = square s) so that the attack
// test and the king search are quick; the results are those of the plain square walks.

#include <array>
#include <cstdint>

#include "engine/BoardView.h"

using PackedMove = uint32_t; // byte 0 from, byte 1 to, byte 2 promotion, byte 3 flags

inline constexpr int EngineMaxPly = 64;          // plies of the per-ply arrays
inline constexpr int EngineMoveStackSize = 4096; // move entries shared by all plies

enum EnginePiece : int8_t {
    PiecePawn = 0,
    PieceKnight = 1,
    PieceBishop = 2,
    PieceRook = 3,
    PieceQueen = 4,
    PieceKing = 5,
    PieceNone = 6,
};
enum EngineColour : int8_t { ColourWhite = 0, ColourBlack = 1, ColourNone = 6 };

enum EngineMoveFlag : uint8_t {
    FlagCapture = 1,
    FlagCastle = 2,
    FlagEnPassant = 4,
    FlagDoubleStep = 8,
    FlagPawn = 16,
    FlagPromotion = 32,
};

struct MoveEntry {
    uint8_t From = 0;
    uint8_t To = 0;
    uint8_t Promotion = 0; // 0 none, 1 knight, 2 bishop, 3 rook, 4 queen
    uint8_t Flags = 0;
    int32_t Score = 0; // ordering score

    PackedMove Packed() const {
        return PackedMove(From) | PackedMove(To) << 8 | PackedMove(Promotion) << 16 |
               PackedMove(Flags) << 24;
    }
};

constexpr int MoveFrom(PackedMove m) {
    return int(m & 0xff);
}
constexpr int MoveTo(PackedMove m) {
    return int((m >> 8) & 0xff);
}
constexpr int MovePromotion(PackedMove m) {
    return int((m >> 16) & 0xff);
}
constexpr int MoveFlags(PackedMove m) {
    return int(m >> 24);
}

struct UndoRecord {
    PackedMove Move = 0;
    int8_t Captured = PieceNone;
    int8_t CapturedColour = ColourNone;
    int8_t EnPassantVictimColour = ColourNone; // what stood on the square an en-passant capture
    int8_t EnPassantVictimPiece = PieceNone;   // emptied, put back exactly by the unmake
    int32_t CastleRights = 0;
    int32_t EnPassant = -1;
    int32_t HalfMoveCount = 0;
    int64_t PsqSum[2] = {0, 0}; // the piece-square sums before the move
};

class EngineBoard {
public:
    EngineBoard();

    // Copies the game position: cells 1..64 of the board, side, rights, en-passant square
    // (board numbering, 0 = none), halfmove clock. Ply 0, history cleared.
    void Load(const TBoardView& view);
    void Load(const TEnginePosition& position) { Load(position.View()); }
    // The position as the board would hold it (for the tools and the tests).
    TEnginePosition Export() const;

    // Appends the moves of the side to move from FirstMove[Ply] and sets EndMove[Ply] and
    // FirstMove[Ply + 1]. Answers false, with no move added, when the move stack has no
    // room left for a whole position; the caller then treats the position as a leaf.
    bool GenerateAll();
    bool GenerateCaptures();

    // Plays a move generated for this position; false (board unchanged) when it is illegal.
    bool MakeMove(PackedMove move);
    // MakeMove for a move this board generated for its position, below its last ply. A man
    // other than the king that is not pinned is legal exactly when the move ends any check.
    bool MakeGeneratedMove(PackedMove move) {
        const TLegality& l = Legality();
        const int from = MoveFrom(move);
        if (!(MoveFlags(move) & (FlagCastle | FlagEnPassant)) && l.OneKing &&
            Piece[from] != PieceKing && !((l.Pinned >> from) & 1)) {
            if (!((l.Evasions >> MoveTo(move)) & 1))
                return false;
            PlayPlain(move);
            return true;
        }
        return MakeScreenedMove(move);
    }
    // What MakeMove would answer, leaving the board as it is.
    bool IsLegal(PackedMove move);
    void UnmakeMove() {
        Side = OtherSide;
        OtherSide = ColourBlack - Side;
        --Ply;
        const UndoRecord& u = Undo[Ply];
        const int from = MoveFrom(u.Move);
        const int to = MoveTo(u.Move);
        const int flags = MoveFlags(u.Move);
        CastleRights = u.CastleRights;
        EnPassant = u.EnPassant;
        HalfMoveCount = u.HalfMoveCount;
        const int placed = Piece[to];
        const int moved = (flags & FlagPromotion) ? int(PiecePawn) : placed;
        const uint64_t fromBit = uint64_t(1) << from, toBit = uint64_t(1) << to;
        ColourBits[Side] ^= fromBit | toBit;
        PieceBits[Side][placed] ^= toBit;
        PieceBits[Side][moved] |= fromBit;
        Colour[from] = int8_t(Side);
        Piece[from] = int8_t(moved);
        Colour[to] = u.CapturedColour;
        Piece[to] = u.Captured;
        if (u.Captured != PieceNone) {
            ColourBits[u.CapturedColour] |= toBit;
            PieceBits[u.CapturedColour][u.Captured] |= toBit;
        }
        if (flags & (FlagCastle | FlagEnPassant)) [[unlikely]]
            UnmakeSpecial(to, flags);
        PsqSum[0] = u.PsqSum[0];
        PsqSum[1] = u.PsqSum[1];
    }

    bool Attacked(int square, int bySide) const;
    bool InCheck(int side) const;
    // InCheck(Side), remembered for the position at this ply until a move is made from it.
    bool SideInCheck();
    // 64 characters, square 0 first: "pnbrqk", upper case for White, a blank when empty.
    void PositionKey(char* out) const;

    // Per-think piece-square values (piece value included) the evaluation sums; the board
    // keeps the sums of both colours up to date as moves are made.
    void SetPieceSquareTables(const int32_t (&tables)[2][6][64]);
    int64_t PieceSquareSum(int colour) const { return PsqSum[colour]; }

    int8_t Colour[64];
    int8_t Piece[64];
    int Side = ColourWhite;
    int OtherSide = ColourBlack;
    int CastleRights =
        0; // 1 White king side, 2 White queen side, 4 Black king side, 8 Black queen side
    int EnPassant = -1;
    int HalfMoveCount = 0;
    int Ply = 0;

    MoveEntry MoveStack[EngineMoveStackSize];
    int FirstMove[EngineMaxPly + 1];
    int EndMove[EngineMaxPly + 1];
    UndoRecord Undo[EngineMaxPly];
    int32_t History[64][64];

    uint64_t ColourBits[2] = {0, 0};
    uint64_t PieceBits[2][6] = {};

private:
    void Clear();
    void Put(int square, int colour, int piece);
    void Remove(int square);
    template <bool CapturesOnly> bool Generate();
    template <bool Checked> bool Make(PackedMove move);
    bool MakeScreenedMove(PackedMove move);
    bool Play(PackedMove move, bool testAfter);
    void PlayPlain(PackedMove move);
    void UnmakeSpecial(int to, int flags);
    template <bool CapturesOnly, bool Checked> bool AddAllMoves(int& n);
    template <bool Checked> bool AddMove(int& n, int from, int to, int flags);
    template <bool Checked>
    bool AddPieceMove(int& n, int from, int to, int32_t score, bool capture);
    template <bool CapturesOnly, bool Checked, int D>
    bool AddRay(int& n, int square, uint64_t occupied, int32_t captureBase);
    template <bool CapturesOnly, bool Checked>
    bool AddStepperMoves(int& n, int square, uint64_t reach, int32_t captureBase);
    template <bool CapturesOnly, bool Checked>
    bool AddSliderMoves(int& n, int square, int piece, uint64_t occupied);
    template <bool CapturesOnly, bool Checked> bool AddPawnMoves(int& n, int square);
    uint64_t PawnsWithCaptures() const;
    uint64_t MenWithCaptures() const;
    template <bool Checked> bool AddEnPassant(int& n);
    bool AttackedThrough(int square, int bySide, uint64_t occupied) const;
    void Lift(int square, int colour, int piece); // bitboards and sums only
    void Drop(int square, int colour, int piece);
    struct TLegality {
        enum : uint8_t { Nothing, Check, All };
        uint64_t Pinned = 0;   // own men standing alone between the king and an enemy slider
        uint64_t Evasions = 0; // targets that end the check (all squares when not in check)
        uint8_t Known = Nothing;
        bool InCheck = false;
        bool OneKing = false; // the side to move has exactly one king
    };
    const TLegality& Legality() {
        const TLegality& l = PlyLegality[Ply];
        return l.Known == TLegality::All ? l : FindPins();
    }
    const TLegality& FindPins();
    uint64_t CheckEvasionSquares(int king) const;
    enum { Illegal, Legal, TestAfterMaking };
    int Screen(int from, int to, int flags, int moving);
    TLegality PlyLegality[EngineMaxPly + 1];
    bool CastlePathFree(int kingFrom, int rookFrom, uint64_t empty, int cross, int land) const;

    int32_t Psq[2][6][64];
    int64_t PsqSum[2] = {0, 0};
};

// Squares written as in the move lists: file letter and rank digit, "e2".
inline char FileLetter(int square) {
    return char('a' + square % 8);
}
inline char RankDigit(int square) {
    return char('8' - square / 8);
}
