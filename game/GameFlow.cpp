// The course of a game in the main window: choosing the players, starting, the clocks, the
// work after every move and a person's promotion.

#include "analysis/ui/AnalysisPanel.h"
#include "analysis/ui/ScoreBar.h"
#include "board/ChessBrd.h"
#include "game/ChessMessage.h"
#include "game/ChessPromotion.h"
#include "game/Eval.h"
#include "game/MainChess.h"
#include "game/RecordList.h"
#include "game/ScoreList.h"
#include "players/ProgramPlayer.h"
#include "players/Select.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
constexpr double Tick = 0.1 / 86400.0; // one tenth of a second, as a fraction of a day

// A clock, kept as a fraction of a day, in whole milliseconds.
qint64 ClockMs(double dayFraction) {
    return std::llround(dayFraction * 86400000.0);
}
} // namespace

PlayerRecord& TFormChess::White() {
    return W.Select->WhitePlayer;
}
PlayerRecord& TFormChess::Black() {
    return W.Select->BlackPlayer;
}

void TFormChess::MenuGameStarted() {
    NSelect->setEnabled(false);
    NNew->setEnabled(false);
    NDraw->setEnabled(false);
    NResign->setEnabled(false);
    NSentence->setEnabled(false);
    NProceed->setEnabled(false);
    NPosition->setEnabled(false);
    NAnalyze->setEnabled(false);
    NSetting->setEnabled(false);
    NAdjourn->setEnabled(true);
    // A game never shares the computer with an analysis: it stops first.
    NAnalysisPanel->setEnabled(false);
    if (W.Analysis)
        W.Analysis->StopAnalysis();
    // The bar spoke of the position before the game; during the game it says nothing.
    ScoreBar->Clear();
}

void TFormChess::NSelectClick() {
    if (!W.Select || W.Select->exec() != 1)
        return;
    ShowPlayers();
    NNew->setEnabled(true);
    NAnalyze->setEnabled(true);
    if (focusWidget())
        focusWidget()->clearFocus();
}

void TFormChess::ApplyEngineParameters(const PlayerRecord& player) {
    const EngineParameters& e = player.Engine;
    ChessBrd1->SetSearchDepth(e.SearchDepth);
    ChessBrd1->ResignLevel = e.ResignLevel;
    ChessBrd1->DrawLevel = e.DrawLevel;
    ChessBrd1->SetEnginePieceValues(e.PieceValues);
    ChessBrd1->SetEnginePawnTable(e.PawnTable);
    ChessBrd1->SetEngineKnightTable(e.KnightTable);
    ChessBrd1->SetEngineBishopTable(e.BishopTable);
    ChessBrd1->SetEngineRookTable(e.RookTable);
    ChessBrd1->SetEngineQueenTable(e.QueenTable);
    ChessBrd1->SetEnginePawnAndRookTerms(e.DoubledPawn, e.PassedPawn, e.IsolatedPawn,
                                         e.RookOpenFile, e.RookHalfOpenFile);
    ChessBrd1->SetMaxPositions(e.MaxPositions);
    ChessBrd1->PassHistoryToEngine();
}

void TFormChess::NNewClick() {
    if (!W.Select)
        return;
    FResultRecorded = false;
    FPgnResult = u"*"_s;
    ChessBrd1->ResetEngineScore();
    AssignSides();
    ChessBrd1->setEnabled(true);
    MenuGameStarted();
    ChessBrd1->NewGame();
    if (White().IsComputer() && !ProgramPlays(true)) {
        // The parameters go over after the reset, so that the engine's list of earlier
        // positions is this game's (empty) and not the last game's.
        ApplyEngineParameters(White());
        ChessBrd1->StartEngine();
    }
    if (W.RecordList)
        W.RecordList->SetText(White().Name + u" - "_s + Black().Name);
    WhiteTime = MinutesPerGame * 60 / 86400.0;
    BlackTime = WhiteTime;
    NoteGameStart(MinutesPerGame * 60);
    ShowClocks();
    StartClocks();
}

void TFormChess::StartClocks() {
    FClockElapsed.start();
    Timer1->start();
}

double TFormChess::TakeElapsed() {
    // Ticks are missed while the window is busy (a glide, the move sound, a hand-over), so
    // the clocks are charged with the time that really passed, not with one tenth per tick.
    if (!FClockElapsed.isValid())
        return Tick;
    return FClockElapsed.restart() / 86400000.0;
}

