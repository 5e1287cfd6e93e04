#pragma once
// The opening book: pairs of text lines, a position key and a list of weighted moves such as
// "e2e4{3} d2d4{1}", each line ended by a line feed. One of the moves listed for the current
// position is drawn at random in proportion to its weight.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

struct TBookEntry {
    std::string Key;
    std::string Moves;
};

// The move a book entry supplies, as engine squares (0 = a8 .. 63 = h1).
struct TBookMove {
    int From = 0;
    int To = 0;
};

class TOpeningBook {
public:
    // Reads the whole file; a missing or unreadable file leaves the book in memory as it is.
    // Answers whether the book was replaced.
    bool Load(const std::string& fileName);
    // Replaces the book with the pairs of lines in the text.
    void LoadText(std::string_view text);

    // Draws a move for the position key: the entries with this key are tried in file order
    // and the first one with a positive total weight supplies the move. isPlayable lets the
    // caller refuse a move that cannot be played in the position; the entry is then passed by.
    template <typename Playable>
    bool Lookup(std::string_view key, std::mt19937& random, Playable isPlayable,
                TBookMove& move) const;

    int Count() const { return int(Entries.size()); }
    const std::vector<TBookEntry>& GetEntries() const { return Entries; }

private:
    bool DrawFromEntry(const TBookEntry& entry, std::mt19937& random, TBookMove& move) const;

    std::vector<TBookEntry> Entries;
};

// "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -": the key of a position given by its
// 64 squares (a8 first), the side to move, the castling rights (bit 0 K .. bit 3 q) and the
// en-passant square (board numbering, 0 = none).
std::string BookKey(std::string_view placement, bool whiteToMove, int castlingRights,
                    int enPassantSquare);

// "e2e4" as engine squares; false unless the text is exactly four such characters.
bool ParseBookMove(std::string_view text, TBookMove& move);

template <typename Playable>
bool TOpeningBook::Lookup(std::string_view key, std::mt19937& random, Playable isPlayable,
                          TBookMove& move) const {
    for (const TBookEntry& entry : Entries) {
        if (entry.Key != key)
            continue;
        TBookMove drawn;
        if (DrawFromEntry(entry, random, drawn) && isPlayable(drawn)) {
            move = drawn;
            return true;
        }
    }
    return false;
}
