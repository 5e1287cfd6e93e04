#pragma once
// Reading a position text (the program's own clipboard form or a standard FEN) onto a board.

#include <QString>

class TBoardRules;

// Starts a new game on the board and sets up the position the text describes. Answers
// false when the text is not a position (the caller shows "Неверный формат буфера
// обмена."); the board then keeps what the steps before the failure set.
bool PastePosition(TBoardRules& board, const QString& text);
