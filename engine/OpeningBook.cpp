/*
 * Turns opening book text into key and moves pairs, draws a weighted move from one entry, and
 * builds the position keys and engine squares the book works with. Load reads a whole file and
 * hands it to LoadText, which replaces Entries. DrawFromEntry splits a moves line into weighted
 * items with ParseWeight, draws one with the caller's generator, and converts it with Trim and
 * ParseBookMove. BookKey writes a position as text in the form that key lines are compared
 * against.
 */
#include "engine/OpeningBook.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace {

bool IsBlankOrControl(char c) {
    // Bytes 0..32 taken as unsigned count here, so spaces, tabs, carriage returns and other
    // control bytes are all trimmed, while bytes above 127 are not.
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

// A weight that is not a whole decimal number counts as nothing; so does a negative one,
// which could only confuse the draw.
int64_t ParseWeight(std::string_view text) {
    int32_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    // An empty text, a value beyond int32, or trailing or leading characters such as a space
    // inside the braces make from_chars fail or stop early, so the weight becomes 0.
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || stop != end || value < 0)
        return 0;
    return value;
}

} // namespace

bool TOpeningBook::Load(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return false;
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    if (file.bad())
        return false;
    LoadText(text);
    return true;
}

void TOpeningBook::LoadText(std::string_view text) {
    size_t lineFeeds = 0;
    for (char c : text)
        lineFeeds += c == '\n';
    // A pair needs two line feeds, so five line feeds give at most two entries; a final line
    // without a line feed is never read.
    const size_t size = lineFeeds / 2;
    // The old book is dropped even when the text holds no complete pair.
    Entries.clear();
    Entries.reserve(size);

    // Only lines ended by a line feed count; a carriage return stays part of its line. Lines
    // alternate between a key and its moves, and only complete pairs are kept.
    bool keyLine = true;
    std::string_view key;
    size_t start = 0;
    for (size_t i = 0; i < text.size() && Entries.size() < size; ++i) {
        if (text[i] != '\n')
            continue;
        const std::string_view line = text.substr(start, i - start);
        start = i + 1;
        if (keyLine)
            key = line;
        else
            Entries.push_back({std::string(key), std::string(line)});
        keyLine = !keyLine;
    }
}

bool TOpeningBook::DrawFromEntry(const TBookEntry& entry, std::mt19937& random,
                                 TBookMove& move) const {
    struct Item {
        std::string_view Move;
        int64_t Weight;
    };
    std::vector<Item> items;
    std::string_view rest = entry.Moves;
    int64_t total = 0;
    for (;;) {
        // An item is the text before its '{', with any separators before it, plus the weight
        // inside the braces. An unclosed brace takes the rest of the line as its weight and ends
        // the list; text after the last '}' is ignored.
        const size_t open = rest.find('{');
        if (open == std::string_view::npos)
            break;
        const size_t close = rest.find('}', open + 1);
        const std::string_view weightText = rest.substr(
            open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
        const int64_t weight = ParseWeight(weightText);
        items.push_back({rest.substr(0, open), weight});
        total += weight;
        if (close == std::string_view::npos)
            break;
        rest.remove_prefix(close + 1);
    }
    if (total <= 0)
        return false;

    // For "e2e4{3} d2d4{1}" the total is 4: r of 0..2 picks e2e4 and r of 3 picks d2d4. An item of
    // weight 0 is never picked, because sum cannot pass r on it.
    const int64_t r = std::uniform_int_distribution<int64_t>(0, total - 1)(random);
    int64_t sum = 0;
    for (const Item& item : items) {
        sum += item.Weight;
        if (sum > r)
            return ParseBookMove(Trim(item.Move), move);
    }
    return false;
}

bool ParseBookMove(std::string_view text, TBookMove& move) {
    if (text.size() != 4)
        return false;
    for (int k = 0; k < 4; k += 2) {
        if (text[k] < 'a' || text[k] > 'h' || text[k + 1] < '1' || text[k + 1] > '8')
            return false;
    }
    // Rank 8 is row 0, so e2e4 gives From (8 - 2) * 8 + 4 = 52 and To 36.
    move.From = (8 - (text[1] - '0')) * 8 + (text[0] - 'a');
    move.To = (8 - (text[3] - '0')) * 8 + (text[2] - 'a');
    return true;
}

std::string BookKey(std::string_view placement, bool whiteToMove, int castlingRights,
                    int enPassantSquare) {
    std::string key;
    for (int row = 0; row < 8; ++row) {
        int empty = 0;
        for (int col = 0; col < 8; ++col) {
            const size_t s = size_t(row * 8 + col);
            // Squares past the end of a short placement count as empty.
            const char c = s < placement.size() ? placement[s] : ' ';
            if (c == ' ') {
                ++empty;
                continue;
            }
            // A run of empty squares is written as one digit, 1..8, before the next piece or at
            // the row's end.
            if (empty)
                key += char('0' + empty);
            empty = 0;
            key += c;
        }
        if (empty)
            key += char('0' + empty);
        if (row < 7)
            key += '/';
    }
    key += whiteToMove ? " w " : " b ";
    for (int bit = 0; bit < 4; ++bit)
        if (castlingRights & (1 << bit))
            key += "KQkq"[bit];
    // Board numbering is one above engine numbering: 45 is engine square 44, which is written
    // "e3".
    if (enPassantSquare >= 1 && enPassantSquare <= 64) {
        const int s = enPassantSquare - 1;
        key += ' ';
        key += char('a' + s % 8);
        key += char('8' - s / 8);
    } else {
        key += " -";
    }
    return key;
}
