/*
 * Runs the built-in engine for one side. Prepare loads the book and signals Ready through the
 * event loop. Go copies the position and the player's settings into the engine and starts one
 * worker thread per move. Finish is queued back from that thread and turns the engine's best move
 * into Moved or Failed. A generation counter ties each answer to its request, so Stop, which bumps
 * the counter and joins the thread, makes any late answer drop.
 */
#include "match/EngineMover.h"

#include "match/GameReferee.h"

using namespace Qt::StringLiterals;

TEngineMover::TEngineMover(QString bookPath, QObject* parent)
    : TMover(parent), FBookPath(std::move(bookPath)), FEngine(std::make_unique<TEngine>()) {}

TEngineMover::~TEngineMover() {
    Stop();
}

void TEngineMover::Prepare() {
    if (!FBookPath.isEmpty())
        FEngine->LoadBook(FBookPath.toLocal8Bit().toStdString());
    // The call is queued, so Ready reaches the game after Prepare has returned, just as an outside
    // program's answer arrives later.
    QMetaObject::invokeMethod(
        this, [this] { emit Ready(); }, Qt::QueuedConnection);
}

void TEngineMover::Go(const TMoveRequest& request) {
    if (FStopped || !request.Board)
        return;
    // The previous worker must end before its std::thread is overwritten and before FPosition,
    // which it reads, is replaced.
    Join();
    const TBoardRules& board = *request.Board;
    FPosition.Cells = board.Cells;
    FPosition.WhiteToMove = board.WhiteToMove;
    FPosition.CastlingAllowed = board.CastlingAllowed;
    FPosition.EnPassant = board.EnPassant;
    FPosition.HalfMoveClock = board.HalfMoveClock;
    FPosition.EngineTimeLeft =
        Referee::WholeMinutes(board.WhiteToMove ? request.WhiteMs : request.BlackMs);

    // What the main window hands its engine before a computer move: the player's settings
    // and the positions of the game so far.
    const EngineParameters& e = request.Player.Engine;
    FEngine->SetSearchDepth(e.SearchDepth);
    FEngine->Parameters = e;
    FEngine->SetMaxPositions(e.MaxPositions);
    FEngine->SetEarlierPositions(board.HistoryForEngine());
    FEngine->ClearStop();

    // The worker carries the generation it was started with, and Finish compares it with the
    // current one.
    const unsigned generation = ++FGeneration;
    FWorker = std::thread([this, generation] {
        FEngine->Think(FPosition.View());
        QMetaObject::invokeMethod(
            this, [this, generation] { Finish(generation); }, Qt::QueuedConnection);
    });
}

void TEngineMover::Finish(unsigned generation) {
    if (FStopped || generation != FGeneration)
        return;
    // The worker queued this call as its last step, so the join returns once that thread has
    // ended.
    Join();
    if (!FEngine->HasBestMove) {
        emit Failed(u"Встроенная программа не нашла хода."_s, false);
        return;
    }
    // MoveFrom and MoveTo are zero-based. Adding 1 gives the squares 1..64 that Moved uses, and
    // promotion 0 leaves the piece choice to the board.
    emit Moved(MoveFrom(FEngine->BestMove) + 1, MoveTo(FEngine->BestMove) + 1, 0);
}

void TEngineMover::Join() {
    if (FWorker.joinable())
        FWorker.join();
}

void TEngineMover::Stop() {
    FStopped = true;
    ++FGeneration;
    FEngine->RequestStop();
    Join();
}

int TEngineMover::Score() const {
    return FEngine->LastScore;
}
