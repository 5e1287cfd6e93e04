#pragma once
// One line of an analysis as the panel shows it: how deep it was searched, its score, what it
// cost and its moves. Scores are kept as the engines give them, from the side to move in the
// built-in engine's scale (centipawns; a side mated at ply p scores p - 10000), and turned to
// White's side only for showing.

#include "board/Pgn.h"

#include <QMetaType>
#include <QString>

#include <vector>

struct TAnalysisLine {
    int Depth = 0;
    int MultiPv = 1;         // 1 for the best line of a program that shows several
    int Score = 0;           // from the side to move, in the built-in engine's scale
    bool WhiteToMove = true; // the side to move of the analysed position
    bool HasScore = false;
    qint64 Evaluations = 0; // positions evaluated (a program's nodes)
    qint64 TimeMs = 0;      // since the analysis of this position began
    std::vector<TGameMove> Moves;
    QString Text; // the moves in the program's notation, with move numbers

    // The score from White's side.
    int WhiteScore() const { return WhiteToMove ? Score : -Score; }
};
Q_DECLARE_METATYPE(TAnalysisLine)

class TBoardRules;

// "+0,35", "−1,20", "0,00"; a forced mate as "+Мат в 3" (White mates) or "−Мат в 3".
QString AnalysisScoreText(int whiteScore);
// Moves to mate in a score from White's side: positive when White mates, negative when
// Black does, 0 when the score is no mate.
int MateInMoves(int whiteScore);
// White's share of the score bar, 0..1: even at 0, a mate is all or nothing, and a lead
// counts as players know it from other programs (a pawn up is about 0.6).
double WhiteShare(int whiteScore);
// "0,4 с", "12 с", "2:05" for a time in milliseconds.
QString AnalysisTimeText(qint64 ms);
// "1 234 567": counts with groups of three.
QString AnalysisCountText(qint64 count);
// The comment an analysed move gets in a saved game: "Анализ: +0,35 (глубина 7) 12. …".
QString AnalysisComment(const TAnalysisLine& line);
