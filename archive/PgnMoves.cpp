/*
 * NormalizePgnFen checks a FEN tag and rewrites it into a fixed form. TPgnGameReader receives
 * tokens one at a time through Take. It sets the board up from the tags at the first token after
 * the comments, plays each move on its own board and gathers comments. It skips variations by
 * counting their depth and keeps only the first fault. Finish then adds the header, the final
 * comment and the result, or reports the fault.
 */
#include "archive/PgnMoves.h"

#include "board/BoardRules.h"
#include "board/Paste.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// A normalized FEN equal to this one is not stored as StartFen.
constexpr std::string_view StandardFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The cap of 6 digits keeps toInt() far from overflowing an int.
bool Digits(const QString& s, int longest) {
    if (s.isEmpty() || s.size() > longest)
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Each of the eight ranks must add up to exactly 8 squares, for example "3p4" = 3 + 1 + 4. How
// many kings there are is not checked here.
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

// Adds a comment to those before it, in place: a game may hold a great many.
void Join(QString& comments, std::string_view comment) {
    // simplified() trims the text and collapses each run of whitespace to one space. A comment
    // that ends up empty is dropped.
    const QString text = PgnText(comment).simplified();
    if (text.isEmpty())
        return;
    if (!comments.isEmpty())
        comments += u' ';
    comments += text;
}

} // namespace

bool NormalizePgnFen(const QString& fen, QString& normalized, int& moveNumber, bool& black) {
    // Four to six fields are accepted. A missing clock is taken as "0" and a missing move number
    // as "1".
    const QStringList f = fen.split(u' ', Qt::SkipEmptyParts);
    if (f.size() < 4 || f.size() > 6 || !PlacementOk(f[0]))
        return false;
    if (f[1] != u"w" && f[1] != u"b")
        return false;
    QString castling;
    if (f[2] != u"-") {
        // Each castling letter must be one of K, Q, k or q, and may appear only once.
        for (QChar c : f[2])
            if (!QStringView(u"KQkq").contains(c) || f[2].count(c) > 1)
                return false;
        // The letters are rebuilt in the order KQkq, so "qK" becomes "Kq".
        for (QChar c : QStringView(u"KQkq"))
            if (f[2].contains(c))
                castling += c;
    }
    if (f[3] != u"-") {
        const int square = SquareFromName(f[3].toLatin1().toStdString());
        // The en-passant field must be exactly two characters naming a square whose RankOf is 3 or
        // 6.
        if (f[3].size() != 2 || square == None || (RankOf(square) != 3 && RankOf(square) != 6))
            return false;
    }
    const QString clock = f.size() > 4 ? f[4] : u"0"_s;
    const QString number = f.size() > 5 ? f[5] : u"1"_s;
    if (!Digits(clock, 6) || !Digits(number, 6))
        return false;
    // A move number of 0 becomes 1.
    moveNumber = std::max(number.toInt(), 1);
    black = f[1] == u"b";
    // Both numbers pass through toInt(), so "007" is written as "7".
    normalized = f[0] + u' ' + f[1] + u' ' + (castling.isEmpty() ? u"-"_s : castling) + u' ' +
                 f[3] + u' ' + QString::number(clock.toInt()) + u' ' + QString::number(moveNumber);
    return true;
}

TPgnGameReader::TPgnGameReader(TPgnGame& game)
    : Game(game), Board(std::make_unique<TBoardRules>()) {}

TPgnGameReader::~TPgnGameReader() = default;

// Only the first fault is kept, and later calls change nothing.
void TPgnGameReader::Fail(int line, const QString& problem) {
    if (Fault.isEmpty()) {
        FaultLine = line;
        Fault = problem;
    }
}

