#include "board/Pgn.h"

#include "board/BoardRules.h"

#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::string_view StandardStart = "rnbqkbnrpppppppp                                "
                                           "PPPPPPPPRNBQKBNR";
constexpr int LineLimit = 79; // PGN readers expect lines shorter than 80 characters

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool IsWhitePiece(char c) {
    return c >= 'A' && c <= 'Z';
}

// The board as it stood before one half-move of the record.
struct TStartPosition {
    std::string Squares; // 64 letters, a8 first
    bool WhiteToMove = true;
    CastleSet Castling = AllCastling;
    int EnPassant = None;
    int MoveNumber = 1;
};

// One usable half-move of the record, in playing order.
struct TRecordedMove {
    int Number = 1;
    bool White = true;
    const MoveInfo* Info = nullptr;
};

bool Usable(const MoveInfo& m) {
    return m.Board.size() >= 64 && m.FromSq >= 1 && m.FromSq <= 64 && m.ToSq >= 1 && m.ToSq <= 64;
}

// The half-moves of the record as the move record window lists them: from its first move
// number to the half-move still to be played, leaving out entries that hold no move.
std::vector<TRecordedMove> RecordedMoves(const TBoardRules& board) {
    std::vector<TRecordedMove> moves;
    const int last = std::min(board.LastMoveNumber, LastRecordedMove);
    for (int n = std::max(board.FirstMoveNumber, 0); n <= last; ++n) {
        for (int side = 0; side < 2; ++side) {
            if (n == board.LastMoveNumber && board.LastWhiteToMove == (side == 0))
                return moves;
            const MoveInfo& m = board.GameRecord[n][side];
            if (Usable(m))
                moves.push_back({n, side == 0, &m});
        }
    }
    return moves;
}

void Load(TBoardRules& play, const TStartPosition& start) {
    play.SetPosition(start.Squares);
    play.WhiteToMove = start.WhiteToMove;
    play.CastlingAllowed = start.Castling;
    play.EnPassant = start.EnPassant;
}

// Castling rights that the placement can still use: the king and the rook at home.
CastleSet UsableCastling(const std::string& s, CastleSet rights) {
    const auto at = [&s](int square) { return s[size_t(square - 1)]; };
    CastleSet usable = 0;
    if ((rights & WhiteKingSide) && at(E1) == 'K' && at(H1) == 'R')
        usable |= WhiteKingSide;
    if ((rights & WhiteQueenSide) && at(E1) == 'K' && at(A1) == 'R')
        usable |= WhiteQueenSide;
    if ((rights & BlackKingSide) && at(E8) == 'k' && at(H8) == 'r')
        usable |= BlackKingSide;
    if ((rights & BlackQueenSide) && at(E8) == 'k' && at(A8) == 'r')
        usable |= BlackQueenSide;
    return usable;
}

// The en-passant square only when a pawn of the other side has just passed over it.
int UsableEnPassant(const TStartPosition& p) {
    if (p.EnPassant == None)
        return None;
    const int rank = RankOf(p.EnPassant);
    const int file = FileOf(p.EnPassant);
    const bool fits = p.WhiteToMove
                          ? rank == 6 && p.Squares[size_t(SquareAt(file, 5) - 1)] == 'p' &&
                                p.Squares[size_t(p.EnPassant - 1)] == ' ' &&
                                p.Squares[size_t(SquareAt(file, 7) - 1)] == ' '
                          : rank == 3 && p.Squares[size_t(SquareAt(file, 4) - 1)] == 'P' &&
                                p.Squares[size_t(p.EnPassant - 1)] == ' ' &&
                                p.Squares[size_t(SquareAt(file, 2) - 1)] == ' ';
    return fits ? p.EnPassant : None;
}

bool IsStandardStart(const TStartPosition& p) {
    return p.Squares == StandardStart && p.WhiteToMove && p.Castling == AllCastling &&
           p.EnPassant == None && p.MoveNumber == 1;
}

// Standard FEN of the starting position; the half-move clock is not known and counts from 0.
QString Fen(const TStartPosition& p) {
    TBoardRules board;
    Load(board, p);
    board.CastlingAllowed = UsableCastling(p.Squares, p.Castling);
    board.EnPassant = UsableEnPassant(p);
    std::string text = board.PositionText(true); // "placement w KQkq - " or "... w  - "
    const size_t side = text.find(' ');
    std::string fen = text.substr(0, side + 2) + ' ';
    std::string castling;
    for (const auto& [right, letter] :
         {std::pair{WhiteKingSide, 'K'}, std::pair{WhiteQueenSide, 'Q'},
          std::pair{BlackKingSide, 'k'}, std::pair{BlackQueenSide, 'q'}})
        if (board.CastlingAllowed & right)
            castling += letter;
    fen += castling.empty() ? "-" : castling;
    fen += ' ';
    fen += board.EnPassant == None ? "-" : SquareName(board.EnPassant);
    fen += " 0 " + std::to_string(p.MoveNumber);
    return QString::fromStdString(fen);
}

