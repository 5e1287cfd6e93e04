#include "archive/PgnMoves.h"

#include "board/BoardRules.h"
#include "board/Paste.h"

#include <QStringList>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

constexpr std::string_view StandardFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

bool IsFile(char c) {
    return c >= 'a' && c <= 'h';
}

bool IsRank(char c) {
    return c >= '1' && c <= '8';
}

bool Digits(const QString& s, int longest) {
    if (s.isEmpty() || s.size() > longest)
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool PlacementOk(const QString& placement) {
    const QStringList ranks = placement.split(u'/');
    if (ranks.size() != 8)
        return false;
    for (const QString& rank : ranks) {
        int squares = 0;
        for (QChar c : rank) {
            if (c >= u'1' && c <= u'8')
                squares += c.unicode() - '0';
            else if (QStringView(u"pnbrqkPNBRQK").contains(c))
                ++squares;
            else
                return false;
        }
        if (squares != 8)
            return false;
    }
    return true;
}

QString Quoted(const QString& problem, std::string_view san) {
    return problem.arg(PgnQuote(san));
}

// The pawn of the side to move on a square of the last rank has to become a piece.
bool ReachesLastRank(bool white, int to) {
    return RankOf(to) == (white ? 8 : 1);
}

// Adds a comment to those before it, in place: a game may hold a great many.
void Join(QString& comments, std::string_view comment) {
    const QString text = PgnText(comment).simplified();
    if (text.isEmpty())
        return;
    if (!comments.isEmpty())
        comments += u' ';
    comments += text;
}

} // namespace

bool NormalizePgnFen(const QString& fen, QString& normalized, int& moveNumber, bool& black) {
    const QStringList f = fen.split(u' ', Qt::SkipEmptyParts);
    if (f.size() < 4 || f.size() > 6 || !PlacementOk(f[0]))
        return false;
    if (f[1] != u"w" && f[1] != u"b")
        return false;
    QString castling;
    if (f[2] != u"-") {
        for (QChar c : f[2])
            if (!QStringView(u"KQkq").contains(c) || f[2].count(c) > 1)
                return false;
        for (QChar c : QStringView(u"KQkq"))
            if (f[2].contains(c))
                castling += c;
    }
    if (f[3] != u"-") {
        const int square = SquareFromName(f[3].toLatin1().toStdString());
        if (f[3].size() != 2 || square == None || (RankOf(square) != 3 && RankOf(square) != 6))
            return false;
    }
    const QString clock = f.size() > 4 ? f[4] : u"0"_s;
    const QString number = f.size() > 5 ? f[5] : u"1"_s;
    if (!Digits(clock, 6) || !Digits(number, 6))
        return false;
    moveNumber = std::max(number.toInt(), 1);
    black = f[1] == u"b";
    normalized = f[0] + u' ' + f[1] + u' ' + (castling.isEmpty() ? u"-"_s : castling) + u' ' +
                 f[3] + u' ' + QString::number(clock.toInt()) + u' ' + QString::number(moveNumber);
    return true;
}

void FreePgnBoard(TBoardRules& board) {
    board.RepetitionList.clear();
    if (board.CurrentMove > LastRecordedMove)
        board.CurrentMove = 1;
}

bool ResolvePgnMove(const TBoardRules& board, std::string_view san, TPgnMove& move,
                    QString& problem) {
    const bool white = board.WhiteToMove;
    std::string_view s = san;
    while (!s.empty() && std::string_view("+#!?").find(s.back()) != std::string_view::npos)
        s.remove_suffix(1);

    move = TPgnMove();
    move.San = PgnText(san);
    const QString unreadable = u"непонятный ход «%1»"_s;
    const QString illegal = u"недопустимый ход «%1»"_s;

    if (s == "O-O" || s == "0-0" || s == "O-O-O" || s == "0-0-0") {
        move.From = white ? E1 : E8;
        move.To = s.size() == 3 ? (white ? G1 : G8) : (white ? C1 : C8);
        if (board.Cells[move.From] != (white ? 'K' : 'k') ||
            !board.IsLegalMove(move.From, move.To)) {
            problem = Quoted(illegal, san);
            return false;
        }
        return true;
    }

    // The piece a pawn becomes: "e8=Q", "e8Q" (or a small letter).
    char promotion = 0;
    if (s.size() >= 3 && std::string_view("QRBNqrbn").find(s.back()) != std::string_view::npos &&
        (IsRank(s[s.size() - 2]) || s[s.size() - 2] == '=')) {
        promotion = static_cast<char>(s.back() | 0x20);
        s.remove_suffix(1);
        if (s.back() == '=')
            s.remove_suffix(1);
    }
    if (s.size() < 2 || !IsFile(s[s.size() - 2]) || !IsRank(s.back())) {
        problem = Quoted(unreadable, san);
        return false;
    }
    const int to = SquareAt(s[s.size() - 2] - 'a' + 1, s.back() - '0');
    s.remove_suffix(2);

    char kind = 'p';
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
        move.From = static_cast<uint8_t>(from);
        ++found;
    }
    move.To = static_cast<uint8_t>(to);
    if (found > 1) {
        problem = Quoted(u"неоднозначный ход «%1»"_s, san);
        return false;
    }
    const bool promotes = kind == 'p' && ReachesLastRank(white, to);
    if (found == 0 || (promotion != 0 && !promotes)) {
        problem = Quoted(illegal, san);
        return false;
    }
    if (promotes && promotion == 0) {
        problem = Quoted(u"ход «%1» не называет фигуру, в которую превращается пешка"_s, san);
        return false;
    }
    move.Promotion = promotion;
    return true;
}