bool TPgnGameReader::SetUp(const TPgnGameHeader& h) {
    // Ready is set before any check, so SetUp runs only once per game even when it fails.
    Ready = true;
    const QString variant = h.Tag(u"Variant").trimmed();
    // Variant is accepted when it is empty, "standard" or "chess", in any letter case.
    if (!variant.isEmpty() && variant.compare(u"standard"_s, Qt::CaseInsensitive) != 0 &&
        variant.compare(u"chess"_s, Qt::CaseInsensitive) != 0) {
        Fail(h.Line, u"вариант шахмат «%1» не поддерживается"_s.arg(variant.left(24)));
        return false;
    }
    const QString setUp = h.Tag(u"SetUp").trimmed();
    const QString fen = h.Tag(u"FEN").trimmed();
    // SetUp "1" without a FEN fails, and SetUp "0" ignores any FEN tag.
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
        // Only a position that differs from the standard one is kept as StartFen.
        if (normalized != QLatin1StringView(StandardFen))
            Game.StartFen = normalized;
    }
    return true;
}

// Game.Moves is capped: no game comes near it, and a file of one endless game would
// otherwise take all memory.
void TPgnGameReader::Move(const TPgnToken& t) {
    // The cap is checked before anything else, so a move over the limit is neither read nor
    // played.
    if (Game.Moves.size() >= size_t(PgnMoveLimit)) {
        Fail(t.Line, u"в партии больше %1 полуходов"_s.arg(PgnMoveLimit));
        return;
    }
    // Comments gathered since the last move go to the move before them, or to StartComment before
    // the first move.
    if (Game.Moves.empty())
        Game.StartComment = Comment;
    else
        Game.Moves.back().Comment = Comment;
    Comment.clear();
    FreePgnBoard(*Board);
    TPgnMove move;
    QString problem;
    // Each move is resolved on Board and played there, so the next move resolves from the new
    // position.
    if (!ResolvePgnMove(*Board, t.Text, move, problem)) {
        Fail(t.Line, problem);
        return;
    }
    PlayPgnMove(*Board, move);
    Game.Moves.push_back(std::move(move));
}

void TPgnGameReader::Take(const TPgnToken& t, const TPgnGameHeader& header) {
    // After a fault, every remaining token of the game is ignored.
    if (!Fault.isEmpty())
        return;
    // Inside a variation only parentheses count. For example, "( 1. e4 ( 1. d4 ) )" climbs to
    // depth 2 and drops back to 0.
    if (Depth > 0) {
        if (t.Kind == TPgnTokenKind::LeftParen)
            ++Depth;
        else if (t.Kind == TPgnTokenKind::RightParen)
            --Depth;
        return;
    }
    // Comments are gathered before the board is set up, so a game that holds only comments never
    // triggers SetUp here.
    if (t.Kind == TPgnTokenKind::Comment) {
        if (t.Unclosed)
            Fail(t.Line, u"комментарий без закрывающей скобки «}»"_s);
        else
            Join(Comment, t.Text);
        return;
    }
    // The board is set up at the first token that is not a comment at depth 0.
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
        // A result symbol sets the result, and a symbol of digits only is skipped as a move
        // number, for example "12".
        if (IsPgnResult(t.Text))
            Game.Result = PgnText(t.Text);
        else if (!std::all_of(t.Text.begin(), t.Text.end(),
                              [](char c) { return c >= '0' && c <= '9'; }))
            Move(t); // (all digits: a move number)
        break;
    // Strings, brackets and Other tokens in the move text are faults.
    default:
        Fail(t.Line, u"непонятная запись «%1»"_s.arg(PgnQuote(t.Text)));
        break;
    }
}

bool TPgnGameReader::Finish(const TScannedGame& scanned, TPgnError& error) {
    Game.Header = scanned.Header;
    error = TPgnError();
    error.Game = scanned.Header.Number;
    // A game with no move tokens is still set up here, so its FEN is checked and its move number
    // and side are filled in.
    if (!Ready)
        SetUp(scanned.Header);
    // A variation still open at the end is reported only when there is no earlier fault.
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
    // Without a result token, the Result tag is used if it is one of the three results, and "*"
    // otherwise.
    if (Game.Result.isEmpty()) {
        const QString tag = scanned.Header.Result.trimmed();
        const bool known = tag == u"1-0" || tag == u"0-1" || tag == u"1/2-1/2";
        Game.Result = known ? tag : u"*"_s;
    }
    return true;
}
