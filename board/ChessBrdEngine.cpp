// The board's side of the engine: the worker thread it owns, the hand-over of moves and the
// settings and results it forwards.

#include "board/ChessBrd.h"
#include "engine/ChessThread.h"

#include <QCoreApplication>

// The worker gets pointers to the board's live position, computer-side flags and priority, not
// copies, so it reads them as they stand. Its hand-over plays a move through MakeMove, and its
// cycle end runs SearchFinished, both on this board.
void TNewChessBrd::CreateEngineThread() {
    TChessThread::TLinks links;
    links.View.Cells = &Cells;
    links.View.WhiteToMove = &WhiteToMove;
    links.View.CastlingAllowed = &CastlingAllowed;
    links.View.EnPassant = &EnPassant;
    links.View.HalfMoveClock = &HalfMoveClock;
    links.View.EngineTimeLeft = &EngineTimeLeft;
    links.ComputerPlaysWhite = &ComputerPlaysWhite;
    links.ComputerPlaysBlack = &ComputerPlaysBlack;
    links.Priority = &FThinkingPriority;
    links.Context = this;
    links.HandOver = [this](int from, int to) { MakeMove(from, to); };
    links.CycleEnd = [this] { SearchFinished(); };
    FThread = std::make_unique<TChessThread>(std::move(links));
}

void TNewChessBrd::DestroyEngineThread() {
    FThread.reset();
}

void TNewChessBrd::SetThinkingPriority(int v) {
    // The value is stored before the thread is told, so the thread reads the new priority.
    FThinkingPriority.store(v);
    if (FThread)
        FThread->PriorityChanged();
}

bool TNewChessBrd::Thinking() const {
    // A side played by an outside program counts as thinking even with no search running, which
    // blocks drags for that side.
    if (WhiteToMove ? OutsidePlaysWhite : OutsidePlaysBlack)
        return true;
    return FThread && FThread->Thinking();
}

// These forwarders reach into the engine without checking that the thread exists; they rely on the
// constructor having created it.
int TNewChessBrd::SearchDepth() const {
    return FThread->Engine.SearchDepth;
}
void TNewChessBrd::SetSearchDepth(int v) {
    FThread->Engine.SetSearchDepth(v);
}
int TNewChessBrd::MaxPositions() const {
    return FThread->Engine.MaxPositions;
}
void TNewChessBrd::SetMaxPositions(int v) {
    FThread->Engine.SetMaxPositions(v);
}
bool TNewChessBrd::FirstMoveTruncation() const {
    return FThread->Engine.FirstMoveTruncation;
}
void TNewChessBrd::SetFirstMoveTruncation(bool v) {
    FThread->Engine.FirstMoveTruncation = v;
}

void TNewChessBrd::SetOpeningBook(const QString& fileName) {
    FOpeningBook = fileName;
    FThread->Engine.LoadBook(fileName.toLocal8Bit().toStdString());
}

int TNewChessBrd::EngineScore() const {
    // An outside score stands until ClearOutsideScore or ResetEngineScore; without a thread the
    // score is 0.
    if (FHasOutsideScore)
        return FOutsideScore;
    return FThread ? FThread->Engine.LastScore : 0;
}
void TNewChessBrd::ResetEngineScore() {
    FHasOutsideScore = false;
    FThread->Engine.ResetScore();
}
QString TNewChessBrd::EngineLine() const {
    return QString::fromStdString(FThread->Engine.LineText);
}
QString TNewChessBrd::EngineScoreList() const {
    return QString::fromStdString(FThread->Engine.ScoreListText);
}
QString TNewChessBrd::EnginePositionCount() const {
    const uint64_t n = FThread->Engine.EvaluationCount;
    // Zero evaluations give an empty string rather than "0".
    return n == 0 ? QString() : QString::number(n);
}

void TNewChessBrd::SetEnginePieceValues(const std::array<int32_t, 6>& values) {
    FThread->Engine.Parameters.PieceValues = values;
}
void TNewChessBrd::SetEnginePawnTable(const std::array<int32_t, 64>& table) {
    FThread->Engine.Parameters.PawnTable = table;
}
void TNewChessBrd::SetEngineKnightTable(const std::array<int32_t, 64>& table) {
    FThread->Engine.Parameters.KnightTable = table;
}
void TNewChessBrd::SetEngineBishopTable(const std::array<int32_t, 64>& table) {
    FThread->Engine.Parameters.BishopTable = table;
}
void TNewChessBrd::SetEngineRookTable(const std::array<int32_t, 64>& table) {
    FThread->Engine.Parameters.RookTable = table;
}
void TNewChessBrd::SetEngineQueenTable(const std::array<int32_t, 64>& table) {
    FThread->Engine.Parameters.QueenTable = table;
}
void TNewChessBrd::SetEnginePawnAndRookTerms(int doubled, int passed, int isolated, int open,
                                             int half) {
    EngineParameters& p = FThread->Engine.Parameters;
    p.DoubledPawn = doubled;
    p.PassedPawn = passed;
    p.IsolatedPawn = isolated;
    p.RookOpenFile = open;
    p.RookHalfOpenFile = half;
}

void TNewChessBrd::PassHistoryToEngine() {
    FThread->Engine.SetEarlierPositions(HistoryForEngine());
}

void TNewChessBrd::ResumeEngine() {
    FThread->Resume();
}

void TNewChessBrd::SearchFinished() {
    // The thinking flag is cleared and the worker suspended before the next search is started, and
    // no next search starts once a stop is raised.
    FThread->ClearThinking();
    FThread->Suspend();
    if (!FThread->StopRaised())
        StartEngine();
}

void TNewChessBrd::StopEngineThread() {
    if (!FThread)
        return;
    FThread->RaiseStop();
    // Inside a hand-over the worker waits for us; it parks at the end of its cycle.
    if (FThread->InCallback())
        return;
    // Events keep running on this thread while it waits, and it sleeps one millisecond between
    // checks instead of spinning.
    while (!FThread->Parked()) {
        // A handler run from here (the board's first paint, say) may have started the
        // engine again: the stop stands until the worker has parked.
        FThread->RaiseStop();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!FThread->Parked())
            QThread::msleep(1);
    }
}

void TNewChessBrd::RaiseEngineStop() {
    if (FThread)
        FThread->RaiseStop();
}

void TNewChessBrd::ResumeEngineThread() {
    if (!FThread)
        return;
    // The stop is cleared before resuming, so the resumed cycle does not begin under a stop that
    // is still raised.
    FThread->ClearStop();
    FThread->Resume();
}