TPgnGameReader::TPgnGameReader(TPgnGame& game)
    : Game(game), Board(std::make_unique<TBoardRules>()) {}

TPgnGameReader::~TPgnGameReader() = default;

void TPgnGameReader::Fail(int line, const QString& problem) {
    if (Fault.isEmpty()) {
        FaultLine = line;
        Fault = problem;
    }
}

bool TPgnGameReader::SetUp(const TPgnGameHeader& h) {
    Ready = true;
    const QString variant = h.Tag(u"Variant").trimmed();
    if (!variant.isEmpty() && variant.compare(u"standard"_s, Qt::CaseInsensitive) != 0 &&
        variant.compare(u"chess"_s, Qt::CaseInsensitive) != 0) {
        Fail(h.Line, u"вариант шахмат «%1» не поддерживается"_s.arg(variant.left(24)));
        return false;
    }
    const QString setUp = h.Tag(u"SetUp").trimmed();
    const QString fen = h.Tag(u"FEN").trimmed();
    if (setUp == u"1" && fen.isEmpty()) {
        Fail(h.Line, u"тег SetUp без тега FEN"_s);
        return false;
    }
    if (!fen.isEmpty() && setUp != u"0") {
        QString normalized;
        if (!NormalizePgnFen(fen, normalized, Game.FirstMoveNumber, Game.BlackStarts) ||
            !PastePosition(*Board, normalized)) {
            Fail(h.Line, u"неверная позиция в теге FEN «%1»"_s.arg(fen.left(90)));
            return false;
        }
        if (normalized != QLatin1StringView(StandardFen))
            Game.StartFen = normalized;
    }
    return true;
}

// Game.Moves is capped: no game comes near it, and a file of one endless game would
// otherwise take all memory.
void TPgnGameReader::Move(const TPgnToken& t) {
    if (Game.Moves.size() >= size_t(PgnMoveLimit)) {
        Fail(t.Line, u"в партии больше %1 полуходов"_s.arg(PgnMoveLimit));
        return;
    }
    if (Game.Moves.empty())
        Game.StartComment = Comment;
    else
        Game.Moves.back().Comment = Comment;
    Comment.clear();
    FreePgnBoard(*Board);
    TPgnMove move;
    QString problem;
    if (!ResolvePgnMove(*Board, t.Text, move, problem)) {
        Fail(t.Line, problem);
        return;
    }
    PlayPgnMove(*Board, move);
    Game.Moves.push_back(std::move(move));
}

void TPgnGameReader::Take(const TPgnToken& t, const TPgnGameHeader& header) {
    if (!Fault.isEmpty())
        return;
    if (Depth > 0) {
        if (t.Kind == TPgnTokenKind::LeftParen)
            ++Depth;
        else if (t.Kind == TPgnTokenKind::RightParen)
            --Depth;
        return;
    }
    if (t.Kind == TPgnTokenKind::Comment) {
        if (t.Unclosed)
            Fail(t.Line, u"комментарий без закрывающей скобки «}»"_s);
        else
            Join(Comment, t.Text);
        return;
    }
    if (!Ready && !SetUp(header))
        return;
    switch (t.Kind) {
    case TPgnTokenKind::LeftParen:
        Depth = 1;
        VariationLine = t.Line;
        break;
    case TPgnTokenKind::RightParen:
        Fail(t.Line, u"лишняя скобка «)»"_s);
        break;
    case TPgnTokenKind::Periods:
    case TPgnTokenKind::Nag:
    case TPgnTokenKind::Annotation:
        break;
    case TPgnTokenKind::Star:
        Game.Result = u"*"_s;
        break;
    case TPgnTokenKind::Symbol:
        if (IsPgnResult(t.Text))
            Game.Result = PgnText(t.Text);
        else if (!std::all_of(t.Text.begin(), t.Text.end(),
                              [](char c) { return c >= '0' && c <= '9'; }))
            Move(t); // (all digits: a move number)
        break;
    default:
        Fail(t.Line, u"непонятная запись «%1»"_s.arg(PgnQuote(t.Text)));
        break;
    }
}

bool TPgnGameReader::Finish(const TScannedGame& scanned, TPgnError& error) {
    Game.Header = scanned.Header;
    error = TPgnError();
    error.Game = scanned.Header.Number;
    if (!Ready)
        SetUp(scanned.Header);
    if (Fault.isEmpty() && Depth > 0)
        Fail(VariationLine, u"вариант без закрывающей скобки «)»"_s);
    // A fault of the tags comes first: the moves were read from what the tags set up.
    if (!scanned.Problem.isEmpty()) {
        error.Line = scanned.ProblemLine;
        error.Problem = scanned.Problem;
        return false;
    }
    if (!Fault.isEmpty()) {
        error.Line = FaultLine;
        error.Problem = Fault;
        return false;
    }
    // After the last move (or in a game without moves) the comments close the game.
    Game.FinalComment = Comment;
    if (Game.Result.isEmpty()) {
        const QString tag = scanned.Header.Result.trimmed();
        const bool known = tag == u"1-0" || tag == u"0-1" || tag == u"1/2-1/2";
        Game.Result = known ? tag : u"*"_s;
    }
    return true;
}
