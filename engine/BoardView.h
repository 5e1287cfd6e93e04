#pragma once
// What the engine reads of the game. The board owns every value; the engine holds only
// these pointers and reads through them at the start of a think, while the board is kept
// from changing them (the engine thread is parked or waiting whenever the board changes).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct TBoardView {
    // [0] unused, [1..64] squares a8..h1 as " PNBRQKpnbrqk", [65] NUL.
    const std::array<char, 66>* Cells = nullptr;
    const bool* WhiteToMove = nullptr;
    const uint8_t* CastlingAllowed = nullptr; // bit 0 K, bit 1 Q, bit 2 k, bit 3 q
    const int* EnPassant = nullptr; // 0 none, else the square passed over, 1 = a8 .. 64 = h1
    const int* HalfMoveClock = nullptr;
    const int* EngineTimeLeft = nullptr; // whole minutes left to the side to move

    bool IsComplete() const {
        return Cells && WhiteToMove && CastlingAllowed && EnPassant && HalfMoveClock &&
               EngineTimeLeft;
    }
};

// A position held by value, with a view of itself: what the tools and the tests hand to the
// engine in place of a board.
struct TEnginePosition {
    std::array<char, 66> Cells{};
    bool WhiteToMove = true;
    uint8_t CastlingAllowed = 0;
    int EnPassant = 0;
    int HalfMoveClock = 0;
    int EngineTimeLeft = 100;

    TEnginePosition();
    TBoardView View() const;
    // The 64 squares a8..h1 as one string, the board's position string.
    std::string Placement() const { return std::string(Cells.data() + 1, 64); }
    void SetPlacement(std::string_view placement);
};

TEnginePosition StartPosition();

// Reads standard FEN: placement, side, castling, en-passant square and the optional halfmove
// and move counters. On failure answers false, leaves the position alone and says why.
bool ParseFen(std::string_view fen, TEnginePosition& position, std::string* error = nullptr);
std::string ToFen(const TEnginePosition& position, int moveNumber = 1);

// Board square (1 = a8 .. 64 = h1) of a name such as "e3"; 0 when the text is not one.
int BoardSquareFromName(std::string_view name);
