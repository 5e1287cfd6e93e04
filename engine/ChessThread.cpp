#include "engine/ChessThread.h"

#include "platform/WakeSignal.h"

QThread::Priority ToThreadPriority(int priority) {
    switch (priority) {
    case tpIdle:
        return QThread::IdlePriority;
    case tpLowest:
        return QThread::LowestPriority;
    case tpLower:
        return QThread::LowPriority;
    case tpHigher:
        return QThread::HighPriority;
    case tpHighest:
        return QThread::HighestPriority;
    case tpTimeCritical:
        return QThread::TimeCriticalPriority;
    default:
        return QThread::NormalPriority;
    }
}

TChessThread::TChessThread(TLinks links)
    : FLinks(std::move(links)),
      FWakeUi(std::make_unique<TWakeSignal>([this] { RunPendingCall(); })) {}

TChessThread::~TChessThread() {
    FTerminating.store(true);
    Engine.RequestStop();
    {
        std::unique_lock lock(FMutex);
        FSuspended = false;
        FCallDone = true;
        FWake.notify_all();
    }
    wait();
}

bool TChessThread::ComputerToMove() const {
    const bool white = *FLinks.View.WhiteToMove;
    return (*FLinks.ComputerPlaysWhite && white) || (*FLinks.ComputerPlaysBlack && !white);
}

void TChessThread::Suspend() {
    std::unique_lock lock(FMutex);
    FSuspended = true;
}

void TChessThread::Resume() {
    if (FTerminating.load())
        return;
    {
        std::unique_lock lock(FMutex);
        FSuspended = false;
        FWake.notify_all();
    }
    if (!isRunning() && !isFinished()) {
        // Not parked from here on: a stop must now wait for the worker to park itself.
        FParked.store(false);
        start();
    }
}

void TChessThread::Synchronize(const std::function<void()>& f) {
    {
        std::unique_lock lock(FMutex);
        if (FTerminating.load())
            return;
        FCallDone = false;
        FPendingCall = &f;
    }
    FWakeUi->Raise();
    std::unique_lock lock(FMutex);
    FWake.wait(lock, [this] { return FCallDone || FTerminating.load(); });
    FPendingCall = nullptr;
}

void TChessThread::RunPendingCall() {
    const std::function<void()>* call = nullptr;
    {
        std::unique_lock lock(FMutex);
        call = FPendingCall;
        FPendingCall = nullptr;
    }
    if (!call)
        return;
    // The worker waits until the call is done, so what it points at stays alive.
    if (!FTerminating.load()) {
        FInCallback.store(true);
        (*call)();
        FInCallback.store(false);
    }
    std::unique_lock lock(FMutex);
    FCallDone = true;
    FWake.notify_all();
}

void TChessThread::ParkIfSuspended() {
    std::unique_lock lock(FMutex);
    if (!FSuspended || FTerminating.load())
        return;
    FParked.store(true);
    FWake.wait(lock, [this] { return !FSuspended || FTerminating.load(); });
    FParked.store(false);
}

void TChessThread::run() {
    while (!FTerminating.load()) {
        if (ComputerToMove()) {
            if (FLinks.Priority)
                setPriority(ToThreadPriority(FLinks.Priority->load()));
            FThinking.store(true);
            Engine.Think(FLinks.View);
            if (!Engine.StopRequested()) {
                FThinking.store(false);
                if (Engine.HasBestMove) {
                    const int from = MoveFrom(Engine.BestMove) + 1;
                    const int to = MoveTo(Engine.BestMove) + 1;
                    Synchronize([this, from, to] { FLinks.HandOver(from, to); });
                }
            }
        } else {
            std::unique_lock lock(FMutex);
            if (!FTerminating.load())
                FWake.wait_for(lock, std::chrono::milliseconds(100));
        }
        Synchronize([this] { FLinks.CycleEnd(); });
        ParkIfSuspended();
    }
    FParked.store(true);
}