QString TagValue(const QString& value, const QString& unknown) {
    if (value.trimmed().isEmpty())
        return unknown;
    QString escaped;
    for (QChar c : value) {
        if (c == u'\\' || c == u'"')
            escaped += u'\\';
        escaped += c.unicode() < 32 ? QChar(u' ') : c;
    }
    return escaped;
}

QString Tag(const QString& name, const QString& value) {
    return u'[' + name + QStringLiteral(" \"") + value + QStringLiteral("\"]\n");
}

QString Tag(const char* name, const QString& value) {
    return Tag(QLatin1String(name), value);
}

// A tag name a caller may add: a PGN symbol that the writer does not give itself.
bool IsExtraTagName(const QString& name) {
    if (name.isEmpty() || !name.at(0).isLetterOrNumber() || name.at(0).unicode() > 127)
        return false;
    for (QChar c : name)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == u'_'))
            return false;
    for (const char* own :
         {"Event", "Site", "Date", "Round", "White", "Black", "Result", "SetUp", "FEN", "PlyCount"})
        if (name == QLatin1String(own))
            return false;
    return true;
}

// A comment's text as it may stand between braces: a brace would end it early, and it is
// kept on the lines of the move text.
QString CommentText(const QString& comment) {
    QString text = comment;
    text.replace(u'{', u'(').replace(u'}', u')');
    for (QChar& c : text)
        if (c.unicode() < 32)
            c = u' ';
    return text;
}

// A comment goes word by word, so that a long one wraps like the moves; none when empty.
void AppendComment(QStringList& tokens, const QString& comment) {
    const QStringList words = CommentText(comment).split(u' ', Qt::SkipEmptyParts);
    for (qsizetype w = 0; w < words.size(); ++w)
        tokens.append((w == 0 ? QStringLiteral("{") : QString()) + words[w] +
                      (w + 1 == words.size() ? QStringLiteral("}") : QString()));
}

QString ResultText(const QString& result) {
    for (const char* r : {"1-0", "0-1", "1/2-1/2", "*"})
        if (result == QLatin1String(r))
            return result;
    return QStringLiteral("*");
}

// The piece a promotion on square to turned into, read from the position after the move;
// a queen when that position does not show one.
char PromotedPiece(const std::string& after, int to, bool white) {
    const char c = after.size() >= 64 ? after[size_t(to - 1)] : ' ';
    const char lower = Lower(c);
    const bool piece = lower == 'q' || lower == 'r' || lower == 'b' || lower == 'n';
    return piece && IsWhitePiece(c) == white ? lower : 'q';
}

} // namespace

QString SanMove(const TBoardRules& position, int from, int to, char promotion) {
    // The question is the rules' alone: no repetition or record limit of the game in play.
    TBoardRules board;
    board.Cells = position.Cells;
    board.WhiteToMove = position.WhiteToMove;
    board.CastlingAllowed = position.CastlingAllowed;
    board.EnPassant = position.EnPassant;
    if (!board.IsLegalMove(from, to))
        return {};

    const char moving = board.Cells[from];
    const char kind = Lower(moving);
    const bool capture = board.PieceColour(to) != -1;
    QString san;
    if (kind == 'k' && std::abs(FileOf(to) - FileOf(from)) == 2) {
        san = FileOf(to) == 7 ? QStringLiteral("O-O") : QStringLiteral("O-O-O");
    } else if (kind == 'p') {
        if (FileOf(from) != FileOf(to)) // a capture, en passant too
            san = QLatin1Char(SquareName(from)[0]) + QStringLiteral("x");
        san += QLatin1String(SquareName(to));
        if (RankOf(to) == 8 || RankOf(to) == 1) {
            const char piece = Lower(promotion);
            const bool known = piece == 'q' || piece == 'r' || piece == 'b' || piece == 'n';
            promotion = known ? piece : 'q';
            san += u'=' + QChar(QLatin1Char(Upper(promotion)));
        }
    } else {
        san = QChar(QLatin1Char(Upper(kind)));
        // Another piece of the same kind that may legally go to the same square asks for
        // the file, else the rank, else both; a pinned one asks for nothing.
        bool rival = false, sameFile = false, sameRank = false;
        for (int s = 1; s <= 64; ++s) {
            if (s == from || board.Cells[s] != moving || !board.IsLegalMove(s, to))
                continue;
            rival = true;
            sameFile = sameFile || FileOf(s) == FileOf(from);
            sameRank = sameRank || RankOf(s) == RankOf(from);
        }
        if (rival && !sameFile)
            san += QLatin1Char(SquareName(from)[0]);
        else if (rival && !sameRank)
            san += QLatin1Char(SquareName(from)[1]);
        else if (rival)
            san += QLatin1String(SquareName(from));
        if (capture)
            san += u'x';
        san += QLatin1String(SquareName(to));
    }

    board.PromotionPiece = Lower(promotion);
    board.MakeMove(from, to);
    // (A set-up position may lack the king; a side without one is never in check.)
    const char king = board.WhiteToMove ? 'K' : 'k';
    const bool hasKing = std::find(board.Cells.begin() + 1, board.Cells.begin() + 65, king) !=
                         board.Cells.begin() + 65;
    const bool check = hasKing && (board.WhiteToMove ? board.WhiteKingAttackedAfter(None, None)
                                                     : board.BlackKingAttackedAfter(None, None));
    if (check)
        san += board.HasLegalMove() ? u'+' : u'#';
    return san;
}

