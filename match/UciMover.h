#pragma once
// An outside chess program (UCI) as one side of a game without the windows: started with
// the player's arguments and options, told the game's moves and clocks (or the player's own
// limit) before each of its moves, stopped at the end of the game.

#include "match/Mover.h"
#include "players/ProgramPlayer.h"
#include "uci/UciEngine.h"

#include <memory>

class TUciMover : public TMover {
    Q_OBJECT
public:
    TUciMover(TProgramSettings settings, QObject* parent = nullptr);
    ~TUciMover() override;

    void Prepare() override;
    void Go(const TMoveRequest& request) override;
    void Stop() override;
    int Score() const override { return FScore; }

    // The process's id while it runs, else 0.
    qint64 ProcessId() const;

    // A UCI score in the built-in engine's scale: centipawns as they are, a mate in n moves
    // for the side to move as the engine scores a mate found n moves ahead.
    static int EngineScale(const TUciScore& score, int fallback);

private:
    void OnReady();

    TProgramSettings FSettings;
    std::unique_ptr<TUciEngine> FEngine;
    int FReadyCount = 0; // the first readyok ends the handshake, the second the new game
    int FScore = 0;
    int FLastScore = 0; // of the search running now
};
