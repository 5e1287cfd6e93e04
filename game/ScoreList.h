#pragma once
// TFormScoreList: the computer's score of each of its candidate moves after its last move,
// one move a line. It stands below the move record window at the left edge of the screen.

#include "game/TextList.h"

class TFormScoreList : public TFormTextList {
    Q_OBJECT

public:
    explicit TFormScoreList(QWidget* parent = nullptr);

    // Top half the screen's height plus 30, height half the screen less 60.
    void PlaceOnScreen(const QRect& screen);

    // Refills the window from the engine's score list: entries each ended by ";", one
    // line per entry; text after the last ";" is dropped.
    void ShowMoveScores(const QString& scoreList);
    static QStringList SplitScoreList(const QString& scoreList);
};
