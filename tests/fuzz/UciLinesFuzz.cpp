// What a UCI program writes, of any content, read line by line: nothing is trusted, and every
// move the reader accepts is one the board's squares can hold and writes back the same.

#include "FuzzTargets.h"

#include "uci/UciLine.h"
#include "uci/UciMove.h"

namespace {

void CheckMoveText(const QString& text, const char* what) {
    const auto move = UciMoveFromText(text);
    FuzzCheck(move.has_value(), what);
    FuzzCheck(move->From >= 1 && move->From <= 64 && move->To >= 1 && move->To <= 64 &&
                  move->From != move->To,
              "an accepted move lies on the board");
    FuzzCheck(UciMoveText(*move) == text, "an accepted move writes back the same");
}

} // namespace

int FuzzUciLines(const uint8_t* data, size_t size) {
    const QString output = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& text : output.split(u'\n')) {
        const TUciLine line = ParseUciLine(text);
        switch (line.Kind) {
        case TUciLine::TKind::BestMove:
            if (line.Best.WellFormed && !line.Best.NoMove)
                CheckMoveText(line.Best.Move, "a well-formed best move reads as a move");
            if (!line.Best.Ponder.isEmpty())
                CheckMoveText(line.Best.Ponder, "a ponder move reads as a move");
            break;
        case TUciLine::TKind::Info:
            for (const QString& move : line.Info.Pv)
                CheckMoveText(move, "every move of a variation reads as a move");
            FuzzCheck(!line.Info.Depth || *line.Info.Depth >= 0, "a depth is not negative");
            break;
        case TUciLine::TKind::Option:
            FuzzCheck(!line.Option.Name.isEmpty(), "an option has a name");
            break;
        default:
            break;
        }
    }
    return 0;
}
