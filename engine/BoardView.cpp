/*
 * Converts between FEN text and TEnginePosition, whose View hands the engine pointers into the
 * position's own fields. Cells 1..64 run a8..h1 rank by rank, so placements, FEN ranks and square
 * names all map through square = (8 - rank) * 8 + file. ParseFen fills a scratch position and
 * copies it over the target only when every field passes. ToFen writes the fields back in FEN
 * order and treats any cell that is not a piece letter as empty.
 */
#include "engine/BoardView.h"

#include <charconv>
#include <vector>

namespace {

constexpr std::string_view PieceLetters = "PNBRQKpnbrqk";

// Splits on runs of spaces and tabs and never yields an empty field: "  w\t- " gives {"w", "-"}.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        if (i > start)
            fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

bool Fail(std::string* error, const char* why) {
    if (error)
        *error = why;
    return false;
}

// The whole text must be the number. "12x" fails because the parse ends early, "-3" fails the sign
// check, and an overflow fails through the error code.
bool ParseCounter(std::string_view text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

} // namespace

// Every cell starts as an empty square, and the cell after h1 holds NUL so the cells read as a C
// string.
TEnginePosition::TEnginePosition() {
    Cells.fill(' ');
    Cells[65] = '\0';
}

// The pointers refer to this object's own fields, so a copy of the position does not update a view
// taken from the original.
TBoardView TEnginePosition::View() const {
    TBoardView view;
    view.Cells = &Cells;
    view.WhiteToMove = &WhiteToMove;
    view.CastlingAllowed = &CastlingAllowed;
    view.EnPassant = &EnPassant;
    view.HalfMoveClock = &HalfMoveClock;
    view.EngineTimeLeft = &EngineTimeLeft;
    return view;
}

// A short placement leaves the remaining squares empty, and characters past the 64th are ignored.
void TEnginePosition::SetPlacement(std::string_view placement) {
    for (int i = 0; i < 64; ++i)
        Cells[1 + i] = i < int(placement.size()) ? placement[i] : ' ';
}

TEnginePosition StartPosition() {
    TEnginePosition p;
    p.SetPlacement("rnbqkbnrpppppppp                                PPPPPPPPRNBQKBNR");
    p.WhiteToMove = true;
    p.CastlingAllowed = 15;
    return p;
}

int BoardSquareFromName(std::string_view name) {
    if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8')
        return 0;
    // "e3" gives ('8' - '3') * 8 + 4 + 1 = 45.
    return ('8' - name[1]) * 8 + (name[0] - 'a') + 1;
}

bool ParseFen(std::string_view fen, TEnginePosition& position, std::string* error) {
    const auto fields = SplitFields(fen);
    if (fields.size() < 4 || fields.size() > 6)
        return Fail(error, "a FEN has four to six fields");

    TEnginePosition p;
    // square counts cells filled across the whole placement and rank counts the '/' seen, so each
    // rank must end on a multiple of eight. For example, "4P3" takes square from 0 to 4, then 5,
    // then 8.
    int square = 0, rank = 0;
    for (char c : fields[0]) {
        if (c == '/') {
            if (square != (rank + 1) * 8)
                return Fail(error, "a rank of the placement does not hold eight squares");
            ++rank;
        } else if (c >= '1' && c <= '8') {
            square += c - '0';
            if (square > (rank + 1) * 8)
                return Fail(error, "a rank of the placement holds more than eight squares");
        } else if (PieceLetters.find(c) != std::string_view::npos) {
            if (square >= (rank + 1) * 8)
                return Fail(error, "a rank of the placement holds more than eight squares");
            p.Cells[1 + square++] = c;
        } else {
            return Fail(error, "unknown character in the placement");
        }
    }
    // Seven slashes and 64 squares are required, so a placement with a missing last rank fails
    // here.
    if (rank != 7 || square != 64)
        return Fail(error, "the placement does not hold eight ranks of eight squares");

    if (fields[1] == "w")
        p.WhiteToMove = true;
    else if (fields[1] == "b")
        p.WhiteToMove = false;
    else
        return Fail(error, "the side to move is neither w nor b");

    if (fields[2] != "-") {
        for (char c : fields[2]) {
            const auto bit = std::string_view("KQkq").find(c);
            if (bit == std::string_view::npos)
                return Fail(error, "unknown castling letter");
            p.CastlingAllowed |= uint8_t(1u << bit);
        }
    }

    if (fields[3] != "-") {
        const int ep = BoardSquareFromName(fields[3]);
        // 17..24 is the sixth rank and 41..48 the third, so an e.p. square elsewhere is rejected.
        if (ep == 0 || !((ep >= 17 && ep <= 24) || (ep >= 41 && ep <= 48)))
            return Fail(error, "the en-passant square is not on the third or sixth rank");
        p.EnPassant = ep;
    }

    if (fields.size() >= 5 && !ParseCounter(fields[4], p.HalfMoveClock))
        return Fail(error, "the halfmove clock is not a number");
    int moveNumber = 1;
    if (fields.size() == 6 && !ParseCounter(fields[5], moveNumber))
        return Fail(error, "the move number is not a number");

    // FEN carries no clock, so the target keeps its own. The copy happens only here, which leaves
    // the target untouched on every failure above.
    p.EngineTimeLeft = position.EngineTimeLeft;
    position = p;
    return true;
}

std::string ToFen(const TEnginePosition& position, int moveNumber) {
    std::string fen;
    for (int row = 0; row < 8; ++row) {
        int empty = 0;
        for (int col = 0; col < 8; ++col) {
            const char c = position.Cells[1 + row * 8 + col];
            // Empty squares are counted and the count is written before the next piece and at the
            // end of the rank, so a row of two blanks, a 'p' and five blanks gives "2p5".
            if (PieceLetters.find(c) == std::string_view::npos || c == '\0') {
                ++empty;
                continue;
            }
            if (empty)
                fen += char('0' + empty);
            empty = 0;
            fen += c;
        }
        if (empty)
            fen += char('0' + empty);
        if (row < 7)
            fen += '/';
    }
    fen += position.WhiteToMove ? " w " : " b ";
    const size_t before = fen.size();
    // Bits are written in KQkq order whatever order they were parsed in, and no bits at all gives
    // "-".
    for (int bit = 0; bit < 4; ++bit)
        if (position.CastlingAllowed & (1 << bit))
            fen += "KQkq"[bit];
    if (fen.size() == before)
        fen += '-';
    // Index back to name: 45 gives s = 44, file 'a' + 4 = 'e', rank '8' - 5 = '3'.
    if (position.EnPassant >= 1 && position.EnPassant <= 64) {
        const int s = position.EnPassant - 1;
        fen += ' ';
        fen += char('a' + s % 8);
        fen += char('8' - s / 8);
    } else {
        fen += " -";
    }
    fen += ' ' + std::to_string(position.HalfMoveClock) + ' ' + std::to_string(moveNumber);
    return fen;
}
