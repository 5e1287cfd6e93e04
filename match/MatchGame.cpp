/*
 * Plays one game between two movers on the event loop. The constructor wires each mover's signals
 * to per-side handlers and the board's end callbacks to End. Start resets the board and prepares
 * both movers. MoverReady starts the clocks once both movers are ready, and NextMove arms the flag
 * timer and asks the side to move. MoverMoved charges the clock, checks the move and makes it, and
 * making it may end the game through a board callback. End keeps the first verdict, then stops the
 * movers from the event loop before emitting Finished.
 */
#include "match/MatchGame.h"

using namespace Qt::StringLiterals;

TMatchGame::TMatchGame(const PlayerRecord& white, const PlayerRecord& black,
                       std::unique_ptr<TMover> whiteMover, std::unique_ptr<TMover> blackMover,
                       qint64 msPerSide, QObject* parent)
    : QObject(parent), FPlayers{white, black},
      FMovers{std::move(whiteMover), std::move(blackMover)}, FMsLeft{msPerSide, msPerSide},
      FMsPerSide(msPerSide) {
    for (int side = 0; side < 2; ++side) {
        TMover* mover = FMovers[size_t(side)].get();
        // side is captured by value, so each handler knows which side's mover spoke: index 0 is
        // White and 1 is Black.
        connect(mover, &TMover::Ready, this, [this, side] { MoverReady(side); });
        connect(mover, &TMover::Moved, this, [this, side](int from, int to, char promotion) {
            MoverMoved(side, from, to, promotion);
        });
        connect(mover, &TMover::Failed, this, [this, side](const QString& message, bool illegal) {
            MoverFailed(side, message, illegal);
        });
    }
    // The timer is single-shot. Each arming covers one stretch of the moving side's clock and is
    // rearmed by NextMove or FlagCheck.
    FFlag.setSingleShot(true);
    connect(&FFlag, &QTimer::timeout, this, &TMatchGame::FlagCheck);

    // The ends of a game, as the main window takes them from its board.
    FBoard.OnLegalMove = [this](TBoardRules*, int, int) {
        // The side that has just moved: a forced mate in sight leaves it less depth for the
        // rest of the game.
        PlayerRecord& moved = FPlayers[FBoard.WhiteToMove ? 1 : 0];
        // The callback runs after the move, so WhiteToMove already names the opponent. When White
        // is to move, index 1 picks Black, who has just moved.
        moved.Engine.SearchDepth =
            Referee::DepthAfterMove(moved.Engine.SearchDepth, FBoard.MoverScore);
        // The record keeps the half-move clock the engine reads up to date.
        QStringList record;
        FBoard.FillMoveRecord(record);
        // Side() is now the side about to move, so EngineTimeLeft becomes that side's clock in
        // whole minutes.
        FBoard.EngineTimeLeft = Referee::WholeMinutes(FMsLeft[size_t(Side())]);
    };
    FBoard.OnResign = [this](TBoardRules*) { End(Referee::Resigned(FBoard.WhiteToMove)); };
    FBoard.OnMate = [this](TBoardRules*, int, int) { End(Referee::Mate(FBoard.WhiteToMove)); };
    FBoard.OnStaleMate = [this](TBoardRules*, int, int) { End(Referee::StaleMate()); };
    FBoard.OnThreefoldPosition = [this](TBoardRules*) { End(Referee::Threefold()); };
    FBoard.OnNoMatingMaterial = [this](TBoardRules*) { End(Referee::NoMatingMaterial()); };
    FBoard.OnMoveLimit = [this](TBoardRules*) { End(Referee::MoveLimit()); };
}

TMatchGame::~TMatchGame() {
    StopMovers();
}

void TMatchGame::Start() {
    FBoard.NewGame();
    FBoard.ComputerPlaysWhite = true;
    FBoard.ComputerPlaysBlack = true;
    for (auto& mover : FMovers)
        mover->Prepare();
}

void TMatchGame::Abort() {
    FOver = true;
    FFlag.stop();
    StopMovers();
}

void TMatchGame::StopMovers() {
    for (auto& mover : FMovers)
        if (mover)
            mover->Stop();
}

qint64 TMatchGame::MsLeft(bool white) const {
    return FMsLeft[white ? 0 : 1];
}

void TMatchGame::MoverReady(int side) {
    if (FOver)
        return;
    FReady[size_t(side)] = true;
    // The two movers may become ready at different times, and a Ready that arrives after the
    // clocks have started is ignored.
    if (FStarted || !FReady[0] || !FReady[1])
        return;
    // The clocks start once both sides can play: starting a program is nobody's time.
    FStarted = true;
    FDate = QDate::currentDate();
    NextMove();
}

