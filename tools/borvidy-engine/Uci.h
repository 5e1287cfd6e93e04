#pragma once
// The UCI conversation of borvidy-engine: commands come in as lines, answers go to one
// output stream. A search runs on a worker thread so that "stop", "isready" and "quit" are
// answered while it thinks.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"

class TUciSession {
public:
    explicit TUciSession(std::ostream& out);
    ~TUciSession();
    TUciSession(const TUciSession&) = delete;
    TUciSession& operator=(const TUciSession&) = delete;

    // Handles one command line; answers false after "quit".
    bool HandleLine(const std::string& line);
    // Waits for a running search to end by itself.
    void WaitForSearch();

private:
    void Send(const std::string& line);
    void SendOptions();
    void SetOption(const std::string& line, const std::vector<std::string>& words);
    // Plays as the computer player PlayerName of PlayerFile once both are known; on any
    // failure says why and keeps the parameters the engine has.
    void ChoosePlayer();
    void SetPosition(const std::vector<std::string>& words);
    void Go(const std::vector<std::string>& words);
    void Perft(int depth);
    void RunSearch(TEnginePosition position, long long started);
    // Any legal move of position, for a search stopped before it had one; false when there
    // is none.
    bool AnyLegalMove(const TEnginePosition& position, PackedMove& move);
    // Deepens the search one depth at a time while the time or the evaluations last, and
    // answers with the last depth that was searched to its end.
    void RunDeepening(TEnginePosition position, long long started, long long moveTimeMs,
                      long long nodes);
    void Bench(int depth);
    void StopSearch();
    // Plays a move in long algebraic form on Position; false when it is not legal there.
    bool PlayMove(const std::string& text);

    std::ostream& Out;
    std::mutex OutLock;
    std::unique_ptr<TEngine> Engine;
    std::unique_ptr<EngineBoard> Board; // for the position's moves and perft
    std::thread Worker;
    std::mutex ClockLock; // the clock of a "go movetime" waits here for its search to end
    std::condition_variable ClockWake;
    bool SearchDone = false;

    TEnginePosition Position;
    std::vector<std::string> EarlierPlacements;
    std::string BookFile;
    bool Referee = false;
    std::string PlayerFile; // a player file ("Players.rat") to take a computer player from
    std::string PlayerName;
    int PlayDepth; // the depth of a "go" that names none
};

// The score as UCI writes it: "cp 35", or "mate 3" / "mate -2" for a forced mate.
std::string UciScore(int score);
