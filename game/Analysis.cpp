// The "Анализ" menu: copying the position to the clipboard, pasting one, playing on from
// whatever position the board holds, and the analysis panel on it.

#include "analysis/ui/AnalysisPanel.h"
#include "analysis/ui/ScoreBar.h"
#include "board/ChessBrd.h"
#include "board/Paste.h"
#include "game/ChessMessage.h"
#include "game/MainChess.h"
#include "players/Select.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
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
    else
        PositionShown();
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
    PositionShown();
    activateWindow();
    return true;
}

void TFormChess::NPositionClick() {
    if (!SetUpPosition)
        return;
    const std::string before = ChessBrd1->PositionText(false);
    SetUpPosition(*ChessBrd1);
    if (ChessBrd1->PositionText(false) != before)
        PositionShown();
}

void TFormChess::NAnalysisPanelClick() {
    if (!W.Analysis)
        return;
    if (GameRunning() || Replaying()) {
        ShowChessMessage(u"Идет игра. Анализ позиции — когда партия закончится."_s, 0);
        return;
    }
    if (W.Analysis->isVisible() && W.Analysis->Analysing()) {
        W.Analysis->raise();
        W.Analysis->activateWindow();
        return;
    }
    if (!FAnalysisPlaced) {
        // The first time it opens below the main window, where the evaluation window opens,
        // kept on the screen (the main window's frame stands in for its own, which the window
        // manager adds only once it shows). It is placed before it shows: a move after that
        // would be taken for its client area, a title bar too high.
        FAnalysisPlaced = true;
        const QRect main = frameGeometry();
        const int frame = main.width() - width();
        int left = main.left();
        if (const QScreen* s = screen())
            left = std::min(left, s->availableGeometry().right() + 1 - W.Analysis->width() - frame);
        W.Analysis->move(left, main.top() + main.height());
    }
    ScoreBar->Clear();
    W.Analysis->Open(*ChessBrd1);
}

void TFormChess::PositionShown() {
    if (!W.Analysis || !W.Analysis->isVisible())
        return;
    ScoreBar->Clear();
    W.Analysis->SetPosition(*ChessBrd1);
}

void TFormChess::AnalysisPanelShown(bool open) {
    // The bar stands between the board and the players; the window widens by it.
    const int bar = open ? 18 : 0;
    FClient->setFixedSize(615 + bar, 357);
    FPlayersPanel->move(354 + bar, 0);
    ScoreBar->setVisible(open);
    if (!open)
        ScoreBar->Clear();
    if (!isVisible())
        return;
    // The window grows to the right, and it starts against the screen's right edge: there
    // the clocks would go off the screen, so the window steps left instead, and back again
    // when the bar goes.
    adjustSize();
    if (open) {
        const QScreen* s = screen();
        const int overflow = s ? frameGeometry().right() - s->availableGeometry().right() : 0;
        FBarShift = std::clamp(overflow, 0, bar);
        if (FBarShift > 0)
            move(pos() - QPoint(FBarShift, 0));
    } else if (FBarShift > 0) {
        move(pos() + QPoint(FBarShift, 0));
        FBarShift = 0;
    }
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
