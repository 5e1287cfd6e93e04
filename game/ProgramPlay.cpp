// Outside chess programs as players in the main window: each is started when its game
// starts, asked for its move from the clock while its side is to move, and its answer is
// played through the board's rules like any other move. Every end of the game ends it.

#include "board/ChessBrd.h"
#include "game/Eval.h"
#include "game/MainChess.h"
#include "match/ProgramMover.h"
#include "players/ProgramPlayer.h"
#include "players/Select.h"

using namespace Qt::StringLiterals;

const TProgramMover* TFormChess::Program(bool white) const {
    return FProgram[white ? 0 : 1].data();
}

void TFormChess::AssignSides() {
    QuitPrograms();
    ChessBrd1->ClearOutsideScore();
    const PlayerRecord* players[2] = {&White(), &Black()};
    for (int side = 0; side < 2; ++side) {
        const PlayerRecord& p = *players[side];
        FProgramSide[side] = p.IsComputer() && ProgramSettings(p).has_value();
        if (!FProgramSide[side])
            continue;
        StartProgram(side == 0);
    }
    ChessBrd1->OutsidePlaysWhite = FProgramSide[0];
    ChessBrd1->OutsidePlaysBlack = FProgramSide[1];
    // The engine thread plays only the built-in kind.
    ChessBrd1->SetComputerPlaysWhite(White().IsComputer() && !FProgramSide[0]);
    ChessBrd1->SetComputerPlaysBlack(Black().IsComputer() && !FProgramSide[1]);
}

void TFormChess::StartProgram(bool white) {
    const PlayerRecord& p = white ? White() : Black();
    const std::optional<TProgramSettings> settings = ProgramSettings(p);
    if (!settings)
        return;
    auto* mover = new TProgramMover(this);
    connect(mover, &TProgramMover::Moved, this, [this, white](int from, int to, char promotion) {
        ProgramMoved(white, from, to, promotion);
    });
    connect(mover, &TProgramMover::Failed, this,
            [this, white](const QString& message, bool illegal) {
                ProgramFailed(white, message, illegal);
            });
    connect(mover, &TProgramMover::Searched, this, [this, white] {
        if (GameRunning() && ChessBrd1->WhiteToMove == white)
            ShowProgramSearch(white);
    });
    mover->Start(*settings, p.Name);
    FProgram[white ? 0 : 1] = mover;
}

void TFormChess::AskProgram() {
    // A program that failed before the game's clock ran (one that cannot start fails at
    // once) ends the game now.
    for (const bool side : {true, false}) {
        const TProgramMover* m = FProgram[side ? 0 : 1];
        if (m && m->HasFailed()) {
            ProgramFailed(side, m->FailureMessage(), m->FailedIllegal());
            return;
        }
    }
    const bool white = ChessBrd1->WhiteToMove;
    if (!ProgramPlays(white))
        return;
    if (!FProgram[white ? 0 : 1] && !FReplaying && !FProgramMoving)
        StartProgram(white); // ended by an adjournment: the game goes on with a fresh start
    TProgramMover* mover = FProgram[white ? 0 : 1];
    if (!mover || mover->Thinking() || mover->HasFailed() || FReplaying || FProgramMoving ||
        ChessBrd1->GameOver)
        return;
    constexpr double DayMs = 86400000.0;
    mover->Think(*ChessBrd1, qint64(std::max(0.0, WhiteTime) * DayMs),
                 qint64(std::max(0.0, BlackTime) * DayMs));
}

void TFormChess::ProgramMoved(bool white, int from, int to, char promotion) {
    TProgramMover* mover = FProgram[white ? 0 : 1];
    if (!mover || !GameRunning() || FReplaying || ChessBrd1->WhiteToMove != white)
        return;
    // The program's own score decides whether it resigns with this move, as the engine's
    // does for the built-in kind.
    if (mover->HasScore())
        ChessBrd1->SetOutsideScore(mover->Score());
    ChessBrd1->PromotionPiece = promotion ? promotion : 'q';
    // The clock ticks on during the glide; the program must not be asked again meanwhile.
    FProgramMoving = true;
    const bool played = ChessBrd1->PlayMove(from, to);
    FProgramMoving = false;
    if (!played && GameRunning())
        ProgramFailed(
            white,
            u"Программа «%1» ответила ходом, который доска не приняла."_s.arg(mover->PlayerName()),
            true);
}

void TFormChess::ProgramFailed(bool white, const QString& message, bool illegalMove) {
    if (!GameRunning())
        return;
    const PlayerRecord& player = white ? White() : Black();
    EndGame(Referee::ProgramFailed(white, player.Name, message, illegalMove));
}

void TFormChess::ShowProgramSearch(bool white) {
    const TProgramMover* mover = FProgram[white ? 0 : 1];
    if (!mover || !W.Eval)
        return;
    W.Eval->ShowSearch(mover->HasScore() ? mover->Score() : 0, mover->Nodes(), mover->Line());
}

void TFormChess::QuitPrograms(bool keepSides) {
    for (int side = 0; side < 2; ++side) {
        if (TProgramMover* mover = FProgram[side]) {
            FProgram[side] = nullptr;
            mover->disconnect(this);
            mover->Quit();
            // Its process is asked to quit now; the kill, if one is needed, comes with it.
            mover->deleteLater();
        }
    }
    if (keepSides)
        return;
    FProgramSide[0] = FProgramSide[1] = false;
    ChessBrd1->OutsidePlaysWhite = false;
    ChessBrd1->OutsidePlaysBlack = false;
}