QString GamePgn(const TBoardRules& board, const TPgnTags& tags) {
    return GamePgn(board, tags, TPgnExtras());
}

namespace {

// The position before the record's first usable half-move, or the board when it has none.
TStartPosition StartOf(const TBoardRules& board, const std::vector<TRecordedMove>& moves) {
    TStartPosition start;
    if (moves.empty()) {
        start.Squares = board.GetPosition();
        start.WhiteToMove = board.WhiteToMove;
        start.Castling = board.CastlingAllowed;
        start.EnPassant = board.EnPassant;
        start.MoveNumber = std::max(board.CurrentMove, 1);
    } else {
        const TRecordedMove& first = moves.front();
        start.Squares = first.Info->Board.substr(0, 64);
        start.WhiteToMove = first.White;
        start.Castling = first.Info->Castling;
        start.EnPassant = first.Info->EnPassant;
        start.MoveNumber = std::max(first.Number, 1);
    }
    start.Squares.resize(64, ' ');
    return start;
}

// The position after the record's last half-move: the record's own entry for the half-move
// to come, else the board.
std::string EndOf(const TBoardRules& board) {
    std::string end = board.GetPosition();
    if (board.LastMoveNumber >= 0 && board.LastMoveNumber <= LastRecordedMove) {
        const MoveInfo& next =
            board.GameRecord[board.LastMoveNumber][board.LastWhiteToMove ? 0 : 1];
        if (next.Board.size() >= 64)
            end = next.Board;
    }
    return end;
}

} // namespace

QString RecordMoveText(const TBoardRules& position, int from, int to) {
    TBoardRules one;
    one.Cells = position.Cells;
    one.WhiteToMove = position.WhiteToMove;
    one.FirstMoveNumber = 1;
    one.GameRecord[1][position.WhiteToMove ? 0 : 1] = {
        position.GetPosition(), 0, static_cast<uint8_t>(from), static_cast<uint8_t>(to), None};
    one.LastWhiteToMove = !position.WhiteToMove;
    one.LastMoveNumber = position.WhiteToMove ? 1 : 2;
    QStringList lines;
    one.FillMoveRecord(lines);
    if (lines.isEmpty())
        return {};
    const QString line = lines.last();
    const qsizetype comma = line.lastIndexOf(u',');
    if (comma >= 0)
        return line.mid(comma + 1);
    const qsizetype dot = line.indexOf(QStringLiteral(". "));
    return dot >= 0 ? line.mid(dot + 2) : line;
}

TRecordedGame RecordedGame(const TBoardRules& board) {
    const std::vector<TRecordedMove> moves = RecordedMoves(board);
    const TStartPosition start = StartOf(board, moves);
    const std::string end = EndOf(board);
    TRecordedGame game;
    if (!IsStandardStart(start))
        game.StartFen = Fen(start);
    TBoardRules play;
    Load(play, start);
    for (size_t i = 0; i < moves.size(); ++i) {
        const MoveInfo& m = *moves[i].Info;
        if (play.WhiteToMove != moves[i].White)
            break;
        const std::string& after = i + 1 < moves.size() ? moves[i + 1].Info->Board : end;
        const bool pawn = Lower(play.Cells[m.FromSq]) == 'p';
        const bool lastRank = RankOf(m.ToSq) == 8 || RankOf(m.ToSq) == 1;
        const char promotion =
            pawn && lastRank ? PromotedPiece(after, m.ToSq, play.WhiteToMove) : char(0);
        game.Moves.push_back({m.FromSq, m.ToSq, promotion});
        play.RepetitionList.clear();
        play.CurrentMove = 1;
        play.PromotionPiece = promotion ? promotion : 'q';
        play.MakeMove(m.FromSq, m.ToSq);
    }
    return game;
}

