// Clipboard text of any content pasted onto a board: refused, or a position whose own text
// pastes back to the same position, on which the board's rules and record keep working.

#include "FuzzTargets.h"

#include "board/BoardRules.h"
#include "board/Paste.h"

#include <string_view>

namespace {

bool IsPieceOrBlank(char c) {
    return std::string_view(" PNBRQKpnbrqk").find(c) != std::string_view::npos;
}

} // namespace

int FuzzPaste(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TBoardRules board;
    if (!PastePosition(board, text)) {
        return 0;
    }
    const std::string squares = board.GetPosition();
    FuzzCheck(squares.size() == 64, "a pasted position has 64 squares");
    for (char c : squares) {
        FuzzCheck(IsPieceOrBlank(c), "a square holds a piece or nothing");
    }
    FuzzCheck(board.EnPassant == None || (board.EnPassant >= A6 && board.EnPassant <= H6) ||
                  (board.EnPassant >= A3 && board.EnPassant <= H3),
              "an en-passant square lies on the third or sixth rank");

    // What the board writes of the position is pasted back to the same position.
    const std::string own = board.PositionText(false);
    TBoardRules again;
    FuzzCheck(PastePosition(again, QString::fromStdString(own)),
              "the board's own text of a pasted position pastes");
    FuzzCheck(again.PositionText(false) == own, "the board's own text pastes unchanged");

    // The first legal move is played and recorded, whatever stands on the board.
    for (int from = 1; from <= 64; ++from) {
        for (int to = 1; to <= 64; ++to) {
            if (!board.IsLegalMove(from, to)) {
                continue;
            }
            FuzzCheck(board.MakeMove(from, to), "a legal move is made");
            QStringList record;
            board.FillMoveRecord(record);
            FuzzCheck(record.size() == 1, "the move has its line in the record");
            QByteArray moves;
            board.WriteMoves(moves);
            // (A pasted game's record starts at move 0, whose empty entry is written too.)
            FuzzCheck(moves.size() >= 2 && moves[moves.size() - 2] == char(from) &&
                          moves.back() == char(to),
                      "the move is written for an adjourned game");
            return 0;
        }
    }
    FuzzCheck(!board.HasLegalMove(), "a side without a legal move has none");
    return 0;
}
