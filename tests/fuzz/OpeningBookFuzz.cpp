// "Opening.dat" of any content: the book keeps only complete pairs of lines, and a move it
// draws for any of its keys lies on the board, whatever the weights say.

#include "FuzzTargets.h"

#include "engine/OpeningBook.h"

#include <algorithm>
#include <string_view>

int FuzzOpeningBook(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TOpeningBook book;
    book.LoadText(text);
    const auto lineFeeds = size_t(std::count(text.begin(), text.end(), '\n'));
    FuzzCheck(size_t(book.Count()) == lineFeeds / 2, "every complete pair is an entry");

    std::mt19937 random{uint32_t(size)};
    const int tries = std::min(book.Count(), 32);
    for (int i = 0; i < tries; ++i) {
        const std::string& key = book.GetEntries()[size_t(i)].Key;
        TBookMove move;
        const auto onBoard = [](const TBookMove& m) {
            FuzzCheck(m.From >= 0 && m.From < 64 && m.To >= 0 && m.To < 64,
                      "a drawn move lies on the board");
            return true;
        };
        if (book.Lookup(key, random, onBoard, move)) {
            FuzzCheck(move.From >= 0 && move.From < 64 && move.To >= 0 && move.To < 64,
                      "the move given lies on the board");
        }
        // A caller that refuses every move gets none.
        int offered = 0;
        const auto refuse = [&offered](const TBookMove&) {
            ++offered;
            return false;
        };
        FuzzCheck(!book.Lookup(key, random, refuse, move), "a refused move is not given");
        FuzzCheck(offered <= book.Count(), "each entry offers at most one move");
    }
    return 0;
}
