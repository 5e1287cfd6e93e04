// Adjourning a game to an ".adj" file and resuming it by replaying its moves.

#include "board/ChessBrd.h"
#include "game/AdjournFile.h"
#include "game/ChessMessage.h"
#include "game/MainChess.h"
#include "game/RecordList.h"
#include "players/Select.h"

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
    const QString path = AdjournFileName(true);
    if (path.isEmpty() || !W.Select)
        return;
    QByteArray moves;
    ChessBrd1->WriteMoves(moves);
    const QString table = TablePathForAdjourn ? TablePathForAdjourn() : QString();
    QString error;
    if (!SaveAdjournFile(path, White().PlayerId, Black().PlayerId, WhiteTime, BlackTime, table,
                         moves, error))
        QMessageBox::critical(this, u"Борвиды"_s, error);
}

void TFormChess::NProceedClick() {
    const QString path = AdjournFileName(false);
    if (path.isEmpty() || !W.Select)
        return;
    if (!ResumeGame(path))
        ShowChessMessage(u"Ошибка загрузки позиции."_s, 0);
}

bool TFormChess::ResumeGame(const QString& path) {
    ChessBrd1->ResetEngineScore();
    ChessBrd1->SetComputerPlaysWhite(false);
    ChessBrd1->SetComputerPlaysBlack(false);
    ChessBrd1->NewGame();

    TAdjournedGame game;
    QString error;
    if (!LoadAdjournFile(path, game, error))
        return false;
    PlayerRecord white;
    PlayerRecord black;
    if (!W.Select->FindPlayer(game.WhiteId, white, error) || white.PlayerId == 0 ||
        !W.Select->FindPlayer(game.BlackId, black, error) || black.PlayerId == 0)
        return false;
    W.Select->WhitePlayer = white;
    W.Select->BlackPlayer = black;
    ShowPlayers();
    WhiteTime = game.WhiteTime;
    BlackTime = game.BlackTime;
    ShowClocks();
    if (ReopenTable)
        ReopenTable(game.TablePath);
    else
        W.Select->TableGame = false;

    if (W.RecordList)
        W.RecordList->SetText(White().Name + u" - "_s + Black().Name);
    for (const TAdjournedMove& move : game.Moves) {
        // A move the board refuses is passed over.
        ChessBrd1->PlayMove(move.From, move.To);
        Pause(250);
    }

    FResultRecorded = false;
    if (White().IsComputer()) {
        ChessBrd1->SetComputerPlaysWhite(true);
        if (ChessBrd1->WhiteToMove) {
            ApplyEngineParameters(White());
            ChessBrd1->StartEngine();
        }
    }
    if (Black().IsComputer()) {
        ChessBrd1->SetComputerPlaysBlack(true);
        if (!ChessBrd1->WhiteToMove) {
            ApplyEngineParameters(Black());
            ChessBrd1->StartEngine();
        }
    }
    ChessBrd1->setEnabled(true);
    MenuGameStarted();
    NAnalyze->setEnabled(true);
    Timer1->start();
    QFile::remove(path);
    return true;
}
