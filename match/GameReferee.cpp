#include "match/GameReferee.h"

using namespace Qt::StringLiterals;

QString TGameVerdict::ArchiveComment() const {
    return !Comment.isEmpty() ? Comment : !Message.isEmpty() ? Message : Line;
}

namespace {
// A verdict with the normal termination and no comment of its own.
TGameVerdict Plain(GameResult result, const QString& message, const QString& line) {
    TGameVerdict v;
    v.Result = result;
    v.Message = message;
    v.Line = line;
    return v;
}
} // namespace

namespace Referee {

TGameVerdict Mate(bool whiteToMove) {
    if (whiteToMove)
        return Plain(-1, u"Мат. Черные выиграли."_s, u"Мат. Черные выиграли."_s);
    return Plain(1, u"Мат. Белые выиграли."_s, u"Мат. Белые выиграли."_s);
}

TGameVerdict StaleMate() {
    return Plain(0, u"Пат. Ничья."_s, u"Ничья."_s);
}

TGameVerdict Threefold() {
    return Plain(0, u"Три повторения позиции. Ничья."_s, u"Ничья."_s);
}

TGameVerdict NoMatingMaterial() {
    return Plain(0, u"Ничья."_s, u"Ничья."_s);
}

TGameVerdict MoveLimit() {
    return Plain(0, u"Партия достигла 256-го хода. Ничья."_s, u"Ничья."_s);
}

TGameVerdict Resigned(bool whiteToMove) {
    if (whiteToMove)
        return Plain(1, u"Черные сдались."_s, u"Черные сдались."_s);
    return Plain(-1, u"Белые сдались."_s, u"Белые сдались."_s);
}

TGameVerdict FlagFell(bool white, bool noMatingMaterial) {
    const QString words = white ? u"Белые просрочили время"_s : u"Черные просрочили время"_s;
    const GameResult loss = white ? -1 : 1;
    return {noMatingMaterial ? 0 : loss, words,         0, words + u"."_s,
            TTermination::TimeForfeit,   words + u"."_s};
}

TGameVerdict DrawAgreed() {
    return {0, u"Согласен."_s, 1000, u"Ничья."_s, TTermination::Normal, u"Ничья по соглашению."_s};
}

TGameVerdict ProgramFailed(bool white, const QString& playerName, const QString& fault,
                           bool illegalMove) {
    const QString side = white ? u"Белые"_s : u"Черные"_s;
    const QString message = u"%1 (%2) проиграли: %3"_s.arg(side, playerName, fault);
    return {white ? -1 : 1,
            message,
            0,
            white ? u"Черные выиграли."_s : u"Белые выиграли."_s,
            illegalMove ? TTermination::RulesInfraction : TTermination::Abandoned,
            message};
}

} // namespace Referee
