// The "Анализ" menu: copying the position to the clipboard, pasting one, and playing on from
// whatever position the board holds.

#include "board/ChessBrd.h"
#include "board/Paste.h"
#include "game/ChessMessage.h"
#include "game/MainChess.h"
#include "players/Select.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A game played on from the board's position is a game of its own: its record starts
// here, so that no move of an earlier game shows up in its record or in the archive.
void StartRecordHere(TBoardRules& board) {
    board.GameRecord.fill({});
    board.FirstMoveNumber = board.CurrentMove;
    board.LastMoveNumber = board.CurrentMove;
    board.LastWhiteToMove = board.WhiteToMove;
}

} // namespace

void TFormChess::NCopyClick() {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(ChessBrd1->PositionText(false)));
}

void TFormChess::NCheckPasteClick() {
    NPaste->setEnabled(!FReplaying && !QGuiApplication::clipboard()->text().isEmpty());
}

void TFormChess::NPasteClick() {
    if (!PastePosition(*ChessBrd1, QGuiApplication::clipboard()->text()))
        ShowChessMessage(u"Неверный формат буфера обмена."_s, 0);
}

bool TFormChess::TakePosition(const QString& positionText) {
    if (GameRunning() || Replaying()) {
        ShowChessMessage(u"Идет игра. Позицию можно взять, когда партия закончится."_s, 0);
        return false;
    }
    if (!PastePosition(*ChessBrd1, positionText)) {
        ShowChessMessage(u"Неверный формат позиции."_s, 0);
        return false;
    }
    activateWindow();
    return true;
}

void TFormChess::NPositionClick() {
    if (SetUpPosition)
        SetUpPosition(*ChessBrd1);
}

void TFormChess::NAnalyzeClick() {
    if (!W.Select)
        return;
    FResultRecorded = false;
    FPgnResult = u"*"_s;
    ChessBrd1->ResetEngineScore();
    StartRecordHere(*ChessBrd1);
    ChessBrd1->setEnabled(true);
    MenuGameStarted();
    if (White().IsComputer() && ChessBrd1->WhiteToMove)
        ApplyEngineParameters(White());
    if (Black().IsComputer() && !ChessBrd1->WhiteToMove)
        ApplyEngineParameters(Black());
    AssignSides();
    WhiteTime = MinutesPerGame * 60 / 86400.0;
    BlackTime = WhiteTime;
    NoteGameStart(MinutesPerGame * 60);
    ShowClocks();
    StartClocks();
}
