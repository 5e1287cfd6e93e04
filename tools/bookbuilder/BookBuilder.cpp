/*
 * Turns weighted opening lines into book text. ParseOpeningLines splits the text into a weight and
 * move tokens for each line. BuildBook then replays each line on a fresh board, and ResolveMove
 * turns each token into from and to squares. Each move is recorded under the key of the position
 * it is played from before the board makes it, and weights of the same move in the same position
 * are summed. Positions stay in first-met order in a vector, and a map from key to index finds
 * them again.
 */
#include "tools/bookbuilder/BookBuilder.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "board/BoardRules.h"

namespace {

bool IsFile(char c) {
    return c >= 'a' && c <= 'h';
}
bool IsRank(char c) {
    return c >= '1' && c <= '8';
}

// Strips trailing check, mate and annotation marks repeatedly, so "Nf3+!?" becomes "Nf3".
std::string Trimmed(std::string_view text) {
    while (!text.empty() &&
           (text.back() == '+' || text.back() == '#' || text.back() == '!' || text.back() == '?'))
        text.remove_suffix(1);
    return std::string(text);
}

// Coordinates: "e2e4" or "e7e8q".
bool ParseCoordinates(std::string_view t, int& from, int& to, char& promotion) {
    if ((t.size() != 4 && t.size() != 5) || !IsFile(t[0]) || !IsRank(t[1]) || !IsFile(t[2]) ||
        !IsRank(t[3]))
        return false;
    if (t.size() == 5 && std::string_view("nbrq").find(t[4]) == std::string_view::npos)
        return false;
    from = SquareFromName(t.substr(0, 2));
    to = SquareFromName(t.substr(2, 2));
    promotion = t.size() == 5 ? t[4] : 0;
    return true;
}

// A promotion letter must be given exactly when a pawn reaches its last rank. So "e7e8" alone is
// refused, and so is "e2e4q".
bool LegalWithPromotion(const TBoardRules& board, int from, int to, char promotion) {
    if (!board.IsLegalMove(from, to))
        return false;
    const char piece = board.Cells[from];
    const bool promotes = (piece == 'P' && RankOf(to) == 8) || (piece == 'p' && RankOf(to) == 1);
    return promotes == (promotion != 0);
}

} // namespace

bool ParseOpeningLines(std::string_view text, std::vector<TOpeningLine>& lines,
                       std::string& error) {
    // On failure, lines keeps the lines that were read before the bad one.
    lines.clear();
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const size_t hash = raw.find('#');
        if (hash != std::string::npos)
            raw.erase(hash);
        std::istringstream words(raw);
        std::string first;
        if (!(words >> first))
            continue; // blank or comment
        TOpeningLine line;
        line.LineNumber = number;
        // The weight must use the whole first word and be positive, so "40x", "-3" and "0" are all
        // refused.
        const auto [end, ec] =
            std::from_chars(first.data(), first.data() + first.size(), line.Weight);
        if (ec != std::errc() || end != first.data() + first.size() || line.Weight <= 0) {
            error = "line " + std::to_string(number) + ": a line starts with a positive weight";
            return false;
        }
        for (std::string move; words >> move;) {
            // Move numbers such as "12." or "12..." may stand before or between the moves.
            size_t digits = 0;
            while (digits < move.size() && move[digits] >= '0' && move[digits] <= '9')
                ++digits;
            // "12." and "12..." are dropped, and "12...e5" becomes "e5". A bare "12" has no dot,
            // so it is kept as a move and fails later when it is resolved.
            if (digits > 0 && digits < move.size() && move[digits] == '.') {
                move.erase(0, move.find_first_not_of('.', digits));
                if (move.empty())
                    continue;
            }
            line.Moves.push_back(move);
        }
        if (line.Moves.empty()) {
            error = "line " + std::to_string(number) + ": no moves";
            return false;
        }
        lines.push_back(std::move(line));
    }
    return true;
}

