#pragma once
// The worker that plays for the computer. It owns the engine, reads the board's state
// through the view the board hands it, decides by itself in a polling loop whether the
// computer is to move, and hands its move back on the user-interface thread. Instead of
// being suspended from outside it parks itself at the end of a cycle and waits to be woken.

#include "engine/Engine.h"

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// The seven engine priorities of the board.
enum TThinkingPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

class TWakeSignal;

class TChessThread : public QThread {
public:
    // What the board hands the thread once: its state to read and two callbacks that run on
    // the user-interface thread while the worker waits.
    struct TLinks {
        TBoardView View;
        const bool* ComputerPlaysWhite = nullptr;
        const bool* ComputerPlaysBlack = nullptr;
        const std::atomic<int>* Priority = nullptr;
        QObject* Context = nullptr;                     // lives on the user-interface thread
        std::function<void(int from, int to)> HandOver; // board squares 1..64
        std::function<void()> CycleEnd;
    };

    explicit TChessThread(TLinks links);
    ~TChessThread() override; // wakes a parked worker and waits for it to finish

    TEngine Engine;

    // Flags shared with the user-interface thread.
    bool Thinking() const { return FThinking.load(); }
    void ClearThinking() { FThinking.store(false); }
    bool StopRaised() const { return Engine.StopRequested(); }
    void RaiseStop() { Engine.RequestStop(); }
    void ClearStop() { Engine.ClearStop(); }
    // True while the worker waits to be woken (also before its first start).
    bool Parked() const { return FParked.load(); }
    // True while the user-interface thread runs a hand-over or cycle end for the worker.
    bool InCallback() const { return FInCallback.load(); }

    // Marks the worker to park at the end of its current cycle (the cycle-end step).
    void Suspend();
    // Wakes a parked worker (starting it the first time); touches no flag.
    void Resume();

    // On the user-interface thread, after the board's priority changed: the worker takes
    // it at once, even in the middle of a search (it also takes it when it starts and at
    // the start of every search). A worker that the host will not let back up to a
    // higher priority is replaced by a fresh thread, which starts at the program's own: a
    // parked one at once, a busy one at the end of its current cycle.
    void PriorityChanged();
    // The kernel's id of the worker; 0 before it first runs.
    long NativeThreadId() const { return FNativeId.load(); }

protected:
    void run() override;

private:
    bool ComputerToMove() const;
    // Runs f on the user-interface thread and waits for it, unless the thread is ending.
    void Synchronize(const std::function<void()>& f);
    // On the user-interface thread: runs the call the worker waits for, if any.
    void RunPendingCall();
    // Parks the worker while it is suspended; false when it is to end because a fresh
    // thread takes its place.
    bool ParkIfSuspended();
    // Gives the worker the priority the board holds now, as near as the host allows.
    void ApplyPriority();
    // On the user-interface thread: a parked worker that wants a fresh thread gets one.
    void ReplaceParkedWorker();
    // On the user-interface thread: starts a fresh thread after a running worker ended
    // itself for one.
    void StartFreshWorker();

    TLinks FLinks;
    std::atomic<bool> FThinking{false};
    std::atomic<bool> FParked{true};
    std::atomic<bool> FInCallback{false};
    std::atomic<bool> FTerminating{false};
    std::atomic<long> FNativeId{0};
    std::atomic<bool> FWantsFreshThread{false};
    std::atomic<int> FFreshForLevel{-1}; // the level the latest fresh thread was started for
    // Serialises the two sides that apply the priority, so the last level set always wins.
    std::mutex FPriorityMutex;
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FSuspended = true;                              // guarded by FMutex
    bool FCallDone = false;                              // guarded by FMutex
    bool FRetire = false;                                // guarded by FMutex
    bool FStartParked = false;                           // guarded by FMutex
    const std::function<void()>* FPendingCall = nullptr; // guarded by FMutex
    std::unique_ptr<TWakeSignal> FWakeUi;
};
