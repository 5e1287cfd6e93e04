/*
 * Builds the referee's verdicts. Each Referee function fixes the result, the message shown, the
 * record line, the termination kind and, where it differs, the archive comment. All of them fill a
 * TGameVerdict through one local helper.
 */
#include "match/GameReferee.h"

using namespace Qt::StringLiterals;

QString TGameVerdict::ArchiveComment() const {
    // Falls back in order. For Mate the comment is empty, so the archive keeps the message. If the
    // message is empty too, the record line is kept.
    return !Comment.isEmpty() ? Comment : !Message.isEmpty() ? Message : Line;
}

namespace {
TGameVerdict Verdict(GameResult result, const QString& message, const QString& line,
                     TTermination termination = TTermination::Normal,
                     const QString& comment = QString(), int messageMs = 0) {
    TGameVerdict v;
    v.Result = result;
    v.Message = message;
    v.MessageMs = messageMs;
    v.Line = line;
    v.Termination = termination;
    v.Comment = comment;
    return v;
}
} // namespace

namespace Referee {

TGameVerdict Mate(bool whiteToMove) {
    // whiteToMove means White is the side mated, so the result is -1, a win for Black.
    if (whiteToMove)
        return Verdict(-1, u"Мат. Черные выиграли."_s, u"Мат. Черные выиграли."_s);
    return Verdict(1, u"Мат. Белые выиграли."_s, u"Мат. Белые выиграли."_s);
}

TGameVerdict StaleMate() {
    return Verdict(0, u"Пат. Ничья."_s, u"Ничья."_s);
}

TGameVerdict Threefold() {
    return Verdict(0, u"Три повторения позиции. Ничья."_s, u"Ничья."_s);
}

TGameVerdict NoMatingMaterial() {
    return Verdict(0, u"Ничья."_s, u"Ничья."_s);
}

TGameVerdict MoveLimit() {
    return Verdict(0, u"Партия достигла 256-го хода. Ничья."_s, u"Ничья."_s);
}

TGameVerdict Resigned(bool whiteToMove) {
    // whiteToMove means Black has just moved and given up, so White scores 1.
    if (whiteToMove)
        return Verdict(1, u"Черные сдались."_s, u"Черные сдались."_s);
    return Verdict(-1, u"Белые сдались."_s, u"Белые сдались."_s);
}

TGameVerdict FlagFell(bool white, bool noMatingMaterial) {
    const QString words = white ? u"Белые просрочили время"_s : u"Черные просрочили время"_s;
    const GameResult loss = white ? -1 : 1;
    // With noMatingMaterial the result becomes 0 instead of the flagged side's loss. The message
    // has no full stop, while the line and the comment add one.
    return Verdict(noMatingMaterial ? 0 : loss, words, words + u"."_s, TTermination::TimeForfeit,
                   words + u"."_s);
}

TGameVerdict DrawAgreed() {
    // The message stays up for 1000 ms, and the record line and the archive comment each word the
    // draw differently.
    return Verdict(0, u"Согласен."_s, u"Ничья."_s, TTermination::Normal, u"Ничья по соглашению."_s,
                   1000);
}

TGameVerdict ProgramFailed(bool white, const QString& playerName, const QString& fault,
                           bool illegalMove) {
    const QString side = white ? u"Белые"_s : u"Черные"_s;
    const QString message = u"%1 (%2) проиграли: %3"_s.arg(side, playerName, fault);
    // The failing side loses, so a failure by White gives -1. An illegal move is recorded as a
    // rules infraction and any other failure as abandoned. The message also serves as the archive
    // comment.
    return Verdict(white ? -1 : 1, message, white ? u"Черные выиграли."_s : u"Белые выиграли."_s,
                   illegalMove ? TTermination::RulesInfraction : TTermination::Abandoned, message);
}

} // namespace Referee
