// Every way a game ends in the main window, and the one routine that returns the window to
// its idle state.

#include "board/ChessBrd.h"
#include "board/Pgn.h"
#include "game/ChessDialog.h"
#include "game/ChessMessage.h"
#include "game/Eval.h"
#include "game/MainChess.h"
#include "game/RecordList.h"
#include "game/ScoreList.h"
#include "players/Select.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

using namespace Qt::StringLiterals;

void TFormChess::StopGame() {
    Timer1->stop();
    ChessBrd1->setEnabled(false);
    if (W.Eval)
        W.Eval->ClearScoreAndLine();
    if (W.ScoreList)
        W.ScoreList->Clear();
    NSelect->setEnabled(true);
    NNew->setEnabled(false);
    NDraw->setEnabled(false);
    NResign->setEnabled(false);
    NSentence->setEnabled(false);
    NProceed->setEnabled(true);
    NAdjourn->setEnabled(false);
    NPosition->setEnabled(true);
    NSetting->setEnabled(true);
    NAnalysisPanel->setEnabled(true);
    ChessBrd1->StopEngine();
    QuitPrograms();
    // An open analysis panel shows the position the game ended in, ready to analyse.
    PositionShown();
}

void TFormChess::NoteGameStart(int seconds) {
    FGameDate = QDate::currentDate();
    FGameSeconds = std::max(seconds, 0);
}

QString TFormChess::ArchiveText(GameResult result, TTermination termination,
                                const QString& comment) {
    TArchivedGame game;
    game.Event = ArchiveEvent(TablePathForAdjourn ? TablePathForAdjourn() : QString());
    game.Date = FGameDate;
    game.White = White().Name;
    game.Black = Black().Name;
    game.WhiteElo = White().Rating;
    game.BlackElo = Black().Rating;
    game.Result = result;
    game.TimeControl = FGameSeconds;
    game.Termination = termination;
    game.Comment = comment;
    return ArchivedGamePgn(*ChessBrd1, game);
}

void TFormChess::AppendToArchiveFile(const QString& text) {
    QString error;
    if (!AppendToArchive(QDir(WorkingDir).filePath(ArchiveFileName()), text, error))
        QMessageBox::critical(
            this, u"Борвиды"_s,
            u"Партия не сохранена в архиве %1: %2"_s.arg(ArchiveFileName(), error));
}

void TFormChess::EndGame(GameResult result, const QString& message, int ms, const QString& line,
                         TTermination termination, const QString& comment) {
    // A game ends once: a later end event or a flag after the end records nothing more.
    if (FResultRecorded || !GameRunning())
        return;
    FResultRecorded = true;
    FPgnResult = PgnResult(result);
    // Nothing may wait for the user while the clocks run or the engine can still hand a
    // move over: recording the result can end in an error message.
    Timer1->stop();
    ChessBrd1->StopEngine();
    QuitPrograms();
    if (W.Select) {
        // Taken before the result is recorded: that moves the ratings, and the archive
        // keeps what the players brought to the game.
        const QString archived = ArchiveText(result, termination,
                                             !comment.isEmpty()   ? comment
                                             : !message.isEmpty() ? message
                                                                  : line);
        QString error;
        if (!W.Select->RecordResult(result, error) && !error.isEmpty())
            QMessageBox::critical(this, u"Борвиды"_s, error);
        // The archive is written whatever became of the player file, and its own failure
        // leaves the result recorded there.
        AppendToArchiveFile(archived);
    }
    ShowPlayers();
    StopGame();
    if (!message.isEmpty())
        ShowChessMessage(message, ms);
    if (W.RecordList)
        W.RecordList->AppendLine(line);
}

void TFormChess::EndGame(const TGameVerdict& verdict) {
    EndGame(verdict.Result, verdict.Message, verdict.MessageMs, verdict.Line, verdict.Termination,
            verdict.ArchiveComment());
}

void TFormChess::ChessBrd1Mate(TBoardRules*, int, int) {
    EndGame(Referee::Mate(ChessBrd1->WhiteToMove));
}

void TFormChess::ChessBrd1StaleMate(TBoardRules*, int, int) {
    EndGame(Referee::StaleMate());
}

void TFormChess::ChessBrd1ThreefoldPosition(TBoardRules*) {
    EndGame(Referee::Threefold());
}

void TFormChess::ChessBrd1NoMatingMaterial(TBoardRules*) {
    EndGame(Referee::NoMatingMaterial());
}

void TFormChess::ChessBrd1MoveLimit(TBoardRules*) {
    EndGame(Referee::MoveLimit());
}

void TFormChess::ChessBrd1Resign(TBoardRules*) {
    EndGame(Referee::Resigned(ChessBrd1->WhiteToMove));
}

void TFormChess::NDrawClick() {
    if (ChessBrd1->ComputerPlaysWhite || ChessBrd1->ComputerPlaysBlack || ProgramPlays(true) ||
        ProgramPlays(false)) {
        if (!AskChessQuestion(u"Вы предлагаете ничью?"_s))
            return;
        if (ChessBrd1->EngineAcceptsDraw())
            EndGame(Referee::DrawAgreed());
        else
            ShowChessMessage(u"Поиграем..."_s, 1000);
        return;
    }
    if (AskChessQuestion(u"Все согласны на ничью?"_s))
        EndGame(0, QString(), 0, u"Ничья."_s, TTermination::Normal, u"Ничья по соглашению."_s);
}

void TFormChess::NResignClick() {
    if (ChessBrd1->WhiteToMove) {
        if (AskChessQuestion(u"Белые сдаются?"_s))
            EndGame(-1, QString(), 0, u"Белые сдались."_s);
    } else if (AskChessQuestion(u"Черные сдаются?"_s)) {
        EndGame(1, QString(), 0, u"Черные сдались."_s);
    }
}

void TFormChess::NSenWinClick(QAction* item) {
    if (!AskChessQuestion(u"Присудить "_s + item->text() + u"?"_s))
        return;
    const int tag = item->data().toInt();
    const QString line = tag == 1   ? u"Белые выиграли."_s
                         : tag == 0 ? u"Ничья."_s
                                    : u"Черные выиграли."_s;
    EndGame(tag, QString(), 0, line, TTermination::Adjudication);
}

void TFormChess::SavePgn() {
    QString path;
    if (AskPgnFileName) {
        path = AskPgnFileName();
    } else {
        QFileDialog dialog(this, QString(), WorkingDir, u"Файлы PGN (*.pgn)"_s);
        dialog.setDefaultSuffix(u"pgn"_s);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (dialog.exec() == QDialog::Accepted)
            path = dialog.selectedFiles().value(0);
    }
    if (path.isEmpty())
        return;
    TPgnTags tags;
    tags.Event = u"Борвиды"_s;
    tags.Date = QDate::currentDate().toString(u"yyyy.MM.dd"_s);
    if (W.Select) {
        tags.White = W.Select->WhitePlayer.Name;
        tags.Black = W.Select->BlackPlayer.Name;
    }
    tags.Result = GameRunning() ? u"*"_s : FPgnResult;
    QString error;
    if (!SavePgnFile(path, GamePgn(*ChessBrd1, tags), error))
        QMessageBox::critical(this, u"Борвиды"_s, error);
}