QString RecordNotationLine(const TBoardRules& board, const std::vector<TGameMove>& moves) {
    TBoardRules play = PositionOnly(board);
    int number = std::max(board.CurrentMove, 1);
    QStringList words;
    for (const TGameMove& m : moves) {
        play.RepetitionList.clear();
        play.CurrentMove = 1;
        if (!play.IsLegalMove(m.From, m.To))
            break;
        const QString text = RecordMoveText(play, m.From, m.To);
        if (play.WhiteToMove)
            words << QString::number(number) + u'.' << text;
        else if (words.isEmpty())
            words << QString::number(number) + QStringLiteral(". ...,") + text;
        else
            words << text;
        play.PromotionPiece = m.Promotion ? Lower(m.Promotion) : 'q';
        const bool white = play.WhiteToMove;
        play.MakeMove(m.From, m.To);
        if (!white)
            ++number;
    }
    return words.join(u' ');
}

QString GamePgn(const TBoardRules& board, const TPgnTags& tags, const TPgnExtras& extras) {
    const std::vector<TRecordedMove> moves = RecordedMoves(board);
    const TStartPosition start = StartOf(board, moves);
    const std::string end = EndOf(board);

    const QString result = ResultText(tags.Result);
    QStringList tokens;
    int plies = 0;
    TBoardRules play;
    Load(play, start);
    int number = start.MoveNumber;
    for (size_t i = 0; i < moves.size(); ++i) {
        const MoveInfo& m = *moves[i].Info;
        if (play.WhiteToMove != moves[i].White)
            break;
        const std::string& after = i + 1 < moves.size() ? moves[i + 1].Info->Board : end;
        const char promotion = PromotedPiece(after, m.ToSq, play.WhiteToMove);
        const QString san = SanMove(play, m.FromSq, m.ToSq, promotion);
        if (san.isEmpty())
            break;
        if (plies == 0)
            if (const auto c = extras.MoveComments.find(0); c != extras.MoveComments.end())
                AppendComment(tokens, c->second);
        if (play.WhiteToMove)
            tokens.append(QString::number(number) + u'.');
        else if (plies == 0)
            tokens.append(QString::number(number) + QStringLiteral("..."));
        tokens.append(san);
        ++plies;
        if (const auto c = extras.MoveComments.find(plies); c != extras.MoveComments.end())
            AppendComment(tokens, c->second);

        // Played on without the game's repetition list or record limit, as SanMove judged it.
        play.RepetitionList.clear();
        play.CurrentMove = 1;
        play.PromotionPiece = promotion;
        play.MakeMove(m.FromSq, m.ToSq);
        if (play.WhiteToMove)
            ++number;
    }
    AppendComment(tokens, extras.FinalComment);
    tokens.append(result);

    QString text;
    text += Tag("Event", TagValue(tags.Event, QStringLiteral("?")));
    text += Tag("Site", TagValue(tags.Site, QStringLiteral("?")));
    text += Tag("Date", TagValue(tags.Date, QStringLiteral("????.??.??")));
    text += Tag("Round", TagValue(tags.Round, QStringLiteral("?")));
    text += Tag("White", TagValue(tags.White, QStringLiteral("?")));
    text += Tag("Black", TagValue(tags.Black, QStringLiteral("?")));
    text += Tag("Result", result);
    for (const auto& [name, value] : extras.Tags)
        if (IsExtraTagName(name))
            text += Tag(name, TagValue(value, QStringLiteral("?")));
    if (extras.PlyCount)
        text += Tag("PlyCount", QString::number(plies));
    if (!IsStandardStart(start)) {
        text += Tag("SetUp", QStringLiteral("1"));
        text += Tag("FEN", Fen(start));
    }
    text += u'\n';

    QString line;
    for (const QString& token : tokens) {
        if (!line.isEmpty() && line.size() + 1 + token.size() > LineLimit) {
            text += line + u'\n';
            line.clear();
        }
        if (!line.isEmpty())
            line += u' ';
        line += token;
    }
    text += line + QStringLiteral("\n\n");
    return text;
}

QString PgnResult(int gameResult) {
    if (gameResult > 0)
        return QStringLiteral("1-0");
    if (gameResult < 0)
        return QStringLiteral("0-1");
    return QStringLiteral("1/2-1/2");
}

bool SavePgnFile(const QString& path, const QString& text, QString& error) {
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("Не удаётся создать файл «%1».").arg(path);
        return false;
    }
    // The explicit flush matters: a short write that stays in the file's buffer until the
    // commit fails only there, and the commit of Qt 6.4 does not report it.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        file.cancelWriting();
        error = QStringLiteral("Не удаётся записать файл «%1».").arg(path);
        return false;
    }
    return true;
}
