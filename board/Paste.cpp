/*
 * Sets up a board from a position text after NewGame: placement, side to move, castling rights,
 * en-passant square and half-move clock, in that fixed order. A small reader consumes the text
 * from the front, taking each field by fixed width or by its letters, and any malformed field
 * returns false at once.
 */
#include "board/Paste.h"

#include "board/BoardRules.h"

namespace {

// The text is consumed from its front.
class TReader {
public:
    explicit TReader(const QString& text) : Text(text) {}
    bool Empty() const { return Pos >= Text.size(); }
    QChar Front() const { return Text.at(Pos); }
    bool StartsWith(QChar c) const { return !Empty() && Front() == c; }
    QString Peek(qsizetype n) const { return Text.mid(Pos, n); }
    // Clamps at the end, so dropping past it only makes the reader Empty.
    void Drop(qsizetype n) { Pos = std::min(Text.size(), Pos + n); }
    void DropBlanks() {
        while (!Empty() && Front() == QLatin1Char(' '))
            ++Pos;
    }
    QString Rest() const { return Text.mid(Pos); }

private:
    QString Text;
    qsizetype Pos = 0;
};

} // namespace

bool PastePosition(TBoardRules& board, const QString& text) {
    TReader t(text);
    board.NewGame();

    // Squares: piece letters, a digit for each run of empty squares, "/" between ranks.
    std::string squares;
    while (squares.size() < 64) {
        if (t.Empty())
            return false;
        const QChar c = t.Front();
        t.Drop(1);
        if (c == QLatin1Char('/'))
            continue;
        // A digit adds that many blanks, e.g. "8" fills a rank.
        if (c >= QLatin1Char('1') && c <= QLatin1Char('8'))
            squares.append(static_cast<size_t>(c.unicode() - '0'), ' ');
        else
            squares.push_back(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?');
    }
    // A run of empty squares past the last square is not a position of this board.
    if (squares.size() > 64)
        return false;
    board.SetPosition(squares);

    // Reads the side field with its spaces, as " w "; anything else means Black to move.
    board.SetWhiteToMove(t.Peek(3).trimmed() == QLatin1String("w"));
    t.Drop(3);

    board.CastlingAllowed = 0;
    // A standard FEN writes "-" for no castling right; the program's own text writes nothing.
    if (t.Peek(2) == QLatin1String("- "))
        t.Drop(1);
    const std::pair<char, CastleSet> rights[] = {
        {'K', WhiteKingSide}, {'Q', WhiteQueenSide}, {'k', BlackKingSide}, {'q', BlackQueenSide}};
    for (const auto& [letter, right] : rights) {
        if (t.StartsWith(QLatin1Char(letter))) {
            board.CastlingAllowed |= right;
            t.Drop(1);
        }
    }

    // The field keeps its leading space: " - " means none, otherwise the two characters after it
    // name the square, and four characters are dropped even when the name is unknown.
    if (t.Peek(3) != QLatin1String(" - ")) {
        const QString name = t.Peek(3).mid(1, 2);
        const int square = SquareFromName(name.toLatin1().toStdString());
        if (square != None)
            board.SetEnPassant(square);
        t.Drop(4);
    } else {
        t.Drop(3);
    }

    t.DropBlanks();
    const QString rest = t.Rest();
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    if (space < 0)
        return false;
    const QString number = rest.left(space);
    bool ok = !number.isEmpty();
    // Only ASCII digits pass, so an empty or signed number is refused.
    for (QChar c : number)
        ok = ok && c.isDigit() && c.unicode() < 128;
    const int halfMoves = ok ? number.toInt(&ok) : 0;
    if (!ok)
        return false;
    board.HalfMoveClock = halfMoves;
    board.FirstMoveNumber = 0;
    board.LastMoveNumber = 0;
    return true;
}