bool ResolveMove(const TBoardRules& board, std::string_view token, int& from, int& to,
                 char& promotion) {
    const std::string t = Trimmed(token);
    if (ParseCoordinates(t, from, to, promotion))
        return LegalWithPromotion(board, from, to, promotion);

    const bool white = board.WhiteToMove;
    // Castling accepts both the letter O and the digit zero. The five-character forms are the
    // queen side.
    if (t == "O-O" || t == "0-0" || t == "O-O-O" || t == "0-0-0") {
        from = white ? E1 : E8;
        const bool queenSide = t.size() == 5;
        to = white ? (queenSide ? C1 : G1) : (queenSide ? C8 : G8);
        promotion = 0;
        return board.Cells[from] == (white ? 'K' : 'k') && board.IsLegalMove(from, to);
    }

    std::string s = t;
    promotion = 0;
    const size_t equals = s.find('=');
    if (equals != std::string::npos) {
        // The "=" must be followed by exactly one piece letter at the end. Adding 32 lower-cases
        // that letter, so 'Q' becomes 'q'.
        if (equals + 2 != s.size() ||
            std::string_view("NBRQ").find(s[equals + 1]) == std::string::npos)
            return false;
        promotion = char(s[equals + 1] + 32);
        s.erase(equals);
    }
    char piece = 'P';
    // Only an upper-case leading letter names a piece. So "bxc3" is a pawn move from the b file,
    // while "Bxc3" is a bishop move.
    if (!s.empty() && std::string_view("NBRQK").find(s[0]) != std::string_view::npos) {
        piece = s[0];
        s.erase(0, 1);
    }
    s.erase(std::remove(s.begin(), s.end(), 'x'), s.end());
    if (s.size() < 2 || !IsFile(s[s.size() - 2]) || !IsRank(s.back()))
        return false;
    to = SquareFromName(s.substr(s.size() - 2));
    // For example, "Nbd7" leaves the hint "b" and "R1a3" leaves "1".
    const std::string hint = s.substr(0, s.size() - 2); // file, rank or both of the mover
    if (hint.size() > 2)
        return false;
    int fromFile = 0, fromRank = 0;
    for (char c : hint) {
        if (IsFile(c))
            fromFile = c - 'a' + 1;
        else if (IsRank(c))
            fromRank = c - '0';
        else
            return false;
    }
    // A pawn move may not give only a rank as its hint.
    if (piece == 'P' && fromFile == 0 && !hint.empty())
        return false;

    const char letter = white ? piece : char(piece + 32);
    int found = 0;
    // Scans every square for a piece that fits the token and counts them, so an ambiguous token
    // (two or more fits) fails.
    for (int s0 = 1; s0 <= 64; ++s0) {
        if (board.Cells[s0] != letter)
            continue;
        // With no file hint, a pawn must stand on the target's file, which means it is a push.
        if (piece == 'P' && FileOf(s0) != (fromFile ? fromFile : FileOf(to)))
            continue;
        if ((fromFile && FileOf(s0) != fromFile) || (fromRank && RankOf(s0) != fromRank))
            continue;
        if (!LegalWithPromotion(board, s0, to, promotion))
            continue;
        from = s0;
        ++found;
    }
    return found == 1;
}

std::string BookKeyOf(const TBoardRules& board) {
    std::string key = board.PositionText(true);
    if (!key.empty() && key.back() == ' ')
        key.pop_back();
    return key;
}

bool BuildBook(const std::vector<TOpeningLine>& lines, std::string& book, std::string& error) {
    struct Position {
        std::string Key;
        std::vector<std::pair<std::string, long long>> Moves; // in the order first met
    };
    std::vector<Position> positions;
    std::map<std::string, size_t> index;

    for (const TOpeningLine& line : lines) {
        TBoardRules board;
        board.ResetGame();
        for (const std::string& token : line.Moves) {
            int from = 0, to = 0;
            char promotion = 0;
            if (!ResolveMove(board, token, from, to, promotion)) {
                error = "line " + std::to_string(line.LineNumber) + ": " + token +
                        " is not a legal move in " + board.PositionText(false);
                return false;
            }
            // The key is taken before MakeMove, so the move is filed under the position it is
            // played from.
            const std::string key = BookKeyOf(board);
            auto [it, added] = index.emplace(key, positions.size());
            if (added)
                positions.push_back({key, {}});
            auto& moves = positions[it->second].Moves;
            // Moves are stored as from and to square names only, so "e7e8" is stored without its
            // promotion letter.
            const std::string move = std::string(SquareName(from)) + SquareName(to);
            auto m = std::find_if(moves.begin(), moves.end(),
                                  [&](const auto& e) { return e.first == move; });
            if (m == moves.end())
                moves.emplace_back(move, line.Weight);
            else
                m->second += line.Weight;

            // The promotion piece must be set before MakeMove uses it.
            if (promotion)
                board.PromotionPiece = promotion;
            if (!board.MakeMove(from, to)) {
                error = "line " + std::to_string(line.LineNumber) + ": the board refused " + token;
                return false;
            }
        }
    }

    book.clear();
    for (Position& p : positions) {
        // The stable sort puts the heaviest move first while moves of equal weight keep their
        // first-met order.
        std::stable_sort(p.Moves.begin(), p.Moves.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        book += p.Key;
        book += '\n';
        for (size_t i = 0; i < p.Moves.size(); ++i) {
            if (i)
                book += ' ';
            book += p.Moves[i].first + "{" + std::to_string(p.Moves[i].second) + "}";
        }
        book += '\n';
    }
    return true;
}