void TMatchGame::NextMove() {
    const int side = Side();
    FSinceMove.restart();
    // The timer fires when the clock would reach the flag margin. With 60000 ms left it is armed
    // for 59900 ms, and a clock already at or below the margin fires at once.
    FFlag.start(int(std::max<qint64>(0, FMsLeft[size_t(side)] - Referee::FlagMarginMs)));
    TMoveRequest request;
    request.Board = &FBoard;
    request.Player = FPlayers[size_t(side)];
    request.WhiteMs = FMsLeft[0];
    request.BlackMs = FMsLeft[1];
    FMovers[size_t(side)]->Go(request);
}

void TMatchGame::ChargeClock() {
    // restart returns the milliseconds elapsed and starts counting again, so a later charge counts
    // only the time since this one.
    FMsLeft[size_t(Side())] -= FSinceMove.restart();
}

void TMatchGame::FlagCheck() {
    if (FOver || !FStarted)
        return;
    ChargeClock();
    const int side = Side();
    if (Referee::FlagFalls(FMsLeft[size_t(side)])) {
        End(Referee::FlagFell(side == 0, side == 0 ? FBoard.WhiteNoMatingMaterial
                                                   : FBoard.BlackNoMatingMaterial));
        return;
    }
    // A coarse timer may fire before the margin is reached. The clock was charged above, so the
    // timer is armed again for what is left.
    FFlag.start(int(FMsLeft[size_t(side)] - Referee::FlagMarginMs));
}

void TMatchGame::MoverMoved(int side, int from, int to, char promotion) {
    // Answers from the side not to move, or those that come before the start or after the end, are
    // dropped.
    if (FOver || !FStarted || side != Side())
        return;
    FFlag.stop();
    ChargeClock();
    if (Referee::FlagFalls(FMsLeft[size_t(side)])) {
        End(Referee::FlagFell(side == 0, side == 0 ? FBoard.WhiteNoMatingMaterial
                                                   : FBoard.BlackNoMatingMaterial));
        return;
    }
    // from is clamped to 0..65 only for the cell lookup. A White pawn reaching rank 8 or a Black
    // pawn reaching rank 1 promotes.
    const bool promotes =
        (FBoard.Cells[size_t(std::clamp(from, 0, 65))] == 'P' && RankOf(to) == 8) ||
        (FBoard.Cells[size_t(std::clamp(from, 0, 65))] == 'p' && RankOf(to) == 1);
    const TUciMove move{from, to, promotes ? (promotion ? promotion : 'q') : char(0)};
    // An illegal pair of squares, or a promotion to anything but q, r, b or n, ends the game as a
    // rules infraction through MoverFailed.
    if (!FBoard.IsLegalMove(from, to) ||
        (promotes && !QByteArrayView("qrbn").contains(move.Promotion))) {
        QString text = UciMoveText(move);
        if (text.isEmpty())
            text = u"%1-%2"_s.arg(from).arg(to);
        MoverFailed(side, u"невозможный ход %1."_s.arg(text), true);
        return;
    }
    // No person plays here: a promotion is the piece the mover named, else a queen.
    FBoard.PromotionPiece = promotes ? move.Promotion : 'q';
    // The board's resign test reads MoverScore and ResignLevel during MakeMove, so both must be
    // set before the move is made.
    FBoard.MoverScore = FMovers[size_t(side)]->Score();
    FBoard.ResignLevel = FPlayers[size_t(side)].Engine.ResignLevel;
    FInMove = true;
    FBoard.MakeMove(from, to);
    FInMove = false;
    // MakeMove may have ended the game through a board callback, so the next move is requested
    // only if the game goes on.
    if (!FOver)
        NextMove();
}

void TMatchGame::MoverFailed(int side, const QString& message, bool illegalMove) {
    if (FOver)
        return;
    // The failing side loses the game. A failure reported after the game has ended is dropped.
    End(Referee::ProgramFailed(side == 0, FPlayers[size_t(side)].Name, message, illegalMove));
}

void TMatchGame::End(const TGameVerdict& verdict) {
    // A game ends once: the first end stands.
    if (FOver)
        return;
    // FOver is set before anything else, so a callback or signal that reaches End again while this
    // verdict is being handled is ignored.
    FOver = true;
    FVerdict = verdict;
    FFlag.stop();
    // The movers may be inside their own signals now: they are stopped from the event loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            StopMovers();
            emit Finished();
        },
        Qt::QueuedConnection);
}
