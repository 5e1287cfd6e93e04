/*
 * Converts moves between square numbers and UCI text and builds the "position" command. Parsing
 * relies on IsUciMoveText having checked the text's shape, so the fixed offsets below slice it
 * without further bounds checks. Writing refuses any move it cannot express, and the command
 * builder turns one such move into an empty command.
 */
#include "uci/UciMove.h"

#include "board/Squares.h"
#include "uci/UciLine.h"

using namespace Qt::Literals::StringLiterals;

std::optional<TUciMove> UciMoveFromText(const QString& text) {
    if (!IsUciMoveText(text))
        return std::nullopt;
    const QByteArray latin = text.toLatin1();
    TUciMove move;
    move.From = SquareFromName(std::string_view(latin.constData(), 2));
    move.To = SquareFromName(std::string_view(latin.constData() + 2, 2));
    // Four characters mean no promotion, stored as 0.
    move.Promotion = latin.size() == 5 ? latin[4] : 0;
    return move;
}

QString UciMoveText(const TUciMove& move) {
    const auto onBoard = [](int s) { return s >= A8 && s <= H1; };
    if (!onBoard(move.From) || !onBoard(move.To) || move.From == move.To)
        return {};
    QString text =
        QString::fromLatin1(SquareName(move.From)) + QString::fromLatin1(SquareName(move.To));
    if (move.Promotion != 0) {
        // OR-ing 0x20 lowers an ASCII capital, so 'Q' becomes 'q', while lower-case letters pass
        // through unchanged.
        const char p = char(move.Promotion | 0x20);
        if (p != 'q' && p != 'r' && p != 'b' && p != 'n')
            return {};
        text += QChar::fromLatin1(p);
    }
    return text;
}

QString UciPositionCommand(const QString& startFen, const std::vector<TUciMove>& moves) {
    // simplified() trims and collapses whitespace, so a FEN made only of spaces counts as empty
    // and selects startpos.
    const QString fen = startFen.simplified();
    QString command = fen.isEmpty() ? u"position startpos"_s : u"position fen "_s + fen;
    if (moves.empty())
        return command;
    command += u" moves"_s;
    for (const TUciMove& m : moves) {
        const QString text = UciMoveText(m);
        // A single move that cannot be written voids the whole command instead of sending a
        // shortened game.
        if (text.isEmpty())
            return {};
        command += u' ' + text;
    }
    return command;
}
