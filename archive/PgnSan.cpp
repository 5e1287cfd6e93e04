/*
 * Turns one SAN move into a from-to move by testing every piece of the named kind for the side to
 * move against the board's legal moves. The move is rejected when no piece fits or when more than
 * one does. The text is taken apart from its end: check and annotation marks, then the promotion
 * piece, then the target square. What remains may hold a piece letter, an origin file and rank,
 * and a capture or dash sign. FreePgnBoard clears the board's own game limits so that replay is
 * not stopped by them.
 */
#include "archive/PgnSan.h"

#include "archive/PgnScanner.h"
#include "board/BoardRules.h"

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

bool IsFile(char c) {
    return c >= 'a' && c <= 'h';
}

bool IsRank(char c) {
    return c >= '1' && c <= '8';
}

QString Quoted(const QString& problem, std::string_view san) {
    return problem.arg(PgnQuote(san));
}

// The pawn of the side to move on a square of the last rank has to become a piece.
bool ReachesLastRank(bool white, int to) {
    return RankOf(to) == (white ? 8 : 1);
}

} // namespace

void FreePgnBoard(TBoardRules& board) {
    board.RepetitionList.clear();
    // A move number past the record's end is set back to 1, so the board keeps taking moves beyond
    // it.
    if (board.CurrentMove > LastRecordedMove)
        board.CurrentMove = 1;
}

bool ResolvePgnMove(const TBoardRules& board, std::string_view san, TPgnMove& move,
                    QString& problem) {
    const bool white = board.WhiteToMove;
    std::string_view s = san;
    // Trailing "+", "#", "!" and "?" are dropped in any mix: "Nf3!?" becomes "Nf3" and "e8=Q+"
    // becomes "e8=Q".
    while (!s.empty() && std::string_view("+#!?").find(s.back()) != std::string_view::npos)
        s.remove_suffix(1);

    move = TPgnMove();
    move.San = PgnText(san);
    const QString unreadable = u"непонятный ход «%1»"_s;
    const QString illegal = u"недопустимый ход «%1»"_s;

    if (s == "O-O" || s == "0-0" || s == "O-O-O" || s == "0-0-0") {
        move.From = white ? E1 : E8;
        // The three-character form is the short castle to the g-file; the five-character form goes
        // to the c-file.
        move.To = s.size() == 3 ? (white ? G1 : G8) : (white ? C1 : C8);
        // The king must stand on its starting square, and the board then decides whether castling
        // is legal.
        if (board.Cells[move.From] != (white ? 'K' : 'k') ||
            !board.IsLegalMove(move.From, move.To)) {
            problem = Quoted(illegal, san);
            return false;
        }
        return true;
    }

    // The piece a pawn becomes: "e8=Q", "e8Q" (or a small letter).
    char promotion = 0;
    // The final letter counts as a promotion only after a rank digit or "=", so "e8Q" and "e8=q"
    // both qualify.
    if (s.size() >= 3 && std::string_view("QRBNqrbn").find(s.back()) != std::string_view::npos &&
        (IsRank(s[s.size() - 2]) || s[s.size() - 2] == '=')) {
        // OR with 0x20 lowercases the ASCII letter: 'Q' becomes 'q'.
        promotion = static_cast<char>(s.back() | 0x20);
        s.remove_suffix(1);
        if (s.back() == '=')
            s.remove_suffix(1);
    }
    // Once the marks and promotion are gone, the text must end with a square such as "d7".
    if (s.size() < 2 || !IsFile(s[s.size() - 2]) || !IsRank(s.back())) {
        problem = Quoted(unreadable, san);
        return false;
    }
    const int to = SquareAt(s[s.size() - 2] - 'a' + 1, s.back() - '0');
    s.remove_suffix(2);

    char kind = 'p';
    // Only capitals name a piece, and "P" names a pawn outright; a small "b" stays a file, so
    // "bxc3" remains a pawn move.
    if (!s.empty() && std::string_view("KQRBNP").find(s.front()) != std::string_view::npos) {
        kind = static_cast<char>(s.front() | 0x20);
        s.remove_prefix(1);
    }
    int fromFile = 0;
    int fromRank = 0;
    if (!s.empty() && IsFile(s.front())) {
        fromFile = s.front() - 'a' + 1;
        s.remove_prefix(1);
    }
    if (!s.empty() && IsRank(s.front())) {
        fromRank = s.front() - '0';
        s.remove_prefix(1);
    }
    // "x" or ":" for a capture, "-" between the squares of the long form.
    if (!s.empty() && (s.front() == 'x' || s.front() == ':' || s.front() == '-'))
        s.remove_prefix(1);
    if (!s.empty()) {
        problem = Quoted(unreadable, san);
        return false;
    }
    // A pawn leaves its own file only when the move names that file ("exd5").
    if (kind == 'p' && fromFile == 0)
        fromFile = FileOf(to);

    // A pawn with no named file must come from the target's file: "d4" searches the d-file, while
    // "exd5" keeps the e-file. Subtracting 32 turns the lowercase kind into White's capital
    // letter.
    const char piece = white ? static_cast<char>(kind - 32) : kind;
    int found = 0;
    for (int from = 1; from <= 64; ++from) {
        if (board.Cells[from] != piece)
            continue;
        if ((fromFile != 0 && FileOf(from) != fromFile) ||
            (fromRank != 0 && RankOf(from) != fromRank))
            continue;
        // The king's two-square step is castling, which has its own notation.
        if (kind == 'k' && std::abs(FileOf(to) - FileOf(from)) > 1)
            continue;
        if (!board.IsLegalMove(from, to))
            continue;
        // From keeps the last match; it is used only when exactly one square matched.
        move.From = static_cast<uint8_t>(from);
        ++found;
    }
    move.To = static_cast<uint8_t>(to);
    if (found > 1) {
        problem = Quoted(u"неоднозначный ход «%1»"_s, san);
        return false;
    }
    const bool promotes = kind == 'p' && ReachesLastRank(white, to);
    // A promotion letter on a move that does not promote is refused: "Nf3Q" reads as a knight move
    // with 'q' and fails here.
    if (found == 0 || (promotion != 0 && !promotes)) {
        problem = Quoted(illegal, san);
        return false;
    }
    // A pawn reaching the last rank must name its piece; none is assumed.
    if (promotes && promotion == 0) {
        problem = Quoted(u"ход «%1» не называет фигуру, в которую превращается пешка"_s, san);
        return false;
    }
    move.Promotion = promotion;
    return true;
}