void TFormChess::Timer1Timer() {
    // While a person picks the promotion piece the move is not over: the board already
    // shows the other side to move, but the time is the promoting side's and the engine
    // must not look at a pawn still standing on the last rank.
    const bool whiteToMove = FPromotingSide != 0 ? FPromotingSide > 0 : ChessBrd1->WhiteToMove;
    const PlayerRecord& mover = whiteToMove ? White() : Black();
    if (FPromotingSide == 0 && (ProgramPlays(true) || ProgramPlays(false)))
        AskProgram();
    if (!GameRunning())
        return;
    if (mover.IsComputer() && !ProgramPlays(whiteToMove) && FPromotingSide == 0)
        ChessBrd1->ResumeEngine();
    const double spent = TakeElapsed();
    if (whiteToMove)
        WhiteTime -= spent;
    else
        BlackTime -= spent;
    ShowClocks();
    // The clocks are sums of fractions of a day and carry rounding: they are judged in whole
    // milliseconds.
    if (Referee::FlagFalls(ClockMs(WhiteTime))) {
        EndGame(Referee::FlagFell(true, ChessBrd1->WhiteNoMatingMaterial));
        return;
    }
    if (Referee::FlagFalls(ClockMs(BlackTime)))
        EndGame(Referee::FlagFell(false, ChessBrd1->BlackNoMatingMaterial));
}

void TFormChess::ShowMoveScores() {
    if (W.ScoreList)
        W.ScoreList->ShowMoveScores(ChessBrd1->EngineScoreList());
}

void TFormChess::ChessBrd1LegalMove(TBoardRules*, int, int) {
    if (!W.Select)
        return;
    if (W.RecordList) {
        QStringList lines{White().Name + u" - "_s + Black().Name};
        ChessBrd1->FillMoveRecord(lines);
        W.RecordList->SetText(lines.join(QLatin1Char('\n')));
    }
    const bool whiteToMove = ChessBrd1->WhiteToMove;
    if (GameRunning()) {
        // The move, its glide included, is the time of the side that made it.
        (whiteToMove ? BlackTime : WhiteTime) -= TakeElapsed();
    }
    PlayerRecord& mover = whiteToMove ? White() : Black();
    PlayerRecord& moved = whiteToMove ? Black() : White();
    if (mover.IsComputer())
        ApplyEngineParameters(mover);
    if (mover.IsComputer() && !ProgramPlays(whiteToMove)) {
        // The built-in engine judges its own moves by its own score again.
        ChessBrd1->ClearOutsideScore();
    }
    if (ProgramPlays(!whiteToMove)) {
        ShowProgramSearch(!whiteToMove);
    } else if (moved.IsComputer()) {
        const int score = ChessBrd1->EngineScore();
        if (W.Eval)
            W.Eval->ShowSearch(score, ChessBrd1->EnginePositionCount().toLongLong(),
                               ChessBrd1->EngineLine());
        ShowMoveScores();
        moved.Engine.SearchDepth = Referee::DepthAfterMove(moved.Engine.SearchDepth, score);
    }
    ChessBrd1->EngineTimeLeft = Referee::WholeMinutes(ClockMs(whiteToMove ? WhiteTime : BlackTime));
    NDraw->setEnabled(!mover.IsComputer());
    NResign->setEnabled(!mover.IsComputer());
    NSentence->setEnabled(White().IsComputer() && Black().IsComputer() &&
                          ChessBrd1->CurrentMove > 50);
    if (NSound->isChecked() && PlayMoveSound)
        PlayMoveSound(SoundPath);
    // The sound is played to its end before play goes on; that wait is nobody's time.
    if (GameRunning())
        FClockElapsed.restart();
}

void TFormChess::ChessBrd1Promotion(TBoardRules*, int, int newSq, char& NewPiece) {
    if (!W.Select || !W.Promotion)
        return;
    const bool whitePromoted = RankOf(newSq) == 8;
    const PlayerRecord& promoter = whitePromoted ? White() : Black();
    if (promoter.IsComputer())
        return;
    FPromotingSide = whitePromoted ? 1 : -1;
    W.Promotion->Execute();
    FPromotingSide = 0;
    NewPiece = TFormChessPromotion::ChoiceLetter(W.Promotion->Choice()).toLatin1();
}
