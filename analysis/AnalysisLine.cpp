/*
 * Turns an analysis line's scores, times and counts into the Russian text that the panel and saved
 * games show. Every score arrives from White's side, and MateInMoves separates mates from ordinary
 * scores before anything else is done.
 */
#include "analysis/AnalysisLine.h"

#include "board/BoardRules.h"
#include "engine/Engine.h"

#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {
constexpr QChar Minus = QChar(0x2212);
} // namespace

int MateInMoves(int whiteScore) {
    // A mate at ply p from the root scores EngineMateScore - p, so (p + 1) / 2 counts full moves:
    // a White score of EngineMateScore - 5 gives 3.
    if (whiteScore > EngineMateThreshold)
        return (EngineMateScore - whiteScore + 1) / 2;
    if (whiteScore < -EngineMateThreshold)
        return -((EngineMateScore + whiteScore + 1) / 2);
    return 0;
}

QString AnalysisScoreText(int whiteScore) {
    if (const int mate = MateInMoves(whiteScore); mate != 0)
        return (mate > 0 ? u"+"_s : QString(Minus)) + u"Мат в %1"_s.arg(std::abs(mate));
    const int size = std::abs(whiteScore);
    // Centipawns are written as pawns with a comma: 135 gives "1,35", and 7 gives "0,07" because
    // the remainder is padded to two digits.
    const QString number = u"%1,%2"_s.arg(size / 100).arg(size % 100, 2, 10, QLatin1Char('0'));
    if (whiteScore == 0)
        return number;
    return (whiteScore > 0 ? u"+"_s : QString(Minus)) + number;
}

double WhiteShare(int whiteScore) {
    if (const int mate = MateInMoves(whiteScore); mate != 0)
        return mate > 0 ? 1.0 : 0.0;
    return 1.0 / (1.0 + std::exp(-0.00368208 * whiteScore));
}

QString AnalysisTimeText(qint64 ms) {
    if (ms < 0)
        ms = 0;
    if (ms < 10000)
        return u"%1,%2 с"_s.arg(ms / 1000).arg(ms % 1000 / 100);
    const qint64 seconds = ms / 1000;
    if (seconds < 60)
        return u"%1 с"_s.arg(seconds);
    return u"%1:%2"_s.arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString AnalysisCountText(qint64 count) {
    QString digits = QString::number(count < 0 ? 0 : count);
    // Spaces go in from the right so the earlier indices stay valid: "1234567" gets one at 4, then
    // one at 1.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QChar(0x00A0));
    return digits;
}

QString AnalysisComment(const TAnalysisLine& line) {
    QString text = u"Анализ: "_s;
    if (line.HasScore)
        text += AnalysisScoreText(line.WhiteScore()) + u' ';
    if (line.Depth > 0)
        text += u"(глубина %1) "_s.arg(line.Depth);
    text += line.Text;
    return text.trimmed();
}
