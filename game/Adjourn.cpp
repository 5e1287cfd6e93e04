// Adjourning a game to an ".adj" file and resuming it by replaying its moves.

#include "board/ChessBrd.h"
#include "game/AdjournFile.h"
#include "game/ChessDialog.h"
#include "game/ChessMessage.h"
#include "game/MainChess.h"
#include "game/RecordList.h"
#include "players/Select.h"
#include "players/StoredPlayer.h"
#include "tables/TableInPlay.h"

#include <QAction>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString AdjournFilter = u"Файлы adj (*.adj)"_s;

// Waits while the window goes on showing what happens.
void Pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TStoredPlayer Side(int32_t id, const std::optional<TAdjournedNames>& names, bool white) {
    TStoredPlayer side{id, std::nullopt};
    if (names)
        side.Name = white ? names->White : names->Black;
    return side;
}

} // namespace

QString TFormChess::AdjournFileName(bool save) {
    if (save && AskAdjournSaveName)
        return AskAdjournSaveName();
    if (!save && AskAdjournOpenName)
        return AskAdjournOpenName();
    QFileDialog dialog(this, QString(), WorkingDir, AdjournFilter);
    dialog.setDefaultSuffix(u"adj"_s);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void TFormChess::NAdjournClick() {
    if (!W.Select || FReplaying)
        return;
    // The names let a resume tell whether the ids still mean the same players.
    const TAdjournedNames names{StoredName(White().Name), StoredName(Black().Name)};
    const QString table = TablePathForAdjourn ? TablePathForAdjourn() : QString();
    const QString kept = AdjournTablePath(table, WorkingDir, names);
    if (!table.isEmpty() && kept.isEmpty() &&
        !AskChessQuestion(
            u"Путь к таблице не помещается в файл партии. Отложить ее без таблицы?"_s))
        return;
    const QString path = AdjournFileName(true);
    if (path.isEmpty())
        return;
    QByteArray moves;
    ChessBrd1->WriteMoves(moves);
    QString error;
    if (!SaveAdjournFile(path, White().PlayerId, Black().PlayerId, WhiteTime, BlackTime, kept,
                         moves, error, names))
        QMessageBox::critical(this, u"Борвиды"_s, error);
    // An outside program is ended with the adjournment, its search dropped; should play go on
    // instead, it is started afresh and told the game when its side is to move.
    QuitPrograms(true);
}

void TFormChess::NProceedClick() {
    if (FReplaying || !W.Select)
        return;
    const QString path = AdjournFileName(false);
    if (path.isEmpty())
        return;
    QString reason;
    if (ResumeGame(path, reason) || FReplayAborted)
        return;
    if (!reason.isEmpty())
        QMessageBox::critical(this, u"Борвиды"_s, reason);
    ShowChessMessage(u"Ошибка загрузки позиции."_s, 0);
}

void TFormChess::MenuReplaying() {
    for (QAction* item :
         {NSelect, NNew, NDraw, NResign, NProceed, NAdjourn, NPosition, NAnalyze, NPaste, NSetting})
        item->setEnabled(false);
    NSentence->setEnabled(false);
    ChessBrd1->setEnabled(false);
}

bool TFormChess::ResumeGame(const QString& path, QString& reason) {
    FReplayAborted = false;
    ChessBrd1->ResetEngineScore();
    ChessBrd1->SetComputerPlaysWhite(false);
    ChessBrd1->SetComputerPlaysBlack(false);
    ChessBrd1->NewGame();

    TAdjournedGame game;
    QString error;
    if (!LoadAdjournFile(path, game, error))
        return false;

    // The ids are those of the day the game was adjourned; the names (kept in the file, or
    // in its table) say whether they still mean the same players.
    const TStoredPlayer whiteSide = Side(game.WhiteId, game.Names, true);
    const TStoredPlayer blackSide = Side(game.BlackId, game.Names, false);
    PlayerRecord white;
    PlayerRecord black;
    bool tableGame = false;
    const QString tablePath = ResolveAdjournTablePath(game.TablePath, WorkingDir);
    if (!tablePath.isEmpty() && ReopenTable) {
        switch (ReopenTable(tablePath, whiteSide, blackSide, white, black, reason)) {
        case TReopenResult::Reopened:
            tableGame = true;
            break;
        case TReopenResult::Failed:
            // Its result would never reach the table: better no game than a lost one.
            return false;
        case TReopenResult::Missing:
            QMessageBox::information(
                this, u"Борвиды"_s,
                u"Таблица партии %1 не найдена; партия продолжится вне таблицы."_s.arg(tablePath));
            break;
        }
    }
    if (!tableGame) {
        if (!W.Select->Database.LoadPlayers(reason))
            return false;
        const std::vector<TIdentified> found =
            IdentifyPlayers(W.Select->PlayerList, {whiteSide, blackSide});
        for (size_t i = 0; i < 2; ++i) {
            if (found[i].Status != TIdentity::Found) {
                reason = IdentityProblem(i == 0 ? whiteSide : blackSide, found[i].Status);
                return false;
            }
        }
        white = found[0].Record;
        black = found[1].Record;
        W.Select->TableGame = false;
    }
    // FindPlayer also builds the tiles the photographs are taken from.
    if (!W.Select->FindPlayer(white.PlayerId, white, reason) || white.PlayerId == 0 ||
        !W.Select->FindPlayer(black.PlayerId, black, reason) || black.PlayerId == 0)
        return false;
    W.Select->WhitePlayer = white;
    W.Select->BlackPlayer = black;
    ShowPlayers();
    WhiteTime = game.WhiteTime;
    BlackTime = game.BlackTime;
    ShowClocks();

    if (W.RecordList)
        W.RecordList->SetText(White().Name + u" - "_s + Black().Name);
    // While the moves are replayed nothing may change the game under them: the menu stays
    // off, and closing the window asks and stops the replay (the file stays).
    FReplaying = true;
    MenuReplaying();
    for (const TAdjournedMove& move : game.Moves) {
        if (FReplayAborted)
            break;
        // A move the board refuses is passed over.
        ChessBrd1->PlayMove(move.From, move.To);
        MenuReplaying(); // each move sets the draw and resign items for the side to move
        Pause(250);
    }
    FReplaying = false;
    if (FReplayAborted)
        return false;

    FResultRecorded = false;
    FPgnResult = u"*"_s;
    // The file keeps neither the day the game began nor its time control: the game counts
    // from today, on the time control set now unless a clock holds more than that.
    const double full = MinutesPerGame * 60 / 86400.0;
    const bool fits = WhiteTime <= full * (1 + 1e-9) && BlackTime <= full * (1 + 1e-9);
    NoteGameStart(fits ? MinutesPerGame * 60 : 0);
    AssignSides();
    const PlayerRecord& mover = ChessBrd1->WhiteToMove ? White() : Black();
    if (mover.IsComputer()) {
        ApplyEngineParameters(mover);
        ChessBrd1->StartEngine();
    }
    ChessBrd1->setEnabled(true);
    MenuGameStarted();
    NAnalyze->setEnabled(true);
    NPaste->setEnabled(true);
    StartClocks();
    // Only a game that really runs again lets its file go.
    QFile::remove(path);
    return true;
}
