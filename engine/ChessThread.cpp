#include "engine/ChessThread.h"

#include "platform/Priorities.h"
#include "platform/WakeSignal.h"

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
    if (FWantsFreshThread.load())
        ReplaceParkedWorker();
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

void TChessThread::ApplyPriority() {
    std::unique_lock lock(FPriorityMutex);
    const long id = FNativeId.load();
    if (id == 0 || !FLinks.Priority || FTerminating.load())
        return;
    const int level = FLinks.Priority->load();
    const int nice = ApplyThreadPriority(id, level);
    // One fresh thread per change of level: one that cannot do better asks for no other.
    FWantsFreshThread.store(FreshThreadRunsCloser(nice, level) && FFreshForLevel.load() != level);
}

void TChessThread::PriorityChanged() {
    FFreshForLevel.store(-1);
    ApplyPriority();
    if (FWantsFreshThread.load())
        ReplaceParkedWorker();
}

void TChessThread::ReplaceParkedWorker() {
    {
        std::unique_lock lock(FMutex);
        // Only a worker waiting in its park can go: anywhere else it holds a search or a
        // call to the user-interface thread.
        if (!isRunning() || !FParked.load() || !FSuspended || FTerminating.load())
            return;
        FRetire = true;
        FWake.notify_all();
    }
    wait();
    {
        std::unique_lock lock(FMutex);
        FRetire = false;
        FStartParked = true;
    }
    FWantsFreshThread.store(false);
    FFreshForLevel.store(FLinks.Priority->load());
    // Started from this thread, the new one begins at the program's own priority and
    // takes the board's level from there; to everyone else the worker stayed parked.
    start();
    // It needs nothing from this thread to get that far, so the wait is short.
    std::unique_lock lock(FMutex);
    FWake.wait(lock, [this] { return !FStartParked || FTerminating.load(); });
}

void TChessThread::StartFreshWorker() {
    if (FTerminating.load())
        return;
    wait();
    FWantsFreshThread.store(false);
    FFreshForLevel.store(FLinks.Priority->load());
    start();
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

bool TChessThread::ParkIfSuspended() {
    std::unique_lock lock(FMutex);
    if (!FSuspended || FTerminating.load()) {
        FParked.store(false); // a fresh thread that was woken before it could park
        return true;
    }
    FParked.store(true);
    FWake.wait(lock, [this] { return !FSuspended || FTerminating.load() || FRetire; });
    if (FRetire)
        return false; // still parked as far as anyone can tell
    FParked.store(false);
    return true;
}

void TChessThread::run() {
    // A new thread starts at its creator's priority; the board may hold another one already.
    FNativeId.store(CurrentThreadId());
    ApplyPriority();
    bool running = true;
    bool handedOver = false;
    {
        std::unique_lock lock(FMutex);
        if (FStartParked) {
            // This thread replaces a parked one: it parks where that one was.
            FStartParked = false;
            FWake.notify_all();
            lock.unlock();
            running = ParkIfSuspended();
        }
    }
    while (running && !FTerminating.load()) {
        if (ComputerToMove()) {
            ApplyPriority();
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
        running = ParkIfSuspended();
        if (running && FWantsFreshThread.load() && !FTerminating.load()) {
            // The host will not let this thread back up to the board's level: it ends here,
            // between cycles, and the user-interface thread starts a fresh one in its place
            // at once. A stop in between waits for the fresh one to park, as for this one.
            handedOver = true;
            QMetaObject::invokeMethod(
                this, [this] { StartFreshWorker(); }, Qt::QueuedConnection);
            break;
        }
    }
    {
        // The kernel may give this id to another thread once this one has ended.
        std::unique_lock lock(FPriorityMutex);
        FNativeId.store(0);
    }
    if (running && !handedOver)
        FParked.store(true);
}
