#pragma once
// TFormRecordList: the move record of the game, a header line with the players' names and
// then the moves; at every end of a game a line with the result is added.

#include "game/TextList.h"

class TFormRecordList : public TFormTextList {
    Q_OBJECT

public:
    // Placed at the left edge of the screen, in its upper half.
    explicit TFormRecordList(QWidget* parent = nullptr);

    // Top 30, height half the screen less 60.
    void PlaceOnScreen(const QRect& screen);

    QAction* NPgn; // "Как &PGN": the game in Portable Game Notation
    // Writes the game as PGN; the main window, which knows the game, plugs in here.
    std::function<void()> OnSavePgn;
};
